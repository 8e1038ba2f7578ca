// Definitions of the integro-differential vector solver and its dimension dispatch; included
// only by the rows_*.cpp files, which instantiate them row by row, and by tests.
//
// Step n (t_n = n H, H = d*d * fine_step):
//   M_n = I - H C_n - (H*H) L0,   R_n = (F_n + S_n) + G_n y_n (terms of c in ascending order),
//   M_n Y'_n = R_n,   y_(n+1)[r] = y_n[r] + sum_j (H Y'_(n, r*m+j)) w_j,
// then [Y'_n, y_n] (the step's start value, not y_(n+1)) is appended to the history, whose
// row n is S_n. L0 is built once per call, C_n and G_n every step (vide_vec_blocks.hpp).
//
// The two forms group the step matrix differently and may differ in its last bit:
//   fixed      M_n(e) = delta - ((H*H) L0(e) + H C_n(e)),  row-major, eliminated inline for
//              md = 1, 2 and by `lu_solve_fixed` of order md from 3 on;
//   run-time   M_n(e) = (delta - H C_n(e)) - (H*H) L0(e),  column-major, `dense_lu_solve`.
// Where C_n is zero (A = 0) the two agree to the bit, and so do the whole solves.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "linalg/lu.hpp"
#include "solvers/scalar_common.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"
#include "solvers/vide_vec/vide_vec_blocks.hpp"
#include "solvers/vide_vec/vide_vec_output.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace kestrane_solvers {

namespace vide_vec_detail {

// One step system of the fixed order MD: inline for orders 1 and 2, the fixed-size elimination
// otherwise. Depends on the order alone, so the rows of one translation unit share it.
template <int MD>
[[gnu::noinline]] bool solve_step_system(const std::array<double, MD * MD>& M, const std::array<double, MD>& rhs,
                                         std::array<double, MD>& x) {
    return scalar_common::solve_step<MD>(M, rhs, x);
}

// The one routine behind both forms; B = any_dim takes b from b_argument.
template <class S, int B>
bool solve(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
           std::int32_t b_argument, utility::view<const double> y0, double fine_step, bool write_coefficients,
           utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count) {
    using C = setting_constants<S>;
    constexpr int m = C::m, dd = C::dd;
    constexpr bool fixed = B != any_dim;
    const std::int32_t b = fixed ? B : b_argument;
    if constexpr (!fixed) {
        if (b < 1) {  // no system to solve; the exports refuse such calls earlier
            *step_count = 0;
            return false;
        }
    }
    const double H = dd == 1 ? fine_step : fine_step * static_cast<double>(dd);
    utility::require(K.length <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()),
                     "kernel longer than 2^31 - 1 doubles");
    const std::int64_t a = static_cast<std::int64_t>(K.length) / (static_cast<std::int64_t>(b) * b);
    const std::int32_t N = a < 1 ? 0 : static_cast<std::int32_t>((a - 1) / dd);
    *step_count = N;
    if (N < 1) {
        for (std::uint64_t e = 0; e < y_out.length; ++e) y_out.data[e] = 0.0;
        return true;
    }

    const std::int64_t md = static_cast<std::int64_t>(m) * b;
    // The output stage must not fail part-way: its ranges are checked before the first step.
    const bool coefficients_wanted = write_coefficients && coefficients.length > 0;
    y_out.sub(0, static_cast<std::uint64_t>((static_cast<std::int64_t>(N) * dd + 1) * b));
    if (coefficients_wanted) coefficients.sub(0, static_cast<std::uint64_t>((m + 1) * b * static_cast<std::int64_t>(N)));

    std::vector<double> derivatives(static_cast<std::size_t>(N) * static_cast<std::size_t>(md), 0.0);
    std::vector<double> starts((static_cast<std::size_t>(N) + 1) * static_cast<std::size_t>(b), 0.0);
    {
        const double* start = y0.sub(0, static_cast<std::uint64_t>(b)).data;
        for (std::int32_t r = 0; r < b; ++r) starts[static_cast<std::size_t>(r)] = start[r];
    }
    const double HH = H * H;
    toeplitz_history::toeplitz_history history;

