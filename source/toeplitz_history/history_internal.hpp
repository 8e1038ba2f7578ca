// Helpers shared by the history's translation units.
#pragma once

#include <cstdint>
#include <vector>

#include "utility/view.hpp"

namespace toeplitz_history::detail {

// a*b for array sizes; throws std::bad_alloc when it does not fit in 64 bits.
std::uint64_t size_product(std::uint64_t a, std::uint64_t b);
// Gives `array` exactly n zeros; std::bad_alloc when n cannot be allocated.
void assign_zeros(std::vector<double>& array, std::uint64_t n);

inline utility::view<double> whole(std::vector<double>& array) {
    return {array.size(), array.data()};
}
inline utility::view<const double> whole(const std::vector<double>& array) {
    return {array.size(), array.data()};
}

}  // namespace toeplitz_history::detail
