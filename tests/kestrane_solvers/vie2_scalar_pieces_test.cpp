// The pieces of the scalar second-kind solver against the known numbers of its definition
// (lag-0 weights, lag blocks, output stage of (2; 0, 1, 2)), the samples a solve reads, the
// routing of the export, and rows that share a node set at different d.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "kestrane.h"
#include "solvers/vie2_scalar/vie2_scalar_impl.hpp"

namespace kestrane_solvers::vie2_scalar {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using row7 = setting_row<7>;    // (2; 0, 1)
using row10 = setting_row<10>;  // (2; 0, 1, 2)
using row24 = setting_row<24>;  // (3; 1, 2, 3)

bool same_bits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

template <class T>
utility::view<const double> view_of(const T& v) {
    return {v.size(), v.data()};
}

TEST(Vie2ScalarLocalWeights, SimpsonRowByHand) {
    // Weights 1/6, 2/3, 1/6; weight products 0.5*b; basis values at 0, 1/4, 1/2, 1 as known.
    const double b1 = 1.0 / 6, b2 = 2.0 / 3, b3 = 1.0 / 6;
    const double w1 = 0.5 * b1, w2 = 0.5 * b2, w3 = 0.5 * b3;
    const std::vector<double> K = {0.9, -1.3, 2.7, 11.0, 5.0 / 3};
    const auto W = vie2_local_weights<row10>(view_of(K));

    // Point 0: every term carries c_1 = 0.
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(same_bits(W[j], 0.0)) << j;
    // Point 1/2: kernel indices 2, 1, 0, points 0, 1/4, 1/2, each sum from 0.0 in this order.
    EXPECT_TRUE(same_bits(W[3], ((0.0 + (K[2] * w1) * 1) + (K[1] * w2) * 0.375) + (K[0] * w3) * -0.0));
    EXPECT_TRUE(same_bits(W[4], ((0.0 + (K[2] * w1) * 0) + (K[1] * w2) * 0.75) + (K[0] * w3) * 1));
    EXPECT_TRUE(same_bits(W[5], ((0.0 + (K[2] * w1) * -0.0) + (K[1] * w2) * -0.125) + (K[0] * w3) * 0));
    // Point 1: the plain quadrature of the step, K[4] b_1, K[2] b_2, K[0] b_3 with zero terms.
    // (points 0, 1/2, 1, where L_1 = (1, -0, 0), L_2 = (0, 1, -0), L_3 = (-0, 0, 1)).
    EXPECT_TRUE(same_bits(W[6], ((0.0 + K[4] * b1 * 1) + K[2] * b2 * -0.0) + K[0] * b3 * 0));
    EXPECT_TRUE(same_bits(W[7], ((0.0 + K[4] * b1 * 0) + K[2] * b2 * 1) + K[0] * b3 * -0.0));
    EXPECT_TRUE(same_bits(W[8], ((0.0 + K[4] * b1 * -0.0) + K[2] * b2 * 0) + K[0] * b3 * 1));
    EXPECT_EQ(W[8], K[0] * b3);

    // Equal calls give equal bits; only samples 0..4 are read.
    const std::vector<double> longer = {0.9, -1.3, 2.7, 11.0, 5.0 / 3, nan, nan};
    const auto again = vie2_local_weights<row10>(view_of(longer));
    for (int e = 0; e < 9; ++e) EXPECT_TRUE(same_bits(again[e], W[e]));
}

TEST(Vie2ScalarLocalWeights, ZeroAndTinyWeightsStillMultiplyTheirSamples) {
    // (2; 0, 1): weights 0 and 1; W0(2, 1) = W0(2, 2) = K[1]/4 while K[2] (weight 0) is finite.
    std::vector<double> K = {0.5, 3.0, 7.0};
    auto W = vie2_local_weights<row7>(view_of(K));
    EXPECT_EQ(W[2], 0.75);
    EXPECT_EQ(W[3], 0.75);
    K[2] = inf;  // 0 * inf: both entries NaN
    W = vie2_local_weights<row7>(view_of(K));
    EXPECT_TRUE(std::isnan(W[2]) && std::isnan(W[3]));
    EXPECT_TRUE(same_bits(W[0], 0.0) && same_bits(W[1], 0.0));

    // (3; 1, 2, 3): the middle weight is 2^-62, not 0. Point 1 reads K[3] only through that
    // weight, at c_3 c_2 = 2/3 where L_2 is 1: an infinite K[3] gives +inf there (a zero weight
    // would give NaN) and NaN where L_1, L_3 vanish.
    static_assert(setting_constants<row24>::w[1] == 0x1p-62);
    std::vector<double> K24(10, 1.0);
    K24[3] = inf;
    const auto W24 = vie2_local_weights<row24>(view_of(K24));
    EXPECT_EQ(W24[7], inf);
    EXPECT_TRUE(std::isnan(W24[6]) && std::isnan(W24[8]));
}

TEST(Vie2ScalarLocalWeights, SingleNodeRows) {
    // m = 1: W0 = K[k (d - k)] * c, so K[0] for node 1 and +0 for node 0.
    const std::vector<double> K = {1.75, 2.5, -3.0, 0.25, 9.0};
    EXPECT_EQ(vie2_local_weights<setting_row<2>>(view_of(K))[0], 1.75);     // (1; 1)
    EXPECT_EQ(vie2_local_weights<setting_row<5>>(view_of(K))[0], 1.25);     // (2; 1): K[1] * 1/2
    EXPECT_EQ(vie2_local_weights<setting_row<29>>(view_of(K))[0], 0.1875);  // (4; 3): K[3] * 3/4
    EXPECT_TRUE(same_bits(vie2_local_weights<setting_row<26>>(view_of(K))[0], 0.0));
}

// A history with the solver's widths, filled by the row's provider for lags 1..N-1.
template <class S>
toeplitz_history::toeplitz_history provided_history(const std::vector<double>& K, double H, int N) {
    toeplitz_history::toeplitz_history h;
    h.init(N, S::m, S::m);
    kernel_context context{K.size(), K.data(), H};
    for (int l = 1; l < N; ++l) lag_provider_of<S>()(&context, l, h);
    return h;
}

TEST(Vie2ScalarLagBlocks, SimpsonRowByHand) {
    std::vector<double> K(17);
    for (std::size_t q = 0; q < K.size(); ++q) K[q] = 1.0 / (1.0 + 0.37 * static_cast<double>(q * q));
    const double H = 0.3;
    auto h = provided_history<row10>(K, H, 4);
    const double b1 = 1.0 / 6, b2 = 2.0 / 3, b3 = 1.0 / 6;
    for (int l = 1; l <= 3; ++l) {
        const double expected[3][3] = {{(K[4 * l] * b1) * H, (K[4 * l - 2] * b2) * H, (K[4 * l - 4] * b3) * H},
                                       {(K[4 * l + 2] * b1) * H, (K[4 * l] * b2) * H, (K[4 * l - 2] * b3) * H},
                                       {(K[4 * l + 4] * b1) * H, (K[4 * l + 2] * b2) * H, (K[4 * l] * b3) * H}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_TRUE(same_bits(h.kernel_row(l, i)[j], expected[i][j])) << l << i << j;
    }
    // Lag 0 stays zero.
    for (int e = 0; e < 9; ++e) EXPECT_EQ(h.kernel_lag(0)[e], 0.0);
}

TEST(Vie2ScalarLagBlocks, SingleNodeRowsOfOneDShareTheirBlocks) {
    std::vector<double> K(16 * 4 + 1);
    for (std::size_t q = 0; q < K.size(); ++q) K[q] = std::sqrt(static_cast<double>(q) + 0.5);
    const double H = 0.7;
    const auto h26 = provided_history<setting_row<26>>(K, H, 4);
    const auto h27 = provided_history<setting_row<27>>(K, H, 4);
    const auto h30 = provided_history<setting_row<30>>(K, H, 4);
    EXPECT_EQ(lag_provider_of<setting_row<26>>(), lag_provider_of<setting_row<30>>());
    for (int l = 1; l < 4; ++l) {
        EXPECT_EQ(h26.kernel[l], K[16 * l] * H);
        EXPECT_EQ(h27.kernel[l], h26.kernel[l]);
        EXPECT_EQ(h30.kernel[l], h26.kernel[l]);
    }
    // (1; 0): W_l = K[l] * H.
    const auto h1 = provided_history<setting_row<1>>(K, H, 5);
    for (int l = 1; l < 5; ++l) EXPECT_EQ(h1.kernel[l], K[l] * H);
}

TEST(Vie2ScalarLagBlocks, ZeroWeightColumnIsNaNForAnInfiniteSample) {
    // (2; 0, 1), lag 1: column of node 0 (weight 0) reads K[4] and K[6].
    std::vector<double> K(9, 1.0);
    K[6] = inf;
    auto h = provided_history<row7>(K, 0.5, 2);
    EXPECT_TRUE(same_bits(h.kernel_row(1, 0)[0], 0.0));
    EXPECT_TRUE(std::isnan(h.kernel_row(1, 1)[0]));
    EXPECT_EQ(h.kernel_row(1, 1)[1], 0.5);  // K[4] * 1 * H
}

TEST(Vie2ScalarOutput, SimpsonRowByHand) {
    // U_n = (1, 2, 3) for every step: u_n(tau) = 1 + 2 tau, coefficients (1, 2, 0).
    for (int N : {1, 2, 5}) {
        const int a = 4 * N + 1 + 2;  // two tail samples after the last step
        std::vector<double> U;
        for (int n = 0; n < N; ++n) U.insert(U.end(), {1.0, 2.0, 3.0});
        std::vector<double> y(a, -1.0), c(4 * N, -1.0);
        vie2_output<row10>(N, view_of(U), true, {y.size(), y.data()}, {c.size(), c.data()});
        EXPECT_EQ(y[0], 1.0);
        for (int n = 0; n < N; ++n) {
            for (int q = 1; q <= 3; ++q) EXPECT_EQ(y[4 * n + q], 1.0 + q / 2.0) << n << q;
            if (n > 0) {
                EXPECT_EQ(y[4 * n], 2.0) << n;  // (3 + 1) * 0.5
            }
            EXPECT_EQ(c[4 * n], 1.0);
            EXPECT_EQ(c[4 * n + 1], 2.0);
            EXPECT_EQ(c[4 * n + 2], 0.0);
            EXPECT_EQ(c[4 * n + 3], -1.0);  // the (m+1)-th slot is never written
        }
        EXPECT_EQ(y[4 * N], 3.0);
        EXPECT_EQ(y[a - 1], 0.0);
        EXPECT_EQ(y[a - 2], 0.0);
    }
}

TEST(Vie2ScalarOutput, StepCoefficientsAreTheNodalCombinationOfRow10) {
    // L_1 = 1 - 3t + 2t^2, L_2 = 4t - 4t^2, L_3 = -t + 2t^2 (exact in double).
    const std::vector<double> U = {0.0, 0.0, 0.0, 1.5, -2.25, 0.125};
    const auto c = vie2_step_coefficients<row10>(1, view_of(U));
    EXPECT_EQ(c[0], 1.5);
    EXPECT_EQ(c[1], -3 * 1.5 + 4 * -2.25 - 0.125);
    EXPECT_EQ(c[2], 2 * 1.5 - 4 * -2.25 + 2 * 0.125);
    EXPECT_THROW(vie2_step_coefficients<row10>(2, view_of(U)), utility::precondition_failure);
}

TEST(Vie2ScalarOutput, NonFiniteStepValueSpoilsItsStepAndBoundaries) {
    // (2; 0, 1): U_1 holds a NaN; step 1 and the boundaries it shares are NaN, the rest finite.
    const std::vector<double> U = {1.0, 1.0, nan, 1.0, 1.0, 1.0};
    std::vector<double> y(13);
    vie2_output<row7>(3, view_of(U), false, {y.size(), y.data()}, {});
    for (int i = 0; i < 13; ++i) EXPECT_EQ(std::isnan(y[i]), i >= 4 && i <= 8) << i;
}

// Every row: kernel and forcing samples that the solve has no business reading are NaN, and
// the solution stays finite; each sample it does read, made NaN alone, reaches the solution.
template <int Row>
void check_samples_read() {
    using S = setting_row<Row>;
    using C = setting_constants<S>;
    constexpr int dd = C::dd;
    const int N = 3, a = N * dd + 1;
    std::set<int> kernel_used(C::lag0_sample.begin(), C::lag0_sample.end());
    for (int l = 1; l < N; ++l)
        for (int offset : C::lag_offset) kernel_used.insert(l * dd + offset);
    std::set<int> forcing_used;
    for (int n = 0; n < N; ++n)
        for (int offset : C::point_offset) forcing_used.insert(n * dd + offset);

    auto run = [&](int poisoned_kernel, int poisoned_forcing, std::vector<double>& y) {
        std::vector<double> g(a, nan), K(a, nan);
        for (int i : kernel_used) K[i] = 0.25 / (1.0 + i);
        for (int i : forcing_used) g[i] = 1.0 + 0.5 * i;
        if (poisoned_kernel >= 0) K[poisoned_kernel] = nan;
        if (poisoned_forcing >= 0) g[poisoned_forcing] = nan;
        std::int32_t steps = -1;
        const bool ok = solve_vie2_scalar<S>(view_of(g), view_of(K), 0.125, false, {y.size(), y.data()}, {}, &steps);
        EXPECT_TRUE(ok);
        EXPECT_EQ(steps, N);
        return g[0];
    };
    std::vector<double> y(a);
    const double g0 = run(-1, -1, y);
    for (int i = 0; i < a; ++i) EXPECT_TRUE(std::isfinite(y[i])) << "row " << Row << " sample " << i;
    // First node 0: the first equation of step 0 is U_0,1 = g[0], which is y[0].
    if (S::k[0] == 0) {
        EXPECT_EQ(y[0], g0) << "row " << Row;
    }
    for (int i : kernel_used) {
        run(i, -1, y);
        EXPECT_TRUE(std::any_of(y.begin(), y.end(), [](double v) { return std::isnan(v); }))
            << "row " << Row << " kernel sample " << i;
    }
    for (int i : forcing_used) {
        run(-1, i, y);
        EXPECT_TRUE(std::any_of(y.begin(), y.end(), [](double v) { return std::isnan(v); }))
            << "row " << Row << " forcing sample " << i;
    }
}

TEST(Vie2ScalarSolve, ReadsExactlyTheSamplesOfItsCollocationAndQuadraturePoints) {
    for_each_row([]<int Row>() { check_samples_read<Row>(); });
}

// The export reaches, for each row, the solver built for that row.
template <int Row>
void check_route() {
    using S = setting_row<Row>;
    constexpr int dd = S::d * S::d, m = S::m;
    const int N = 5, a = N * dd + 1;
    std::vector<double> g(a), K(a);
    for (int i = 0; i < a; ++i) {
        g[i] = 1.0 / (1.0 + 0.1 * i);
        K[i] = 0.8 - 0.01 * i;
    }
    std::vector<double> y_direct(a), c_direct((m + 1) * N, 0.0), y_export(a), c_export((m + 1) * N, 0.0);
    std::int32_t steps_direct = 0;
    int steps_export = 0;
    ASSERT_TRUE(solve_vie2_scalar<S>(view_of(g), view_of(K), 0.05, true, {y_direct.size(), y_direct.data()},
                                     {c_direct.size(), c_direct.data()}, &steps_direct));
    ASSERT_EQ(kestrane_solve_vie2(g.data(), K.data(), a, 0.05, S::d, S::k.data(), m, 1, y_export.data(),
                                  c_export.data(), &steps_export),
              status_ok);
    EXPECT_EQ(steps_export, steps_direct);
    for (int i = 0; i < a; ++i) EXPECT_TRUE(same_bits(y_export[i], y_direct[i])) << "row " << Row;
    for (int i = 0; i < (m + 1) * N; ++i) EXPECT_TRUE(same_bits(c_export[i], c_direct[i])) << "row " << Row;
}

TEST(Vie2ScalarSolve, ExportRoutesEveryRowToItsOwnSolver) {
    for_each_row([]<int Row>() { check_route<Row>(); });
}

// Rows with the same nodes at different d, called with the same double H and samples that
// agree at common times, give the same bits at those times.
struct shared_solve {
    std::vector<double> y, coefficients;
};

template <int Row>
shared_solve solve_on_common_grid(int N) {
    using S = setting_row<Row>;
    constexpr int dd = S::d * S::d;
    // H = 9 * 2^-6 for every d: every fine time is exact.
    const double fine_step = 9.0 * 0x1p-6 / dd;
    const int a = N * dd + 1;
    std::vector<double> g(a), K(a);
    for (int i = 0; i < a; ++i) {
        const double t = i * fine_step;
        g[i] = std::cos(3 * t) + t;
        K[i] = std::exp(-t) * (1 + t * t);
    }
    shared_solve out{std::vector<double>(a), std::vector<double>((S::m + 1) * N, 0.0)};
    std::int32_t steps = 0;
    EXPECT_TRUE(solve_vie2_scalar<S>(view_of(g), view_of(K), fine_step, true, {out.y.size(), out.y.data()},
                                     {out.coefficients.size(), out.coefficients.data()}, &steps));
    return out;
}

template <int RowA, int RowB>
void check_shared_node_set() {
    constexpr int da = setting_row<RowA>::d * setting_row<RowA>::d;
    constexpr int db = setting_row<RowB>::d * setting_row<RowB>::d;
    const int N = 70;  // past the first FFT block of the history
    const auto A = solve_on_common_grid<RowA>(N);
    const auto B = solve_on_common_grid<RowB>(N);
    for (std::size_t i = 0; i < A.coefficients.size(); ++i)
        EXPECT_TRUE(same_bits(A.coefficients[i], B.coefficients[i])) << RowA << " " << RowB;
    // Common fine times: every sample of the coarser grid when the ratio is whole, else the
    // step boundaries.
    const bool whole = db % da == 0;
    const int stride_a = whole ? 1 : da, stride_b = whole ? db / da : db;
    for (int i = 0; i * stride_a < static_cast<int>(A.y.size()); ++i)
        EXPECT_TRUE(same_bits(A.y[i * stride_a], B.y[i * stride_b])) << RowA << " " << RowB << " at " << i;
}

TEST(Vie2ScalarSolve, RowsSharingANodeSetAgreeAtCommonTimes) {
    check_shared_node_set<1, 4>();
    check_shared_node_set<4, 11>();
    check_shared_node_set<4, 26>();
    check_shared_node_set<2, 6>();
    check_shared_node_set<6, 14>();
    check_shared_node_set<6, 30>();
    check_shared_node_set<5, 28>();
    check_shared_node_set<3, 8>();
    check_shared_node_set<8, 17>();
    check_shared_node_set<8, 34>();
    check_shared_node_set<7, 32>();
    check_shared_node_set<9, 39>();
    check_shared_node_set<10, 45>();
}

}  // namespace
}  // namespace kestrane_solvers::vie2_scalar