    // Stores the solution x of step n, forms y_(n+1) and appends [x, y_n] (input: md + b values).
    auto finish_step = [&](std::int32_t n, const double* x, double* input) {
        double* un = derivatives.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(md);
        const double* yn = starts.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(b);
        double* next = starts.data() + (static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(b);
        for (std::int64_t e = 0; e < md; ++e) un[e] = x[e];
        for (std::int32_t r = 0; r < b; ++r) {
            double value = yn[r];
            for (int j = 0; j < m; ++j) value = value + (H * un[r * m + j]) * C::w[j];
            next[r] = value;
        }
        for (std::int64_t e = 0; e < md; ++e) input[e] = un[e];
        for (std::int32_t r = 0; r < b; ++r) input[md + r] = yn[r];
        history.append(utility::view<const double>(static_cast<std::uint64_t>(md + b), input));
    };

    if constexpr (fixed) {
        constexpr int MD = block_order<S, B>;
        kernel_context context{K.length, K.data, H};
        const vide_vec_square<S, B> L0 = vide_vec_local_weights<S, B>(K);
        history.init(N, MD, MD + B);
        history.set_kernel_provider(&context, &vide_vec_lag_provider<S, B>);
        std::array<double, MD + B> input;
        for (std::int32_t n = 0; n < N; ++n) {
            const vide_vec_square<S, B> Cn = vide_vec_coefficient_matrix<S, B>(n, A);
            const vide_vec_start_block<S, B> G = vide_vec_start_value_coefficients<S, B>(n, K, A, H);
            const double* memory = history.sums_row(n).sub(0, MD).data;
            const std::array<double, MD> F = gather_rhs<S, B>(n, f);
            vide_vec_square<S, B> M;
            for (int R = 0; R < MD; ++R)
                for (int c = 0; c < MD; ++c) {
                    const int e = R * MD + c;
                    M[e] = (R == c ? 1.0 : 0.0) - (HH * L0[e] + H * Cn[e]);
                }
            const double* yn = starts.data() + static_cast<std::size_t>(n) * B;
            std::array<double, MD> rhs;
            for (int R = 0; R < MD; ++R) {
                double v = F[R] + memory[R];
                for (int c = 0; c < B; ++c) v = v + G[R * B + c] * yn[c];
                rhs[R] = v;
            }
            std::array<double, MD> x;
            if (!solve_step_system<MD>(M, rhs, x)) return false;
            finish_step(n, x.data(), input.data());
        }
    } else {
        const std::size_t square = static_cast<std::size_t>(md) * static_cast<std::size_t>(md);
        const std::size_t start_block = static_cast<std::size_t>(md) * static_cast<std::size_t>(b);
        std::vector<double> scratch_z(square, 0.0), scratch_y(start_block, 0.0);
        vide_kernel_context_any_dim context;
        context.kernel_samples = K;
        context.dim = b;
        context.scratch_z = utility::view<double>(square, scratch_z.data());
        context.scratch_y = utility::view<double>(start_block, scratch_y.data());
        context.md = static_cast<std::int32_t>(md);
        context.coarse_step = H;
        std::vector<double> L0(square, 0.0), Cn(square, 0.0), M(square, 0.0), G(start_block, 0.0);
        std::vector<double> rhs(static_cast<std::size_t>(md), 0.0), input(static_cast<std::size_t>(md + b), 0.0);
        std::vector<std::int32_t> pivots(static_cast<std::size_t>(md), 0);
        vide_vec_local_weights_any_dim<S>(K, b, utility::view<double>(square, L0.data()));
        history.init(N, context.md, context.md + b);
        history.set_kernel_provider(&context, &vide_vec_lag_provider_any_dim<S>);
        for (std::int32_t n = 0; n < N; ++n) {
            vide_vec_coefficient_matrix_any_dim<S>(n, A, b, utility::view<double>(square, Cn.data()));
            // Column-major like L0 and C_n; the diagonal elements are e = R*md + R either way.
            for (std::int64_t col = 0; col < md; ++col)
                for (std::int64_t R = 0; R < md; ++R) {
                    const std::size_t e = static_cast<std::size_t>(col * md + R);
                    M[e] = ((R == col ? 1.0 : 0.0) - H * Cn[e]) - HH * L0[e];
                }
            gather_rhs_any_dim<S>(n, f, b, utility::view<double>(rhs.size(), rhs.data()));
            const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(md)).data;
            vide_vec_start_value_coefficients_any_dim<S>(n, K, A, b, H, utility::view<double>(start_block, G.data()));
            const double* yn = starts.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(b);
            for (std::int64_t R = 0; R < md; ++R) {
                double v = memory[R] + rhs[static_cast<std::size_t>(R)];
                for (std::int32_t c = 0; c < b; ++c) v = v + G[static_cast<std::size_t>(R * b + c)] * yn[c];
                rhs[static_cast<std::size_t>(R)] = v;
            }
            if (!dense_lu_solve(utility::view<double>(square, M.data()), utility::view<double>(rhs.size(), rhs.data()),
                                static_cast<int>(md), utility::view<std::int32_t>(pivots.size(), pivots.data())))
                return false;
            finish_step(n, rhs.data(), input.data());
        }
    }

