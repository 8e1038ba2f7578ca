// The closing stage of the integro-differential vector solver: the monomial coefficients of
// every step polynomial, then the solution on the fine grid. It runs only after the last step
// system was solved, so a failed solve never reaches the caller's arrays.
//
// Step n, component r, tau in [0, 1] (t = (n + tau) H), with h_j = H * Y'_(n, r*m + j):
//   u(tau) = y_n[r] + sum_j h_j beta_j(tau),  beta_j(tau) = sum_q alpha_(j,q) tau^q,
// where alpha_(j,0) = 0, alpha_(j,1) = a_(j,0) and alpha_(j,q) = a_(j,q-1) * (1/q) for q >= 2,
// a_(j,.) the monomial coefficients of L_j from `lagrange_monomial_coeffs`, formed at run time
// (they may differ in the last bits from the build-time values the step systems use). b is a
// run-time value: the stage is the same for every dimension.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "collocation/antiderivative_basis.hpp"
#include "collocation/constants.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

// alpha[j][q], the monomial coefficients of beta_j: the run-time antiderivative basis of the
// scalar solver, whose coefficients follow the same rule (a_(j,0) * 1.0 is a_(j,0) itself).
template <class S>
std::array<std::array<double, S::m + 1>, S::m> vide_vec_antiderivative_coefficients() {
    return vide_scalar::antiderivative_basis<S>().alpha;
}

// derivatives: N rows of m*b (Y'_n, component-major); starts: N+1 rows of b (y_n).
// Coefficient of tau^q of component r on step n at n*(m+1)*b + q*b + r:
//   s = (q == 0 ? y_n[r] : 0.0), then s = s + h_j * alpha_(j,q) for j ascending.
template <class S>
void vide_vec_output_coefficients(utility::view<const double> derivatives, utility::view<const double> starts,
                                  std::int32_t N, std::int32_t b, double H, utility::view<double> coefficients) {
    constexpr int m = S::m;
    const auto alpha = vide_vec_antiderivative_coefficients<S>();
    const std::int64_t md = static_cast<std::int64_t>(m) * b;
    const std::int64_t stride = static_cast<std::int64_t>(m + 1) * b;
    const double* u = derivatives.sub(0, static_cast<std::uint64_t>(md * N)).data;
    const double* y = starts.sub(0, static_cast<std::uint64_t>(N) * b).data;
    double* out = coefficients.sub(0, static_cast<std::uint64_t>(stride * N)).data;
    for (std::int64_t n = 0; n < N; ++n)
        for (std::int64_t r = 0; r < b; ++r) {
            const double* un = u + n * md + r * m;
            for (int q = 0; q <= m; ++q) {
                double s = q == 0 ? y[n * b + r] : 0.0;
                for (int j = 0; j < m; ++j) s = s + (H * un[j]) * alpha[j][q];
                out[n * stride + q * b + r] = s;
            }
        }
}

// Zeroes all of y_out, adds u(tau_p) of every step at its fine samples n*d*d + p, p = 0..d*d
// (tau_p = p / (d*d), tau^q by the C library's pow), then halves the interior step boundaries,
// which thereby hold the mean of the two adjacent steps' values. Samples after N*d*d stay 0.
template <class S>
void vide_vec_output_solution(utility::view<const double> derivatives, utility::view<const double> starts,
                              std::int32_t N, std::int32_t b, double H, utility::view<double> y_out) {
    using C = setting_constants<S>;
    constexpr int m = C::m, dd = C::dd;
    for (std::uint64_t e = 0; e < y_out.length; ++e) y_out.data[e] = 0.0;
    if (N < 1) return;
    const auto alpha = vide_vec_antiderivative_coefficients<S>();
    // beta_j(tau_p) at [p][j]; the same for every step and component.
    std::array<std::array<double, m>, dd + 1> beta;
    for (int p = 0; p <= dd; ++p)
        for (int j = 0; j < m; ++j) {
            double s = 0.0;
            for (int q = 0; q <= m; ++q) s = s + alpha[j][q] * std::pow(C::tau[p], static_cast<double>(q));
            beta[p][j] = s;
        }
    const std::int64_t md = static_cast<std::int64_t>(m) * b;
    const double* u = derivatives.sub(0, static_cast<std::uint64_t>(md * N)).data;
    const double* y = starts.sub(0, static_cast<std::uint64_t>(N) * b).data;
    double* out = y_out.sub(0, static_cast<std::uint64_t>((static_cast<std::int64_t>(N) * dd + 1) * b)).data;
    for (std::int64_t n = 0; n < N; ++n)
        for (int p = 0; p <= dd; ++p) {
            double* sample = out + (n * dd + p) * b;
            for (std::int64_t r = 0; r < b; ++r) {
                const double* un = u + n * md + r * m;
                double value = y[n * b + r];
                for (int j = 0; j < m; ++j) value = value + beta[p][j] * (H * un[j]);
                sample[r] = sample[r] + value;
            }
        }
    for (std::int64_t n = 1; n < N; ++n)
        for (std::int64_t r = 0; r < b; ++r) out[n * dd * b + r] = out[n * dd * b + r] * 0.5;
}

}  // namespace kestrane_solvers
