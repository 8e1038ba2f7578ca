// The integro-differential vector blocks: the fixed- and run-time-dimension forms agree to the
// bit (with L0 and C_n transposed in storage) for every row and dimension, the lag providers
// write [H*H Z_k | H Y_k], and the entries of rows 1-4 are the stated expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "collocation_support.hpp"
#include "solvers/vide_vec/vide_vec_blocks.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Random samples with a few signed zeros mixed in, so that the +0.0 starts of the sums show.
std::vector<double> samples_with_zeros(std::size_t n, std::uint64_t seed) {
    std::vector<double> v = pseudo_random(n, seed);
    for (std::size_t i = 0; i < n; i += 7) v[i] = (i / 7) % 2 ? -0.0 : 0.0;
    return v;
}

// Runs `provider` for `lag` on a fresh history of capacity lag + 1 and returns the lag matrix.
std::vector<double> provided_lag(toeplitz_history::kernel_provider_function provider, void* context, int lag,
                                 int out_width, int in_width) {
    toeplitz_history::toeplitz_history history;
    history.init(lag + 1, out_width, in_width);
    provider(context, lag, history);
    const auto block = history.kernel_lag(lag);
    return std::vector<double>(block.data, block.data + block.length);
}

}  // namespace

TEST(VideVecBlocks, FixedAndRunTimeFormsAgreeForEveryRowAndDimension) {
    ks::for_each_row([]<int Row>() {
        using S = ks::setting_row<Row>;
        using C = ks::row_constants<Row>;
        for_each_fixed_dim([]<int B>() {
            constexpr int md = S::m * B;
            SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << B);
            const std::int64_t a = 4 * C::dd + 1;
            const std::vector<double> K = samples_with_zeros(static_cast<std::size_t>(a * B * B), Row * 16 + B);
            const std::vector<double> A = samples_with_zeros(static_cast<std::size_t>(a * B * B), Row * 16 + B + 999);
            const double H = 0.375 * C::dd;

            std::vector<double> square(md * md, -1.0), start(md * B, -1.0);
            const auto L0 = ks::vide_vec_local_weights<S, B>(cview(K));
            ks::vide_vec_local_weights_any_dim<S>(cview(K), B, mview(square));
            for (int R = 0; R < md; ++R)
                for (int c = 0; c < md; ++c) ASSERT_TRUE(same_value(L0[R * md + c], square[c * md + R]));

            for (int n : {0, 1, 3}) {
                const auto Cn = ks::vide_vec_coefficient_matrix<S, B>(n, cview(A));
                ks::vide_vec_coefficient_matrix_any_dim<S>(n, cview(A), B, mview(square));
                for (int R = 0; R < md; ++R)
                    for (int c = 0; c < md; ++c) ASSERT_TRUE(same_value(Cn[R * md + c], square[c * md + R]));
                const auto G = ks::vide_vec_start_value_coefficients<S, B>(n, cview(K), cview(A), H);
                ks::vide_vec_start_value_coefficients_any_dim<S>(n, cview(K), cview(A), B, H, mview(start));
                ASSERT_TRUE(same_values(G.data(), start.data(), G.size()));
            }

            std::vector<double> scratch_z(md * md), scratch_y(md * B);
            ks::kernel_context fixed_context{K.size(), K.data(), H};
            ks::vide_kernel_context_any_dim any_context;
            any_context.kernel_samples = cview(K);
            any_context.dim = B;
            any_context.scratch_z = mview(scratch_z);
            any_context.scratch_y = mview(scratch_y);
            any_context.md = md;
            any_context.coarse_step = H;
            for (int lag : {1, 2, 3}) {
                const auto Z = ks::vide_vec_lag_block_z<S, B>(lag + 2, 2, cview(K));
                ks::vide_vec_lag_block_z_any_dim<S>(lag, 0, cview(K), B, mview(square));
                ASSERT_TRUE(same_values(Z.data(), square.data(), Z.size()));
                const auto Y = ks::vide_vec_lag_block_y<S, B>(lag + 2, 2, cview(K));
                ks::vide_vec_lag_block_y_any_dim<S>(lag, 0, cview(K), B, mview(start));
                ASSERT_TRUE(same_values(Y.data(), start.data(), Y.size()));

                // Both providers write [(H*H) Z_k | H Y_k] row by row.
                const auto fixed = provided_lag(&ks::vide_vec_lag_provider<S, B>, &fixed_context, lag, md, md + B);
                const auto any = provided_lag(&ks::vide_vec_lag_provider_any_dim<S>, &any_context, lag, md, md + B);
                ASSERT_TRUE(same_values(fixed.data(), any.data(), fixed.size()));
                for (int R = 0; R < md; ++R) {
                    for (int c = 0; c < md; ++c)
                        ASSERT_TRUE(same_value(fixed[R * (md + B) + c], (H * H) * Z[R * md + c]));
                    for (int c = 0; c < B; ++c) ASSERT_TRUE(same_value(fixed[R * (md + B) + md + c], H * Y[R * B + c]));
                }
            }
        });
    });
}

