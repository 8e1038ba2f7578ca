/*
 * Builds the monomial coefficients of one Lagrange basis polynomial. The nodes are split into x_j
 * and the others, the denominator is the left-to-right product of differences, and each
 * coefficient is a sum over subsets of the negated other nodes, divided by that denominator.
 */
#include "linalg/lagrange.hpp"

#include "utility/bit_subset.hpp"

namespace kestrane_solvers {

void lagrange_monomial_coeffs(int d, utility::view<const int> k, int j, utility::view<double> coefficients) {
    utility::require(k.length >= 1 && k.length <= max_lagrange_nodes,
                     "lagrange_monomial_coeffs: node count out of range");
    const int n = static_cast<int>(k.length);
    utility::require(j >= 0 && j < n, "lagrange_monomial_coeffs: basis index out of range");
    utility::require(d != 0, "lagrange_monomial_coeffs: zero node denominator");
    double* out = coefficients.sub(0, k.length).data;

    // The other nodes in index order, and x_j.
    std::array<double, max_lagrange_nodes - 1> others{};
    double xj = 0.0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const double x = static_cast<double>(k.data[i]) / static_cast<double>(d);
        if (i == j)
            xj = x;
        else
            others[count++] = x;
    }

    // One node: D is the empty product and no division takes place.
    if (count == 0) {
        out[0] = 1.0;
        return;
    }
    double denominator = xj - others[0];
    for (int i = 1; i < count; ++i) denominator = denominator * (xj - others[i]);

    const utility::view<const double> other_view(static_cast<std::uint64_t>(count), others.data());
    for (int p = 0; p < n; ++p) {
        // Coefficient p uses subsets of n-1-p other nodes. With nodes 0, 1, 2 (d = 1) and j = 0,
        // the denominator is (0-1)(0-2) = 2. For p = 0 the single 2-subset gives (-1)(-2) = 2, and
        // 2 / 2 = 1.
        const auto size = static_cast<std::uint32_t>(n - 1 - p);
        double sum = +0.0;
        for (auto s = utility::first_subset(other_view, size); !utility::at_end(s); utility::next_subset(s)) {
            double term = 1.0;
            utility::for_each_element(s, [&term](double o) { term = term * -o; });
            // Adding term first keeps the rounding order that fixes the result bits.
            sum = term + sum;
        }
        out[p] = sum / denominator;
    }
}

}  // namespace kestrane_solvers
