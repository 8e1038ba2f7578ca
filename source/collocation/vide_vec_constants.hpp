// Row constants of the integro-differential vector solver's blocks: the antiderivatives
// beta_j(x) = integral from 0 to x of the discontinuous basis function L_j, at the nodes c_q
// (coefficient matrix, lag block Z) and at the lag-0 points c_i*c_q (local weights). The nodes,
// weights, products c_i*w_q and sample offsets are the shared setting constants.
//
// Recipe, once per row when the code is built:
//   - nodes k/d and the monomial coefficients a_j,r of L_j in 80-bit extended precision, as the
//     scalar solver's constants form them (vide_constants.hpp);
//   - the point x as a double: the node c_q, the double product c_i*c_q, or 1.0;
//   - beta_j(x) = 0 + sum over r ascending of (a_j,r * (1/(r+1))) * x^(r+1) in extended precision,
//     where x^1 = x and x^p for p >= 2 is the double nearest the exact power;
//   - one rounding to double.
// For d = 1, 2 and 4 this gives the scalar solver's values bit for bit (the points and powers are
// exact there). For d = 3 the point 1/3 or 2/3 enters as its double, which moves several values
// a few units in the last place from the nearest double of the exact integral: 5/12 of
// (3; 1, 3) is held as 0.41666666666666663, and beta_3(2/3) of (3; 0, 1, 2, 3), exactly 0, as
// 5.206880933361635e-17. beta_j(1) is the shared weight w_j (checked in
// vide_vec_constants_check.cpp).
//
// A row listed in `vide_vec_exact_zeros` holds every value that is 0 in exact arithmetic as +0.0
// instead of the recipe's residue, so that a zero factor times an infinite sample is NaN there,
// as it is for every other zero factor of its blocks.
#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>

#include "collocation/constants.hpp"
#include "collocation/exact_fraction.hpp"
#include "collocation/vide_constants.hpp"

namespace kestrane_solvers::vide_vec_constants_detail {

static_assert(LDBL_MANT_DIG == 64, "the antiderivative constants are defined by 64-bit-significand arithmetic");

// The double nearest x^p (ties to even) for a finite x >= 0 whose power stays a normal double;
// the power of the 53-bit significand is formed exactly in 32-bit limbs.
constexpr double nearest_power(double x, int p) {
    if (p == 0) return 1.0;
    if (x == 0.0 || p == 1) return x;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int exponent = biased - 1075;  // x = significand * 2^exponent
    std::array<std::uint64_t, 12> limbs{significand & 0xffffffffu, significand >> 32};
    for (int t = 1; t < p; ++t) {
        std::array<std::uint64_t, 12> product{};
        const std::uint64_t factor[2] = {significand & 0xffffffffu, significand >> 32};
        for (std::size_t u = 0; u + 2 < limbs.size(); ++u)
            for (std::size_t v = 0; v < 2; ++v) {
                std::uint64_t carry = limbs[u] * factor[v];
                for (std::size_t w = u + v; carry != 0; ++w) {
                    const std::uint64_t s = product[w] + (carry & 0xffffffffu);
                    product[w] = s & 0xffffffffu;
                    carry = (carry >> 32) + (s >> 32);
                }
            }
        limbs = product;
    }
    auto bit = [&](int position) { return (limbs[static_cast<std::size_t>(position / 32)] >> (position % 32)) & 1u; };
    int length = static_cast<int>(limbs.size()) * 32;
    while (length > 0 && bit(length - 1) == 0) --length;
    const int drop = length > 53 ? length - 53 : 0;
    std::uint64_t top = 0;
    for (int position = length - 1; position >= drop; --position) top = (top << 1) | bit(position);
    if (drop > 0) {
        bool rest = false;
        for (int position = 0; position < drop - 1; ++position) rest = rest || bit(position) != 0;
        if (bit(drop - 1) != 0 && (rest || (top & 1u) != 0)) ++top;
    }
    if (top == (std::uint64_t{1} << 53)) {  // rounding carried into a new bit
        top >>= 1;
        ++length;
    }
    // top < 2^53 with its leading bit set; value = top * 2^(drop + p*exponent).
    const int scale = (length > 53 ? length - 53 : 0) + p * exponent;
    std::uint64_t wide = top;
    int shift = scale;
    while (wide < (std::uint64_t{1} << 52)) {  // only for exact powers shorter than 53 bits
        wide <<= 1;
        --shift;
    }
    const int result_biased = shift + 1075;
    if (result_biased <= 0 || result_biased >= 2047) throw "power outside the normal range";
    return std::bit_cast<double>((static_cast<std::uint64_t>(result_biased) << 52) |
                                 (wide & ((std::uint64_t{1} << 52) - 1)));
}

static_assert(nearest_power(0.5, 3) == 0.125 && nearest_power(0.75, 2) == 0.5625);
static_assert(nearest_power(1.0 / 3.0, 2) == (1.0 / 3.0) * (1.0 / 3.0));  // a product rounds once too
static_assert(nearest_power(1.0, 5) == 1.0);

template <std::size_t M>
constexpr double beta(const std::array<long double, M>& a, double x) {
    long double sum = 0.0L;
    for (std::size_t r = 0; r < M; ++r) {
        const long double reciprocal = 1.0L / static_cast<long double>(r + 1);
        sum = sum + (a[r] * reciprocal) * static_cast<long double>(nearest_power(x, static_cast<int>(r + 1)));
    }
    return static_cast<double>(sum);
}

}  // namespace kestrane_solvers::vide_vec_constants_detail