// The run-time forms zero their whole view first, also past the block, and leave it at that for
// b <= 0.
TEST(VideVecBlocks, RunTimeFormsZeroTheWholeView) {
    using S = ks::setting_row<3>;
    const std::vector<double> K = pseudo_random(9 * 5, 1), A = pseudo_random(9 * 5, 2);
    std::vector<double> out(50, 7.0);
    ks::vide_vec_local_weights_any_dim<S>(cview(K), 0, mview(out));
    for (double v : out) EXPECT_TRUE(same_value(v, 0.0));
    out.assign(50, 7.0);
    ks::vide_vec_start_value_coefficients_any_dim<S>(1, cview(K), cview(A), 3, 0.5, mview(out));
    for (std::size_t e = 18; e < out.size(); ++e) EXPECT_TRUE(same_value(out[e], 0.0));
}

// Entries of rows 1, 2 and 4 for a component pair (r, c), as the row tables state them.
TEST(VideVecBlocks, OneNodeRowsHaveTheStatedEntries) {
    constexpr int B = 2;
    const std::vector<double> K = samples_with_zeros(9 * 4 * B * B, 5), A = samples_with_zeros(9 * 4 * B * B, 6);
    const double H = 0.3;
    auto k = [&](int s, int r, int c) { return K[(s * B + r) * B + c]; };
    auto a = [&](int s, int r, int c) { return A[(s * B + r) * B + c]; };
    const int n = 2, lag = 3;
    {  // row 1 (1; 0) and row 4 (2; 0): the node at the step start; d*d = 1 and 4
        auto check = [&]<class S>(int dd) {
            const auto L0 = ks::vide_vec_local_weights<S, B>(cview(K));
            const auto Cn = ks::vide_vec_coefficient_matrix<S, B>(n, cview(A));
            const auto G = ks::vide_vec_start_value_coefficients<S, B>(n, cview(K), cview(A), H);
            const auto Z = ks::vide_vec_lag_block_z<S, B>(lag, 0, cview(K));
            const auto Y = ks::vide_vec_lag_block_y<S, B>(lag, 0, cview(K));
            for (int r = 0; r < B; ++r)
                for (int c = 0; c < B; ++c) {
                    EXPECT_TRUE(same_value(L0[r * B + c], (k(0, r, c) * 0.0) * 0.0 + 0.0));
                    EXPECT_TRUE(same_value(Cn[r * B + c], a(n * dd, r, c) * 0.0));
                    EXPECT_TRUE(same_value(G[r * B + c], (0.0 * H) * (0.0 + k(0, r, c)) + a(n * dd, r, c)));
                    EXPECT_TRUE(same_value(Z[r * B + c], k(lag * dd, r, c) * 0.0 + 0.0));
                    EXPECT_TRUE(same_value(Y[r * B + c], 0.0 + k(lag * dd, r, c)));
                }
        };
        check.template operator()<ks::setting_row<1>>(1);
        check.template operator()<ks::setting_row<4>>(4);
    }
    {  // row 2 (1; 1): the node at the step end
        using S = ks::setting_row<2>;
        const auto L0 = ks::vide_vec_local_weights<S, B>(cview(K));
        const auto Cn = ks::vide_vec_coefficient_matrix<S, B>(n, cview(A));
        const auto G = ks::vide_vec_start_value_coefficients<S, B>(n, cview(K), cview(A), H);
        const auto Z = ks::vide_vec_lag_block_z<S, B>(lag, 0, cview(K));
        const auto Y = ks::vide_vec_lag_block_y<S, B>(lag, 0, cview(K));
        for (int r = 0; r < B; ++r)
            for (int c = 0; c < B; ++c) {
                EXPECT_TRUE(same_value(L0[r * B + c], 0.0 + k(0, r, c)));
                EXPECT_TRUE(same_value(Cn[r * B + c], a(n + 1, r, c)));
                EXPECT_TRUE(same_value(G[r * B + c], H * (0.0 + k(0, r, c)) + a(n + 1, r, c)));
                EXPECT_TRUE(same_value(Z[r * B + c], 0.0 + k(lag, r, c)));
                EXPECT_TRUE(same_value(Y[r * B + c], 0.0 + k(lag, r, c)));
            }
    }
}

