// Definitions of the second-kind vector solver and its dimension dispatch; included only by the
// rows_*.cpp files, which instantiate them row by row.
//
// Step n solves (I - H B0) U_n = gather(n) + S_n, where
//   B0  = the discontinuous collocation matrix of the row (the integral over the current step up
//         to each collocation point), so A = I - H B0 is the same at every step,
//   S_n = the memory term of steps 0..n-1 from the convolution history, whose lag matrices the
//         provider forms from the kernel (H * kernel_lag_block).
// A fresh copy of A is eliminated at every step: inline for M = 1, 2, `lu_solve_fixed` of order M
// for the other fixed dimensions, `dense_lu_solve` on a column-major copy at run time. The
// pivots depend on A alone, so a call fails at its first step or never, before anything was
// appended or written.
//
// The step count is tested before any sample is read: a call whose samples hold no full step
// reads nothing, even for rows whose within-step block reaches beyond sample 0.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/output.hpp"
#include "linalg/lu.hpp"
#include "solvers/vie2_vec/lag_providers.hpp"
#include "solvers/vie2_vec/solve_vie2_vec.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace kestrane_solvers {

namespace vie2_vec_detail {

using const_doubles = utility::view<const double>;
using doubles = utility::view<double>;

// The one routine behind both forms; B = any_dim takes b from b_argument.
template <class S, int B>
bool solve(const_doubles g, const_doubles K, std::int32_t b_argument, double fine_step, bool write_coefficients,
           doubles y_out, doubles coefficients, std::int32_t* step_count) {
    using C = setting_constants<S>;
    constexpr int m = C::m, dd = C::dd;
    constexpr bool fixed = B != any_dim;
    const std::int32_t b = fixed ? B : b_argument;
    if constexpr (!fixed) {
        if (b < 1) {  // no system to solve; the export refuses such calls earlier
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

    const std::int32_t M = m * b;
    std::vector<double> U(static_cast<std::size_t>(N) * static_cast<std::size_t>(M), 0.0);
    toeplitz_history::toeplitz_history history;
    history.init(N, M, M);

    // Step n's right-hand side: forcing plus memory, element by element.
    auto add_memory = [&](std::int32_t n, double* rhs) {
        const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(M)).data;
        for (std::int32_t i = 0; i < M; ++i) rhs[i] = rhs[i] + memory[i];
    };
    auto finish_step = [&](std::int32_t n, const double* x) {
        double* un = U.data() + static_cast<std::size_t>(n) * M;
        for (std::int32_t i = 0; i < M; ++i) un[i] = x[i];
        history.append(const_doubles(static_cast<std::uint64_t>(M), un));
    };

    if constexpr (fixed) {
        constexpr int MM = block_order<S, B>;
        kernel_context context{K.length, K.data, H};
        // Row-major A(i, p) = delta(i, p) - B0(i, p) * H; off the diagonal a subtraction from +0.0.
        std::array<double, MM * MM> A = collocation_matrix<S, B, basis::discontinuous>(K);
        for (int i = 0; i < MM; ++i)
            for (int p = 0; p < MM; ++p) A[i * MM + p] = (i == p ? 1.0 : 0.0) - A[i * MM + p] * H;
        history.set_kernel_provider(&context, vie2_vec_lag_provider<S, B>);
        for (std::int32_t n = 0; n < N; ++n) {
            std::array<double, MM> rhs = gather_rhs<S, B>(n, g);
            add_memory(n, rhs.data());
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
        std::vector<double> A(MM, 0.0), work(MM, 0.0), rhs(static_cast<std::size_t>(M), 0.0);
        std::vector<std::int32_t> pivots(static_cast<std::size_t>(M), 0);
        // Column-major A(R, C) = delta(R, C) - H * B0(R, C), at C*M + R.
        collocation_matrix_any_dim<S>(K, b, false, doubles(MM, A.data()));
        for (std::int32_t c = 0; c < M; ++c)
            for (std::int32_t r = 0; r < M; ++r) {
                double& e = A[static_cast<std::size_t>(c) * M + r];
                e = (r == c ? 1.0 : 0.0) - H * e;
            }
        history.set_kernel_provider(&context, vie2_vec_lag_provider_any_dim<S>);
        for (std::int32_t n = 0; n < N; ++n) {
            gather_rhs_any_dim<S>(n, g, b, doubles(rhs.size(), rhs.data()));
            add_memory(n, rhs.data());
            work = A;
            if (!dense_lu_solve(doubles(MM, work.data()), doubles(rhs.size(), rhs.data()), M,
                                utility::view<std::int32_t>(pivots.size(), pivots.data())))
                return false;
            finish_step(n, rhs.data());
        }
    }

    const const_doubles u(U.size(), U.data());
    if (write_coefficients && coefficients.length > 0)
        output_coefficients<S>(u, const_doubles(), N, b, false, coefficients);
    output_solution<S, fine_basis::second_kind_vector>(u, const_doubles(), N, b, false, y_out);
    return true;
}

using fixed_dim_function = bool (*)(const_doubles, const_doubles, double, bool, doubles, doubles, std::int32_t*);

template <class S, std::size_t... I>
constexpr std::array<fixed_dim_function, sizeof...(I)> fixed_dim_table(std::index_sequence<I...>) {
    return {&solve_vie2_vec_fixed_dim<S, static_cast<int>(I) + 1>...};
}

}  // namespace vie2_vec_detail

template <class S, int B>
bool solve_vie2_vec_fixed_dim(utility::view<const double> g, utility::view<const double> K, double fine_step,
                              bool write_coefficients, utility::view<double> y_out,
                              utility::view<double> coefficients, std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vie2_vec_detail::solve<S, B>(g, K, B, fine_step, write_coefficients, y_out, coefficients, step_count);
}

template <class S>
bool solve_vie2_vec_any_dim(utility::view<const double> g, utility::view<const double> K, std::int32_t b,
                            double fine_step, bool write_coefficients, utility::view<double> y_out,
                            utility::view<double> coefficients, std::int32_t* step_count) {
    return vie2_vec_detail::solve<S, any_dim>(g, K, b, fine_step, write_coefficients, y_out, coefficients,
                                              step_count);
}

template <int Row>
bool vie2_vec_dim_dispatch(utility::view<const double> g, utility::view<const double> K, std::int32_t b,
                           double fine_step, bool write_coefficients, utility::view<double> y_out,
                           utility::view<double> coefficients, std::int32_t* step_count) {
    using S = setting_row<Row>;
    static constexpr auto fixed = vie2_vec_detail::fixed_dim_table<S>(std::make_index_sequence<8>{});
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](g, K, fine_step, write_coefficients, y_out, coefficients,
                                                      step_count);
    return solve_vie2_vec_any_dim<S>(g, K, b, fine_step, write_coefficients, y_out, coefficients, step_count);
}

}  // namespace kestrane_solvers
