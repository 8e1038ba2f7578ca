/*
 * Builds per-row collocation constants and runs a reference step-by-step linear solve against
 * them. The constants are nodes c = k/d, weights, c*w, and antiderivative values at nodes and node
 * products. They come from two recipes, each computed under extended precision and rounded in a
 * fixed way. The solve reads samples f, K and A on a fine grid with d*d intervals per step,
 * recording every index it touches. For each step it assembles and eliminates an md x md system
 * for the derivative values, then advances the start value and feeds a convolution history that
 * supplies later memory sums. Afterwards it writes the polynomial coefficients and the dense
 * output.
 */
#include "rows/vide_reference.hpp"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "rows/history_reference.hpp"
#include "rows/reference_algebra.hpp"

namespace vide_reference {
namespace {

// The held constants assume the 64-bit significand of x87 extended precision.
static_assert(LDBL_MANT_DIG == 64, "the build-time constants are defined by 64-bit-significand arithmetic");

// The x87 unit must round to 64 bits while the constants are formed; some C runtimes start it
// at 53 bits. Restored on exit.
class extended_precision {
public:
    // Sets both precision-control bits of the x87 control word so long double operations round to
    // the full 64-bit significand. On other targets this does nothing.
    extended_precision() {
#if defined(__x86_64__) || defined(__i386__)
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        std::uint16_t wanted = static_cast<std::uint16_t>(saved_ | 0x0300);
        __asm__ volatile("fldcw %0" : : "m"(wanted));
#endif
    }
    // Restores the caller's control word.
    ~extended_precision() {
#if defined(__x86_64__) || defined(__i386__)
        __asm__ volatile("fldcw %0" : : "m"(saved_));
#endif
    }
    // Copying is deleted so the saved word is restored exactly once.
    extended_precision(const extended_precision&) = delete;
    extended_precision& operator=(const extended_precision&) = delete;

private:
    std::uint16_t saved_ = 0;
};

// Sums a_p/(p+1) * x^(p+1) in long double, using the correctly rounded double power x^(p+1)
// widened to long double, and rounds to double once at the end.
double build_time_beta(const std::vector<long double>& a, double x) {
    long double sum = 0.0L;
    for (std::size_t p = 0; p < a.size(); ++p) {
        const long double reciprocal = 1.0L / static_cast<long double>(p + 1);
        const long double power = static_cast<long double>(nearest_power(x, static_cast<int>(p + 1)));
        sum = sum + (a[p] * reciprocal) * power;
    }
    return static_cast<double>(sum);
}

std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }

// beta_j(num / den) as the row holds it: the build-time value, or +0.0 for an exact zero of a
// row that keeps its exact zeros.
double held_beta(int d, const std::vector<int>& k, const std::vector<long double>& a, int j, double x, int num,
                 int den) {
    // Only the row d = 4, k = {1, 3, 4} keeps its exact zeros.
    const bool keeps_exact_zeros = d == 4 && k == std::vector<int>{1, 3, 4};
    // num/den is the exact rational form of x, for example k_i/d at a node or k_i*k_q/d^2 at a
    // product. When the exact integral is zero, the rounding residue is replaced by +0.0.
    if (keeps_exact_zeros && rows_reference::exact_antiderivative(d, k, j, {num, den}).num == 0) return 0.0;
    return build_time_beta(a, x);
}

// Sample access that records what was read.
struct sampled {
    const std::vector<double>& data;
    std::vector<bool>& read;
    // Throws out_of_range for any index outside the array; otherwise it marks the index as read
    // before returning the value.
    double operator()(std::int64_t index) const {
        if (index < 0 || at(index) >= data.size()) throw std::out_of_range("reference read outside a sample array");
        read[at(index)] = true;
        return data[at(index)];
    }
};

// The blocks, written through accessors so that the solve can record its reads.
// Entry (R, C) of an md x cols block at R*cols + C.
template <class Kernel>
std::vector<double> local_weights_of(const row_constants& rc, int b, Kernel K) {
    // Passes cw and the beta values at node products as the quadrature block's value table.
    return rows_reference::quadrature_block(rc.d, rc.k, b, rc.cw, rc.beta_at_products, K);
}

// Entry (r*m+i, c*m+j) is A(r,c) sampled at step n, node i, times beta_j(c_i). The sample index is
// n*d^2 + k_i*d; for example, d = 2, n = 3, k_i = 1 gives 14, scaled by b*b plus r*b+c.
template <class Coefficient>
std::vector<double> coefficient_matrix_of(const row_constants& rc, int b, int n, Coefficient A) {
    const int m = rc.m, dd = rc.d * rc.d;
    const std::int64_t md = static_cast<std::int64_t>(m) * b, bb = static_cast<std::int64_t>(b) * b;
    std::vector<double> C(at(md * md), 0.0);
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int c = 0; c < b; ++c)
                for (int j = 0; j < m; ++j) {
                    const std::int64_t s = static_cast<std::int64_t>(n) * dd + rc.k[at(i)] * rc.d;
                    C[at((r * m + i) * md + c * m + j)] = A(s * bb + r * b + c) * rc.beta_at_nodes[at(i * m + j)];
                }
    return C;
}

