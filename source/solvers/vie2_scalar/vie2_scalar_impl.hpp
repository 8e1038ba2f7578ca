// Definitions of the scalar second-kind solver and its pieces. Included by the files that build
// the row instances and by the tests; everything depends on the row only through
// `setting_constants<S>`.
//
// Notation: row (d; k_1 < ... < k_m), nodes c_j = k_j / d, weights b_j, H = d*d * fine_step,
// step n covering fine samples n*d*d .. (n+1)*d*d. U_n holds the step polynomial's values at the
// m nodes; on step n the solution is sum_j U_n[j] L_j(tau), t = (n + tau) H.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation/kernel_context.hpp"
#include "linalg/lagrange.hpp"
#include "linalg/lu.hpp"
#include "solvers/scalar_blocks.hpp"
#include "solvers/scalar_output.hpp"
#include "solvers/vie2_scalar/solve_vie2_scalar.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/view.hpp"
#include "utility/work_memory.hpp"

namespace kestrane_solvers::vie2_scalar {

template <class S>
using matrix = std::array<double, S::m * S::m>;
template <class S>
using vector = std::array<double, S::m>;

// Lag-0 weights W0 (row i: collocation point c_i; column j: basis function L_j):
//   W0(i, j) = 0.0 + sum over ascending p of (K[k_i (d - k_p)] * (c_i b_p)) * L_j(c_i c_p).
template <class S>
matrix<S> vie2_local_weights(utility::view<const double> kernel) {
    return scalar_common::local_weights<S, scalar_common::sample_order::sample_first,
                                        setting_constants<S>::discontinuous_at_quadrature>(kernel);
}

// Unscaled lag block B_l(i, j) = K[d*d*l + d (k_i - k_j)] * b_j for l >= 1: point i of the later
// step against node j of the step l steps earlier. All samples are read before anything else.
template <class S>
matrix<S> vie2_kernel_block(std::int32_t l, utility::view<const double> kernel) {
    using C = setting_constants<S>;
    constexpr int m = S::m;
    // Indices in 32-bit arithmetic, as the history's lags are; they lie in
    // [d*d (l-1), d*d (l+1)] and below the kernel's length for every lag a solve requests.
    const std::int32_t base = C::dd * l;
    utility::require(l >= 1 && base >= C::lag_spread, "vie2_kernel_block: lag out of range");
    kernel.sub(static_cast<std::uint64_t>(base - C::lag_spread), 2 * static_cast<std::uint64_t>(C::lag_spread) + 1);
    const double* K = kernel.data;
    matrix<S> block;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            block[i * m + j] = K[static_cast<std::int64_t>(base + C::lag_offset[i * m + j])] * C::w[j];
    return block;
}

// The history's kernel provider: writes W_l(i, j) = (K[d*d*l + d (k_i - k_j)] * b_j) * H.
template <class S>
void vie2_lag_provider(void* context, std::int32_t l, toeplitz_history::toeplitz_history& history) {
    constexpr int m = S::m;
    const auto& ctx = *static_cast<const kernel_context*>(context);
    const matrix<S> block = vie2_kernel_block<S>(l, ctx.kernel());
    for (int i = 0; i < m; ++i) {
        double* row = history.kernel_row(l, i).sub(0, m).data;
        for (int j = 0; j < m; ++j) row[j] = block[i * m + j] * ctx.coarse_step;
    }
}

// The one-node rows of one d share a provider: their block K[d*d*l] * H depends on neither the
// node nor the weight 1.
template <int D>
void vie2_single_node_lag_provider(void* context, std::int32_t l, toeplitz_history::toeplitz_history& history) {
    const auto& ctx = *static_cast<const kernel_context*>(context);
    utility::require(l >= 1, "vie2_single_node_lag_provider: lag out of range");
    const double sample = ctx.kernel()[static_cast<std::uint64_t>(static_cast<std::int64_t>(D * D * l))];
    history.kernel_row(l, 0)[0] = sample * ctx.coarse_step;
}

template <class S>
constexpr toeplitz_history::kernel_provider_function lag_provider_of() {
    if constexpr (S::m == 1)
        return &vie2_single_node_lag_provider<S::d>;
    else
        return &vie2_lag_provider<S>;
}

// Monomial coefficients of the row's m basis polynomials, [j*m + q] = coefficient of tau^q of
// L_(j+1).
template <class S>
matrix<S> basis_monomial_coeffs() {
    matrix<S> all;
    for (int j = 0; j < S::m; ++j) {
        const vector<S> a = lagrange_monomial_coeffs(S::d, S::k, j);
        for (int q = 0; q < S::m; ++q) all[j * S::m + q] = a[q];
    }
    return all;
}

// c_q = sum over ascending j of U[j] * a_j,q from 0.0, each step c_q := U[j] * a_j,q + c_q.
template <class S>
vector<S> step_coefficients_from(const matrix<S>& basis, const double* u) {
    vector<S> c{};
    for (int j = 0; j < S::m; ++j) {
        const double x = u[j];
        for (int q = 0; q < S::m; ++q) c[q] = x * basis[j * S::m + q] + c[q];
    }
    return c;
}

// Monomial coefficients of step n's polynomial in the local variable tau (constant term first);
// step_values holds the steps' rows of m values.
template <class S>
vector<S> vie2_step_coefficients(std::int32_t n, utility::view<const double> step_values) {
    constexpr int m = S::m;
    utility::require(n >= 0 && static_cast<std::uint64_t>(n) < step_values.length / m,
                     "vie2_step_coefficients: step out of range");
    const double* u = step_values.sub(static_cast<std::uint64_t>(n) * m, m).data;
    return step_coefficients_from<S>(basis_monomial_coeffs<S>(), u);
}

// Output stage: y_out (all a samples) := 0, then for every step its coefficients (on request)
// and its polynomial added to samples n*d*d + q, q = 0..d*d; finally every interior step
// boundary, which both neighbouring steps added to, is halved into their mean. The m+1 slots
// of a step keep their last one as the caller left it.
template <class S>
void vie2_output(std::int32_t steps, utility::view<const double> step_values, bool write_coefficients,
                 utility::view<double> y_out, utility::view<double> coefficients) {
    using C = setting_constants<S>;
    constexpr int m = S::m;
    constexpr int dd = C::dd;
    const double* U = step_values.sub(0, static_cast<std::uint64_t>(steps) * m).data;
    matrix<S> basis{};
    if (write_coefficients) basis = basis_monomial_coeffs<S>();
    scalar_common::scalar_output<dd, m + 1>(
        steps, y_out, write_coefficients, coefficients,
        [&](std::int32_t n, double* slots) {
            const vector<S> c = step_coefficients_from<S>(basis, U + static_cast<std::size_t>(n) * m);
            for (int q = 0; q < m; ++q) slots[q] = c[q];
        },
        [&](std::int32_t n, double* samples) {
            const double* u = U + static_cast<std::size_t>(n) * m;
            for (int q = 0; q <= dd; ++q) {
                double s = 0.0;
                for (int j = 0; j < m; ++j) s = s + u[j] * C::discontinuous_at_fine[q * m + j];
                samples[q] = samples[q] + s;
            }
        });
}

template <class S>
bool solve_vie2_scalar(utility::view<const double> g, utility::view<const double> K, double fine_step,
                       bool write_coefficients, utility::view<double> y_out, utility::view<double> coefficients,
                       std::int32_t* step_count) {
    using C = setting_constants<S>;
    constexpr int m = S::m;
    constexpr int dd = C::dd;

    utility::require(K.length < (std::uint64_t{1} << 31), "solve_vie2_scalar: too many samples");
    const auto a = static_cast<std::int32_t>(K.length);
    // For d = 1 the product by 1.0 is fine_step itself.
    kernel_context context{K.length, K.data, fine_step * static_cast<double>(dd)};
    const double H = context.coarse_step;
    const std::int32_t N = a > dd ? (a - 1) / dd : 0;
    *step_count = N;

    // The contract, checked before anything is written so that a broken one leaves the
    // outputs as they were.
    utility::require(g.length >= K.length && y_out.length >= K.length, "solve_vie2_scalar: arrays too short");
    utility::require(!write_coefficients || coefficients.length >= static_cast<std::uint64_t>(N) * (m + 1),
                     "solve_vie2_scalar: coefficient array too short");
    const utility::view<double> y = y_out.sub(0, K.length);

    // Too few samples for one step: no kernel sample is read.
    if (N == 0) {
        for (std::uint64_t i = 0; i < y.length; ++i) y.data[i] = 0.0;
        return true;
    }

    // A = I - H W0, the same at every step, so pivots and singularity tests are those of step 0:
    // a singular A fails before anything is allocated or any forcing sample is read.
    const matrix<S> w0 = vie2_local_weights<S>(K);
    matrix<S> A;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) A[i * m + j] = (i == j ? 1.0 : 0.0) - H * w0[i * m + j];
    {
        vector<S> x;
        if (!solve_fixed_order<m>(A, vector<S>{}, x)) return false;
    }

    // Work memory of the thread; row n is written at step n before anything reads it.
    utility::work_memory::work_array<double> step_values(static_cast<std::uint64_t>(N) * m);
    toeplitz_history::toeplitz_history history;
    history.init(N, m, m);
    history.set_kernel_provider(&context, lag_provider_of<S>());

    // Forcing sample n*d*d + k_j*d is at most N*d*d <= a - 1.
    const double* forcing = g.data;
    for (std::int32_t n = 0; n < N; ++n) {
        const double* memory = history.sums_row(n).sub(0, m).data;
        vector<S> r;
        for (int j = 0; j < m; ++j) r[j] = forcing[static_cast<std::int64_t>(n) * dd + C::point_offset[j]] + memory[j];
        vector<S> x;
        if (!solve_fixed_order<m>(A, r, x)) return false;
        double* u = step_values.data() + static_cast<std::size_t>(n) * m;
        for (int j = 0; j < m; ++j) u[j] = x[j];
        history.append(utility::view<const double>(m, u));
    }

    vie2_output<S>(N, utility::view<const double>(step_values.size(), step_values.data()), write_coefficients, y,
                   coefficients);
    return true;
}

}  // namespace kestrane_solvers::vie2_scalar