// Row 3 (1; 0, 1), the trapezoidal rule: md = 2b, the two columns of one component equal.
TEST(VideVecBlocks, TrapezoidalRowHasTheStatedEntries) {
    using S = ks::setting_row<3>;
    constexpr int B = 3, md = 2 * B;
    const std::vector<double> K = samples_with_zeros(8 * B * B, 7), A = samples_with_zeros(8 * B * B, 8);
    const double H = 0.7;
    auto k = [&](int s, int r, int c) { return K[(s * B + r) * B + c]; };
    auto a = [&](int s, int r, int c) { return A[(s * B + r) * B + c]; };
    const int n = 4, lag = 2;
    const auto L0 = ks::vide_vec_local_weights<S, B>(cview(K));
    const auto Cn = ks::vide_vec_coefficient_matrix<S, B>(n, cview(A));
    const auto G = ks::vide_vec_start_value_coefficients<S, B>(n, cview(K), cview(A), H);
    const auto Z = ks::vide_vec_lag_block_z<S, B>(lag, 0, cview(K));
    const auto Y = ks::vide_vec_lag_block_y<S, B>(lag, 0, cview(K));
    for (int r = 0; r < B; ++r)
        for (int c = 0; c < B; ++c) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_TRUE(same_value(L0[(r * 2) * md + c * 2 + j],
                                       (0.0 + (k(0, r, c) * 0.0) * 0.0) + (k(0, r, c) * 0.0) * 0.0));
                EXPECT_TRUE(same_value(L0[(r * 2 + 1) * md + c * 2 + j],
                                       (0.0 + (k(1, r, c) * 0.5) * 0.0) + (k(0, r, c) * 0.5) * 0.5));
                EXPECT_TRUE(same_value(Cn[(r * 2) * md + c * 2 + j], a(n, r, c) * 0.0));
                EXPECT_TRUE(same_value(Cn[(r * 2 + 1) * md + c * 2 + j], a(n + 1, r, c) * 0.5));
                for (int i = 0; i < 2; ++i)
                    EXPECT_TRUE(same_value(Z[(r * 2 + i) * md + c * 2 + j],
                                           (0.0 + (k(lag + i, r, c) * 0.5) * 0.0) + (k(lag + i - 1, r, c) * 0.5) * 0.5));
            }
            EXPECT_TRUE(same_value(G[(r * 2) * B + c],
                                   (0.0 * H) * ((0.0 + k(0, r, c) * 0.5) + k(0, r, c) * 0.5) + a(n, r, c)));
            EXPECT_TRUE(same_value(G[(r * 2 + 1) * B + c],
                                   H * ((0.0 + k(1, r, c) * 0.5) + k(0, r, c) * 0.5) + a(n + 1, r, c)));
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(same_value(Y[(r * 2 + i) * B + c], (0.0 + k(lag + i, r, c) * 0.5) + k(lag + i - 1, r, c) * 0.5));
        }
}

// Zero weights are multiplied, never skipped: a non-finite sample reaches every entry it enters.
TEST(VideVecBlocks, NonFiniteSamplesMeetZeroWeightsAsNaN) {
    constexpr int B = 1;
    std::vector<double> K(6, 0.25);
    {  // row 3 with a NaN sample 0: the rows of node 0 too; an infinite one gives NaN there
        K[0] = std::nan("");
        for (double v : ks::vide_vec_local_weights<ks::setting_row<3>, B>(cview(K))) EXPECT_TRUE(std::isnan(v));
        K[0] = inf;
        const auto L0 = ks::vide_vec_local_weights<ks::setting_row<3>, B>(cview(K));
        EXPECT_TRUE(std::isnan(L0[0]) && std::isnan(L0[1]));
        EXPECT_TRUE(L0[2] == inf && L0[3] == inf);
    }
    {  // row 1: L0 and the kernel part of G_n
        const std::vector<double> A(6, 0.5);
        EXPECT_TRUE(std::isnan(ks::vide_vec_local_weights<ks::setting_row<1>, B>(cview(K))[0]));
        EXPECT_TRUE(std::isnan(ks::vide_vec_start_value_coefficients<ks::setting_row<1>, B>(0, cview(K), cview(A), 0.5)[0]));
        // Lag 1 reads sample 1 only; an infinite sample 1 makes both W_1 entries NaN (Z: inf * 0).
        K[0] = 0.25;
        K[1] = inf;
        EXPECT_TRUE(std::isnan(ks::vide_vec_lag_block_z<ks::setting_row<1>, B>(1, 0, cview(K))[0]));
        EXPECT_EQ((ks::vide_vec_lag_block_y<ks::setting_row<1>, B>(1, 0, cview(K))[0]), inf);
    }
}

// Samples beyond those a block names are refused by the range checks, never read.
TEST(VideVecBlocks, ReadsOnlyInsideTheArrays) {
    using S = ks::setting_row<3>;
    const std::vector<double> one(1, 1.0), two(2, 1.0);
    EXPECT_THROW((ks::vide_vec_local_weights<S, 1>(cview(one))), utility::precondition_failure);
    EXPECT_NO_THROW((ks::vide_vec_local_weights<S, 1>(cview(two))));
    EXPECT_THROW((ks::vide_vec_coefficient_matrix<S, 1>(1, cview(two))), utility::precondition_failure);
    EXPECT_THROW((ks::vide_vec_lag_block_z<S, 1>(2, 0, cview(two))), utility::precondition_failure);
    EXPECT_THROW((ks::vide_vec_lag_block_y<S, 1>(0, 0, cview(two))), utility::precondition_failure);
}
