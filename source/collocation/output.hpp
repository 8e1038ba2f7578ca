// The closing stage of the first- and second-kind vector solvers: the monomial coefficients of
// every step polynomial, then the piecewise polynomial sampled on the fine grid. It runs only
// after the last step system was solved, so a failed solve never reaches the caller's arrays.
//
// Step n's polynomial of component r in tau in [0, 1] (t = (n + tau) H), from the unknowns
// u_j = U[n*M + r*m + j] and, in the continuous space, the start value y = Y[n*b + r]:
//   discontinuous  sum_j u_j L_j(tau)
//   continuous     y L_0(tau) + sum_j u_j Lc_j(tau),  Lc_j(tau) = (tau / c_j) L_j(tau)
// Basis values come from the ordered products of constants.hpp, never from the monomial
// coefficients; those serve the coefficient output only. b is a run-time value here: the stage
// is the same for every dimension. The caller passes the row's `output_arithmetic`: how a
// continuous node term is rounded and whether discontinuous sums start from +0.0; the second-kind
// solvers use the default.
#pragma once

#include <array>
#include <cstdint>

#include "collocation/constants.hpp"
#include "linalg/lagrange.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

// Coefficient of tau^q of component r on step n at n*(m+1)*b + q*b + r. Continuous: all m+1
// powers, each y*A_0q + u_1*A_1q + ... + u_m*A_mq on the node set (0, c_1..c_m). Discontinuous:
// powers 0..m-1, each 0.0 + u_1*B_1q + ... on (c_1..c_m) (without the 0.0 when the arithmetic
// says so); the slot of power m keeps what the caller left there.
template <class S>
void output_coefficients(utility::view<const double> U, utility::view<const double> Y, std::int32_t N, std::int32_t b,
                         bool continuous, utility::view<double> coefficients, output_arithmetic arithmetic = {}) {
    using C = setting_constants<S>;
    constexpr int m = C::m;
    const std::int64_t M = static_cast<std::int64_t>(m) * b;
    const std::int64_t stride = static_cast<std::int64_t>(m + 1) * b;
    double* out = coefficients.sub(0, static_cast<std::uint64_t>(stride * N)).data;
    const double* u = U.sub(0, static_cast<std::uint64_t>(M * N)).data;
    if (continuous) {
        std::array<std::array<double, m + 1>, m + 1> A;
        for (int j = 0; j <= m; ++j) A[j] = lagrange_monomial_coeffs(C::d, C::continuous_numerators, j);
        const double* y = Y.sub(0, static_cast<std::uint64_t>(N) * b).data;
        for (std::int64_t n = 0; n < N; ++n)
            for (std::int64_t r = 0; r < b; ++r) {
                const double* un = u + n * M + r * m;
                for (int q = 0; q <= m; ++q) {
                    double sum = y[n * b + r] * A[0][q];
                    for (int j = 0; j < m; ++j) sum = sum + un[j] * A[j + 1][q];
                    out[n * stride + q * b + r] = sum;
                }
            }
    } else {
        std::array<std::array<double, m>, m> B;
        for (int j = 0; j < m; ++j) B[j] = lagrange_monomial_coeffs(C::d, C::discontinuous_numerators, j);
        for (std::int64_t n = 0; n < N; ++n)
            for (std::int64_t r = 0; r < b; ++r) {
                const double* un = u + n * M + r * m;
                for (int q = 0; q < m; ++q) {
                    double sum = arithmetic.sums_from_zero ? 0.0 + un[0] * B[0][q] : un[0] * B[0][q];
                    for (int j = 1; j < m; ++j) sum = sum + un[j] * B[j][q];
                    out[n * stride + q * b + r] = sum;
                }
            }
    }
}

// Zeroes all of y_out, adds every step's polynomial at its d*d + 1 fine samples (value + what
// the sample holds), then halves the interior step-boundary samples, which thereby hold the mean
// of the two adjacent steps' values. Samples after N*d*d stay 0.
template <class S>
void output_solution(utility::view<const double> U, utility::view<const double> Y, std::int32_t N, std::int32_t b,
                     bool continuous, utility::view<double> y_out, output_arithmetic arithmetic = {}) {
    using C = setting_constants<S>;
    constexpr int m = C::m, dd = C::dd;
    const std::int64_t M = static_cast<std::int64_t>(m) * b;
    for (std::uint64_t e = 0; e < y_out.length; ++e) y_out.data[e] = 0.0;
    if (N < 1) return;
    double* out = y_out.sub(0, static_cast<std::uint64_t>((static_cast<std::int64_t>(N) * dd + 1) * b)).data;
    const double* u = U.sub(0, static_cast<std::uint64_t>(M * N)).data;
    const double* y = continuous ? Y.sub(0, static_cast<std::uint64_t>(N) * b).data : nullptr;
    const bool by_continuous_basis = arithmetic.node_term == node_term_form::continuous_basis;
    constexpr const auto& fine = C::discontinuous_at_fine;
    for (std::int64_t n = 0; n < N; ++n)
        for (int s = 0; s <= dd; ++s) {
            const double* L = &fine[s * m];
            double* sample = out + (n * dd + s) * b;
            for (std::int64_t r = 0; r < b; ++r) {
                const double* un = u + n * M + r * m;
                double value;
                if (continuous) {
                    value = y[n * b + r] * C::start_at_fine[s];
                    if (by_continuous_basis) {
                        const double* Lc = &C::continuous_at_fine[s * m];
                        for (int j = 0; j < m; ++j) value = value + un[j] * Lc[j];
                    } else {
                        const double* ratio = &C::tau_over_c[s * m];
                        for (int j = 0; j < m; ++j) value = value + (un[j] * ratio[j]) * L[j];
                    }
                } else {
                    value = arithmetic.sums_from_zero ? 0.0 + un[0] * L[0] : un[0] * L[0];
                    for (int j = 1; j < m; ++j) value = value + un[j] * L[j];
                }
                sample[r] = value + sample[r];
            }
        }
    for (std::int64_t n = 1; n < N; ++n)
        for (std::int64_t r = 0; r < b; ++r) out[n * dd * b + r] = out[n * dd * b + r] * 0.5;
}

}  // namespace kestrane_solvers
