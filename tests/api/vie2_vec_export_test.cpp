// kestrane_solve_vie2_vec through the shared library, as a host calls it: a singular step system
// with the caller's memory checked, the routing to the row's own solver, the settings the first
// kind refuses, and agreement with the scalar kestrane_solve_vie2 at b = 1. The contract shared
// with the other exports is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "api/export_support.hpp"
#include "kestrane.h"

namespace {

using namespace export_test;

// Distance in units in the last place between two finite doubles of the same sign, else a large number.
std::int64_t ulps_apart(double x, double y) {
    if (x == y) return 0;
    if (!std::isfinite(x) || !std::isfinite(y) || std::signbit(x) != std::signbit(y))
        return std::numeric_limits<std::int64_t>::max();
    std::int64_t ix, iy;
    std::memcpy(&ix, &x, 8);
    std::memcpy(&iy, &y, 8);
    return ix > iy ? ix - iy : iy - ix;
}

class Vie2VecExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

}  // namespace

TEST_F(Vie2VecExport, SingularStepSystemLeavesOutputsUntouched) {
    // (2; 0, 2) with H = 1 and K_0 = 2 I: the node-2 columns of I - H B0 vanish.
    const setting row8 = supported_settings()[7];
    for (int b : {1, 3, 9}) {
        const int a = 4 * 3 + 1;
        call c(solver::vie2_vec, row8, a, b);
        c.fine_step = 0.25;
        c.g.assign(static_cast<std::size_t>(a * b), 1.0);
        c.K.assign(static_cast<std::size_t>(a * b * b), 0.0);
        for (int r = 0; r < b; ++r) c.K[static_cast<std::size_t>(r * b + r)] = 2.0;
        EXPECT_EQ(c.run(), status_solve_failed) << b;
        EXPECT_TRUE(c.outputs_untouched()) << b;
    }
}

// The known solve of (2; 0, 2) and the zero-kernel solves that tell the linear row 8 from the
// quadratic row 10 and the midpoint row 9: each setting reaches its own row's solver, for the
// fixed dimensions and the run-time one alike.
TEST_F(Vie2VecExport, SettingsReachTheirOwnRows) {
    const std::vector<setting> rows = supported_settings();
    {
        call c(solver::vie2_vec, rows[7], 9, 1);
        c.fine_step = 0.25;
        c.g.assign(9, 0.0);
        c.K.assign(9, 0.0);
        c.K[0] = 1, c.K[4] = 2, c.K[8] = 4;
        c.g[0] = c.g[4] = c.g[8] = 1;
        ASSERT_EQ(c.run(), status_ok);
        EXPECT_EQ(c.steps, 2);
        const double y[] = {1, 1.75, 2.5, 3.25, 4, 8.5, 13, 17.5, 22};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(c.sample(i, 0), y[i]) << i;
        const double coefficients[] = {1, 3, sentinel, 4, 18, sentinel};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(c.coefficients[guard + i], coefficients[i]) << i;
        EXPECT_TRUE(c.guards_intact());
    }
    // g = t^2 at t = s/4 (H = 1), a zero kernel: the unknowns are g at the nodes, and sample 1
    // (tau = 1/4) shows the step polynomial.
    for (int row : {7, 8, 9, 10})
        for (int b : {1, 2, 9}) {
            const int a = 9;
            call c(solver::vie2_vec, rows[row - 1], a, b);
            c.fine_step = 0.25;
            c.write_coefficients = 0;
            c.with_coefficients = false;
            c.g.assign(static_cast<std::size_t>(a * b), 0.0);
            c.K.assign(static_cast<std::size_t>(a * b * b), 0.0);
            for (int s = 0; s < a; ++s)
                for (int r = 0; r < b; ++r) c.g[static_cast<std::size_t>(s * b + r)] = (s / 4.0) * (s / 4.0);
            ASSERT_EQ(c.run(), status_ok);
            const double at_quarter = c.sample(1, b - 1);
            // Row 7: the line through g(0) = 0 and g(1/2) = 1/4; row 8: through g(0) and g(1) = 1;
            // row 9: through g(1/2) and g(1), extrapolated; row 10: the parabola itself.
            const double expected = row == 7 ? 0.125 : row == 8 ? 0.25 : row == 9 ? -0.125 : 0.0625;
            EXPECT_EQ(at_quarter, expected) << "row " << row << ", b = " << b;
        }
}

TEST_F(Vie2VecExport, SettingsTheFirstKindRefusesAreSolved) {
    const std::vector<setting> rows = supported_settings();
    for (int row : {12, 27, 35}) {
        const setting& r = rows[row - 1];
        const int b = 2, N = 3, a = N * r.d * r.d + 1;
        call c(solver::vie2_vec, r, a, b);
        c.fine_step = 0.01;
        c.g.assign(static_cast<std::size_t>(a * b), 1.0);
        c.K.assign(static_cast<std::size_t>(a * b * b), 0.25);
        EXPECT_EQ(c.run(), status_ok) << row;
        EXPECT_EQ(c.steps, N);
        for (int i = 0; i < a * b; ++i) {
            const double y = c.y[static_cast<std::size_t>(guard + i)];
            EXPECT_TRUE(std::isfinite(y) && y > 0.9);
        }
        EXPECT_TRUE(c.guards_intact());
    }
}

// At b = 1 the system form and the scalar solver take the same data to the same results, bit for
// bit, for every row.
TEST_F(Vie2VecExport, AgreesWithTheScalarSolverAtDimensionOne) {
    std::int64_t worst = 0;
    for (const setting& r : supported_settings()) {
        const int N = 40, a = N * r.d * r.d + 1 + (r.d > 1 ? 1 : 0);
        const double fine_step = 1.0 / (r.d * r.d * N);
        call vector_form(solver::vie2_vec, r, a, 1), scalar_form(solver::vie2, r, a, 1);
        vector_form.fine_step = scalar_form.fine_step = fine_step;
        vector_form.g.resize(a), scalar_form.g.resize(a);
        vector_form.K.resize(a), scalar_form.K.resize(a);
        for (int s = 0; s < a; ++s) {
            const double t = s * fine_step;
            vector_form.g[s] = scalar_form.g[s] = std::cos(3 * t) + 0.5;
            vector_form.K[s] = scalar_form.K[s] = std::exp(-t) * (1 - 2 * t);
        }
        ASSERT_EQ(vector_form.run(), status_ok) << "row " << r.number;
        ASSERT_EQ(scalar_form.run(), status_ok) << "row " << r.number;
        EXPECT_EQ(vector_form.steps, scalar_form.steps);
        std::int64_t row_worst = 0;
        for (std::size_t i = 0; i < vector_form.y.size(); ++i)
            row_worst = std::max(row_worst, ulps_apart(vector_form.y[i], scalar_form.y[i]));
        for (std::size_t i = 0; i < vector_form.coefficients.size(); ++i)
            row_worst = std::max(row_worst, ulps_apart(vector_form.coefficients[i], scalar_form.coefficients[i]));
        EXPECT_EQ(row_worst, 0) << "row " << r.number;
        worst = std::max(worst, row_worst);
    }
    RecordProperty("largest_ulp_difference", static_cast<int>(std::min<std::int64_t>(worst, 1 << 30)));
}
