// The integro-differential vector blocks: the fixed- and run-time-dimension forms agree to the
// bit (with L0 and C_n transposed in storage) for every row and dimension, the lag providers
// write [H*H Z_k | H Y_k], and the entries of rows 1-4 are the expected expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "collocation_support.hpp"
#include "solvers/vide_vec/vide_vec_blocks.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "vide_vec_block_forms.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

using vide_vec_block_forms::inf;
using vide_vec_block_forms::provided_lag;
using vide_vec_block_forms::samples_with_zeros;

extern const std::vector<collocation_test::row_check> vide_vec_block_forms_01_14;
extern const std::vector<collocation_test::row_check> vide_vec_block_forms_15_28;
extern const std::vector<collocation_test::row_check> vide_vec_block_forms_29_42;
extern const std::vector<collocation_test::row_check> vide_vec_block_forms_43_56;

TEST(VideVecBlocks, FixedAndRunTimeFormsAgreeForEveryRowAndBoundaryDimension) {
    run_row_checks({&vide_vec_block_forms_01_14, &vide_vec_block_forms_15_28, &vide_vec_block_forms_29_42,
                    &vide_vec_block_forms_43_56});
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
TEST(VideVecBlocks, OneNodeRowsHaveTheirClosedFormEntries) {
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
TEST(VideVecBlocks, TrapezoidalRowHasItsClosedFormEntries) {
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
                    EXPECT_TRUE(same_value(Z[(r * 2 + i) * md + c * 2 + j], (0.0 + (k(lag + i, r, c) * 0.5) * 0.0) +
                                                                                (k(lag + i - 1, r, c) * 0.5) * 0.5));
            }
            EXPECT_TRUE(
                same_value(G[(r * 2) * B + c], (0.0 * H) * ((0.0 + k(0, r, c) * 0.5) + k(0, r, c) * 0.5) + a(n, r, c)));
            EXPECT_TRUE(
                same_value(G[(r * 2 + 1) * B + c], H * ((0.0 + k(1, r, c) * 0.5) + k(0, r, c) * 0.5) + a(n + 1, r, c)));
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(
                    same_value(Y[(r * 2 + i) * B + c], (0.0 + k(lag + i, r, c) * 0.5) + k(lag + i - 1, r, c) * 0.5));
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
        EXPECT_TRUE(
            std::isnan(ks::vide_vec_start_value_coefficients<ks::setting_row<1>, B>(0, cview(K), cview(A), 0.5)[0]));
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
