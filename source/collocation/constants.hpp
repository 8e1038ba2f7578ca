// The numbers of one setting row that every collocation solver builds in: nodes, interpolatory
// weights, the basis values at the points each solver evaluates, and the fine-sample offsets of
// the collocation and quadrature points. Everything is derived here, once, from (d; k_1..k_m);
// no row has a table of its own.
//
// Arithmetic rules (they fix the bits):
// - c_j = k_j / d, one double division.
// - Weights: the integral over [0, 1] of the discontinuous basis function of each node, computed
//   in 80-bit extended precision (nodes k/d in that precision, the basis numerator expanded into
//   ascending monomial coefficients, each coefficient divided by the basis denominator and then by
//   its power plus one, summed in ascending power) and rounded once to double. This gives the
//   double nearest the exact rational weight for every row but (3; 1, 2, 3), whose weight of the
//   node 2/3, exactly 0, comes out as 2^-62; that residue is part of the row's numbers.
// - A basis function of position t of a node list z_0..z_n at x: start at 1.0 and multiply, for
//   every other position h in increasing order, by (x - z_h) / (z_t - z_h), in double. The
//   continuous list is (0, c_1, ..., c_m); for k_1 = 0 it holds 0 twice, and the functions of
//   the two zero positions come out infinite or NaN, which the blocks carry as they are.
// - Output factors: the start function at tau_s = s / (d*d); the discontinuous functions at
//   tau_s and the quotients tau_s / c_j, so that a continuous node term can be formed as
//   (u * (tau / c_j)) * L_j(tau); and the continuous functions of the nodes at tau_s, for rows
//   that form it as u * Lc_j(tau) (see `vie1_output`). Step-end values: L_0(1) by the list
//   product, Lc_j(1) as (1 / c_j) * L_j(1).
#pragma once

#include <array>
#include <cfloat>
#include <limits>

#include "collocation/setting.hpp"

namespace kestrane_solvers {

static_assert(LDBL_MANT_DIG == 64, "the weights are defined by 64-bit-significand arithmetic");

namespace constants_detail {

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();

constexpr bool is_nan(double x) { return x != x; }
constexpr bool is_inf(double x) { return x == inf || x == -inf; }

// IEEE quotient and product where a constant expression would refuse the operation
// (x / 0, inf * 0); elsewhere the plain operator, so the bits are those of run-time arithmetic.
constexpr double ieee_div(double a, double b) {
    if (b == 0.0 && !is_nan(a)) {
        if (a == 0.0) return nan;
        return ((a < 0.0) != __builtin_signbit(b)) ? -inf : inf;
    }
    if (is_inf(a) && is_inf(b)) return nan;
    return a / b;
}

constexpr double ieee_mul(double a, double b) {
    if ((is_inf(a) && b == 0.0) || (a == 0.0 && is_inf(b))) return nan;
    return a * b;
}

// Basis function of position t of the list z[0..n-1] at x, by the ordered product.
template <std::size_t N>
constexpr double basis_value(const std::array<double, N>& z, std::size_t t, double x) {
    double product = 1.0;
    for (std::size_t h = 0; h < N; ++h)
        if (h != t) product = ieee_mul(product, ieee_div(x - z[h], z[t] - z[h]));
    return product;
}

// Interpolatory weight of node j of (d; k) on [0, 1], by the extended-precision rule above.
template <std::size_t M>
constexpr double interpolatory_weight(int d, const std::array<int, M>& k, std::size_t j) {
    std::array<long double, M> x{};
    for (std::size_t i = 0; i < M; ++i) x[i] = static_cast<long double>(k[i]) / static_cast<long double>(d);
    std::array<long double, M> coefficient{};
    coefficient[0] = 1.0L;
    std::size_t degree = 0;
    long double denominator = 1.0L;
    for (std::size_t t = 0; t < M; ++t) {
        if (t == j) continue;
        // multiply the numerator by (x - x_t)
        for (std::size_t q = degree + 1; q >= 1; --q) coefficient[q] = coefficient[q - 1] - x[t] * coefficient[q];
        coefficient[0] = -x[t] * coefficient[0];
        ++degree;
        denominator = denominator * (x[j] - x[t]);
    }
    long double sum = 0.0L;
    for (std::size_t q = 0; q <= degree; ++q)
        sum = sum + coefficient[q] / denominator / static_cast<long double>(q + 1);
    return static_cast<double>(sum);
}

}  // namespace constants_detail

// The constants of setting S (a `setting<D, K...>`). Indices of nodes are 0-based here: node i
// is c[i] = k[i] / d. Arrays that depend on two points are indexed [i*m + p] (equation node i,
// quadrature node p); basis tables add the function index last.
template <class S>
struct setting_constants {
    static constexpr int d = S::d;
    static constexpr int m = S::m;
    static constexpr int dd = S::d * S::d;  // fine intervals per step
    static constexpr int fine_points = dd + 1;
    static constexpr std::array<int, m> k = S::k;

