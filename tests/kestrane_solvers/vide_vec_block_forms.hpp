// The integro-differential vector blocks of one row in both dimension forms: the fixed- and
// run-time-dimension forms agree to the bit (with L0 and C_n transposed in storage), and the lag
// providers write [H*H Z_k | H Y_k]. Instantiated per row group in vide_vec_block_forms_*.cpp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "collocation_support.hpp"
#include "solvers/vide_vec/vide_vec_blocks.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace vide_vec_block_forms {

namespace ks = kestrane_solvers;
using namespace collocation_test;

inline constexpr double inf = std::numeric_limits<double>::infinity();

// Random samples with a few signed zeros mixed in, so that the +0.0 starts of the sums show.
inline std::vector<double> samples_with_zeros(std::size_t n, std::uint64_t seed) {
    std::vector<double> v = pseudo_random(n, seed);
    for (std::size_t i = 0; i < n; i += 7) v[i] = (i / 7) % 2 ? -0.0 : 0.0;
    return v;
}

// Runs `provider` for `lag` on a fresh history of capacity lag + 1 and returns the lag matrix.
inline std::vector<double> provided_lag(toeplitz_history::kernel_provider_function provider, void* context, int lag,
                                        int out_width, int in_width) {
    toeplitz_history::toeplitz_history history;
    history.init(lag + 1, out_width, in_width);
    provider(context, lag, history);
    const auto block = history.kernel_lag(lag);
    return std::vector<double>(block.data, block.data + block.length);
}

template <int Row>
void check_row() {
    using S = ks::setting_row<Row>;
    using C = ks::row_constants<Row>;
    for_each_boundary_dim([]<int B>() {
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
                for (int c = 0; c < md; ++c) ASSERT_TRUE(same_value(fixed[R * (md + B) + c], (H * H) * Z[R * md + c]));
                for (int c = 0; c < B; ++c) ASSERT_TRUE(same_value(fixed[R * (md + B) + md + c], H * Y[R * B + c]));
            }
        }
    });
}

}  // namespace vide_vec_block_forms