// Builds an md x b block whose entry (r*m+i, c) is (c_i*H) times the sum over q of K(r,c) at
// k_i(d-k_q) times w_q, plus A(r,c) at the node sample. The sum accumulates from 0.0 with q
// ascending.
template <class Kernel, class Coefficient>
std::vector<double> start_value_coefficients_of(const row_constants& rc, int b, int n, Kernel K, Coefficient A,
                                                double H) {
    const int m = rc.m, dd = rc.d * rc.d;
    const std::int64_t md = static_cast<std::int64_t>(m) * b, bb = static_cast<std::int64_t>(b) * b;
    std::vector<double> G(at(md * b), 0.0);
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int c = 0; c < b; ++c) {
                double sum = 0.0;
                for (int q = 0; q < m; ++q) {
                    const std::int64_t e = static_cast<std::int64_t>(rc.k[at(i)]) * (rc.d - rc.k[at(q)]);
                    sum = sum + K(e * bb + r * b + c) * rc.w[at(q)];
                }
                const std::int64_t s = static_cast<std::int64_t>(n) * dd + rc.k[at(i)] * rc.d;
                G[at((r * m + i) * b + c)] = (rc.c[at(i)] * H) * sum + A(s * bb + r * b + c);
            }
    return G;
}

// With z set, this gives the md x md block whose entry (r*m+i, c*m+j) sums K at lag*d^2 +
// (k_i-k_q)*d times w_q times beta_j(c_q). Without z, it gives the md x b block of the plain sums
// of sample times w_q.
template <class Kernel>
std::vector<double> lag_block_of(const row_constants& rc, int b, int lag, Kernel K, bool z) {
    const int m = rc.m, dd = rc.d * rc.d;
    const std::int64_t md = static_cast<std::int64_t>(m) * b, bb = static_cast<std::int64_t>(b) * b;
    const std::int64_t cols = z ? md : b;
    std::vector<double> out(at(md * cols), 0.0);
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int c = 0; c < b; ++c)
                for (int j = 0; j < (z ? m : 1); ++j) {
                    double sum = 0.0;
                    for (int q = 0; q < m; ++q) {
                        const std::int64_t s = static_cast<std::int64_t>(lag) * dd + (rc.k[at(i)] - rc.k[at(q)]) * rc.d;
                        const double sample = K(s * bb + r * b + c);
                        if (z)
                            sum = sum + (sample * rc.w[at(q)]) * rc.beta_at_nodes[at(q * m + j)];
                        else
                            sum = sum + sample * rc.w[at(q)];
                    }
                    out[at((r * m + i) * cols + (z ? c * m + j : c))] = sum;
                }
    return out;
}

// Bounds-checked read that records nothing; the public block builders use it.
struct plain {
    const std::vector<double>& data;
    double operator()(std::int64_t index) const {
        if (index < 0 || at(index) >= data.size()) throw std::out_of_range("block read outside a sample array");
        return data[at(index)];
    }
};

