// kestrane_solve_vie2 through the shared library, as a host calls it: the largest step count
// that fits, a singular step system with the caller's memory checked, agreement with the system
// form, and convergence on an equation with a known solution for every supported setting. The
// contract shared with the other exports is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "api/export_support.hpp"
#include "kestrane.h"

namespace {

using namespace export_test;

class Vie2ScalarExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

TEST_F(Vie2ScalarExport, LargestStepCountThatFitsIsSolved) {
    // d = 1, m = 1, a = 2^30: N = 2^30 - 1 and (m+1)*N = 2^31 - 2 passes the size test. The
    // row (1; 1) with H*K[0] = 1 has the step matrix 0 and fails at step 0, after reading K[0]
    // alone, so a short array stands in for the 2^30 samples that the call announces.
    setting row11;
    row11.d = 1;
    row11.k = {1};
    call c(solver::vie2, row11, 1 << 30, 1);
    c.fine_step = 1.0;
    c.g.assign(8, 1.0);
    c.K.assign(8, 1.0);
    c.prepare_outputs(8, 8);
    EXPECT_EQ(c.run_in_place(), status_solve_failed);
    EXPECT_TRUE(c.outputs_untouched());
}

TEST_F(Vie2ScalarExport, SingularStepSystemLeavesOutputsUntouched) {
    // (4; 4) with fine_step 1/16 (H = 1) and K[0] = 1: the step matrix 1 - H*K[0] is 0.
    const std::vector<setting> rows = supported_settings();
    const int a = 16 * 5 + 1;
    call failing(solver::vie2, rows[29], a, 1);
    failing.fine_step = 1.0 / 16;
    failing.g.assign(a, 1.0);
    failing.K.assign(a, 1.0);
    EXPECT_EQ(failing.run(), status_solve_failed);
    EXPECT_TRUE(failing.outputs_untouched());

    // (4; 0) with the same data has the step matrix 1 and succeeds.
    call passing(solver::vie2, rows[25], a, 1);
    passing.fine_step = 1.0 / 16;
    passing.g.assign(a, 1.0);
    passing.K.assign(a, 1.0);
    EXPECT_EQ(passing.run(), status_ok);
    EXPECT_EQ(passing.steps, 5);
    EXPECT_TRUE(passing.guards_intact());
}

TEST_F(Vie2ScalarExport, AgreesWithTheSystemFormOfDimensionOneForEveryRow) {
    // Same quadrature, same step solve, same history: the scalar solve and the system solve
    // with b = 1 give the same bits. 70 steps take the history past its first FFT block.
    for (const setting& r : supported_settings()) {
        const int a = 70 * r.d * r.d + 2, N = (a - 1) / (r.d * r.d);
        call scalar(solver::vie2, r, a, 1), system(solver::vie2_vec, r, a, 1);
        scalar.fine_step = system.fine_step = 0.01;
        scalar.g.resize(a);
        scalar.K.resize(a);
        for (int i = 0; i < a; ++i) {
            scalar.g[i] = 1.0 / (1.0 + 0.01 * i) - 0.3;
            scalar.K[i] = 0.9 - 0.004 * i;
        }
        system.g = scalar.g;
        system.K = scalar.K;
        ASSERT_EQ(scalar.run(), status_ok);
        ASSERT_EQ(system.run(), status_ok);
        EXPECT_EQ(scalar.steps, system.steps);
        // (4; 1, 2, 3, 4): the system output forms L_0 with the factor of node 1 first, one ulp
        // off the ascending product at tau = 3/16 and 15/16.
        const bool own_order = r.d == 4 && r.m() == 4 && r.k[0] == 1;
        for (int i = 0; i < a; ++i) {
            const double y_scalar = scalar.sample(i, 0), y_system = system.sample(i, 0);
            if (own_order && (i % 16 == 3 || i % 16 == 15)) {
                EXPECT_NEAR(y_scalar, y_system, 1e-14 * (1.0 + std::abs(y_scalar))) << r.label() << " " << i;
                continue;
            }
            ASSERT_EQ(std::memcmp(&y_scalar, &y_system, sizeof(double)), 0)
                << r.label() << " sample " << i << ": " << y_scalar << " " << y_system;
        }
        // The system form writes m + 1 slots per step; the scalar form's m are the same.
        for (int n = 0; n < N; ++n)
            for (int q = 0; q < r.m(); ++q) {
                const double c_scalar = scalar.coefficient(n, q, 0), c_system = system.coefficient(n, q, 0);
                ASSERT_EQ(std::memcmp(&c_scalar, &c_system, sizeof(double)), 0)
                    << r.label() << " step " << n << " slot " << q;
            }
    }
}

// y(t) = cos t solves y(t) = g(t) + integral over [0, t] of exp(-(t - s)) y(s) ds with
// g(t) = (cos t - sin t + exp(-t)) / 2. The largest error over every fine sample of [0, 1].
double largest_error(const setting& r, int steps) {
    const int dd = r.d * r.d;
    const int a = steps * dd + 1;
    const double fine_step = 1.0 / static_cast<double>(steps * dd);
    std::vector<double> g(a), K(a), y(a);
    for (int i = 0; i < a; ++i) {
        const double t = i * fine_step;
        g[i] = (std::cos(t) - std::sin(t) + std::exp(-t)) / 2;
        K[i] = std::exp(-t);
    }
    int count = 0;
    const int status =
        kestrane_solve_vie2(g.data(), K.data(), a, fine_step, r.d, r.k.data(), r.m(), 0, y.data(), nullptr, &count);
    EXPECT_EQ(status, status_ok);
    EXPECT_EQ(count, steps);
    double error = 0.0;
    for (int i = 0; i < a; ++i) error = std::max(error, std::abs(y[i] - std::cos(i * fine_step)));
    return error;
}

TEST_F(Vie2ScalarExport, ErrorFallsAtTheGlobalOrderForEveryRow) {
    std::string table = "row  setting            m   observed orders\n";
    for (const setting& r : supported_settings()) {
        const int base = 8;
        double previous = largest_error(r, base);
        char line[160];
        std::snprintf(line, sizeof line, "%-4d %-18s %d  ", r.number, r.text().c_str(), r.m());
        std::string orders = line;
        for (int refinement = 1; refinement <= 3; ++refinement) {
            const double error = largest_error(r, base << refinement);
            const double order = std::log2(previous / error);
            std::snprintf(line, sizeof line, " %5.2f", order);
            orders += line;
            // The observed order approaches m from below as the grid refines; the last
            // refinement must be within 0.05 of it.
            EXPECT_GE(order, r.m() - (refinement == 3 ? 0.05 : 0.15))
                << r.label() << " refinement " << refinement << ": " << previous << " -> " << error;
            previous = error;
        }
        table += orders + "\n";
    }
    std::printf("%s", table.c_str());
}

}  // namespace
