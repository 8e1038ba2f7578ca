#include "rows/vie2_reference.hpp"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "kestrane.h"
#include "rows/history_reference.hpp"

namespace vie2_reference {

std::string row_setting::name() const {
    std::string s = "(";
    s += std::to_string(d);
    s += ";";
    for (std::size_t j = 0; j < k.size(); ++j) {
        s += j ? ", " : " ";
        s += std::to_string(k[j]);
    }
    s += ")";
    return s;
}

std::vector<row_setting> supported_rows() {
    std::vector<int> records(56 * 6);
    kestrane_get_supported_settings(records.data());
    std::vector<row_setting> rows;
    for (int s = 0; s < 56; ++s) {
        row_setting r;
        r.row = s + 1;
        r.d = records[6 * s];
        for (int j = 1; j < 6 && records[6 * s + j] >= 0; ++j) r.k.push_back(records[6 * s + j]);
        rows.push_back(r);
    }
    return rows;
}

row_setting row(int number) { return supported_rows().at(static_cast<std::size_t>(number - 1)); }

namespace {

// Lexicographic k-subsets of positions 0..n-1 (the last position moves fastest).
std::vector<std::vector<int>> subsets(int n, int size) {
    std::vector<std::vector<int>> all;
    std::vector<int> s(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) s[static_cast<std::size_t>(i)] = i;
    if (size > n) return all;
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

std::int64_t gcd64(std::int64_t a, std::int64_t b) { return std::gcd(a < 0 ? -a : a, b < 0 ? -b : b); }

fraction reduce(std::int64_t n, std::int64_t d) {
    if (d < 0) n = -n, d = -d;
    const std::int64_t g = n == 0 ? d : gcd64(n, d);
    return {n / g, d / g};
}
fraction add(fraction x, fraction y) {
    return reduce(x.numerator * y.denominator + y.numerator * x.denominator, x.denominator * y.denominator);
}
fraction mul(fraction x, fraction y) { return reduce(x.numerator * y.numerator, x.denominator * y.denominator); }

// Interpolatory weight of node j in 64-bit-significand arithmetic: nodes k/d, D = product of
// (c_j - c_q) over the other nodes in ascending q, a_r = (-1)^(m-1-r) e_(m-1-r) / D, and the
// weight the sum over ascending r of a_r / (r + 1), rounded once to double.
double extended_weight(int d, const std::vector<int>& k, int j) {
    const int m = static_cast<int>(k.size());
    std::vector<long double> others;
    long double D = 1.0L;
    const long double cj = static_cast<long double>(k[static_cast<std::size_t>(j)]) / static_cast<long double>(d);
    for (int q = 0; q < m; ++q) {
        if (q == j) continue;
        const long double cq = static_cast<long double>(k[static_cast<std::size_t>(q)]) / static_cast<long double>(d);
        others.push_back(cq);
        D = D * (cj - cq);
    }
    long double weight = 0.0L;
    for (int r = 0; r < m; ++r) {
        const int degree = m - 1 - r;
        long double e = 0.0L;
        for (const auto& s : subsets(m - 1, degree)) {
            long double term = 1.0L;
            for (int p : s) term = term * others[static_cast<std::size_t>(p)];
            e = term + e;
        }
        const long double a_r = (degree % 2 ? -e : e) / D;
        weight = weight + a_r / static_cast<long double>(r + 1);
    }
    return static_cast<double>(weight);
}

}  // namespace

fraction exact_weight(const row_setting& s, int j) {
    // Integrate the product of (x - c_q) / (c_j - c_q) over [0, 1] with c = k / d.
    const int m = static_cast<int>(s.k.size());
    std::vector<fraction> poly{{1, 1}};  // ascending powers
    for (int q = 0; q < m; ++q) {
        if (q == j) continue;
        const fraction cq = reduce(s.k[static_cast<std::size_t>(q)], s.d);
        const fraction scale = reduce(s.d, s.k[static_cast<std::size_t>(j)] - s.k[static_cast<std::size_t>(q)]);
        std::vector<fraction> next(poly.size() + 1, fraction{0, 1});
        for (std::size_t p = 0; p < poly.size(); ++p) {
            next[p + 1] = add(next[p + 1], mul(poly[p], scale));
            next[p] = add(next[p], mul(mul(poly[p], scale), fraction{-cq.numerator, cq.denominator}));
        }
        poly = next;
    }
    fraction sum{0, 1};
    for (std::size_t p = 0; p < poly.size(); ++p)
        sum = add(sum, mul(poly[p], fraction{1, static_cast<std::int64_t>(p + 1)}));
    return sum;
}

const std::vector<factor_order>& vector_output_factor_orders() {
    // (4; 1, 2, 3, 4): L_0 on the fine grid takes the factor of node 1 first, then 1/2 and 3/4.
    static const std::vector<factor_order> orders{{55, 0, {3, 1, 2}}};
    return orders;
}

double constants::basis_in_order(int j, double x, const std::vector<int>& others) const {
    double product = 1.0;
    for (int h : others)
        product = product * ((x - c[static_cast<std::size_t>(h)]) / (c[static_cast<std::size_t>(j)] - c[static_cast<std::size_t>(h)]));
    return product;
}

double constants::basis(int j, double x) const {
    std::vector<int> others;
    for (int h = 0; h < m; ++h)
        if (h != j) others.push_back(h);
    return basis_in_order(j, x, others);
}

double constants::vector_output_basis(int j, double x) const {
    for (const factor_order& o : vector_output_factor_orders())
        if (o.row == row && o.j == j) return basis_in_order(j, x, o.others);
    return basis(j, x);
}

std::vector<double> constants::monomial(int j) const {
    std::vector<double> others;
    double D = 1.0;
    for (int h = 0; h < m; ++h) {
        if (h == j) continue;
        others.push_back(c[static_cast<std::size_t>(h)]);
        D = D * (c[static_cast<std::size_t>(j)] - c[static_cast<std::size_t>(h)]);
    }
    std::vector<double> a(static_cast<std::size_t>(m));
    for (int p = 0; p < m; ++p) {
        double s = 0.0;
        for (const auto& subset : subsets(m - 1, m - 1 - p)) {
            double term = 1.0;
            for (int q : subset) term = term * -others[static_cast<std::size_t>(q)];
            s = term + s;
        }
        a[static_cast<std::size_t>(p)] = m == 1 ? s : s / D;
    }
    return a;
}

constants make_constants(const row_setting& s) {
    constants k;
    k.row = s.row;
    k.d = s.d;
    k.k = s.k;
    k.m = static_cast<int>(s.k.size());
    k.dd = s.d * s.d;
    for (int j = 0; j < k.m; ++j) {
        k.c.push_back(static_cast<double>(s.k[static_cast<std::size_t>(j)]) / static_cast<double>(s.d));
        k.w.push_back(extended_weight(s.d, s.k, j));
    }
    return k;
}

namespace {

// Partial pivoting, first largest magnitude wins; singular when n*2^-52 times the largest pivot
// magnitude so far is at least the pivot's magnitude. Row-major A, solved in place into r.
bool lu_solve(std::vector<double> A, std::vector<double>& r, int n) {
    const double F = static_cast<double>(n) * 2.220446049250313e-16;
    double P = 0.0;
    auto at = [&](int i, int j) -> double& { return A[static_cast<std::size_t>(i) * n + j]; };
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        double p = std::fabs(at(i, i));
        for (int j = i + 1; j < n; ++j)
            if (std::fabs(at(j, i)) > p) pivot = j, p = std::fabs(at(j, i));
        if (pivot != i) {
            for (int c = 0; c < n; ++c) std::swap(at(i, c), at(pivot, c));
            std::swap(r[static_cast<std::size_t>(i)], r[static_cast<std::size_t>(pivot)]);
        }
        if (p > P) P = p;
        if (F * P >= p) return false;
        const double v = at(i, i);
        for (int row = i + 1; row < n; ++row) {
            const double l = at(row, i) / v;
            at(row, i) = l;
            for (int c = i + 1; c < n; ++c) at(row, c) = at(row, c) - at(i, c) * l;
        }
    }
    for (int j = 1; j < n; ++j)
        for (int kk = 0; kk < j; ++kk)
            r[static_cast<std::size_t>(j)] = r[static_cast<std::size_t>(j)] - at(j, kk) * r[static_cast<std::size_t>(kk)];
    for (int g = n - 1; g >= 0; --g) {
        for (int c = g + 1; c < n; ++c)
            r[static_cast<std::size_t>(g)] = r[static_cast<std::size_t>(g)] - at(g, c) * r[static_cast<std::size_t>(c)];
        r[static_cast<std::size_t>(g)] = r[static_cast<std::size_t>(g)] / at(g, g);
    }
    return true;
}

double coarse_step(const constants& k, double fine_step) {
    return k.dd == 1 ? fine_step : fine_step * static_cast<double>(k.dd);
}

}  // namespace

std::vector<double> step_matrix(const constants& k, const std::vector<double>& K, int b, double H) {
    const int m = k.m, M = m * b;
    std::vector<double> A(static_cast<std::size_t>(M) * M);
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int cc = 0; cc < b; ++cc)
                for (int q = 0; q < m; ++q) {
                    double sum = 0.0;
                    for (int p = 0; p < m; ++p) {
                        const int sample = k.k[static_cast<std::size_t>(i)] * (k.d - k.k[static_cast<std::size_t>(p)]);
                        const double weight = k.c[static_cast<std::size_t>(i)] * k.w[static_cast<std::size_t>(p)];
                        const double value = k.basis(q, k.c[static_cast<std::size_t>(i)] * k.c[static_cast<std::size_t>(p)]);
                        sum = sum + (K[static_cast<std::size_t>(sample) * b * b + r * b + cc] * weight) * value;
                    }
                    const int R = r * m + i, C = cc * m + q;
                    A[static_cast<std::size_t>(R) * M + C] = (R == C ? 1.0 : 0.0) - sum * H;
                }
    return A;
}