    const utility::view<const double> u(derivatives.size(), derivatives.data()), y(starts.size(), starts.data());
    if (coefficients_wanted) vide_vec_output_coefficients<S>(u, y, N, b, H, coefficients);
    vide_vec_output_solution<S>(u, y, N, b, H, y_out);
    return true;
}

using fixed_dim_function = bool (*)(utility::view<const double>, utility::view<const double>,
                                    utility::view<const double>, utility::view<const double>, double, bool,
                                    utility::view<double>, utility::view<double>, std::int32_t*);

template <class S, std::size_t... I>
constexpr std::array<fixed_dim_function, sizeof...(I)> fixed_dim_table(std::index_sequence<I...>) {
    return {&solve_vide_vec_fixed_dim<S, static_cast<int>(I) + 1>...};
}

}  // namespace vide_vec_detail

template <class S, int B>
bool solve_vide_vec_fixed_dim(utility::view<const double> f, utility::view<const double> K,
                              utility::view<const double> A, utility::view<const double> y0, double fine_step,
                              bool write_coefficients, utility::view<double> y_out,
                              utility::view<double> coefficients, std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vide_vec_detail::solve<S, B>(f, K, A, B, y0, fine_step, write_coefficients, y_out, coefficients,
                                        step_count);
}

template <class S>
bool solve_vide_vec_any_dim(utility::view<const double> f, utility::view<const double> K,
                            utility::view<const double> A, std::int32_t b, utility::view<const double> y0,
                            double fine_step, bool write_coefficients, utility::view<double> y_out,
                            utility::view<double> coefficients, std::int32_t* step_count) {
    return vide_vec_detail::solve<S, any_dim>(f, K, A, b, y0, fine_step, write_coefficients, y_out, coefficients,
                                              step_count);
}

template <int Row>
bool vide_vec_dim_dispatch(utility::view<const double> f, utility::view<const double> K,
                           utility::view<const double> A, std::int32_t b, utility::view<const double> y0,
                           double fine_step, bool write_coefficients, utility::view<double> y_out,
                           utility::view<double> coefficients, std::int32_t* step_count) {
    using S = setting_row<Row>;
    static constexpr auto fixed = vide_vec_detail::fixed_dim_table<S>(std::make_index_sequence<8>{});
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](f, K, A, y0, fine_step, write_coefficients, y_out, coefficients,
                                                      step_count);
    return solve_vide_vec_any_dim<S>(f, K, A, b, y0, fine_step, write_coefficients, y_out, coefficients, step_count);
}

}  // namespace kestrane_solvers
