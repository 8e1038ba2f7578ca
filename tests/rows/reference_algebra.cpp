/*
 * Provides exact rational arithmetic on 128-bit intermediates, used to integrate Lagrange
 * functions without rounding. It also provides lexicographic subset enumeration, the ordered basis
 * product, and Gaussian elimination. The elimination uses partial pivoting and a singularity test
 * relative to the largest pivot seen so far. Every fraction result is reduced to lowest terms with
 * a positive denominator, and the code throws when a denominator is zero or a reduced value leaves
 * the 64-bit range.
 */
#include "rows/reference_algebra.hpp"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace rows_reference {

namespace {

using wide = __int128;

// Moves the sign to the numerator, then divides both parts by their Euclidean gcd. Example: (6,
// -4) becomes (-6, 4), the gcd is 2, and the result is -3/2. A zero numerator reduces to 0/1.
fraction reduce(wide num, wide den) {
    if (den == 0) throw std::logic_error("zero denominator");
    if (den < 0) num = -num, den = -den;
    wide a = num < 0 ? -num : num, b = den;
    while (b != 0) {
        const wide t = a % b;
        a = b;
        b = t;
    }
    if (a == 0) a = 1;
    num /= a;
    den /= a;
    // The range check runs only after reduction, so large intermediate products that cancel are
    // still accepted.
    if (num > INT64_MAX || num < INT64_MIN || den > INT64_MAX) throw std::logic_error("fraction overflow");
    return {static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}
// Products of two 64-bit values fit in the 128-bit type, so no operation overflows before reduce
// checks the range.
fraction add(fraction x, fraction y) { return reduce(wide(x.num) * y.den + wide(y.num) * x.den, wide(x.den) * y.den); }
fraction mul(fraction x, fraction y) { return reduce(wide(x.num) * y.num, wide(x.den) * y.den); }
fraction div(fraction x, fraction y) { return reduce(wide(x.num) * y.den, wide(x.den) * y.num); }

}  // namespace

// First expands the product over t != j of (X - k_t/d) into ascending coefficients, while
// accumulating the denominator as the product of (k_j - k_t)/d. It then integrates term by term as
// the sum of c_q x^(q+1)/(q+1). Repeated node values make a denominator factor zero, and the final
// division then throws.
fraction exact_antiderivative(int d, const std::vector<int>& k, int j, fraction x) {
    const int m = static_cast<int>(k.size());
    std::vector<fraction> coefficient(static_cast<std::size_t>(m), fraction{0, 1});
    coefficient[0] = {1, 1};
    int degree = 0;
    fraction denominator{1, 1};
    for (int t = 0; t < m; ++t) {
        if (t == j) continue;
        const fraction minus_x{-k[t], d};
        // Updates from the top down so that coefficient[q-1] is still the old value when
        // coefficient[q] uses it. The slot above the current degree starts at zero.
        for (int q = degree + 1; q >= 1; --q) coefficient[q] = add(coefficient[q - 1], mul(minus_x, coefficient[q]));
        coefficient[0] = mul(minus_x, coefficient[0]);
        ++degree;
        denominator = mul(denominator, fraction{k[j] - k[t], d});
    }
    // power starts at x rather than 1, which makes each term x^(q+1), the integrated power.
    fraction sum{0, 1}, power = x;
    for (int q = 0; q <= degree; ++q) {
        sum = add(sum, mul(div(coefficient[q], fraction{q + 1, 1}), power));
        power = mul(power, x);
    }
    return div(sum, denominator);
}

fraction exact_weight(int d, const std::vector<int>& k, int j) { return exact_antiderivative(d, k, j, {1, 1}); }

// Example: n = 4, size = 2 yields {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, {2,3}. size 0 yields one
// empty subset, and size > n yields none.
std::vector<std::vector<int>> subsets(int n, int size) {
    std::vector<std::vector<int>> all;
    if (size > n) return all;
    std::vector<int> s(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) s[static_cast<std::size_t>(i)] = i;
    while (true) {
        all.push_back(s);
        int i = size - 1;
        while (i >= 0 && s[static_cast<std::size_t>(i)] == n - size + i) --i;
        if (i < 0) break;
        ++s[static_cast<std::size_t>(i)];
        for (int t = i + 1; t < size; ++t) s[static_cast<std::size_t>(t)] = s[static_cast<std::size_t>(t - 1)] + 1;
    }
    return all;
}

std::vector<double> lagrange_coefficients(int d, const std::vector<int>& k, int j) {
    std::vector<double> x;
    for (int v : k) x.push_back(static_cast<double>(v) / static_cast<double>(d));
    return lagrange_coefficients(x, j);
}

double basis_product(const std::vector<double>& nodes, int t, double x) {
    double product = 1.0;
    for (int h = 0; h < static_cast<int>(nodes.size()); ++h)
        if (h != t)
            product = product * ((x - nodes[static_cast<std::size_t>(h)]) /
                                 (nodes[static_cast<std::size_t>(t)] - nodes[static_cast<std::size_t>(h)]));
    return product;
}

// Factors in place: multipliers overwrite the eliminated lower entries, and the upper triangle
// holds U. Rows of A and rhs are swapped together, so the stored multipliers stay aligned with rhs
// during the forward pass.
bool eliminate(std::vector<double>& A, std::vector<double>& rhs, int n) {
    auto a = [&](int r, int c) -> double& { return A[static_cast<std::size_t>(r) * n + c]; };
    const double F = static_cast<double>(n) * 0x1p-52;
    double P = 0.0;
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        double p = std::fabs(a(i, i));
        for (int j = i + 1; j < n; ++j)
            if (std::fabs(a(j, i)) > p) {
                pivot = j;
                p = std::fabs(a(j, i));
            }
        if (pivot != i) {
            for (int c = 0; c < n; ++c) std::swap(a(i, c), a(pivot, c));
            std::swap(rhs[static_cast<std::size_t>(i)], rhs[static_cast<std::size_t>(pivot)]);
        }
        if (p > P) P = p;
        // P already includes p, so a zero pivot always fails. A first nonzero pivot passes
        // whenever n < 2^52. Example: for n = 4 the test rejects p <= 2^-50 * P.
        if (F * P >= p) return false;
        const double v = a(i, i);
        for (int r = i + 1; r < n; ++r) {
            const double l = a(r, i) / v;
            a(r, i) = l;
            for (int c = i + 1; c < n; ++c) a(r, c) = a(r, c) - a(i, c) * l;
        }
    }
    // Forward substitution with the unit lower factor, using the multipliers stored during
    // elimination.
    for (int j = 1; j < n; ++j)
        for (int k = 0; k < j; ++k)
            rhs[static_cast<std::size_t>(j)] =
                rhs[static_cast<std::size_t>(j)] - a(j, k) * rhs[static_cast<std::size_t>(k)];
    // Back substitution over U, from the last row upward.
    for (int g = n - 1; g >= 0; --g) {
        for (int c = g + 1; c < n; ++c)
            rhs[static_cast<std::size_t>(g)] =
                rhs[static_cast<std::size_t>(g)] - a(g, c) * rhs[static_cast<std::size_t>(c)];
        rhs[static_cast<std::size_t>(g)] = rhs[static_cast<std::size_t>(g)] / a(g, g);
    }
    return true;
}

}  // namespace rows_reference
