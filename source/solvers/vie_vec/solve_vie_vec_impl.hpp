// Definitions of the first- and second-kind vector solvers and their dimension dispatch;
// included only by the rows_*.cpp files, which instantiate them row by row.
//
// Step n solves A U_n = rhs_n, with A the same at every step:
//   first kind   A = H * collocation_matrix of the space,
//                rhs_n = gather(n) - S_n [+ (H C) Y_n in the continuous space];
//   second kind  A = I - H * B0 (B0 the discontinuous collocation matrix),
//                rhs_n = gather(n) + S_n;
// S_n the memory term of steps 0..n-1 from the convolution history, whose lag matrices the
// provider forms from the kernel (H * kernel_lag_block), C = start_coupling_matrix and Y_n the
// start value (Y_0 = y0, Y_(n+1) = the step polynomial at tau = 1, formed after the append; the
// history sees only the unknowns). A is built once per call and a copy of it eliminated at every
// step (step_system.hpp); its pivots depend on A alone, so a call fails at its first step or
// never. The step count is tested before any sample is read.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/lag_providers.hpp"
#include "collocation/output.hpp"
#include "solvers/step_system.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/work_memory.hpp"

namespace kestrane_solvers {

namespace vie_vec_detail {

enum class equation { first_kind, second_kind };

// The record handed to the history's lag provider, and the provider, by dimension form.
template <class S, int B>
struct lag_source {
    kernel_context context;
    lag_source(const_doubles K, std::int32_t, double H) : context{K.length, K.data, H} {}
    void install(toeplitz_history::toeplitz_history& history) {
        history.set_kernel_provider(&context, vec_lag_provider<S, B>);
    }
};

template <class S>
struct lag_source<S, any_dim> {
    std::vector<double> scratch;
    kernel_context_any_dim context;
    lag_source(const_doubles K, std::int32_t b, double H) {
        const std::int32_t M = S::m * b;
        scratch.assign(static_cast<std::size_t>(M) * static_cast<std::size_t>(M), 0.0);
        context = {K.length, K.data, b, scratch.size(), scratch.data(), M, H};
    }
    void install(toeplitz_history::toeplitz_history& history) {
        history.set_kernel_provider(&context, vec_lag_provider_any_dim<S>);
    }
};

// The per-call state and the steps that do not depend on the dimension form: compiled once per
// row and shared by its nine instances.
template <class S>
struct step_run {
    using C = setting_constants<S>;
    static constexpr int m = C::m;

    std::int32_t b, M, N;
    bool continuous;
    double H;
    // Work memory of the thread; block n and start values n + 1 are written at step n before
    // anything reads them.
    utility::work_memory::work_array<double> U;  // N blocks of M unknowns
    utility::work_memory::work_array<double> Y;  // continuous space: N + 1 start values of b components
    toeplitz_history::toeplitz_history history;

    [[gnu::noinline]] step_run(std::int32_t b_, std::int32_t N_, bool continuous_, double H_, const_doubles y0)
        : b(b_),
          M(m * b_),
          N(N_),
          continuous(continuous_),
          H(H_),
          U(static_cast<std::uint64_t>(N_) * static_cast<std::uint64_t>(m * b_)) {
        if (continuous) {
            Y.resize_uninitialized((static_cast<std::uint64_t>(N) + 1) * static_cast<std::uint64_t>(b));
            const double* start = y0.sub(0, static_cast<std::uint64_t>(b)).data;
            for (std::int32_t r = 0; r < b; ++r) Y[r] = start[r];
        }
        history.init(N, M, M);
    }

