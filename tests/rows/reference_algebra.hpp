// Pieces the test-side collocation references share: exact interpolatory weights, the Lagrange
// coefficient rule, the ordered basis product and the elimination with its singularity rule,
// each in the order of operations the library's solvers use.
#pragma once

#include <cstdint>
#include <vector>

namespace rows_reference {

struct fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// Integral over [0, 1] of the Lagrange function of position j on the nodes k_i / d, exactly, in
// lowest terms with a positive denominator.
fraction exact_weight(int d, const std::vector<int>& k, int j);

// Position lists of the size-`size` subsets of 0..n-1, in lexicographic order (last position
// fastest).
std::vector<std::vector<int>> subsets(int n, int size);

// Monomial coefficients (ascending powers) of the Lagrange function of position j on the nodes
// x, in the arithmetic of T: e_p of the negated other nodes over the subsets in lexicographic
// order, each term a left-to-right product from 1, accumulated as term + sum from +0, each
// divided by the left-to-right product of (x_j - x_o) over the other positions ascending.
template <class T>
std::vector<T> lagrange_coefficients(const std::vector<T>& x, int j) {
    const int n = static_cast<int>(x.size());
    std::vector<T> others;
    for (int i = 0; i < n; ++i)
        if (i != j) others.push_back(x[static_cast<std::size_t>(i)]);
    const T xj = x[static_cast<std::size_t>(j)];
    std::vector<T> result(static_cast<std::size_t>(n));
    if (others.empty()) {
        result[0] = T(1);
        return result;
    }
    T denominator = xj - others[0];
    for (std::size_t i = 1; i < others.size(); ++i) denominator = denominator * (xj - others[i]);
    for (int p = 0; p < n; ++p) {
        T sum = T(0);
        for (const auto& subset : subsets(n - 1, n - 1 - p)) {
            T term = T(1);
            for (int position : subset) term = term * -others[static_cast<std::size_t>(position)];
            sum = term + sum;
        }
        result[static_cast<std::size_t>(p)] = sum / denominator;
    }
    return result;
}

// The same in double on the nodes k_i / d (one double division each).
std::vector<double> lagrange_coefficients(int d, const std::vector<int>& k, int j);

// Basis function of list position t at x: 1.0 times (x - z_h) / (z_t - z_h) for the other
// positions h, left to right: in increasing order, or in the given order.
double basis_product(const std::vector<double>& nodes, int t, double x);
double basis_product(const std::vector<double>& nodes, int t, double x, const std::vector<int>& order);

// Solves A x = rhs in place (A row-major n x n, consumed; the solution replaces rhs) by partial
// pivoting, the first largest magnitude winning. False when a pivot's magnitude p meets
// (n * 2^-52) * P >= p, P the largest pivot magnitude so far with p.
bool eliminate(std::vector<double>& A, std::vector<double>& rhs, int n);

}  // namespace rows_reference