    static constexpr std::array<double, m> c = [] {
        std::array<double, m> v{};
        for (int i = 0; i < m; ++i) v[i] = static_cast<double>(k[i]) / static_cast<double>(d);
        return v;
    }();

    // The continuous node list (0, c_1, ..., c_m); position 0 is the step start.
    static constexpr std::array<double, m + 1> continuous_nodes = [] {
        std::array<double, m + 1> v{};
        for (int i = 0; i < m; ++i) v[i + 1] = c[i];
        return v;
    }();

    // Integer node lists for `lagrange_monomial_coeffs`: (k_1..k_m) and (0, k_1..k_m).
    static constexpr std::array<int, m> discontinuous_numerators = k;
    static constexpr std::array<int, m + 1> continuous_numerators = [] {
        std::array<int, m + 1> v{};
        for (int i = 0; i < m; ++i) v[i + 1] = k[i];
        return v;
    }();

    static constexpr std::array<double, m> w = [] {
        std::array<double, m> v{};
        for (int i = 0; i < m; ++i) v[i] = constants_detail::interpolatory_weight(d, k, i);
        return v;
    }();

    // c_i * w_p: the weight of quadrature node p on the sub-interval [0, c_i].
    static constexpr std::array<double, m * m> cw = [] {
        std::array<double, m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p) v[i * m + p] = c[i] * w[p];
        return v;
    }();

    // -(c_i * w_p), the start coupling's weight.
    static constexpr std::array<double, m * m> minus_cw = [] {
        std::array<double, m * m> v{};
        for (int i = 0; i < m * m; ++i) v[i] = -cw[i];
        return v;
    }();

    // Fine sample of the kernel at the lag c_i (1 - c_p) H: k_i (d - k_p).
    static constexpr std::array<int, m * m> lag0_sample = [] {
        std::array<int, m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p) v[i * m + p] = k[i] * (d - k[p]);
        return v;
    }();

    static constexpr int lag0_last_sample = [] {
        int s = 0;
        for (int v : lag0_sample) s = v > s ? v : s;
        return s;
    }();

    // Offset of a lag block's sample from l*d*d: (k_p - k_q) d for equation node p, unknown node q.
    static constexpr std::array<int, m * m> lag_offset = [] {
        std::array<int, m * m> v{};
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q) v[p * m + q] = (k[p] - k[q]) * d;
        return v;
    }();

    static constexpr int lag_spread = (k[m - 1] - k[0]) * d;  // largest |offset|

    // Fine-sample offset of collocation point j within its step: k_j d.
    static constexpr std::array<int, m> point_offset = [] {
        std::array<int, m> v{};
        for (int j = 0; j < m; ++j) v[j] = k[j] * d;
        return v;
    }();

    // Basis values at the quadrature points c_i c_p: [(i*m + p)*m + q] for the function of node q.
    static constexpr std::array<double, m * m * m> discontinuous_at_quadrature = [] {
        std::array<double, m * m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p)
                for (int q = 0; q < m; ++q) v[(i * m + p) * m + q] = constants_detail::basis_value(c, q, c[i] * c[p]);
        return v;
    }();
    static constexpr std::array<double, m * m * m> continuous_at_quadrature = [] {
        std::array<double, m * m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p)
                for (int q = 0; q < m; ++q)
                    v[(i * m + p) * m + q] = constants_detail::basis_value(continuous_nodes, q + 1, c[i] * c[p]);
        return v;
    }();
    // The start function (continuous position 0) at c_i c_p: [i*m + p].
    static constexpr std::array<double, m * m> start_at_quadrature = [] {
        std::array<double, m * m> v{};
        for (int i = 0; i < m; ++i)
            for (int p = 0; p < m; ++p) v[i * m + p] = constants_detail::basis_value(continuous_nodes, 0, c[i] * c[p]);
        return v;
    }();

    // Fine points of a step: tau_s = s / (d*d), s = 0..d*d.
    static constexpr std::array<double, fine_points> tau = [] {
        std::array<double, fine_points> v{};
        for (int s = 0; s < fine_points; ++s) v[s] = static_cast<double>(s) / static_cast<double>(dd);
        return v;
    }();
    // Discontinuous functions at tau_s: [s*m + j].
    static constexpr std::array<double, fine_points * m> discontinuous_at_fine = [] {
        std::array<double, fine_points * m> v{};
        for (int s = 0; s < fine_points; ++s)
            for (int j = 0; j < m; ++j) v[s * m + j] = constants_detail::basis_value(c, j, tau[s]);
        return v;
    }();
    // tau_s / c_j: [s*m + j].
    static constexpr std::array<double, fine_points * m> tau_over_c = [] {
        std::array<double, fine_points * m> v{};
        for (int s = 0; s < fine_points; ++s)
            for (int j = 0; j < m; ++j) v[s * m + j] = constants_detail::ieee_div(tau[s], c[j]);
        return v;
    }();
    // Continuous functions of the nodes at tau_s, each the ordered product over the whole list
    // (0, c_1, ..., c_m): [s*m + j] for the function of node c_j.
    static constexpr std::array<double, fine_points * m> continuous_at_fine = [] {
        std::array<double, fine_points * m> v{};
        for (int s = 0; s < fine_points; ++s)
            for (int j = 0; j < m; ++j) v[s * m + j] = constants_detail::basis_value(continuous_nodes, j + 1, tau[s]);
        return v;
    }();
    // The start function at tau_s.
    static constexpr std::array<double, fine_points> start_at_fine = [] {
        std::array<double, fine_points> v{};
        for (int s = 0; s < fine_points; ++s) v[s] = constants_detail::basis_value(continuous_nodes, 0, tau[s]);
        return v;
    }();

    // Step-end values of the continuous basis: L_0(1) and Lc_j(1) = (1 / c_j) * L_j(1).
    static constexpr double start_at_end = constants_detail::basis_value(continuous_nodes, 0, 1.0);
    static constexpr std::array<double, m> continuous_at_end = [] {
        std::array<double, m> v{};
        for (int j = 0; j < m; ++j)
            v[j] = constants_detail::ieee_mul(constants_detail::ieee_div(1.0, c[j]),
                                              constants_detail::basis_value(c, j, 1.0));
        return v;
    }();
};

