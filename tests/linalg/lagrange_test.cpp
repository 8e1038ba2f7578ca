/*
 * Checks lagrange_monomial_coeffs, which writes the monomial coefficients c[0..n-1] of the
 * Lagrange basis polynomial L_j over the nodes x_i = k_i / d, so that L_j(x) = sum of c[p] x^p.
 * Known node sets are compared bit for bit through coeffs and bits_equal. Every node list of the
 * solver settings is checked by evaluating each L_j at the nodes. Calls outside the contract must
 * throw precondition_failure.
 */
#include "linalg/lagrange.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <vector>

#include "collocation/settings.hpp"

namespace {

using kestrane_solvers::lagrange_monomial_coeffs;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Returns the coefficients of L_j for the nodes k_i / d; out has exactly one slot per node.
std::vector<double> coeffs(int d, std::vector<int> k, int j) {
    std::vector<double> out(k.size());
    lagrange_monomial_coeffs(d, utility::view<const int>(k.size(), k.data()), j,
                             utility::view<double>(out.size(), out.data()));
    return out;
}

// Equal bits, signed zeros told apart; any NaN matches any NaN.
bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // == would call +0 and -0 equal, so the bit patterns are compared instead.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

::testing::AssertionResult bits_equal(const std::vector<double>& got, const std::vector<double>& want) {
    bool ok = got.size() == want.size();
    for (std::size_t i = 0; ok && i < got.size(); ++i) ok = same_bits(got[i], want[i]);
    if (ok) return ::testing::AssertionSuccess();
    // Only the result is printed, at 17 digits so every double reads back exactly.
    auto failure = ::testing::AssertionFailure() << "got";
    failure << std::setprecision(17);
    for (double x : got) {
        // Zeros get an explicit sign because the expected lists tell +0.0 from -0.0.
        if (x == 0.0)
            failure << (std::signbit(x) ? " -0" : " +0");
        else
            failure << ' ' << x;
    }
    return failure;
}

struct known_case {
    int d;
    std::vector<int> k;
    int j;
    std::vector<double> expected;
};

// Each row is (d, numerators k, j, coefficients). For d = 2, k = {0, 1, 2}, j = 1 the nodes are 0,
// 0.5 and 1, and L_1(x) = x(x - 1) / (0.5 * -0.5) = 4x - 4x^2, whose constant term comes out as
// -0.0.
TEST(LagrangeMonomialCoeffs, CoefficientListsOfKnownNodeSets) {
    const known_case cases[] = {
        {1, {0}, 0, {1.0}},
        {3, {2}, 0, {1.0}},
        {1, {0, 1}, 0, {1.0, -1.0}},
        {1, {0, 1}, 1, {+0.0, 1.0}},
        {2, {0, 2}, 1, {+0.0, 1.0}},  // same node values as (1; 0, 1)
        {2, {0, 1, 2}, 1, {-0.0, 4.0, -4.0}},
        {3, {0, 1, 2, 3}, 0, {1.0, -5.500000000000001, 9.0, -4.5}},
        {3, {0, 1, 2, 3}, 1, {+0.0, 8.999999999999998, -22.499999999999996, 13.499999999999998}},
        {4, {0, 1, 2, 3, 4}, 2, {+0.0, -12.0, 76.0, -128.0, 64.0}},
        {1, {0, 0}, 0, {nan, inf}},
        {1, {0, 0}, 1, {nan, inf}},
        {4, {0, 0}, 1, {nan, inf}},
        {4, {0, 0, 1, 2, 3, 4}, 0, {nan, inf, -inf, inf, -inf, inf}},
        {4, {0, 0, 1, 2, 3, 4}, 1, {nan, inf, -inf, inf, -inf, inf}},
        {4, {0, 0, 1, 2, 3, 4}, 3, {+0.0, +0.0, -24.0, 152.0, -256.0, 128.0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(bits_equal(coeffs(c.d, c.k, c.j), c.expected))
            << "d = " << c.d << ", n = " << c.k.size() << ", j = " << c.j;
}

TEST(LagrangeMonomialCoeffs, ArrayFormMatchesViewForm) {
    constexpr std::array<int, 4> k{0, 1, 2, 3};
    for (int j = 0; j < 4; ++j) {
        // The std::array overload returns its coefficients instead of writing to a view.
        const auto a = lagrange_monomial_coeffs(3, k, j);
        EXPECT_TRUE(bits_equal(std::vector<double>(a.begin(), a.end()), coeffs(3, {0, 1, 2, 3}, j)));
    }
}

// Every node list the solvers use: the discontinuous set (d; k_1..k_m) of each setting and its
// continuous set (d; 0, k_1..k_m). On distinct nodes L_j(x_i) is 1 for i = j and 0 otherwise;
// on a doubled node 0 the two basis polynomials of that node are IEEE quotients by D = 0 and the
// others have 0 as a double root.
TEST(LagrangeMonomialCoeffs, BasisPropertyOnEverySettingsNodeLists) {
    for (const auto& row : kestrane_solvers::supported_settings) {
        for (bool continuous : {false, true}) {
            std::vector<int> k;
            // When the setting's first node is already 0, the continuous set holds node 0 twice.
            if (continuous) k.push_back(0);
            k.insert(k.end(), row.k.begin(), row.k.begin() + row.m);
            const int n = static_cast<int>(k.size());
            const bool doubled = continuous && row.k[0] == 0;
            for (int j = 0; j < n; ++j) {
                const auto c = coeffs(row.d, k, j);
                SCOPED_TRACE(::testing::Message() << "d = " << row.d << ", n = " << n << ", j = " << j
                                                  << (continuous ? " (continuous)" : ""));
                // Both basis polynomials of the doubled node divide by a zero denominator: the
                // constant term is NaN, and the higher terms are infinities alternating in sign
                // from +inf at p = 1.
                if (doubled && j < 2) {
                    EXPECT_TRUE(std::isnan(c[0]));
                    for (int p = 1; p < n; ++p) EXPECT_EQ(c[p], p % 2 == 1 ? inf : -inf) << p;
                    continue;
                }
                // Every other L_j has the factor x twice, so its constant and linear terms are
                // exactly zero.
                if (doubled) {
                    EXPECT_EQ(c[0], 0.0);
                    EXPECT_EQ(c[1], 0.0);
                }
                // Index 0 sits at the same position as index 1, which is still checked.
                for (int i = doubled ? 1 : 0; i < n; ++i) {
                    const long double x = static_cast<long double>(k[i]) / row.d;
                    long double value = 0.0L;
                    // Horner's rule from the highest coefficient down, in long double to keep the
                    // check's own rounding small.
                    for (int p = n - 1; p >= 0; --p) value = value * x + c[p];
                    EXPECT_NEAR(static_cast<double>(value), i == j ? 1.0 : 0.0, 1e-12) << "x_" << i;
                }
            }
        }
    }
}

TEST(LagrangeMonomialCoeffs, RejectsCallsOutsideTheContract) {
    const int k[3] = {0, 1, 2};
    double out[3];
    const utility::view<const int> nodes(3, k);
    // j = 3 and j = -1 lie outside 0..n-1, an output of 2 is shorter than the 3 nodes, and an
    // empty node view has no basis at all.
    EXPECT_THROW(lagrange_monomial_coeffs(2, nodes, 3, utility::view<double>(3, out)), utility::precondition_failure);
    EXPECT_THROW(lagrange_monomial_coeffs(2, nodes, -1, utility::view<double>(3, out)), utility::precondition_failure);
    EXPECT_THROW(lagrange_monomial_coeffs(2, nodes, 0, utility::view<double>(2, out)), utility::precondition_failure);
    EXPECT_THROW(lagrange_monomial_coeffs(2, utility::view<const int>(0, k), 0, utility::view<double>(3, out)),
                 utility::precondition_failure);
}

}  // namespace
