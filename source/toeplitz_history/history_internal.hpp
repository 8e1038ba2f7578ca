// Helpers shared by the history's translation units.
#pragma once

#include <cstdint>

#include "utility/view.hpp"
#include "utility/work_memory.hpp"

namespace toeplitz_history::detail {

// a*b for array sizes; throws std::bad_alloc when it does not fit in 64 bits.
std::uint64_t size_product(std::uint64_t a, std::uint64_t b);
using utility::work_memory::work_array;

inline utility::view<double> whole(work_array<double>& array) { return array.all(); }
inline utility::view<const double> whole(const work_array<double>& array) { return array.all(); }

}  // namespace toeplitz_history::detail
