// Pieces the test-side collocation references share: exact interpolatory weights, the Lagrange
// coefficient rule, the ordered basis product, the within-step quadrature block and the kernel
// lag block, and the elimination with its singularity rule, each in the order of operations the
// library's solvers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rows_reference {

struct fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// Integral over [0, x] of the Lagrange function of position j on the nodes k_i / d, exactly, in
// lowest terms with a positive denominator; the weight is the integral over [0, 1].
fraction exact_antiderivative(int d, const std::vector<int>& k, int j, fraction x);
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
// positions h, left to right in increasing order.
double basis_product(const std::vector<double>& nodes, int t, double x);

// A row-major block of order m*b whose entry (r*m + i, c*m + q) is entry(r, i, c, q), for
// components r, c and node positions i, q.
template <class Entry>
std::vector<double> component_block(int m, int b, Entry&& entry) {
    const std::size_t M = static_cast<std::size_t>(m) * static_cast<std::size_t>(b);
    std::vector<double> block(M * M);
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int c = 0; c < b; ++c)
                for (int q = 0; q < m; ++q)
                    block[static_cast<std::size_t>(r * m + i) * M + static_cast<std::size_t>(c * m + q)] =
                        entry(r, i, c, q);
    return block;
}

// The within-step quadrature block of b components on the nodes k_i / d: entry (r*m + i, c*m + q)
// is the sum over p ascending, from +0.0, of (K_(k_i (d - k_p))(r, c) * cw_(i*m + p)) *
// value_((i*m + p)*m + q). K(index) gives the kernel sample at index sample*b*b + r*b + c; cw and
// value are the family's tables (c_i * w_p and a basis at c_i * c_p).
template <class Kernel>
std::vector<double> quadrature_block(int d, const std::vector<int>& k, int b, const std::vector<double>& cw,
                                     const std::vector<double>& value, Kernel&& K) {
    const int m = static_cast<int>(k.size());
    const std::int64_t bb = static_cast<std::int64_t>(b) * b;
    return component_block(m, b, [&](int r, int i, int c, int q) {
        double sum = +0.0;
        for (int p = 0; p < m; ++p) {
            const std::int64_t sample =
                static_cast<std::int64_t>(k[static_cast<std::size_t>(i)]) * (d - k[static_cast<std::size_t>(p)]);
            sum = sum + (K(sample * bb + r * b + c) * cw[static_cast<std::size_t>(i * m + p)]) *
                            value[static_cast<std::size_t>((i * m + p) * m + q)];
        }
        return sum;
    });
}

// The kernel block of lag l >= 1: entry (r*m + i, c*m + q) is K_(l d^2 + (k_i - k_q) d)(r, c) * w_q.
template <class Kernel>
std::vector<double> lag_block(int d, const std::vector<int>& k, int b, int lag, const std::vector<double>& w,
                              Kernel&& K) {
    const std::int64_t bb = static_cast<std::int64_t>(b) * b;
    return component_block(static_cast<int>(k.size()), b, [&](int r, int i, int c, int q) {
        const std::int64_t sample = static_cast<std::int64_t>(lag) * d * d +
                                    (k[static_cast<std::size_t>(i)] - k[static_cast<std::size_t>(q)]) * d;
        return K(sample * bb + r * b + c) * w[static_cast<std::size_t>(q)];
    });
}

// Solves A x = rhs in place (A row-major n x n, consumed; the solution replaces rhs) by partial
// pivoting, the first largest magnitude winning. False when a pivot's magnitude p meets
// (n * 2^-52) * P >= p, P the largest pivot magnitude so far with p.
bool eliminate(std::vector<double>& A, std::vector<double>& rhs, int n);

}  // namespace rows_reference
