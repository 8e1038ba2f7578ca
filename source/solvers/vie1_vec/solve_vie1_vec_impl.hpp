// Definitions of the first-kind vector solver and its dimension dispatch; included only by the
// rows_*.cpp files, which instantiate them row by row.
//
// Step n solves A U_n = gather(n) - S_n [+ (H C) Y_n in the continuous space], where
//   A   = H * collocation_matrix of the space (built once per call),
//   S_n = the memory term of steps 0..n-1 from the convolution history, whose lag matrices the
//         provider forms from the kernel (H * kernel_lag_block),
//   C   = start_coupling_matrix, Y_n the start value (Y_0 = y0, Y_(n+1) = the step polynomial
//         at tau = 1, formed after the append; the history sees only the unknowns).
// A fresh copy of A is eliminated at every step: inline for M = 1, 2, `lu_solve_fixed` of order M
// for the other fixed dimensions, `dense_lu_solve` on a column-major copy at run time. All three
// follow one singularity rule and give the same bits.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/lag_providers.hpp"
#include "collocation/output.hpp"
#include "linalg/lu.hpp"
#include "solvers/vie1_vec/solve_vie1_vec.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace kestrane_solvers {

namespace vie1_vec_detail {

// The one routine behind both forms; B = any_dim takes b from b_argument.
template <class S, int B>
bool solve(const_doubles g, const_doubles K, std::int32_t b_argument, const_doubles y0, double fine_step,
           bool write_coefficients, bool continuous, doubles y_out, doubles coefficients, std::int32_t* step_count) {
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
    if constexpr (C::k[0] == 0)
        if (continuous) return false;

    const std::int32_t M = m * b;
    std::vector<double> U(static_cast<std::size_t>(N) * static_cast<std::size_t>(M), 0.0);
    std::vector<double> Y;
    if (continuous) {
        Y.assign((static_cast<std::size_t>(N) + 1) * static_cast<std::size_t>(b), 0.0);
        const double* start = y0.sub(0, static_cast<std::uint64_t>(b)).data;
        for (std::int32_t r = 0; r < b; ++r) Y[r] = start[r];
    }
    toeplitz_history::toeplitz_history history;
    history.init(N, M, M);

    // Step n's unknowns x (M values) are stored, appended, and carried into Y_(n+1).
    auto finish_step = [&](std::int32_t n, const double* x) {
        double* un = U.data() + static_cast<std::size_t>(n) * M;
        for (std::int32_t i = 0; i < M; ++i) un[i] = x[i];
        history.append(const_doubles(static_cast<std::uint64_t>(M), un));
        if (continuous) {
            const double* yn = Y.data() + static_cast<std::size_t>(n) * b;
            double* next = Y.data() + (static_cast<std::size_t>(n) + 1) * b;
            for (std::int32_t r = 0; r < b; ++r) {
                double value = C::start_at_end * yn[r];
                for (int j = 0; j < m; ++j) value = value + C::continuous_at_end[j] * un[r * m + j];
                next[r] = value;
            }
        }
    };
    // rhs[i] - S_n[i], then the start value's terms (H * C(i, c)) * Y_n[c].
    auto complete_rhs = [&](std::int32_t n, double* rhs, const double* coupling) {
        const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(M)).data;
        for (std::int32_t i = 0; i < M; ++i) rhs[i] = rhs[i] - memory[i];
        if (continuous) {
            const double* yn = Y.data() + static_cast<std::size_t>(n) * b;
            for (std::int32_t i = 0; i < M; ++i)
                for (std::int32_t c = 0; c < b; ++c) rhs[i] = rhs[i] + (H * coupling[i * b + c]) * yn[c];
        }
    };

