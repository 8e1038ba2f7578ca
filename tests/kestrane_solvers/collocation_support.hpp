// Helpers for the collocation block and first-kind solver tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace collocation_test {

inline std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Equal bit patterns, except that any two NaNs count as equal (their payload is not specified).
inline bool same_value(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    return bits(x) == bits(y);
}

inline ::testing::AssertionResult same_values(const double* x, const double* y, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!same_value(x[i], y[i]))
            return ::testing::AssertionFailure() << "element " << i << ": " << x[i] << " vs " << y[i];
    return ::testing::AssertionSuccess();
}

// Deterministic values in [-1, 1) with a dominant part where `bias` is given.
inline std::vector<double> pseudo_random(std::size_t n, std::uint64_t seed) {
    std::vector<double> v(n);
    std::uint64_t s = seed * 6364136223846793005ull + 1442695040888963407ull;
    for (double& x : v) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        x = static_cast<double>(s >> 11) * 0x1p-52 - 1.0;
    }
    return v;
}

// Kernel samples for dimension b: random, with 4 added to the diagonal of every sample so that
// the step systems are comfortably regular.
inline std::vector<double> test_kernel(std::int64_t samples, int b, std::uint64_t seed) {
    std::vector<double> K = pseudo_random(static_cast<std::size_t>(samples * b * b), seed);
    for (std::int64_t s = 0; s < samples; ++s)
        for (int r = 0; r < b; ++r) K[static_cast<std::size_t>((s * b + r) * b + r)] += 4.0;
    return K;
}

inline utility::view<const double> cview(const std::vector<double>& v) { return {v.size(), v.data()}; }
inline utility::view<double> mview(std::vector<double>& v) { return {v.size(), v.data()}; }

// Calls f.template operator()<B>() for the fixed dimensions at the edges of the range and the
// first that is neither scalar nor a pair: B = 1, 2, 3 and 8. The blocks have no code of their
// own per dimension, so these stand for all eight.
template <class F>
void for_each_boundary_dim(F&& f) {
    f.template operator()<1>();
    f.template operator()<2>();
    f.template operator()<3>();
    f.template operator()<8>();
}

// A check of one row, compiled in a file of its row group so that the groups build in parallel,
// and walked at run time from one test body.
struct row_check {
    int row;
    void (*check)();
};

// {Row, make.template operator()<Row>()} for Row = First..Last.
template <int First, int Last, class Make>
std::vector<row_check> row_checks(Make make) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return std::vector<row_check> { row_check{First + I, make.template operator()<First + I>()}... };
    }(std::make_integer_sequence<int, Last - First + 1>{});
}

// Runs every check of the groups, row by row.
inline void run_row_checks(std::initializer_list<const std::vector<row_check>*> groups) {
    for (const std::vector<row_check>* group : groups)
        for (const row_check& c : *group) {
            SCOPED_TRACE(::testing::Message() << "row " << c.row);
            c.check();
        }
}

}  // namespace collocation_test
