// Definitions of the scalar integro-differential solver and its pieces. Included by the files
// that build the row instances and by the tests; everything depends on the row only through
// `vide_constants<S>`.
//
// Notation: row (d; k_1 < ... < k_m), nodes c_j = k_j / d, weights w_j, H = d*d * fine_step,
// step n covering fine samples n*d*d .. (n+1)*d*d. The unknowns of step n are the derivative
// values Z_n,j at the collocation points; with the start value y_n the solution on the step is
//   u_n(tau) = y_n + H * sum_j Z_n,j beta_j(tau),  t = (n + tau) H,
// beta_j the antiderivative of L_j from 0, and y_(n+1) = u_n(1). Memory term of step n through
// the history: sum over r < n of H*H Z_(n-r) Z_r + H Y_(n-r) y_r.
//
// beta_j appears in two forms with different bits: as build-time constants in the quadrature
// blocks (vide_constants.hpp), and evaluated at run time from the Lagrange coefficients in the
// step matrix, the step values and the coefficient output (`antiderivative_basis`).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "collocation/antiderivative_basis.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/vide_constants.hpp"
#include "linalg/lagrange.hpp"
#include "linalg/lu.hpp"
#include "solvers/scalar_blocks.hpp"
#include "solvers/scalar_output.hpp"
#include "solvers/vide_scalar/solve_vide_scalar.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/view.hpp"
#include "utility/work_memory.hpp"

namespace kestrane_solvers::vide_scalar {

template <class S>
using matrix = std::array<double, S::m * S::m>;
template <class S>
using vector = std::array<double, S::m>;

// ---- Quadrature blocks -------------------------------------------------------------------
// Every sum starts at +0.0 and adds its terms in ascending index order; every term is formed,
// zero constants included, so non-finite samples propagate.

// Lag-0 weights (row i: collocation point c_i; column j: unknown Z_n,j):
//   W0(i, j) = sum over p of ((c_i w_p) * K[k_i (d - k_p)]) * beta_j(c_i c_p).
template <class S>
matrix<S> vide_local_weights(utility::view<const double> kernel) {
    return scalar_common::local_weights<S, scalar_common::sample_order::weight_first,
                                        vide_constants<S>::beta_at_quadrature>(kernel);
}

namespace detail {
// The samples d*d*l + d (k_i - k_q) of lag l >= 1, all within d*d*l +- d (k_m - k_1); the
// returned pointer is sample d*d*l. Indices in 32-bit arithmetic, as the history's lags are.
template <class S>
const double* lag_samples(std::int32_t l, utility::view<const double> kernel) {
    using C = vide_constants<S>;
    const std::int32_t base = C::dd * l;
    utility::require(l >= 1 && base >= C::lag_spread, "vide lag block: lag out of range");
    const auto first = static_cast<std::uint64_t>(base - C::lag_spread);
    return kernel.sub(first, 2 * static_cast<std::uint64_t>(C::lag_spread) + 1).data + C::lag_spread;
}
}  // namespace detail

// Derivative part of the lag-l block, before the factor H*H:
//   Z_l(i, j) = sum over q of (K[d*d*l + d (k_i - k_q)] * w_q) * beta_j(c_q).
template <class S>
matrix<S> vide_lag_block_z(std::int32_t l, utility::view<const double> kernel) {
    using C = vide_constants<S>;
    constexpr int m = S::m;
    const double* K = detail::lag_samples<S>(l, kernel);
    matrix<S> z;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double sum = 0.0;
            for (int q = 0; q < m; ++q)
                sum = sum + (K[C::lag_offset[i * m + q]] * C::w[q]) * C::beta_at_nodes[q * m + j];
            z[i * m + j] = sum;
        }
    return z;
}

// Start-value column of the lag-l block, before the factor H:
//   Y_l(i) = sum over q of w_q * K[d*d*l + d (k_i - k_q)].
template <class S>
vector<S> vide_lag_block_y(std::int32_t l, utility::view<const double> kernel) {
    using C = vide_constants<S>;
    constexpr int m = S::m;
    const double* K = detail::lag_samples<S>(l, kernel);
    vector<S> y;
    for (int i = 0; i < m; ++i) {
        double sum = 0.0;
        for (int q = 0; q < m; ++q) sum = sum + C::w[q] * K[C::lag_offset[i * m + q]];
        y[i] = sum;
    }
    return y;
}

