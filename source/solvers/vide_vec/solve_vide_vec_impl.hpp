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
#include "solvers/step_system.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"
#include "solvers/vide_vec/vide_vec_blocks.hpp"
#include "solvers/vide_vec/vide_vec_output.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/work_memory.hpp"

namespace kestrane_solvers {

namespace vide_vec_detail {

// The record handed to the history's lag provider, and the provider, by dimension form.
template <class S, int B>
struct lag_source {
    kernel_context context;
    lag_source(utility::view<const double> K, std::int32_t, double H) : context{K.length, K.data, H} {}
    void install(toeplitz_history::toeplitz_history& history) {
        history.set_kernel_provider(&context, &vide_vec_lag_provider<S, B>);
    }
};

template <class S>
struct lag_source<S, any_dim> {
    std::vector<double> scratch_z, scratch_y;
    vide_kernel_context_any_dim context;
    lag_source(utility::view<const double> K, std::int32_t b, double H) {
        const std::size_t md = static_cast<std::size_t>(S::m) * static_cast<std::size_t>(b);
        scratch_z.assign(md * md, 0.0);
        scratch_y.assign(md * static_cast<std::size_t>(b), 0.0);
        context.kernel_samples = K;
        context.dim = b;
        context.scratch_z = utility::view<double>(scratch_z.size(), scratch_z.data());
        context.scratch_y = utility::view<double>(scratch_y.size(), scratch_y.data());
        context.md = static_cast<std::int32_t>(md);
        context.coarse_step = H;
    }
    void install(toeplitz_history::toeplitz_history& history) {
        history.set_kernel_provider(&context, &vide_vec_lag_provider_any_dim<S>);
    }
};

// The step matrix M_n(e) from L0, C_n and the diagonal, in the grouping of the dimension form:
// fixed delta - ((H*H) L0(e) + H C_n(e)), run-time (delta - H C_n(e)) - (H*H) L0(e).
template <int B>
inline double step_matrix_element(bool diagonal, double L0, double Cn, double H, double HH) {
    const double delta = diagonal ? 1.0 : 0.0;
    if constexpr (B != any_dim)
        return delta - (HH * L0 + H * Cn);
    else
        return (delta - H * Cn) - HH * L0;
}

// The one step loop behind both forms; B = any_dim takes b from b_argument.
template <class S, int B>
bool solve(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
           std::int32_t b_argument, utility::view<const double> y0, double fine_step, bool write_coefficients,
           utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count) {
    using C = setting_constants<S>;
    constexpr int m = C::m, dd = C::dd;
    const std::int32_t b = B != any_dim ? B : b_argument;
    if constexpr (B == any_dim) {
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
    if (coefficients_wanted)
        coefficients.sub(0, static_cast<std::uint64_t>((m + 1) * b * static_cast<std::int64_t>(N)));

    // Work memory of the thread; block n and start values n + 1 are written at step n before
    // anything reads them.
    utility::work_memory::work_array<double> derivatives(static_cast<std::uint64_t>(N) *
                                                         static_cast<std::uint64_t>(md));
    utility::work_memory::work_array<double> starts((static_cast<std::uint64_t>(N) + 1) *
                                                    static_cast<std::uint64_t>(b));
    {
        const double* start = y0.sub(0, static_cast<std::uint64_t>(b)).data;
        for (std::int32_t r = 0; r < b; ++r) starts[static_cast<std::size_t>(r)] = start[r];
    }
    const double HH = H * H;
    toeplitz_history::toeplitz_history history;
    history.init(N, static_cast<std::int32_t>(md), static_cast<std::int32_t>(md + b));
    lag_source<S, B> lags(K, b, H);
    lags.install(history);

    // L0 once, in the step matrix's storage; C_n and G_n every step.
    step_system_of<S, B> system(md);
    constexpr int square_size = B == any_dim ? 0 : m * B * m * B;
    constexpr int start_size = B == any_dim ? 0 : m * B * B;
    constexpr int input_size = B == any_dim ? 0 : m * B + B;
    step_array<square_size> L0, Cn;
    step_array<start_size> G;
    step_array<input_size> input;
    size_step_array<square_size>(L0, md * md);
    size_step_array<square_size>(Cn, md * md);
    size_step_array<start_size>(G, md * b);
    size_step_array<input_size>(input, md + b);
    vide_vec_detail::fill_local_weights<S>(lag0_samples<S>(K, b), b, L0.data(), system.row_stride(),
                                           system.column_stride());

    for (std::int32_t n = 0; n < N; ++n) {
        fill_coefficient_matrix<S>(coefficient_samples<S>(A, n, b), b, Cn.data(), system.row_stride(),
                                   system.column_stride());
        fill_start_value_coefficients<S>(lag0_samples<S>(K, b), coefficient_samples<S>(A, n, b), b, H, G.data());
        double* M = system.matrix();
        for (std::int64_t R = 0; R < md; ++R)
            for (std::int64_t c = 0; c < md; ++c) {
                const std::int64_t e = system.index(R, c);
                M[e] = step_matrix_element<B>(R == c, L0[e], Cn[e], H, HH);
            }
        // (F_n + S_n) + G_n y_n, the terms of G in ascending column order (the forms add F_n and
        // S_n in opposite operand order, which only a pair of NaNs could tell apart).
        double* rhs = system.rhs.data();
        blocks_detail::fill_gather<S>(blocks_detail::gather_samples<S>(f, n, b), b, rhs);
        const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(md)).data;
        const double* yn = starts.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(b);
        for (std::int64_t R = 0; R < md; ++R) {
            double v = B != any_dim ? rhs[R] + memory[R] : memory[R] + rhs[R];
            for (std::int32_t c = 0; c < b; ++c) v = v + G[static_cast<std::size_t>(R * b + c)] * yn[c];
            rhs[R] = v;
        }
        if (!system.solve()) return false;

        // Store Y'_n, form y_(n+1) = y_n + sum_j (H Y'_(n, r*m+j)) w_j, append [Y'_n, y_n].
        const double* x = system.x();
        double* un = derivatives.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(md);
        double* next = starts.data() + (static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(b);
        for (std::int64_t e = 0; e < md; ++e) un[e] = x[e];
        for (std::int32_t r = 0; r < b; ++r) {
            double value = yn[r];
            for (int j = 0; j < m; ++j) value = value + (H * un[r * m + j]) * C::w[j];
            next[r] = value;
        }
        for (std::int64_t e = 0; e < md; ++e) input[e] = un[e];
        for (std::int32_t r = 0; r < b; ++r) input[md + r] = yn[r];
        history.append(utility::view<const double>(static_cast<std::uint64_t>(md + b), input.data()));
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
                              bool write_coefficients, utility::view<double> y_out, utility::view<double> coefficients,
                              std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vide_vec_detail::solve<S, B>(f, K, A, B, y0, fine_step, write_coefficients, y_out, coefficients, step_count);
}

template <class S>
bool solve_vide_vec_any_dim(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                            std::int32_t b, utility::view<const double> y0, double fine_step, bool write_coefficients,
                            utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count) {
    return vide_vec_detail::solve<S, any_dim>(f, K, A, b, y0, fine_step, write_coefficients, y_out, coefficients,
                                              step_count);
}

template <int Row>
bool vide_vec_dim_dispatch(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                           std::int32_t b, utility::view<const double> y0, double fine_step, bool write_coefficients,
                           utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count) {
    using S = setting_row<Row>;
    static constexpr auto fixed = vide_vec_detail::fixed_dim_table<S>(std::make_index_sequence<8>{});
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](f, K, A, y0, fine_step, write_coefficients, y_out, coefficients,
                                                      step_count);
    return solve_vide_vec_any_dim<S>(f, K, A, b, y0, fine_step, write_coefficients, y_out, coefficients, step_count);
}

}  // namespace kestrane_solvers
