// The antiderivatives beta_j of a row's Lagrange basis in monomial form, formed at run time: the
// integro-differential solvers evaluate them in their step matrices (scalar form), step values
// and coefficient output. The build-time values of the same functions are in vide_constants.hpp;
// the two may differ in the last bits.
#pragma once

#include <array>

#include "collocation/constants.hpp"
#include "collocation/vide_constants.hpp"
#include "linalg/lagrange.hpp"

namespace kestrane_solvers::vide_scalar {

// Reciprocals 1/p as multipliers (the double nearest 1/3), p = 1..5.
inline constexpr std::array<double, 6> reciprocal{0.0, 1.0, 0.5, 1.0 / 3.0, 0.25, 0.2};
static_assert(reciprocal[3] == 0.3333333333333333);

// beta_j in monomial form, formed at run time from the Lagrange coefficients a_j,p of the row's
// nodes: alpha_j,0 = 0.0 and alpha_j,p = a_j,(p-1) * (1/p). P_j(x) is evaluated term by term with
// explicit powers (x^0 = 1, x^2 = x*x, x^3 = x*(x*x), x^4 = (x*x)*(x*x), x^5 = x*((x*x)*(x*x))):
// s = alpha_j,0 x^0 + 0.0, then s = alpha_j,p x^p + s for ascending p. Built once per solve;
// every value equals the one a fresh evaluation would give.
template <class S>
struct antiderivative_basis {
    static constexpr int m = S::m;
    std::array<std::array<double, m + 1>, m> alpha;

    antiderivative_basis() {
        for (int j = 0; j < m; ++j) {
            const std::array<double, m> a = lagrange_monomial_coeffs(S::d, S::k, j);
            alpha[j][0] = 0.0;
            for (int p = 1; p <= m; ++p) alpha[j][p] = a[p - 1] * reciprocal[p];
        }
    }

    double P(int j, double x) const {
        double s = alpha[j][0] * constants_detail::power(x, 0) + 0.0;
        for (int p = 1; p <= m; ++p) s = alpha[j][p] * constants_detail::power(x, p) + s;
        return s;
    }

    // M[i][j] = P_j(c_i) - P_j(0): the antiderivatives at the nodes.
    std::array<double, m * m> at_nodes() const {
        std::array<double, m * m> M;
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j) M[i * m + j] = P(j, setting_constants<S>::c[i]) - P(j, 0.0);
        return M;
    }

    // P_j(q / (d*d)) at [q*m + j], q = 0..d*d: the fine points of a step; q = d*d is tau = 1.
    std::array<double, (S::d * S::d + 1) * m> at_fine_points() const {
        using C = setting_constants<S>;
        std::array<double, (S::d * S::d + 1) * m> v;
        for (int q = 0; q <= C::dd; ++q)
            for (int j = 0; j < m; ++j) v[q * m + j] = P(j, C::tau[q]);
        return v;
    }
};

}  // namespace kestrane_solvers::vide_scalar