// The history's kernel provider: row i of lag l is ((H*H) Z_l(i, 1..m), Y_l(i) H), matching the
// appended input (Z_r,1..Z_r,m, y_r). `context` is the solve's kernel_context.
template <class S>
void vide_lag_provider(void* context, std::int32_t l, toeplitz_history::toeplitz_history& history) {
    constexpr int m = S::m;
    const auto& ctx = *static_cast<const kernel_context*>(context);
    const matrix<S> z = vide_lag_block_z<S>(l, ctx.kernel());
    const vector<S> y = vide_lag_block_y<S>(l, ctx.kernel());
    const double H = ctx.coarse_step;
    const double HH = H * H;
    for (int i = 0; i < m; ++i) {
        double* row = history.kernel_row(l, i).sub(0, m + 1).data;
        for (int j = 0; j < m; ++j) row[j] = HH * z[i * m + j];
        row[m] = y[i] * H;
    }
}

template <class S>
matrix<S> antiderivative_basis_matrix() {
    return antiderivative_basis<S>().at_nodes();
}

// ---- Coefficient-function terms ----------------------------------------------------------

// Samples A[n*d*d + k_i d] of step n's collocation points, all checked before any is used.
template <class S>
vector<S> coefficient_samples(std::int32_t n, utility::view<const double> A) {
    using C = vide_constants<S>;
    constexpr int m = S::m;
    utility::require(n >= 0, "vide coefficient samples: negative step");
    const double* a =
        A.sub(static_cast<std::uint64_t>(n) * C::dd, static_cast<std::uint64_t>(C::point_offset[m - 1]) + 1).data;
    vector<S> v;
    for (int i = 0; i < m; ++i) v[i] = a[C::point_offset[i]];
    return v;
}

// B_n[i][j] = beta_j(c_i) * A(t_n + c_i H), the run-time antiderivatives `beta` scaled row by row.
template <class S>
matrix<S> vide_coefficient_matrix(std::int32_t n, utility::view<const double> A, const matrix<S>& beta) {
    constexpr int m = S::m;
    const vector<S> a = coefficient_samples<S>(n, A);
    matrix<S> B;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) B[i * m + j] = beta[i * m + j] * a[i];
    return B;
}

// Factor of y_n in equation i: e_n,i = A(t_n + c_i H) + (s_i * c_i) * H with
// s_i = sum over p of w_p * K[k_i (d - k_p)], the within-step integral of the constant y_n.
template <class S>
vector<S> vide_start_value_coefficients(std::int32_t n, utility::view<const double> kernel,
                                        utility::view<const double> A, double H) {
    using C = vide_constants<S>;
    constexpr int m = S::m;
    const vector<S> a = coefficient_samples<S>(n, A);
    const double* K = kernel.sub(0, static_cast<std::uint64_t>(C::lag0_last_sample) + 1).data;
    vector<S> e;
    for (int i = 0; i < m; ++i) {
        double s = 0.0;
        for (int p = 0; p < m; ++p) s = C::w[p] * K[C::lag0_sample[i * m + p]] + s;
        e[i] = a[i] + (s * C::c[i]) * H;
    }
    return e;
}

// ---- Step values and coefficients --------------------------------------------------------

// u_n(tau) = y_n + sum over j of (Z_n,j * H) * P_j(tau), from the table P_j(tau) at [j].
template <class S>
double step_value_from(const double* P_tau, const double* z, double y_n, double H) {
    double v = y_n;
    for (int j = 0; j < S::m; ++j) v = v + (z[j] * H) * P_tau[j];
    return v;
}

// Record n of `derivative_values` (N records of m doubles) as a checked pointer.
template <class S>
const double* derivative_record(std::int32_t n, utility::view<const double> derivative_values) {
    utility::require(n >= 0 && static_cast<std::uint64_t>(n) < derivative_values.length / S::m,
                     "vide step: step out of range");
    return derivative_values.data + static_cast<std::uint64_t>(n) * S::m;
}

template <class S>
double vide_step_value(const antiderivative_basis<S>& basis, double tau, std::int32_t n,
                       utility::view<const double> derivative_values, double y_n, double H) {
    const double* z = derivative_record<S>(n, derivative_values);
    vector<S> P_tau;
    for (int j = 0; j < S::m; ++j) P_tau[j] = basis.P(j, tau);
    return step_value_from<S>(P_tau.data(), z, y_n, H);
}

// Monomial coefficients c_0..c_m of u_n in tau: c_0 = y_n, the others 0.0, then for ascending j
// with w = Z_n,j * H: c_p = c_p + w * alpha_j,p for p = 0..m (alpha_j,0 = 0.0, so a non-finite w
// reaches c_0 too).
template <class S>
std::array<double, S::m + 1> vide_step_coefficients(const antiderivative_basis<S>& basis, std::int32_t n,
                                                    utility::view<const double> derivative_values, double y_n,
                                                    double H) {
    constexpr int m = S::m;
    const double* z = derivative_record<S>(n, derivative_values);
    std::array<double, m + 1> c{};
    c[0] = y_n;
    for (int j = 0; j < m; ++j) {
        const double w = z[j] * H;
        for (int p = 0; p <= m; ++p) c[p] = c[p] + w * basis.alpha[j][p];
    }
    return c;
}