    // First kind: rhs[i] - S_n[i], then the start value's terms (H * C(i, c)) * Y_n[c], c
    // ascending. Second kind: rhs[i] + S_n[i].
    [[gnu::noinline]] void complete_rhs(equation kind, std::int32_t n, double* rhs, const double* coupling) const {
        const double* memory = history.sums_row(n).sub(0, static_cast<std::uint64_t>(M)).data;
        if (kind == equation::second_kind) {
            for (std::int32_t i = 0; i < M; ++i) rhs[i] = rhs[i] + memory[i];
            return;
        }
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

    // The output stage, after the last step. The first kind rounds its node terms and starts its
    // sums as the row's output arithmetic for the dimension form says; the second kind takes the
    // default arithmetic.
    [[gnu::noinline]] bool finish(output_arithmetic arithmetic, bool write_coefficients, doubles coefficients,
                                  doubles y_out) const {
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

// The step matrix: the collocation block of the space, then element by element H*e (first kind)
// or delta - e*H (second kind, H*e at run time; off the diagonal a subtraction from +0.0).
template <class S, equation Kind, int MM>
void build_step_matrix(step_system<MM>& system, const_doubles K, std::int32_t b, bool continuous, double H) {
    using C = setting_constants<S>;
    const double* k = blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, b);
    double* A = system.matrix();
    if (continuous)
        blocks_detail::fill_collocation<S, basis::continuous>(k, b, A, system.row_stride(), system.column_stride());
    else
        blocks_detail::fill_collocation<S, basis::discontinuous>(k, b, A, system.row_stride(), system.column_stride());
    const std::int64_t M = system.order;
    for (std::int64_t R = 0; R < M; ++R)
        for (std::int64_t c = 0; c < M; ++c) {
            double& e = A[system.index(R, c)];
            if constexpr (Kind == equation::first_kind)
                e = H * e;
            else if constexpr (MM > 0)
                e = (R == c ? 1.0 : 0.0) - e * H;
            else
                e = (R == c ? 1.0 : 0.0) - H * e;
        }
}

// The one step loop behind both equations and both forms; B = any_dim takes b from b_argument.
template <class S, equation Kind, int B>
bool solve(const_doubles g, const_doubles K, std::int32_t b_argument, const_doubles y0, double fine_step,
           bool write_coefficients, bool continuous, doubles y_out, doubles coefficients, std::int32_t* step_count) {
    using C = setting_constants<S>;
    constexpr int dd = C::dd;
    const std::int32_t b = B != any_dim ? B : b_argument;
    if constexpr (B == any_dim) {
        if (b < 1) {  // no system to solve; the exports refuse such calls earlier
            *step_count = 0;
            return false;
        }
    }
    const double H = dd == 1 ? fine_step : fine_step * static_cast<double>(dd);
    std::int32_t N = 0;
    if (!count_steps<S>(K, b, y_out, step_count, N)) return true;
    if constexpr (Kind == equation::first_kind && C::k[0] == 0)
        if (continuous) return false;

    step_run<S> run(b, N, continuous, H, y0);
    lag_source<S, B> lags(K, b, H);
    lags.install(run.history);
    step_system_of<S, B> system(static_cast<std::int64_t>(C::m) * b);
    build_step_matrix<S, Kind>(system, K, b, continuous, H);
    constexpr int coupling_size = B == any_dim ? 0 : C::m * B * B;
    step_array<coupling_size> coupling{};
    if (continuous) {
        size_step_array<coupling_size>(coupling, static_cast<std::int64_t>(C::m) * b * b);
        blocks_detail::fill_coupling<S>(blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, b), b,
                                        coupling.data());
    }
    for (std::int32_t n = 0; n < N; ++n) {
        blocks_detail::fill_gather<S>(blocks_detail::gather_samples<S>(g, n, b), b, system.rhs.data());
        run.complete_rhs(Kind, n, system.rhs.data(), coupling.data());
        if (!system.solve()) return false;
        run.finish_step(n, system.x());
    }
    output_arithmetic arithmetic{};
    if constexpr (Kind == equation::first_kind)
        arithmetic = B != any_dim ? vie1_output<S>::fixed_dim : vie1_output<S>::any_dim;
    return run.finish(arithmetic, write_coefficients, coefficients, y_out);
}

template <class Function, int... Dims>
constexpr std::array<Function, sizeof...(Dims)> fixed_dims(std::integer_sequence<int, Dims...>, auto make) {
    return { make.template operator()<Dims + 1>()... };
}

}  // namespace vie_vec_detail

template <class S, int B>
bool solve_vie1_vec_fixed_dim(const_doubles g, const_doubles K, const_doubles y0, double fine_step,
                              bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                              std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vie_vec_detail::solve<S, vie_vec_detail::equation::first_kind, B>(
        g, K, B, y0, fine_step, write_coefficients, continuous, y_out, coefficients, step_count);
}

template <class S>
bool solve_vie1_vec_any_dim(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                            bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                            std::int32_t* step_count) {
    return vie_vec_detail::solve<S, vie_vec_detail::equation::first_kind, any_dim>(
        g, K, b, y0, fine_step, write_coefficients, continuous, y_out, coefficients, step_count);
}

template <class S, int B>
bool solve_vie2_vec_fixed_dim(const_doubles g, const_doubles K, double fine_step, bool write_coefficients,
                              doubles y_out, doubles coefficients, std::int32_t* step_count) {
    static_assert(B >= 1 && B <= 8);
    return vie_vec_detail::solve<S, vie_vec_detail::equation::second_kind, B>(
        g, K, B, const_doubles(), fine_step, write_coefficients, false, y_out, coefficients, step_count);
}

template <class S>
bool solve_vie2_vec_any_dim(const_doubles g, const_doubles K, std::int32_t b, double fine_step, bool write_coefficients,
                            doubles y_out, doubles coefficients, std::int32_t* step_count) {
    return vie_vec_detail::solve<S, vie_vec_detail::equation::second_kind, any_dim>(
        g, K, b, const_doubles(), fine_step, write_coefficients, false, y_out, coefficients, step_count);
}

template <int Row>
bool vie1_vec_dim_dispatch(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                           bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                           std::int32_t* step_count) {
    using S = setting_row<Row>;
    using fixed_function =
        bool (*)(const_doubles, const_doubles, const_doubles, double, bool, bool, doubles, doubles, std::int32_t*);
    static constexpr auto fixed = vie_vec_detail::fixed_dims<fixed_function>(
        std::make_integer_sequence<int, 8>{}, []<int B>() { return &solve_vie1_vec_fixed_dim<S, B>; });
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](g, K, y0, fine_step, write_coefficients, continuous, y_out,
                                                      coefficients, step_count);
    return solve_vie1_vec_any_dim<S>(g, K, b, y0, fine_step, write_coefficients, continuous, y_out, coefficients,
                                     step_count);
}

template <int Row>
bool vie2_vec_dim_dispatch(const_doubles g, const_doubles K, std::int32_t b, double fine_step, bool write_coefficients,
                           doubles y_out, doubles coefficients, std::int32_t* step_count) {
    using S = setting_row<Row>;
    using fixed_function = bool (*)(const_doubles, const_doubles, double, bool, doubles, doubles, std::int32_t*);
    static constexpr auto fixed = vie_vec_detail::fixed_dims<fixed_function>(
        std::make_integer_sequence<int, 8>{}, []<int B>() { return &solve_vie2_vec_fixed_dim<S, B>; });
    if (static_cast<std::uint32_t>(b) - 1u <= 7u)
        return fixed[static_cast<std::size_t>(b) - 1](g, K, fine_step, write_coefficients, y_out, coefficients,
                                                      step_count);
    return solve_vie2_vec_any_dim<S>(g, K, b, fine_step, write_coefficients, y_out, coefficients, step_count);
}

}  // namespace kestrane_solvers