    if constexpr (fixed) {
        constexpr int MM = block_order<S, B>;
        kernel_context context{K.length, K.data, H};
        history.set_kernel_provider(&context, &vie1_vec_lag_provider<S, B>);
        std::array<double, MM * MM> A = continuous ? collocation_matrix<S, B, basis::continuous>(K)
                                                   : collocation_matrix<S, B, basis::discontinuous>(K);
        for (double& e : A) e = H * e;
        std::array<double, MM * B> coupling{};
        if (continuous) coupling = start_coupling_matrix<S, B>(K);
        for (std::int32_t n = 0; n < N; ++n) {
            std::array<double, MM> rhs = gather_rhs<S, B>(n, g);
            complete_rhs(n, rhs.data(), coupling.data());
            std::array<double, MM> x;
            bool ok;
            if constexpr (MM == 1) {
                ok = solve_order1(A[0], rhs[0], x[0]);
            } else if constexpr (MM == 2) {
                ok = solve_order2(A.data(), rhs.data(), x.data());
            } else {
                x = lu_solve_fixed<MM>(A, rhs, ok);
            }
            if (!ok) return false;
            finish_step(n, x.data());
        }
    } else {
        const std::size_t MM = static_cast<std::size_t>(M) * static_cast<std::size_t>(M);
        std::vector<double> scratch(MM, 0.0);
        kernel_context_any_dim context{K.length, K.data, b, MM, scratch.data(), M, H};
        history.set_kernel_provider(&context, &vie1_vec_lag_provider_any_dim<S>);
        std::vector<double> A(MM, 0.0), work(MM, 0.0), rhs(static_cast<std::size_t>(M), 0.0);
        std::vector<std::int32_t> pivots(static_cast<std::size_t>(M), 0);
        collocation_matrix_any_dim<S>(K, b, continuous, doubles(MM, A.data()));
        for (double& e : A) e = H * e;
        std::vector<double> coupling;
        if (continuous) {
            coupling.assign(static_cast<std::size_t>(M) * static_cast<std::size_t>(b), 0.0);
            start_coupling_matrix_any_dim<S>(K, b, doubles(coupling.size(), coupling.data()));
        }
        for (std::int32_t n = 0; n < N; ++n) {
            gather_rhs_any_dim<S>(n, g, b, doubles(rhs.size(), rhs.data()));
            complete_rhs(n, rhs.data(), coupling.data());
            work = A;
            if (!dense_lu_solve(doubles(MM, work.data()), doubles(rhs.size(), rhs.data()), M,
                                utility::view<std::int32_t>(pivots.size(), pivots.data())))
                return false;
            finish_step(n, rhs.data());
        }
    }

    const const_doubles u(U.size(), U.data()), y(Y.size(), Y.data());
    if (write_coefficients && coefficients.length > 0) output_coefficients<S>(u, y, N, b, continuous, coefficients);
    output_solution<S>(u, y, N, b, continuous, y_out);
    return true;
}

using fixed_dim_function = bool (*)(const_doubles, const_doubles, const_doubles, double, bool, bool, doubles, doubles,
                                    std::int32_t*);

template <class S, std::size_t... I>
constexpr std::array<fixed_dim_function, sizeof...(I)> fixed_dim_table(std::index_sequence<I...>) {
    return {&solve_vie1_vec_fixed_dim<S, static_cast<int>(I) + 1>...};
}

}  // namespace vie1_vec_detail

template <class S, int B>
bool solve_vie1_vec_fixed_dim(const_doubles g, const_doubles K, const_doubles y0, double fine_step,
                              bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                              std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vie1_vec_detail::solve<S, B>(g, K, B, y0, fine_step, write_coefficients, continuous, y_out, coefficients,
                                        step_count);
}

template <class S>
bool solve_vie1_vec_any_dim(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                            bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                            std::int32_t* step_count) {
    return vie1_vec_detail::solve<S, any_dim>(g, K, b, y0, fine_step, write_coefficients, continuous, y_out,
                                              coefficients, step_count);
}

template <int Row>
bool vie1_vec_dim_dispatch(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                           bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                           std::int32_t* step_count) {
    using S = setting_row<Row>;
    static constexpr auto fixed = vie1_vec_detail::fixed_dim_table<S>(std::make_index_sequence<8>{});
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](g, K, y0, fine_step, write_coefficients, continuous, y_out,
                                                      coefficients, step_count);
    return solve_vie1_vec_any_dim<S>(g, K, b, y0, fine_step, write_coefficients, continuous, y_out, coefficients,
                                     step_count);
}

}  // namespace kestrane_solvers
