// The first-kind vector solver below the export: the fixed- and run-time-dimension forms agree
// to the bit for every row, dimension and space, the exports reach each row's own instance, and
// the known solves of the one-node and two-node settings come out as expected.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation_support.hpp"
#include "kestrane.h"
#include "solvers/vie_vec/solve_vie_vec.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

struct solve_result {
    bool ok = false;
    std::int32_t steps = -7;
    std::vector<double> y, coefficients;
};

constexpr double sentinel = -12345.0;

// One solve of row Row with b components through the dispatcher (b = 1..8: fixed instances) or
// directly through the run-time-dimension form.
template <int Row>
solve_result solve(const std::vector<double>& g, const std::vector<double>& K, int b, const std::vector<double>& y0,
                   double fine_step, bool continuous, bool any_dim, bool write_coefficients = true) {
    using C = ks::row_constants<Row>;
    const std::int64_t a = static_cast<std::int64_t>(K.size()) / (b * b);
    const std::int64_t N = a >= 1 ? (a - 1) / C::dd : 0;
    solve_result r;
    r.y.assign(static_cast<std::size_t>(a * b), sentinel);
    r.coefficients.assign(static_cast<std::size_t>((C::m + 1) * b * N), sentinel);
    if (any_dim)
        r.ok = ks::solve_vie1_vec_any_dim<ks::setting_row<Row>>(cview(g), cview(K), b, cview(y0), fine_step,
                                                                write_coefficients, continuous, mview(r.y),
                                                                mview(r.coefficients), &r.steps);
    else
        r.ok = ks::vie1_vec_dim_dispatch<Row>(cview(g), cview(K), b, cview(y0), fine_step, write_coefficients,
                                              continuous, mview(r.y), mview(r.coefficients), &r.steps);
    return r;
}

}  // namespace

// Every row, b = 1..8, both spaces: where the solve succeeds, the fixed instance and the
// run-time form give the same step count, solution and coefficients, bit for bit (also where the
// continuous space amplifies errors until the values overflow). The one row whose run-time form
// has an output arithmetic of its own, (4; 2, 3, 4), agrees to a few units in the last place in
// its continuous-space samples and to the bit everywhere else. A first node at the step start
// (k_1 = 0) gives singular discontinuous systems and no continuous basis: both forms fail there
// and leave both outputs as they were.
TEST(Vie1VecSolver, FixedAndRunTimeDimensionSolvesAgree) {
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b = 1; b <= 8; ++b) {
            const std::int64_t a = 5 * C::dd + 1 + (Row % 3);  // some rows with trailing samples
            const std::int64_t N = (a - 1) / C::dd;
            const std::vector<double> K = test_kernel(a, b, Row * 8 + b);
            const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * b), Row + 100 * b);
            const std::vector<double> y0 = pseudo_random(static_cast<std::size_t>(b), 3);
            for (bool continuous : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "row " << Row << ", b = " << b << (continuous ? ", continuous" : ""));
                const solve_result fixed = solve<Row>(g, K, b, y0, 0.125, continuous, false);
                const solve_result any = solve<Row>(g, K, b, y0, 0.125, continuous, true);
                ASSERT_EQ(fixed.steps, N);
                ASSERT_EQ(any.steps, N);
                if (C::k[0] == 0) {
                    ASSERT_FALSE(fixed.ok);
                    ASSERT_FALSE(any.ok);
                    for (const solve_result* r : {&fixed, &any}) {
                        for (double v : r->y) ASSERT_EQ(v, sentinel);
                        for (double v : r->coefficients) ASSERT_EQ(v, sentinel);
                    }
                    continue;
                }
                ASSERT_TRUE(fixed.ok);
                ASSERT_TRUE(any.ok);
                ASSERT_TRUE(same_values(fixed.coefficients.data(), any.coefficients.data(), fixed.coefficients.size()));
                using output = ks::vie1_output<ks::setting_row<Row>>;
                if (output::fixed_dim == output::any_dim || !continuous || !fixed.ok) {
                    ASSERT_TRUE(same_values(fixed.y.data(), any.y.data(), fixed.y.size()));
                } else {
                    double scale = 0.0;
                    for (double v : fixed.y) scale = std::fmax(scale, std::fabs(v));
                    for (std::size_t e = 0; e < fixed.y.size(); ++e)
                        ASSERT_NEAR(fixed.y[e], any.y[e], 8 * 0x1p-52 * scale) << "element " << e;
                }
            }
        }
    });
}

