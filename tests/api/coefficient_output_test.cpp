// The coefficient output of the six collocation exports against their solution output: for every
// supported setting, b = 1, 2 and 9 and both spaces of the first kind, each step's polynomial,
// read from the documented layout coefficients[n*(m+1)*b + q*b + r], reproduces y_out at the
// step's inner samples, the mean of the two sides at interior step boundaries, the one-sided
// value at the first and last boundary, and in a continuous space the same value from both
// sides of every boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "api/export_support.hpp"

using namespace export_test;

namespace {

class CoefficientOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

constexpr double tolerance = 1e-13;

// |got - want| within tolerance relative to the larger of |want| and the polynomial's size.
::testing::AssertionResult close(double got, double want, double size) {
    if (std::fabs(got - want) <= tolerance * std::fmax(std::fabs(want), size)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " against " << want << " (size " << size << ")";
}

// Checks one successful call; returns false at the first difference, with its place.
::testing::AssertionResult polynomials_reproduce_solution(const call& c) {
    const std::int64_t N = c.step_total();
    const int dd = c.d * c.d;
    const bool continuous = c.terms() == c.m + 1;
    for (int r = 0; r < c.b; ++r)
        for (std::int64_t n = 0; n < N; ++n) {
            const double size = c.step_size(n, r);
            auto where = [&](const char* what) {
                return ::testing::Message() << what << ", step " << n << ", component " << r;
            };
            for (int j = 1; j < dd; ++j) {
                auto result = close(c.step_value(n, r, static_cast<double>(j) / dd), c.sample(n * dd + j, r), size);
                if (!result) return result << " at " << where("inner sample") << " " << j;
            }
            const double left = c.step_value(n, r, 0.0);
            if (n == 0) {
                if (auto result = close(left, c.sample(0, r), size); !result)
                    return result << " at " << where("sample 0");
                if (continuous && !close(left, c.y0[r], size))
                    return ::testing::AssertionFailure() << where("start value");
            } else {
                const double right = c.step_value(n - 1, r, 1.0), joint = std::fmax(size, c.step_size(n - 1, r));
                if (auto result = close((right + left) / 2, c.sample(n * dd, r), joint); !result)
                    return result << " at " << where("boundary mean");
                if (continuous)
                    if (auto result = close(left, right, joint); !result) return result << " at " << where("jump");
            }
            if (n == N - 1)
                if (auto result = close(c.step_value(n, r, 1.0), c.sample(N * dd, r), size); !result)
                    return result << " at " << where("last sample");
        }
    // Past the last full step: zeros; the slot of power m is the caller's in the discontinuous
    // space; nothing outside the arrays.
    for (std::size_t i = static_cast<std::size_t>(N * dd + 1); i < c.samples(); ++i)
        for (int r = 0; r < c.b; ++r)
            if (!same_bits(c.sample(i, r), 0.0)) return ::testing::AssertionFailure() << "trailing sample " << i;
    if (!continuous)
        for (std::int64_t n = 0; n < N; ++n)
            for (int r = 0; r < c.b; ++r)
                if (c.coefficient(n, c.m, r) != sentinel)
                    return ::testing::AssertionFailure() << "slot of power m written at step " << n;
    if (!c.guards_intact()) return ::testing::AssertionFailure() << "write outside the arrays";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(CoefficientOutput, StepPolynomialsReproduceTheSolution) {
    int checked = 0;
    for (const setting& row : supported_settings())
        for (solver s : all_solvers)
            for (int b : {1, 2, 9}) {
                if (!is_system(s) && b != 1) continue;
                for (int continuous : {0, 1}) {
                    if (continuous && !first_kind(s)) continue;
                    SCOPED_TRACE(::testing::Message() << name(s) << " " << row.text() << ", b = " << b
                                                      << (continuous ? ", continuous" : ""));
                    const int dd = row.d * row.d;
                    call c(s, row, 3 * dd + 1 + dd / 2, b);  // three steps and some trailing samples
                    c.fine_step = 0.25 / dd;
                    c.continuous = continuous;
                    c.fill_regular();
                    const int status = c.run();
                    ASSERT_EQ(status, expected_status(s, row));
                    if (status != status_ok) continue;
                    ASSERT_EQ(c.steps, 3);
                    ASSERT_TRUE(polynomials_reproduce_solution(c));
                    ++checked;
                }
            }
    // 56 rows, of which 23 the first kind solves: 23*(1 + 3)*2 + 56*(1 + 3)*2.
    EXPECT_EQ(checked, 23 * 8 + 56 * 8);
}