namespace kestrane_solvers::vie2_scalar {
namespace {

// Rows whose last node is 1: with H = 1 and a kernel that is 0 but for K[0] = 1 / b_m, the last
// equation of the step system reads (0, ..., 0, 1 - K[0] b_m) and the step matrix is singular
// (its last pivot 0 or a rounding residue far below the others). The export then fails with
// the caller's arrays and step count as they were.
template <int Row>
void check_singular_step_matrix() {
    using S = setting_row<Row>;
    using C = setting_constants<S>;
    constexpr int m = S::m, dd = C::dd;
    if constexpr (S::k[m - 1] == S::d && C::w[m - 1] != 0.0) {
        const int N = 3, a = N * dd + 1;
        std::vector<double> g(a, 1.0), K(a, 0.0), y(a, -5.0), c((m + 1) * N, -5.0);
        K[0] = 1.0 / C::w[m - 1];
        int steps = -5;
        EXPECT_EQ(
            kestrane_solve_vie2(g.data(), K.data(), a, 1.0 / dd, S::d, S::k.data(), m, 1, y.data(), c.data(), &steps),
            status_solve_failed)
            << "row " << Row;
        EXPECT_EQ(steps, -5);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == -5.0; })) << "row " << Row;
        EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](double v) { return v == -5.0; })) << "row " << Row;
    }
}

TEST(Vie2ScalarSolve, SingularStepMatrixFailsWithOutputsUntouched) {
    for_each_row([]<int Row>() { check_singular_step_matrix<Row>(); });
}

}  // namespace
}  // namespace kestrane_solvers::vie2_scalar