// The exports reach each row's own instance: for every row the first kind accepts, b = 1, 3 and
// 9 and both spaces, kestrane_solve_vie1_vec (and kestrane_solve_vie1 at b = 1) give the status,
// step count, solution and coefficients of the row's dimension dispatcher, bit for bit.
TEST(Vie1VecSolver, ExportsReachTheRowsOwnInstance) {
    ASSERT_EQ(kestrane_rt_init(), 1);
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        if (ks::supported_settings[Row - 1].first_kind_refused) return;
        const std::vector<int> k(C::k.begin(), C::k.begin() + C::m);
        for (int b : {1, 3, 9}) {
            const std::int64_t a = 4 * C::dd + 1 + (Row % 3);
            const std::vector<double> K = test_kernel(a, b, Row * 16 + b);
            const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * b), Row + 1000 * b);
            const std::vector<double> y0 = pseudo_random(static_cast<std::size_t>(b), 5);
            for (bool continuous : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "row " << Row << ", b = " << b << (continuous ? ", continuous" : ""));
                const solve_result own = solve<Row>(g, K, b, y0, 0.125, continuous, false);
                for (bool scalar : {false, true}) {
                    if (scalar && b != 1) continue;
                    solve_result exported;
                    exported.y.assign(own.y.size(), sentinel);
                    exported.coefficients.assign(own.coefficients.size(), sentinel);
                    const int status =
                        scalar ? kestrane_solve_vie1(g.data(), K.data(), static_cast<int>(a), y0[0], 0.125, C::d,
                                                     k.data(), C::m, 1, continuous, exported.y.data(),
                                                     exported.coefficients.data(), &exported.steps)
                               : kestrane_solve_vie1_vec(g.data(), K.data(), static_cast<int>(a), b, y0.data(), 0.125,
                                                         C::d, k.data(), C::m, 1, continuous, exported.y.data(),
                                                         exported.coefficients.data(), &exported.steps);
                    ASSERT_EQ(status, own.ok ? status_ok : status_solve_failed);
                    if (!own.ok) continue;
                    ASSERT_EQ(exported.steps, own.steps);
                    ASSERT_TRUE(same_values(exported.y.data(), own.y.data(), own.y.size()));
                    ASSERT_TRUE(
                        same_values(exported.coefficients.data(), own.coefficients.data(), own.coefficients.size()));
                }
            }
        }
    });
}

TEST(Vie1VecSolver, NoFullStepZeroesTheSolutionWithoutReadingSamples) {
    // (3; 0, 1, 2, 3) builds its blocks from samples up to 9; with a = 9 there are none of them.
    for (bool any_dim : {false, true})
        for (bool continuous : {false, true}) {
            const std::vector<double> K(9 * 4, 1.0), g(9 * 2, 1.0), y0(2, 1.0);
            const solve_result r = solve<25>(g, K, 2, y0, 0.1, continuous, any_dim);
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(r.steps, 0);
            for (double v : r.y) EXPECT_EQ(bits(v), 0u);
        }
}

TEST(Vie1VecSolver, RunTimeFormRefusesDimensionsBelowOne) {
    const std::vector<double> K(4, 1.0), g(4, 1.0), y0(1, 0.0);
    std::vector<double> y(4, sentinel), coefficients;
    for (std::int32_t b : {0, -1, -5}) {
        std::int32_t steps = -7;
        EXPECT_FALSE(ks::solve_vie1_vec_any_dim<ks::setting_row<2>>(cview(g), cview(K), b, cview(y0), 0.5, true, false,
                                                                    mview(y), mview(coefficients), &steps));
        EXPECT_EQ(steps, 0);
        for (double v : y) EXPECT_EQ(v, sentinel);
    }
}

// (1; 1): the right end-point rule; K = 1 and g(t) = t have the solution 1.
TEST(Vie1VecSolver, RowTwoSolvesConstantKernelExactly) {
    const std::vector<double> K(9, 1.0), y0(1, 0.0);
    std::vector<double> g(9);
    for (int i = 0; i < 9; ++i) g[i] = i * 0.5;
    for (bool any_dim : {false, true}) {
        const solve_result disc = solve<2>(g, K, 1, y0, 0.5, false, any_dim);
        ASSERT_TRUE(disc.ok);
        EXPECT_EQ(disc.steps, 8);
        for (double v : disc.y) EXPECT_EQ(v, 1.0);
        for (int n = 0; n < 8; ++n) {
            EXPECT_EQ(disc.coefficients[2 * n], 1.0);
            EXPECT_EQ(disc.coefficients[2 * n + 1], sentinel);  // degree 0: the tau slot is left alone
        }
        const solve_result cont = solve<2>(g, K, 1, y0, 0.5, true, any_dim);
        ASSERT_TRUE(cont.ok);
        EXPECT_EQ(bits(cont.y[0]), 0u);
        for (int i = 1; i < 9; ++i) EXPECT_EQ(cont.y[i], 1.0);
        EXPECT_EQ(cont.coefficients[0], 0.0);
        EXPECT_EQ(cont.coefficients[1], 1.0);
        for (int n = 1; n < 8; ++n) {
            EXPECT_EQ(cont.coefficients[2 * n], 1.0);
            EXPECT_EQ(cont.coefficients[2 * n + 1], 0.0);
        }
    }
}