result solve(const constants& k, const std::vector<double>& g, const std::vector<double>& K, int a, int b,
             double fine_step, bool write_coefficients, double y_initial, double coefficient_initial, form f) {
    const int m = k.m, dd = k.dd, M = m * b;
    result out;
    out.steps = a < 1 ? 0 : (a - 1) / dd;
    const int N = out.steps;
    out.y.assign(static_cast<std::size_t>(a) * b, y_initial);
    out.coefficients.assign(static_cast<std::size_t>(m + 1) * b * N, coefficient_initial);
    if (N < 1) {
        for (double& v : out.y) v = 0.0;
        out.solved = true;
        return out;
    }
    const double H = coarse_step(k, fine_step);
    const std::vector<double> A = step_matrix(k, K, b, H);

    // W_l(R, C) = H * (K_(l d^2 + (k_i - k_q) d)(r, c) * w_q), formed when a block first reaches lag l.
    rows_reference::convolution_history memory(N, M, M, [&](int l, double* block) {
        for (int r = 0; r < b; ++r)
            for (int i = 0; i < m; ++i)
                for (int cc = 0; cc < b; ++cc)
                    for (int q = 0; q < m; ++q) {
                        const int sample = l * dd + (k.k[static_cast<std::size_t>(i)] - k.k[static_cast<std::size_t>(q)]) * k.d;
                        const double weighted = K[static_cast<std::size_t>(sample) * b * b + r * b + cc] * k.w[static_cast<std::size_t>(q)];
                        block[static_cast<std::size_t>(r * m + i) * M + cc * m + q] = H * weighted;
                    }
    });

    std::vector<std::vector<double>> U(static_cast<std::size_t>(N));
    for (int n = 0; n < N; ++n) {
        const double* S = memory.sums(n);
        std::vector<double> rhs(static_cast<std::size_t>(M));
        for (int r = 0; r < b; ++r)
            for (int j = 0; j < m; ++j) {
                const int sample = n * dd + k.k[static_cast<std::size_t>(j)] * k.d;
                rhs[static_cast<std::size_t>(r * m + j)] = g[static_cast<std::size_t>(sample) * b + r] + S[r * m + j];
            }
        if (!lu_solve(A, rhs, M)) {
            // The caller's arrays stay as they were.
            out.y.assign(static_cast<std::size_t>(a) * b, y_initial);
            return out;
        }
        U[static_cast<std::size_t>(n)] = rhs;
        memory.append(rhs.data());
    }

    if (write_coefficients) {
        std::vector<std::vector<double>> mono;
        for (int j = 0; j < m; ++j) mono.push_back(k.monomial(j));
        for (int n = 0; n < N; ++n)
            for (int r = 0; r < b; ++r)
                for (int q = 0; q < m; ++q) {
                    double acc = 0.0;
                    for (int j = 0; j < m; ++j)
                        acc = acc + U[static_cast<std::size_t>(n)][static_cast<std::size_t>(r * m + j)] * mono[static_cast<std::size_t>(j)][static_cast<std::size_t>(q)];
                    out.coefficients[static_cast<std::size_t>(n) * (m + 1) * b + static_cast<std::size_t>(q) * b + r] = acc;
                }
    }
    for (double& v : out.y) v = 0.0;
    for (int n = 0; n < N; ++n)
        for (int s = 0; s <= dd; ++s) {
            const double tau = k.tau(s);
            for (int r = 0; r < b; ++r) {
                double v = 0.0;
                for (int j = 0; j < m; ++j) {
                    const double L = f == form::vector ? k.vector_output_basis(j, tau) : k.basis(j, tau);
                    v = v + U[static_cast<std::size_t>(n)][static_cast<std::size_t>(r * m + j)] * L;
                }
                double& sample = out.y[static_cast<std::size_t>(n * dd + s) * b + r];
                sample = v + sample;
            }
        }
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r) out.y[static_cast<std::size_t>(n * dd) * b + r] = out.y[static_cast<std::size_t>(n * dd) * b + r] * 0.5;
    out.solved = true;
    return out;
}

