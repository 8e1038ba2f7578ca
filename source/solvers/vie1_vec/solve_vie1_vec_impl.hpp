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

// One step system of the fixed order MM on a copy of A: inline for orders 1 and 2, the
// fixed-size elimination otherwise. Depends on the order alone, so rows share it.
template <int MM>
[[gnu::noinline]] bool solve_step_system(const std::array<double, MM * MM>& A, const std::array<double, MM>& rhs,
                                         std::array<double, MM>& x) {
    if constexpr (MM == 1) {
        return solve_order1(A[0], rhs[0], x[0]);
    } else if constexpr (MM == 2) {
        return solve_order2(A.data(), rhs.data(), x.data());
    } else {
        bool ok = false;
        x = lu_solve_fixed<MM>(A, rhs, ok);
        return ok;
    }
}

// The per-call state and the steps that do not depend on a fixed dimension: compiled once per
// row and shared by its nine instances.
template <class S>
struct step_run {
    using C = setting_constants<S>;
    static constexpr int m = C::m;

    std::int32_t b, M, N;
    bool continuous;
    double H;
    std::vector<double> U;  // N blocks of M unknowns
    std::vector<double> Y;  // continuous space: N + 1 start values of b components
    toeplitz_history::toeplitz_history history;

    [[gnu::noinline]] step_run(std::int32_t b_, std::int32_t N_, bool continuous_, double H_, const_doubles y0)
        : b(b_), M(m * b_), N(N_), continuous(continuous_), H(H_),
          U(static_cast<std::size_t>(N_) * static_cast<std::size_t>(m * b_), 0.0) {
        if (continuous) {
            Y.assign((static_cast<std::size_t>(N) + 1) * static_cast<std::size_t>(b), 0.0);
            const double* start = y0.sub(0, static_cast<std::uint64_t>(b)).data;
            for (std::int32_t r = 0; r < b; ++r) Y[r] = start[r];
        }
        history.init(N, M, M);
    }

    // rhs[i] - S_n[i], then the start value's terms (H * C(i, c)) * Y_n[c], c ascending.
    [[gnu::noinline]] void complete_rhs(std::int32_t n, double* rhs, const double* coupling) const {
        const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(M)).data;
        for (std::int32_t i = 0; i < M; ++i) rhs[i] = rhs[i] - memory[i];
        if (continuous) {
            const double* yn = Y.data() + static_cast<std::size_t>(n) * b;
            for (std::int32_t i = 0; i < M; ++i)
                for (std::int32_t c = 0; c < b; ++c) rhs[i] = rhs[i] + (H * coupling[i * b + c]) * yn[c];
        }
    }

    // Stores step n's unknowns, appends them, then forms Y_(n+1) = L_0(1) Y_n + sum_j Lc_j(1) u_j.
    [[gnu::noinline]] void finish_step(std::int32_t n, const double* x) {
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
    }

    // The output stage, after the last step, in the row's output arithmetic for the solver form.
    [[gnu::noinline]] bool finish(bool write_coefficients, doubles coefficients, doubles y_out,
                                  output_arithmetic arithmetic) const {
        const const_doubles u(U.size(), U.data()), y(Y.size(), Y.data());
        if (write_coefficients && coefficients.length > 0)
            output_coefficients<S>(u, y, N, b, continuous, coefficients, arithmetic);
        output_solution<S>(u, y, N, b, continuous, y_out, arithmetic);
        return true;
    }
};

// a = len(K) / (b*b) and N = (a - 1) / (d*d), written first. With no full step, y_out is zeroed
// and the result is false: nothing more to do.
template <class S>
[[gnu::noinline]] bool count_steps(const_doubles K, std::int32_t b, doubles y_out, std::int32_t* step_count,
                                   std::int32_t& N) {
    utility::require(K.length <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()),
                     "kernel longer than 2^31 - 1 doubles");
    const std::int64_t a = static_cast<std::int64_t>(K.length) / (static_cast<std::int64_t>(b) * b);
    N = a < 1 ? 0 : static_cast<std::int32_t>((a - 1) / setting_constants<S>::dd);
    *step_count = N;
    if (N >= 1) return true;
    for (std::uint64_t e = 0; e < y_out.length; ++e) y_out.data[e] = 0.0;
    return false;
}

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
    std::int32_t N = 0;
    if (!count_steps<S>(K, b, y_out, step_count, N)) return true;
    if constexpr (C::k[0] == 0)
        if (continuous) return false;

    step_run<S> run(b, N, continuous, H, y0);
    if constexpr (fixed) {
        constexpr int MM = block_order<S, B>;
        kernel_context context{K.length, K.data, H};
        run.history.set_kernel_provider(&context, &vie1_vec_lag_provider<S, B>);
        std::array<double, MM * MM> A = continuous ? collocation_matrix<S, B, basis::continuous>(K)
                                                   : collocation_matrix<S, B, basis::discontinuous>(K);
        for (double& e : A) e = H * e;
        std::array<double, MM * B> coupling{};
        if (continuous) coupling = start_coupling_matrix<S, B>(K);
        for (std::int32_t n = 0; n < N; ++n) {
            std::array<double, MM> rhs = gather_rhs<S, B>(n, g);
            run.complete_rhs(n, rhs.data(), coupling.data());
            std::array<double, MM> x;
            if (!solve_step_system<MM>(A, rhs, x)) return false;
            run.finish_step(n, x.data());
        }
    } else {
        const std::int32_t M = m * b;
        const std::size_t MM = static_cast<std::size_t>(M) * static_cast<std::size_t>(M);
        std::vector<double> scratch(MM, 0.0);
        kernel_context_any_dim context{K.length, K.data, b, MM, scratch.data(), M, H};
        run.history.set_kernel_provider(&context, &vie1_vec_lag_provider_any_dim<S>);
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
            run.complete_rhs(n, rhs.data(), coupling.data());
            work = A;
            if (!dense_lu_solve(doubles(MM, work.data()), doubles(rhs.size(), rhs.data()), M,
                                utility::view<std::int32_t>(pivots.size(), pivots.data())))
                return false;
            run.finish_step(n, rhs.data());
        }
    }
    return run.finish(write_coefficients, coefficients, y_out,
                      fixed ? vie1_output<S>::fixed_dim : vie1_output<S>::any_dim);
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