// (4; 1, 2): two nodes 1/4 and 1/2 with weights 0 and 1. Kernel 1 except K[2] = 2, K[4] = 3;
// H = 1 (fine_step 1/16).
TEST(Vie1VecSolver, TwoNodeSettingSmallSolves) {
    std::vector<double> K(17, 1.0), g(17, 0.0), y0{1.0};
    K[2] = 2.0;
    K[4] = 3.0;
    g[4] = 2.0;
    g[8] = 3.0;
    for (bool any_dim : {false, true}) {
        const solve_result disc = solve<35>(g, K, 1, y0, 1.0 / 16, false, any_dim);
        ASSERT_TRUE(disc.ok);
        EXPECT_EQ(disc.steps, 1);
        for (int j = 0; j <= 16; ++j) EXPECT_EQ(disc.y[j], 6.0 - j) << j;
        EXPECT_EQ(disc.coefficients[0], 6.0);
        EXPECT_EQ(disc.coefficients[1], -16.0);
        EXPECT_EQ(disc.coefficients[2], sentinel);

        std::vector<double> gc(17, 0.0);
        gc[4] = 0.4375;
        gc[8] = 1.5;
        const solve_result cont = solve<35>(gc, K, 1, y0, 1.0 / 16, true, any_dim);
        ASSERT_TRUE(cont.ok);
        for (int j = 0; j <= 16; ++j) EXPECT_EQ(cont.y[j], 1.0 - j / 8.0 + j * j / 32.0) << j;
        EXPECT_EQ(cont.coefficients[0], 1.0);
        EXPECT_EQ(cont.coefficients[1], -2.0);
        EXPECT_EQ(cont.coefficients[2], 8.0);
    }
    // Two steps: the memory term of step 1 is (-1, -0.5); K[20] enters with weight 0.
    K.resize(33, 1.0);
    g.assign(33, 0.0);
    K[12] = 0.5;
    K[16] = 0.25;
    K[20] = 5.0;
    g[4] = 2.0;
    g[8] = 3.0;
    g[20] = 1.0;
    g[24] = 1.0;
    const solve_result two = solve<35>(g, K, 1, y0, 1.0 / 16, false, false);
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.y[16], -1.5);
    EXPECT_EQ(two.y[32], -17.0);
    EXPECT_EQ(two.coefficients[3], 7.0);
    EXPECT_EQ(two.coefficients[4], -24.0);
}

// (4; 3, 4): K = 1, H = 1, g(t) = t has the solution 1 on every sample of the 3 full steps.
TEST(Vie1VecSolver, EndNodeSettingReproducesAConstant) {
    std::vector<double> K(52, 1.0), g(52), y0{1.0};
    for (int i = 0; i < 52; ++i) g[i] = i / 16.0;
    const solve_result r = solve<40>(g, K, 1, y0, 1.0 / 16, false, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.steps, 3);
    for (int i = 0; i <= 48; ++i) EXPECT_EQ(r.y[i], 1.0) << i;
    for (int i = 49; i < 52; ++i) EXPECT_EQ(bits(r.y[i]), 0u);
}

// A singular step system fails at step 0 and leaves both outputs as they were.
TEST(Vie1VecSolver, SingularStepLeavesOutputsUntouched) {
    const std::vector<double> g(12, 1.0), y0(2, 0.0);
    std::vector<double> K(12 * 4, 0.0);
    for (int s = 0; s < 12; ++s) K[s * 4 + 0] = K[s * 4 + 1] = K[s * 4 + 2] = K[s * 4 + 3] = 1.0;  // rank one
    for (bool any_dim : {false, true})
        for (bool continuous : {false, true}) {
            const solve_result r = solve<2>(g, K, 2, y0, 0.5, continuous, any_dim);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.steps, 11);
            for (double v : r.y) EXPECT_EQ(v, sentinel);
            for (double v : r.coefficients) EXPECT_EQ(v, sentinel);
        }
}
