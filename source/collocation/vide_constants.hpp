// Row constants that only the scalar integro-differential solver holds: the antiderivatives
// beta_j(x) = integral from 0 to x of the discontinuous basis function L_j, at the quadrature
// points c_i*c_p of the within-step integral and at the nodes c_q. The nodes, weights, products
// c_i*w_p and sample offsets are the shared setting constants (collocation/constants.hpp).
//
// Every value here comes from one recipe in 80-bit extended precision, rounded once to double:
//   x_q = k_q / d;  D_j = product over q != j, ascending, of (x_j - x_q);
//   a_j,r = e_(m-1-r)(negated other nodes) / D_j, the elementary sums added in the subset order
//           of the Lagrange coefficient routine;
//   beta_j(x) = 0 + sum over r ascending of (a_j,r * (1/(r+1))) * x^(r+1).
// For d = 1, 2, 4 this gives the double nearest the exact rational, except three values that
// are 0 exactly and come out as 2^-64: beta_1(3/4) of (4; 0, 1, 3) and beta_3(3/4) of
// (4; 0, 2, 3) and (4; 1, 3, 4). They are kept: an infinite kernel sample times the residue is
// infinite where a true zero would give NaN. beta_j(1) reproduces the held weights w_j bit for
// bit, the 2^-62 of (3; 1, 2, 3) included (checked in vide_constants_check.cpp).
#pragma once

#include <array>
#include <cfloat>
#include <cstddef>

#include "collocation/constants.hpp"

namespace kestrane_solvers::vide_scalar {

static_assert(LDBL_MANT_DIG == 64, "the antiderivative constants are defined by 64-bit-significand arithmetic");

namespace constants_detail {

// x^p by the fixed products x, x*x, x*(x*x), (x*x)*(x*x), x*((x*x)*(x*x)).
template <class T>
constexpr T power(T x, int p) {
    switch (p) {
        case 0:
            return T(1);
        case 1:
            return x;
        case 2:
            return x * x;
        case 3:
            return x * (x * x);
        case 4:
            return (x * x) * (x * x);
        default:
            return x * ((x * x) * (x * x));
    }
}

// Ascending monomial coefficients of L_j on the nodes k/d, in extended precision.
template <std::size_t M>
constexpr std::array<long double, M> lagrange_extended(int d, const std::array<int, M>& k, std::size_t j) {
    std::array<long double, M> others{};
    long double xj = 0.0L;
    std::size_t n_others = 0;
    for (std::size_t i = 0; i < M; ++i) {
        const long double x = static_cast<long double>(k[i]) / static_cast<long double>(d);
        if (i == j)
            xj = x;
        else
            others[n_others++] = x;
    }
    std::array<long double, M> a{};
    if (n_others == 0) {
        a[0] = 1.0L;
        return a;
    }
    long double denominator = xj - others[0];
    for (std::size_t i = 1; i < n_others; ++i) denominator = denominator * (xj - others[i]);
    for (std::size_t p = 0; p < M; ++p) {
        // e_s over the s-subsets of the other nodes in lexicographic order of their positions.
        const std::size_t s = M - 1 - p;
        std::array<std::size_t, M> pos{};
        for (std::size_t t = 0; t < s; ++t) pos[t] = t;
        long double sum = 0.0L;
        while (true) {
            long double term = 1.0L;
            for (std::size_t t = 0; t < s; ++t) term = term * -others[pos[t]];
            sum = term + sum;
            // next combination: advance the last position that can still move
            std::size_t t = s;
            while (t > 0 && pos[t - 1] == n_others - s + (t - 1)) --t;
            if (t == 0) break;
            ++pos[t - 1];
            for (std::size_t u = t; u < s; ++u) pos[u] = pos[u - 1] + 1;
        }
        a[p] = sum / denominator;
    }
    return a;
}

template <std::size_t M>
constexpr long double beta_extended(const std::array<long double, M>& a, long double x) {
    long double sum = 0.0L;
    for (std::size_t r = 0; r < M; ++r) {
        const long double reciprocal = 1.0L / static_cast<long double>(r + 1);
        sum = sum + (a[r] * reciprocal) * power(x, static_cast<int>(r + 1));
    }
    return sum;
}

template <class S>
constexpr std::array<long double, S::m> nodes_extended() {
    std::array<long double, S::m> x{};
    for (int i = 0; i < S::m; ++i) x[i] = static_cast<long double>(S::k[i]) / static_cast<long double>(S::d);
    return x;
}

}  // namespace constants_detail

template <class S>
struct vide_constants : setting_constants<S> {
    using base = setting_constants<S>;
    using base::m;

    // beta_j(c_i*c_p) at [(i*m + p)*m + j]: the lag-0 weights.
    static constexpr std::array<double, m * m * m> beta_at_quadrature = [] {
        const auto x = constants_detail::nodes_extended<S>();
        std::array<double, m * m * m> v{};
        for (int j = 0; j < m; ++j) {
            const auto a = constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            for (int i = 0; i < m; ++i)
                for (int p = 0; p < m; ++p)
                    v[(i * m + p) * m + j] = static_cast<double>(constants_detail::beta_extended(a, x[i] * x[p]));
        }
        return v;
    }();

    // beta_j(c_q) at [q*m + j]: the derivative part of the lag blocks.
    static constexpr std::array<double, m * m> beta_at_nodes = [] {
        const auto x = constants_detail::nodes_extended<S>();
        std::array<double, m * m> v{};
        for (int j = 0; j < m; ++j) {
            const auto a = constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            for (int q = 0; q < m; ++q) v[q * m + j] = static_cast<double>(constants_detail::beta_extended(a, x[q]));
        }
        return v;
    }();

    // beta_j(1) by the same recipe; equals the shared weight w_j (checked).
    static constexpr std::array<double, m> beta_at_one = [] {
        std::array<double, m> v{};
        for (int j = 0; j < m; ++j) {
            const auto a = constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            v[j] = static_cast<double>(constants_detail::beta_extended(a, 1.0L));
        }
        return v;
    }();

    // c_i*w_p formed in extended precision from the extended nodes and weights, rounded once;
    // equals the shared double product cw (checked).
    static constexpr std::array<double, m * m> cw_extended = [] {
        const auto x = constants_detail::nodes_extended<S>();
        std::array<long double, m> w{};
        for (int j = 0; j < m; ++j) {
            const auto a = constants_detail::lagrange_extended(S::d, S::k, static_cast<std::size_t>(j));
            w[j] = constants_detail::beta_extended(a, 1.0L);
        }
        std::array<double, m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p) v[i * m + p] = static_cast<double>(x[i] * w[p]);
        return v;
    }();
};

template <int Row>
using vide_row_constants = vide_constants<setting_row<Row>>;

}  // namespace kestrane_solvers::vide_scalar