std::vector<int> kernel_samples_read(const constants& k, int N) {
    std::vector<bool> read(static_cast<std::size_t>(N * k.dd + k.dd + 1), false);
    if (N < 1) return {};
    for (int i = 0; i < k.m; ++i)
        for (int p = 0; p < k.m; ++p) read[static_cast<std::size_t>(k.k[static_cast<std::size_t>(i)] * (k.d - k.k[static_cast<std::size_t>(p)]))] = true;
    for (int l = 1; l < N; ++l)
        for (int i = 0; i < k.m; ++i)
            for (int q = 0; q < k.m; ++q)
                read[static_cast<std::size_t>(l * k.dd + (k.k[static_cast<std::size_t>(i)] - k.k[static_cast<std::size_t>(q)]) * k.d)] = true;
    std::vector<int> samples;
    for (std::size_t s = 0; s < read.size(); ++s)
        if (read[s]) samples.push_back(static_cast<int>(s));
    return samples;
}

std::vector<int> forcing_samples_read(const constants& k, int N) {
    std::vector<int> samples;
    for (int n = 0; n < N; ++n)
        for (int j = 0; j < k.m; ++j) {
            const int s = n * k.dd + k.k[static_cast<std::size_t>(j)] * k.d;
            if (samples.empty() || samples.back() != s) samples.push_back(s);
        }
    return samples;
}

}  // namespace vie2_reference
