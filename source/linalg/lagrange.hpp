// Monomial coefficients of Lagrange basis polynomials.
//
// For nodes x_i = k_i / d (i = 0..n-1, each the double nearest to the quotient, list order kept,
// repeated nodes allowed), `lagrange_monomial_coeffs` gives the coefficients of
//     L_j(t) = prod_{i != j} (t - x_i) / (x_j - x_i)
// in ascending powers of t: coefficient p = e_k(-o_0, ..., -o_{n-2}) / D with k = n-1-p, where
// o_* are the other nodes in index order, D = (x_j - o_0) * (x_j - o_1) * ... (left to right),
// e_k sums the products of the k-subsets in `utility::next_subset` order starting from +0.0, and
// each coefficient takes its own division by D. This order fixes the bits of the results (for
// instance the t coefficient of L_0 on (3; 0, 1, 2, 3) is -5.500000000000001), and the
// coefficient output of every solver depends on it.
//
// Repeated nodes are not detected: the two basis polynomials of a double node get D = 0 and
// come out as IEEE quotients (NaN constant term, infinite others).
//
// The coefficients serve the coefficient output only; basis values at points are formed by the
// product formula, never from these.
#pragma once

#include <array>
#include <cstddef>

#include "utility/view.hpp"

namespace kestrane_solvers {

// Most nodes one list may have (the other nodes form at most 2^31 subsets; the solvers use <= 6).
inline constexpr int max_lagrange_nodes = 32;

// Writes the n = k.length coefficients of L_j on the nodes (d; k_0..k_{n-1}) into
// coefficients[0..n-1]. Needs 1 <= n <= max_lagrange_nodes, 0 <= j < n, d != 0 and room for n
// coefficients (else utility::precondition_failure).
void lagrange_monomial_coeffs(int d, utility::view<const int> k, int j, utility::view<double> coefficients);

// The same for a node list held in a std::array, e.g. a setting's `k` (discontinuous set) or
// {0, k_1, ..., k_m} (continuous set):
//     auto c = lagrange_monomial_coeffs(S::d, S::k, j);
template <std::size_t N>
std::array<double, N> lagrange_monomial_coeffs(int d, const std::array<int, N>& k, int j) {
    static_assert(N >= 1 && N <= max_lagrange_nodes);
    std::array<double, N> coefficients;
    lagrange_monomial_coeffs(d, utility::view<const int>(N, k.data()), j,
                             utility::view<double>(N, coefficients.data()));
    return coefficients;
}

}  // namespace kestrane_solvers