// x^p by the fixed products; long double for the held constants, double at run time.
template <class T>
T fixed_power(T x, int p) {
    // Each exponent has its own product tree; for example, p = 4 squares first, then multiplies
    // the two squares. Exponents outside 0..5 throw.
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
        case 5:
            return x * ((x * x) * (x * x));
        default:
            throw std::invalid_argument("fixed_power: exponent outside 0..5");
    }
}

// The scalar solver's run-time antiderivative P_j(x) from alpha_j,0..m: s = alpha_j,0 * x^0 + 0.0,
// then s = alpha_j,p * x^p + s for p ascending, each product formed before it is added.
double scalar_P(const std::vector<double>& alpha, double x) {
    // Adding +0.0 after the first product turns a -0.0 into +0.0 under round-to-nearest.
    double s = alpha[0] * fixed_power(x, 0) + 0.0;
    for (std::size_t p = 1; p < alpha.size(); ++p) s = alpha[p] * fixed_power(x, static_cast<int>(p)) + s;
    return s;
}

// beta(i, j) = P_j(c_i) - P_j(0) at [i*m + j]: the scalar solver's run-time antiderivatives at the
// nodes, which B_n scales.
std::vector<double> scalar_basis_at_nodes(const row_constants& rc) {
    // P_j(0) is alpha_j,0 * 1 + 0.0. Since runtime_alpha sets alpha_j,0 to 0.0, this subtracts
    // +0.0.
    const int m = rc.m;
    std::vector<double> beta(at(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            beta[at(i * m + j)] = scalar_P(rc.alpha[at(j)], rc.c[at(i)]) - scalar_P(rc.alpha[at(j)], 0.0);
    return beta;
}

// The m samples A_i = A[n*d*d + k_i*d] of step n, all read before anything is formed.
template <class Coefficient>
std::vector<double> scalar_coefficient_samples(const row_constants& rc, int n, Coefficient A) {
    std::vector<double> a;
    for (int i = 0; i < rc.m; ++i)
        a.push_back(A(static_cast<std::int64_t>(n) * rc.d * rc.d + static_cast<std::int64_t>(rc.k[at(i)]) * rc.d));
    return a;
}

// B_n(i, j) = beta(i, j) * A_i.
template <class Coefficient>
std::vector<double> scalar_coefficient_matrix_of(const row_constants& rc, const std::vector<double>& beta, int n,
                                                 Coefficient A) {
    // Row i is scaled by the coefficient sample at node i; the samples are read once per step.
    const int m = rc.m;
    const std::vector<double> a = scalar_coefficient_samples(rc, n, A);
    std::vector<double> B(at(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) B[at(i * m + j)] = beta[at(i * m + j)] * a[at(i)];
    return B;
}

// e_n(i) = A_i + (s_i * c_i) * H with s_i = w_p * K[k_i (d - k_p)] + s_i over p ascending from 0.0.
template <class Kernel, class Coefficient>
std::vector<double> scalar_start_value_coefficients_of(const row_constants& rc, int n, Kernel K, Coefficient A,
                                                       double H) {
    const int m = rc.m;
    const std::vector<double> a = scalar_coefficient_samples(rc, n, A);
    std::vector<double> e(at(m));
    for (int i = 0; i < m; ++i) {
        // s starts at 0.0, and each product w_p * K is formed before it is added on the left of s.
        double s = 0.0;
        for (int p = 0; p < m; ++p)
            s = rc.w[at(p)] * K(static_cast<std::int64_t>(rc.k[at(i)]) * (rc.d - rc.k[at(p)])) + s;
        e[at(i)] = a[at(i)] + (s * rc.c[at(i)]) * H;
    }
    return e;
}

// The run-time alpha_j,0..m: 0.0, then the double Lagrange coefficients times the rounded
// reciprocals 1, 1/2, 1/3, 1/4, 1/5 (multipliers, not divisors).
std::vector<std::vector<double>> runtime_alpha(int d, const std::vector<int>& k) {
    // alpha has m+1 entries: alpha[0] = 0.0, alpha[1] is the constant Lagrange coefficient
    // unchanged, and alpha[q] = coefficient q-1 times reciprocal[q]. The six-entry table limits m
    // to at most 5. Example: m = 3 gives {0, a0, a1*0.5, a2*(1/3 rounded)}.
    const int m = static_cast<int>(k.size());
    const double reciprocal[6] = {0.0, 1.0, 0.5, 1.0 / 3.0, 0.25, 0.2};
    std::vector<std::vector<double>> all;
    for (int j = 0; j < m; ++j) {
        const std::vector<double> coefficients = lagrange_coefficients(d, k, j);
        std::vector<double> alpha(at(m + 1), 0.0);
        alpha[1] = coefficients[0];
        for (int q = 2; q <= m; ++q) alpha[at(q)] = coefficients[at(q - 1)] * reciprocal[q];
        all.push_back(alpha);
    }
    return all;
}

}  // namespace

// Returns x^p correctly rounded to nearest-even by raising the 53-bit integer significand to the
// power p exactly in 32-bit limbs. p = 0 gives 1.0; p = 1 or x = 0 returns x unchanged.
double nearest_power(double x, int p) {
    if (p == 0) return 1.0;
    if (x == 0.0 || p == 1) return x;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);
    // frexp yields a fraction in [0.5, 1), so the integer significand lies in [2^52, 2^53).
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // mantissa^p in 32-bit limbs, least significant first.
    std::vector<std::uint64_t> limbs{mantissa & 0xffffffffu, mantissa >> 32};
    for (int t = 1; t < p; ++t) {
        // Multiplying by a two-limb factor adds at most two limbs.
        std::vector<std::uint64_t> product(limbs.size() + 2, 0);
        const std::uint64_t factor[2] = {mantissa & 0xffffffffu, mantissa >> 32};
        for (std::size_t u = 0; u < limbs.size(); ++u)
            for (std::size_t v = 0; v < 2; ++v) {
                // A 32 x 32-bit product fits in 64 bits. Each carry step adds at most a 32-bit
                // value to a 32-bit limb, so s stays below 2^33.
                std::uint64_t carry = limbs[u] * factor[v];
                for (std::size_t w = u + v; carry != 0; ++w) {
                    const std::uint64_t s = product[w] + (carry & 0xffffffffu);
                    product[w] = s & 0xffffffffu;
                    carry = (carry >> 32) + (s >> 32);
                }
            }
        limbs = product;
    }
    int bits = static_cast<int>(limbs.size()) * 32;
    auto bit = [&](int position) { return (limbs[at(position / 32)] >> (position % 32)) & 1u; };
    while (bits > 0 && bit(bits - 1) == 0) --bits;
    // Keeps the top 53 bits and drops the rest.
    const int drop = bits > 53 ? bits - 53 : 0;
    std::uint64_t top = 0;
    for (int position = bits - 1; position >= drop; --position) top = (top << 1) | bit(position);
    if (drop > 0) {
        // Rounds half to even: top is incremented when the first dropped bit is 1 and either a
        // lower dropped bit is set or top is odd. If top then reaches 2^53, it is still exact as a
        // double.
        const bool half = bit(drop - 1) != 0;
        bool rest = false;
        for (int position = 0; position < drop - 1; ++position) rest = rest || bit(position) != 0;
        if (half && (rest || (top & 1u) != 0)) ++top;
    }
    // The power is the significand^p times 2^(p*(exponent-53)), and top is that significand^p
    // shifted right by drop bits, so drop is added back to the exponent.
    const double magnitude = std::ldexp(static_cast<double>(top), drop + p * (exponent - 53));
    return (x < 0.0 && p % 2 == 1) ? -magnitude : magnitude;
}

// Exported form of the double rule: one division per node, then the subset expansion.
std::vector<double> lagrange_coefficients(int d, const std::vector<int>& k, int j) {
    return rows_reference::lagrange_coefficients(d, k, j);
}

namespace {

// What both recipes start from: the row's nodes into rc (c_q = k_q / d, one double division),
// and the nodes and their Lagrange coefficients in extended precision (the caller holds the
// precision guard).
struct extended_nodes {
    std::vector<long double> x;
    std::vector<std::vector<long double>> a;  // [j]: ascending coefficients of L_j
};

// Fills the fields both recipes share and sizes the m*m and m*m*m tables. It returns the extended
// nodes with their long double Lagrange coefficients, which must be formed while the caller's
// precision guard is active.
extended_nodes start_constants(row_constants& rc, recipe form, int d, const std::vector<int>& k) {
    rc.form = form;
    rc.d = d;
    rc.m = static_cast<int>(k.size());
    rc.k = k;
    extended_nodes e;
    for (int v : k) {
        rc.c.push_back(static_cast<double>(v) / static_cast<double>(d));
        e.x.push_back(static_cast<long double>(v) / static_cast<long double>(d));
    }
    for (int j = 0; j < rc.m; ++j) e.a.push_back(rows_reference::lagrange_coefficients(e.x, j));
    rc.cw.assign(at(rc.m * rc.m), 0.0);
    rc.beta_at_nodes.assign(at(rc.m * rc.m), 0.0);
    rc.beta_at_products.assign(at(rc.m * rc.m * rc.m), 0.0);
    rc.alpha = runtime_alpha(d, k);
    return e;
}

}  // namespace

// In the system recipe, w_j is build_time_beta at 1.0 and cw is the double product c_i*w_q. beta
// at nodes and at products uses held_beta, whose product argument c_i*c_q is itself a rounded
// double.
row_constants make_constants(int d, const std::vector<int>& k) {
    // The guard covers every long double operation below and restores the control word when this
    // function returns.
    extended_precision guard;
    row_constants rc;
    const extended_nodes nodes = start_constants(rc, recipe::system, d, k);
    const auto& a = nodes.a;
    const int m = rc.m;
    for (int j = 0; j < m; ++j) rc.w.push_back(build_time_beta(a[at(j)], 1.0));
    for (int i = 0; i < m; ++i)
        for (int q = 0; q < m; ++q) {
            rc.cw[at(i * m + q)] = rc.c[at(i)] * rc.w[at(q)];
            rc.beta_at_nodes[at(i * m + q)] = held_beta(d, k, a[at(q)], q, rc.c[at(i)], k[at(i)], d);
            for (int j = 0; j < m; ++j)
                rc.beta_at_products[at((i * m + q) * m + j)] =
                    held_beta(d, k, a[at(j)], j, rc.c[at(i)] * rc.c[at(q)], k[at(i)] * k[at(q)], d * d);
        }
    return rc;
}

// The scalar recipe stays in long double throughout: weights, c*w and the beta values are each
// rounded to double once.
row_constants make_scalar_constants(int d, const std::vector<int>& k) {
    extended_precision guard;
    row_constants rc;
    const extended_nodes nodes = start_constants(rc, recipe::scalar, d, k);
    const auto& x = nodes.x;
    const auto& a = nodes.a;
    const int m = rc.m;
    // beta_j at an extended point; the reciprocal 1/(r+1) is itself an extended quotient. The
    // powers are the run-time products in extended precision; the choice shows on d = 3, where
    // powers from powl would hold beta_4(2/3) of (3; 0, 1, 2, 3) as 2^-66 instead of 0.
    auto beta = [&](int j, long double point) {
        // Sum over r of a_j,r * (1/(r+1)) * point^(r+1), with the power taken from fixed_power in
        // long double.
        long double sum = 0.0L;
        for (int r = 0; r < m; ++r)
            sum = sum + (a[at(j)][at(r)] * (1.0L / static_cast<long double>(r + 1))) * fixed_power(point, r + 1);
        return sum;
    };
    // The unrounded extended weights are kept so that cw rounds x_i*b_q only once.
    std::vector<long double> b;
    for (int j = 0; j < m; ++j) {
        b.push_back(beta(j, 1.0L));
        rc.w.push_back(static_cast<double>(b[at(j)]));
    }
    for (int i = 0; i < m; ++i)
        for (int q = 0; q < m; ++q) {
            rc.cw[at(i * m + q)] = static_cast<double>(x[at(i)] * b[at(q)]);
            rc.beta_at_nodes[at(i * m + q)] = static_cast<double>(beta(q, x[at(i)]));
            for (int j = 0; j < m; ++j)
                rc.beta_at_products[at((i * m + q) * m + j)] = static_cast<double>(beta(j, x[at(i)] * x[at(q)]));
        }
    return rc;
}

// These public builders read through the unrecorded accessor.
std::vector<double> local_weights(const row_constants& rc, int b, const std::vector<double>& K) {
    return local_weights_of(rc, b, plain{K});
}
std::vector<double> coefficient_matrix(const row_constants& rc, int b, int n, const std::vector<double>& A) {
    return coefficient_matrix_of(rc, b, n, plain{A});
}
std::vector<double> start_value_coefficients(const row_constants& rc, int b, int n, const std::vector<double>& K,
                                             const std::vector<double>& A, double H) {
    return start_value_coefficients_of(rc, b, n, plain{K}, plain{A}, H);
}
std::vector<double> lag_block_z(const row_constants& rc, int b, int lag, const std::vector<double>& K) {
    return lag_block_of(rc, b, lag, plain{K}, true);
}
std::vector<double> lag_block_y(const row_constants& rc, int b, int lag, const std::vector<double>& K) {
    return lag_block_of(rc, b, lag, plain{K}, false);
}

namespace {

// The arithmetic of a solve: the system form with one of its two step-matrix groupings, or the
// scalar export.
enum class arithmetic { sum_subtracted, two_subtractions, scalar };

// y_out and coefficients are taken by value and returned through the outcome, zeroed, rewritten or
// untouched depending on the path.
outcome solve_in(const row_constants& rc, const problem& p, arithmetic how, std::vector<double> y_out,
                 std::vector<double> coefficients) {
    const bool scalar = how == arithmetic::scalar;
    outcome result;
    // One read flag per sample, so a test can compare exactly which samples the reference touched.
    result.read.f.assign(p.f.size(), false);
    result.read.K.assign(p.K.size(), false);
    result.read.A.assign(p.A.size(), false);
    const int m = rc.m, d = rc.d, dd = d * d, b = p.b;
    // With no samples, both buffers come back unchanged and steps is 0.
    if (p.a < 1) {  // no samples: nothing but the step count
        result.ok = true;
        result.steps = 0;
        result.y_out = std::move(y_out);
        result.coefficients = std::move(coefficients);
        return result;
    }
    // Each step spans d*d fine intervals. Example: a = 10, d = 2 gives N = 9/4 = 2.
    const int N = (p.a - 1) / dd;
    result.steps = N;
    // These copies let a failed elimination return both buffers exactly as passed.
    const std::vector<double> untouched_y = y_out, untouched_coefficients = coefficients;
    // A grid shorter than one step zeros y_out but leaves coefficients as passed.
    if (N < 1) {
        for (double& v : y_out) v = 0.0;
        result.ok = true;
        result.y_out = std::move(y_out);
        result.coefficients = std::move(coefficients);
        return result;
    }
    const sampled f{p.f, result.read.f}, K{p.K, result.read.K}, A{p.A, result.read.A};
    const double H = dd == 1 ? p.fine_step : p.fine_step * static_cast<double>(dd);
    const double HH = H * H;
    const std::int64_t md = static_cast<std::int64_t>(m) * b;

    // derivatives holds md values per step, laid out as r*m + j; starts holds N+1 start vectors of
    // b values.
    std::vector<double> derivatives(at(md * N), 0.0);
    std::vector<double> starts(at(static_cast<std::int64_t>(N + 1) * b), 0.0);
    for (int r = 0; r < b; ++r) starts[at(r)] = p.y0[at(r)];

    // The local quadrature block reads K only at k_i(d-k_p), so it is the same for every step and
    // is built once.
    const std::vector<double> L0 = local_weights_of(rc, b, K);
    // The scalar solver's run-time antiderivatives at the nodes; they depend on the row only.
    const std::vector<double> basis = scalar ? scalar_basis_at_nodes(rc) : std::vector<double>();
    // Each appended input is the step's md derivative values followed by its b start values. The
    // lag matrix has a row stride of md+b: HH*Z fills the first md columns and H*Y the last b.
    rows_reference::convolution_history memory(N, static_cast<int>(md), static_cast<int>(md + b),
                                               [&](int lag, double* W) {
                                                   const std::vector<double> Z = lag_block_of(rc, b, lag, K, true);
                                                   const std::vector<double> Y = lag_block_of(rc, b, lag, K, false);
                                                   for (std::int64_t R = 0; R < md; ++R) {
                                                       for (std::int64_t C = 0; C < md; ++C)
                                                           W[R * (md + b) + C] = HH * Z[at(R * md + C)];
                                                       for (int c = 0; c < b; ++c)
                                                           W[R * (md + b) + md + c] = H * Y[at(R * b + c)];
                                                   }
                                               });

    for (int n = 0; n < N; ++n) {
        const std::vector<double> Cn =
            scalar ? scalar_coefficient_matrix_of(rc, basis, n, A) : coefficient_matrix_of(rc, b, n, A);
        const std::vector<double> G = scalar ? scalar_start_value_coefficients_of(rc, n, K, A, H)
                                             : start_value_coefficients_of(rc, b, n, K, A, H);
        std::vector<double> M(at(md * md));
        // delta is the identity entry. The three groupings round the same expression in different
        // orders, which is what the arithmetic choice selects.
        for (std::int64_t e = 0; e < md * md; ++e) {
            const double delta = (e / md == e % md) ? 1.0 : 0.0;
            switch (how) {
                case arithmetic::sum_subtracted:
                    M[at(e)] = delta - (HH * L0[at(e)] + H * Cn[at(e)]);
                    break;
                case arithmetic::two_subtractions:
                    M[at(e)] = (delta - H * Cn[at(e)]) - HH * L0[at(e)];
                    break;
                case arithmetic::scalar:
                    M[at(e)] = delta - (L0[at(e)] * H + Cn[at(e)]) * H;
                    break;
            }
        }
        const double* yn = starts.data() + at(static_cast<std::int64_t>(n) * b);
        // (forcing + memory) + start-value terms; with b = 1 the scalar (f_i + S_i) + e_i * y_n.
        std::vector<double> rhs(at(md));
        for (int r = 0; r < b; ++r)
            for (int i = 0; i < m; ++i) {
                const std::int64_t R = static_cast<std::int64_t>(r) * m + i;
                const std::int64_t s = static_cast<std::int64_t>(n) * dd + rc.k[at(i)] * d;
                // Forcing is sampled at the node's fine index, and the memory sum for step n is
                // complete because inputs 0..n-1 were appended on earlier steps.
                double v = f(s * b + r) + memory.sums(n)[R];
                for (int c = 0; c < b; ++c) v = v + G[at(R * b + c)] * yn[c];
                rhs[at(R)] = v;
            }
        // Orders 1 and 2, which the scalar solver eliminates in place, follow the same steps: the
        // strict pivot test, the running maximum of pivot magnitudes with the factor n * 2^-52,
        // the multiplier o / p and u = o2 - l * p2 (one rounded product), then (r_o - l*r_p) / u
        // and (r_p - p2*Z_2) / p; a larger order goes to lu_solve_fixed, which this is as well.
        if (!rows_reference::eliminate(M, rhs, static_cast<int>(md))) {
            // On a singular step, steps still reports N and both buffers are restored.
            result.ok = false;
            result.y_out = untouched_y;
            result.coefficients = untouched_coefficients;
            return result;
        }
        double* un = derivatives.data() + at(static_cast<std::int64_t>(n) * md);
        for (std::int64_t e = 0; e < md; ++e) un[e] = rhs[at(e)];
        // y_(n+1) = y_n plus the H-scaled derivatives times the weights. The scalar form uses
        // P_j(1) and the product order (u*H).
        for (int r = 0; r < b; ++r) {
            double v = yn[r];
            for (int j = 0; j < m; ++j)
                v = scalar ? v + (un[r * m + j] * H) * scalar_P(rc.alpha[at(j)], 1.0)
                           : v + (H * un[r * m + j]) * rc.w[at(j)];
            starts[at(static_cast<std::int64_t>(n + 1) * b + r)] = v;
        }
        std::vector<double> input(at(md + b));
        for (std::int64_t e = 0; e < md; ++e) input[at(e)] = un[e];
        for (int r = 0; r < b; ++r) input[at(md + r)] = yn[r];
        // Appending only after step n is solved gives sums(n+1) the inputs it needs before the
        // next step reads it.
        memory.append(input.data());
    }

    // c_q accumulates (H*Z_j) * alpha_j,q over ascending j, from y_n for q = 0 and from 0.0
    // otherwise: the scalar rule (the q = 0 terms multiply alpha_j,0 = 0.0) and the system rule.
    if (p.write_coefficients && !coefficients.empty()) {
        // Each step's block holds m+1 coefficients of b components, with coefficient q of
        // component r at q*b + r.
        const std::int64_t stride = static_cast<std::int64_t>(m + 1) * b;
        for (int n = 0; n < N; ++n)
            for (int r = 0; r < b; ++r)
                for (int q = 0; q <= m; ++q) {
                    double s = q == 0 ? starts[at(static_cast<std::int64_t>(n) * b + r)] : 0.0;
                    for (int j = 0; j < m; ++j)
                        s = s + (H * derivatives[at(static_cast<std::int64_t>(n) * md + r * m + j)]) *
                                    rc.alpha[at(j)][at(q)];
                    coefficients[at(n * stride + static_cast<std::int64_t>(q) * b + r)] = s;
                }
    }
    // y_out is zeroed and then accumulated, because consecutive steps both write their shared
    // endpoint. y_out needs (N*d*d+1)*b entries.
    for (double& v : y_out) v = 0.0;
    for (int n = 0; n < N; ++n)
        for (int t = 0; t <= dd; ++t) {
            // t runs from 0 to dd inclusive, so t = dd of step n and t = 0 of step n+1 land on the
            // same fine index.
            const double tau = static_cast<double>(t) / static_cast<double>(dd);
            // The system form takes the powers from the C library, the scalar solver forms them
            // as products; for d = 3 the two can differ in the last bit.
            std::vector<double> beta(at(m));
            for (int j = 0; j < m; ++j) {
                if (scalar) {
                    beta[at(j)] = scalar_P(rc.alpha[at(j)], tau);
                    continue;
                }
                double s = 0.0;
                for (int q = 0; q <= m; ++q) s = s + rc.alpha[at(j)][at(q)] * std::pow(tau, static_cast<double>(q));
                beta[at(j)] = s;
            }
            for (int r = 0; r < b; ++r) {
                double u = starts[at(static_cast<std::int64_t>(n) * b + r)];
                for (int j = 0; j < m; ++j)
                    u = u + beta[at(j)] * (H * derivatives[at(static_cast<std::int64_t>(n) * md + r * m + j)]);
                // The fine-grid value of component r is at index (n*dd + t)*b + r.
                double& out = y_out[at((static_cast<std::int64_t>(n) * dd + t) * b + r)];
                out = out + u;
            }
        }
    // Each interior step boundary received two contributions and is halved. Example: d = 2 sums
    // step 0 at t = 4 and step 1 at t = 0 into index 4. The first and last points are written once
    // and are not halved.
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r) {
            double& out = y_out[at(static_cast<std::int64_t>(n) * dd * b + r)];
            out = out * 0.5;
        }
    result.ok = true;
    result.y_out = std::move(y_out);
    result.coefficients = std::move(coefficients);
    return result;
}

}  // namespace

outcome solve(const row_constants& rc, const problem& p, step_grouping grouping, std::vector<double> y_out,
              std::vector<double> coefficients) {
    // The system solve accepts only system-recipe constants.
    if (rc.form != recipe::system) throw std::invalid_argument("vide_reference::solve needs the system constants");
    return solve_in(
        rc, p, grouping == step_grouping::sum_subtracted ? arithmetic::sum_subtracted : arithmetic::two_subtractions,
        std::move(y_out), std::move(coefficients));
}

outcome solve_scalar(const row_constants& rc, const problem& p, std::vector<double> y_out,
                     std::vector<double> coefficients) {
    // The scalar solve needs scalar-recipe constants and exactly one component, since its matrix
    // and start-value forms are scalar.
    if (rc.form != recipe::scalar || p.b != 1)
        throw std::invalid_argument("vide_reference::solve_scalar needs the scalar constants and one component");
    return solve_in(rc, p, arithmetic::scalar, std::move(y_out), std::move(coefficients));
}

}  // namespace vide_reference