namespace kestrane_solvers {

// Rows whose exact zeros are held as +0.0: (4; 1, 3, 4), where beta_3(3/4) = 0 and the recipe
// leaves 2^-64 (at the node 3/4 and at the lag-0 points 3/4 * 1 and 1 * 3/4).
template <class S>
inline constexpr bool vide_vec_exact_zeros = false;
template <>
inline constexpr bool vide_vec_exact_zeros<setting<4, 1, 3, 4>> = true;

namespace vide_vec_constants_detail {

// True where the row keeps exact zeros and beta_j(num / den) is 0 in exact arithmetic.
template <class S>
constexpr bool held_as_zero(std::size_t j, int num, int den) {
    return vide_vec_exact_zeros<S> && exact::beta(S::d, S::k, j, exact::reduce(num, den)).num == 0;
}

}  // namespace vide_vec_constants_detail

template <class S>
struct vide_vec_constants : setting_constants<S> {
    using base = setting_constants<S>;
    using base::c;
    using base::m;

    // beta_j(c_i*c_p) at [(i*m + p)*m + j]: the lag-0 weights.
    static constexpr std::array<double, m * m * m> beta_at_quadrature = [] {
        std::array<double, m * m * m> v{};
        for (int j = 0; j < m; ++j) {
            const auto a = vide_scalar::constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            for (int i = 0; i < m; ++i)
                for (int p = 0; p < m; ++p)
                    v[(i * m + p) * m + j] =
                        vide_vec_constants_detail::held_as_zero<S>(j, S::k[i] * S::k[p], S::d * S::d)
                            ? 0.0
                            : vide_vec_constants_detail::beta(a, c[i] * c[p]);
        }
        return v;
    }();

    // beta_j(c_q) at [q*m + j]: the coefficient matrix and the lag block Z.
    static constexpr std::array<double, m * m> beta_at_nodes = [] {
        std::array<double, m * m> v{};
        for (int j = 0; j < m; ++j) {
            const auto a = vide_scalar::constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            for (int q = 0; q < m; ++q)
                v[q * m + j] = vide_vec_constants_detail::held_as_zero<S>(j, S::k[q], S::d)
                                   ? 0.0
                                   : vide_vec_constants_detail::beta(a, c[q]);
        }
        return v;
    }();

    // beta_j(1); equals the shared weight w_j (checked).
    static constexpr std::array<double, m> beta_at_one = [] {
        std::array<double, m> v{};
        for (int j = 0; j < m; ++j)
            v[j] = vide_vec_constants_detail::beta(
                vide_scalar::constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j)), 1.0);
        return v;
    }();
};

}  // namespace kestrane_solvers