// ---- The solver --------------------------------------------------------------------------

template <class S>
bool solve_vide_scalar(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                       double y0, double fine_step, bool write_coefficients, utility::view<double> y_out,
                       utility::view<double> coefficients, std::int32_t* step_count) {
    using C = vide_constants<S>;
    constexpr int m = S::m;
    constexpr int dd = C::dd;

    utility::require(K.length < (std::uint64_t{1} << 31), "solve_vide_scalar: too many samples");
    const auto a = static_cast<std::int32_t>(K.length);
    // For d = 1 the product by 1.0 is fine_step itself.
    kernel_context context{K.length, K.data, fine_step * static_cast<double>(dd)};
    const double H = context.coarse_step;
    const std::int32_t N = a > dd ? (a - 1) / dd : 0;
    *step_count = N;

    // The contract, checked before anything is written so that a broken one leaves the
    // outputs as they were.
    utility::require(f.length >= K.length && A.length >= K.length && y_out.length >= K.length,
                     "solve_vide_scalar: arrays too short");
    utility::require(!write_coefficients || coefficients.length >= static_cast<std::uint64_t>(N) * (m + 1),
                     "solve_vide_scalar: coefficient array too short");
    const utility::view<double> y = y_out.sub(0, K.length);

    // Too few samples for one step: no sample of f, K or A is read.
    if (N == 0) {
        for (std::uint64_t i = 0; i < y.length; ++i) y.data[i] = 0.0;
        return true;
    }

    // Work memory of the thread; record n and start value n + 1 are written at step n before
    // anything reads them.
    utility::work_memory::work_array<double> derivative_values(static_cast<std::uint64_t>(N) * m);
    utility::work_memory::work_array<double> start_values(static_cast<std::uint64_t>(N) + 1);
    start_values[0] = y0;
    const utility::view<const double> records(derivative_values.size(), derivative_values.data());

    const matrix<S> w0 = vide_local_weights<S>(K);
    // Everything of the run-time basis depends on the row only, so it is formed once.
    const antiderivative_basis<S> basis;
    const matrix<S> beta = basis.at_nodes();
    const auto P_fine = basis.at_fine_points();
    const double* P_one = P_fine.data() + static_cast<std::size_t>(dd) * m;  // tau = dd/dd = 1

    toeplitz_history::toeplitz_history history;
    history.init(N, m, m + 1);
    history.set_kernel_provider(&context, &vide_lag_provider<S>);

    for (std::int32_t n = 0; n < N; ++n) {
        const matrix<S> B = vide_coefficient_matrix<S>(n, A, beta);
        const vector<S> e = vide_start_value_coefficients<S>(n, K, A, H);
        const double* memory = history.sums_row(n).sub(0, m).data;
        const double y_n = start_values[static_cast<std::size_t>(n)];
        // Collocation sample n*d*d + k_i d is at most N*d*d <= a - 1.
        const double* forcing = f.sub(static_cast<std::uint64_t>(n) * dd, dd + 1).data;

        // M = I - H B_n - H^2 W0, each entry delta_ij - (W0 H + B) H.
        matrix<S> M;
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j) M[i * m + j] = (i == j ? 1.0 : 0.0) - (w0[i * m + j] * H + B[i * m + j]) * H;
        vector<S> r;
        for (int i = 0; i < m; ++i) r[i] = (forcing[C::point_offset[i]] + memory[i]) + e[i] * y_n;

        vector<S> z;
        if (!solve_fixed_order<m>(M, r, z)) return false;
        double* record = derivative_values.data() + static_cast<std::size_t>(n) * m;
        for (int j = 0; j < m; ++j) record[j] = z[j];
        start_values[static_cast<std::size_t>(n) + 1] = step_value_from<S>(P_one, record, y_n, H);

        std::array<double, m + 1> x;
        for (int j = 0; j < m; ++j) x[j] = z[j];
        x[m] = y_n;
        history.append(utility::view<const double>(m + 1, x.data()));
    }

    scalar_common::scalar_output<dd, m + 1>(
        N, y, write_coefficients, coefficients,
        [&](std::int32_t n, double* slots) {
            const auto c = vide_step_coefficients<S>(basis, n, records, start_values[static_cast<std::size_t>(n)], H);
            for (int q = 0; q <= m; ++q) slots[q] = c[q];
        },
        [&](std::int32_t n, double* samples) {
            const double* z = derivative_record<S>(n, records);
            const double y_n = start_values[static_cast<std::size_t>(n)];
            for (int q = 0; q <= dd; ++q)
                samples[q] =
                    samples[q] + step_value_from<S>(P_fine.data() + static_cast<std::size_t>(q) * m, z, y_n, H);
        });
    return true;
}

}  // namespace kestrane_solvers::vide_scalar