template <int Row>
using row_constants = setting_constants<setting_row<Row>>;

// Row number (1..56) of the setting S.
template <class S>
inline constexpr int row_number = [] {
    for (int r = 0; r < num_settings; ++r) {
        const collocation_setting& row = supported_settings[r];
        bool same = row.d == S::d && row.m == S::m;
        for (int j = 0; same && j < S::m; ++j) same = row.k[j] == S::k[j];
        if (same) return r + 1;
    }
    return 0;
}();

// ---- Output arithmetic of a row --------------------------------------------------------------
// How the output stage forms the node terms of a continuous-space step polynomial at a fine
// point tau (the start term is y * L_0(tau) in every form):
//   scaled_unknown    (u_j * (tau / c_j)) * L_j(tau), the unknown scaled first, L_j discontinuous;
//   continuous_basis  u_j * Lc_j(tau), Lc_j the ordered product over (0, c_1..c_m), which is
//                     (tau / c_j) times the factors of L_j, rounded in another order.
// The two agree in value and may differ in the last bit.
enum class node_term_form { scaled_unknown, continuous_basis };

struct output_arithmetic {
    node_term_form node_term = node_term_form::scaled_unknown;
    // Discontinuous space: the sums of the coefficients and of the fine-point values start from
    // +0.0 (true) or from their first term (false). Only the sign of a zero result depends on it.
    bool sums_from_zero = true;

    friend constexpr bool operator==(const output_arithmetic&, const output_arithmetic&) = default;
};

// The output arithmetic of the first-kind solvers of setting S: `fixed_dim` for the instances of
// b = 1..8, `any_dim` for the run-time-dimension instance.
//   Rows 1..40 but 35 and 36: scaled unknowns, sums from +0.0.
//   Rows 35 and 36, (4; 1, 2) and (4; 1, 3): continuous-basis node terms (with two nodes Lc_j is
//     (tau / c_j) times the one factor of L_j, formed before the unknown is applied).
//   Rows 41..56, the settings (4; k) with three or more nodes: continuous-basis node terms. The
//     rows among them whose first node is 0 have no continuous solve (it is refused), so the
//     form reaches the samples of rows 47..50 and 55.
//   Row 50, (4; 2, 3, 4), run-time dimension: scaled unknowns, (u_j * (tau / c_j)) * L_j(tau),
//     and discontinuous sums from the first term. Its results can therefore differ from those
//     of row 50's fixed-dimension instances in the last bit of a continuous-space sample and
//     in the sign of a zero coefficient.
template <class S>
struct vie1_output {
    static constexpr int row = row_number<S>;
    static constexpr output_arithmetic fixed_dim{
        row >= 41 || row == 35 || row == 36 ? node_term_form::continuous_basis : node_term_form::scaled_unknown, true};
    static constexpr output_arithmetic any_dim =
        row == 50 ? output_arithmetic{node_term_form::scaled_unknown, false} : fixed_dim;
};

}  // namespace kestrane_solvers
