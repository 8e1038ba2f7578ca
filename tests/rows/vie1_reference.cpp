#include "rows/vie1_reference.hpp"

#include "rows/history_reference.hpp"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kestrane_test::vie1 {

namespace {

using wide = __int128;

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
    if (num > INT64_MAX || num < INT64_MIN || den > INT64_MAX) throw std::logic_error("fraction overflow");
    return {static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}
fraction add(fraction x, fraction y) { return reduce(wide(x.num) * y.den + wide(y.num) * x.den, wide(x.den) * y.den); }
fraction mul(fraction x, fraction y) { return reduce(wide(x.num) * y.num, wide(x.den) * y.den); }
fraction div(fraction x, fraction y) { return reduce(wide(x.num) * y.den, wide(x.den) * y.num); }

// Integral over [0, 1] of the Lagrange function of node j on the nodes k_i / d, exactly.
fraction exact_weight(int d, const std::vector<int>& k, int j) {
    const int m = static_cast<int>(k.size());
    std::vector<fraction> coefficient(static_cast<std::size_t>(m), fraction{0, 1});
    coefficient[0] = {1, 1};
    int degree = 0;
    fraction denominator{1, 1};
    for (int t = 0; t < m; ++t) {
        if (t == j) continue;
        const fraction minus_x{-k[t], d};
        for (int q = degree + 1; q >= 1; --q) coefficient[q] = add(coefficient[q - 1], mul(minus_x, coefficient[q]));
        coefficient[0] = mul(minus_x, coefficient[0]);
        ++degree;
        denominator = mul(denominator, fraction{k[j] - k[t], d});
    }
    fraction sum{0, 1};
    for (int q = 0; q <= degree; ++q) sum = add(sum, div(coefficient[q], fraction{q + 1, 1}));
    return div(sum, denominator);
}

// Size-k subsets of 0..n-1 in lexicographic order of their ascending position lists.
void subsets(int n, int k, int first, std::vector<int>& current, std::vector<std::vector<int>>& out) {
    if (static_cast<int>(current.size()) == k) {
        out.push_back(current);
        return;
    }
    for (int i = first; i < n; ++i) {
        current.push_back(i);
        subsets(n, k, i + 1, current, out);
        current.pop_back();
    }
}

}  // namespace

double nearest(fraction f) { return static_cast<double>(f.num) / static_cast<double>(f.den); }

double basis_value(const std::vector<double>& nodes, int t, double x) {
    double product = 1.0;
    for (int h = 0; h < static_cast<int>(nodes.size()); ++h)
        if (h != t) product = product * ((x - nodes[h]) / (nodes[t] - nodes[h]));
    return product;
}

std::vector<double> monomial_coefficients(int d, const std::vector<int>& k, int j) {
    const int n = static_cast<int>(k.size());
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = static_cast<double>(k[i]) / static_cast<double>(d);
    std::vector<double> others;
    for (int i = 0; i < n; ++i)
        if (i != j) others.push_back(x[i]);
    double D = 1.0;
    bool any = false;
    for (double o : others) {
        D = any ? D * (x[j] - o) : (x[j] - o);
        any = true;
    }
    std::vector<double> coefficients(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int size = n - 1 - p;
        std::vector<std::vector<int>> list;
        std::vector<int> current;
        subsets(n - 1, size, 0, current, list);
        double s = +0.0;
        if (size == 0) {
            s = 1.0;
        } else {
            for (const auto& subset : list) {
                double term = 1.0;
                for (int position : subset) term = term * -others[position];
                s = term + s;
            }
        }
        coefficients[p] = any ? s / D : s;
    }
    return coefficients;
}

setting_numbers make_setting_numbers(int d, const std::vector<int>& k) {
    setting_numbers s;
    s.d = d;
    s.k = k;
    const int m = s.m = static_cast<int>(k.size());
    const int dd = d * d;
    for (int j = 0; j < m; ++j) s.c.push_back(static_cast<double>(k[j]) / static_cast<double>(d));
    s.continuous_nodes.push_back(0.0);
    for (double c : s.c) s.continuous_nodes.push_back(c);
    for (int j = 0; j < m; ++j) {
        s.exact_w.push_back(exact_weight(d, k, j));
        // (3; 1, 2, 3): the weight of the node 2/3 is exactly 0 and is held as 2^-62.
        const bool residue = d == 3 && k == std::vector<int>{1, 2, 3} && j == 1;
        s.w.push_back(residue ? 0x1p-62 : nearest(s.exact_w.back()));
    }
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            s.cw.push_back(s.c[i] * s.w[p]);
            s.lag0_sample.push_back(k[i] * (d - k[p]));
            s.lag_offset.push_back((k[i] - k[p]) * d);
        }
    for (int j = 0; j < m; ++j) s.point_offset.push_back(k[j] * d);
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            const double x = s.c[i] * s.c[p];
            for (int q = 0; q < m; ++q) {
                s.discontinuous_at_quadrature.push_back(basis_value(s.c, q, x));
                s.continuous_at_quadrature.push_back(basis_value(s.continuous_nodes, q + 1, x));
            }
            s.start_at_quadrature.push_back(basis_value(s.continuous_nodes, 0, x));
        }
    for (int t = 0; t <= dd; ++t) {
        const double tau = static_cast<double>(t) / static_cast<double>(dd);
        s.tau.push_back(tau);
        for (int j = 0; j < m; ++j) {
            s.discontinuous_at_fine.push_back(basis_value(s.c, j, tau));
            s.tau_over_c.push_back(tau / s.c[j]);
        }
        s.start_at_fine.push_back(basis_value(s.continuous_nodes, 0, tau));
        for (int j = 0; j < m; ++j) s.continuous_at_fine.push_back(basis_value(s.continuous_nodes, j + 1, tau));
    }
    s.start_at_end = basis_value(s.continuous_nodes, 0, 1.0);
    for (int j = 0; j < m; ++j) {
        s.continuous_at_end.push_back((1.0 / s.c[j]) * basis_value(s.c, j, 1.0));
        s.continuous_at_end_by_product.push_back(basis_value(s.continuous_nodes, j + 1, 1.0));
    }
    for (int j = 0; j < m; ++j)
        for (double v : monomial_coefficients(d, k, j)) s.discontinuous_monomial.push_back(v);
    std::vector<int> continuous_k{0};
    for (int v : k) continuous_k.push_back(v);
    for (int j = 0; j <= m; ++j)
        for (double v : monomial_coefficients(d, continuous_k, j)) s.continuous_monomial.push_back(v);
    return s;
}

std::vector<double> collocation_matrix(const setting_numbers& s, const std::vector<double>& K, int b, bool continuous) {
    const int m = s.m, M = m * b;
    const std::vector<double>& value = continuous ? s.continuous_at_quadrature : s.discontinuous_at_quadrature;
    std::vector<double> A(static_cast<std::size_t>(M) * M);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v)
                for (int q = 0; q < m; ++q) {
                    double sum = +0.0;
                    for (int p = 0; p < m; ++p) {
                        const double sample = K.at(static_cast<std::size_t>(s.lag0_sample[i * m + p]) * b * b + u * b + v);
                        sum = sum + (sample * s.cw[i * m + p]) * value[(i * m + p) * m + q];
                    }
                    A[static_cast<std::size_t>(u * m + i) * M + (v * m + q)] = sum;
                }
    return A;
}

std::vector<double> start_coupling_matrix(const setting_numbers& s, const std::vector<double>& K, int b) {
    const int m = s.m, M = m * b;
    std::vector<double> C(static_cast<std::size_t>(M) * b);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v) {
                double value = +0.0;
                for (int p = 0; p < m; ++p) {
                    const double sample = K.at(static_cast<std::size_t>(s.lag0_sample[i * m + p]) * b * b + u * b + v);
                    value = value - (sample * s.cw[i * m + p]) * s.start_at_quadrature[i * m + p];
                }
                C[static_cast<std::size_t>(u * m + i) * b + v] = value;
            }
    return C;
}

std::vector<double> kernel_lag_block(const setting_numbers& s, const std::vector<double>& K, int b, int lag) {
    const int m = s.m, M = m * b, dd = s.d * s.d;
    std::vector<double> B(static_cast<std::size_t>(M) * M);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v)
                for (int q = 0; q < m; ++q) {
                    const std::int64_t t = static_cast<std::int64_t>(lag) * dd + s.lag_offset[i * m + q];
                    B[static_cast<std::size_t>(u * m + i) * M + (v * m + q)] =
                        K.at(static_cast<std::size_t>(t) * b * b + u * b + v) * s.w[q];
                }
    return B;
}

std::vector<double> gather_rhs(const setting_numbers& s, const std::vector<double>& g, int b, int n) {
    const int m = s.m, dd = s.d * s.d;
    std::vector<double> rhs(static_cast<std::size_t>(m) * b);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            rhs[u * m + i] = g.at((static_cast<std::size_t>(n) * dd + s.point_offset[i]) * b + u);
    return rhs;
}

bool eliminate(std::vector<double>& A, std::vector<double>& rhs, int n) {
    if (n <= 0) return true;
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
            std::swap(rhs[i], rhs[pivot]);
        }
        if (p > P) P = p;
        if (F * P >= p) return false;
        const double v = a(i, i);
        for (int r = i + 1; r < n; ++r) {
            const double l = a(r, i) / v;
            a(r, i) = l;
            for (int c = i + 1; c < n; ++c) a(r, c) = a(r, c) - a(i, c) * l;
        }
    }
    for (int j = 1; j < n; ++j)
        for (int k = 0; k < j; ++k) rhs[j] = rhs[j] - a(j, k) * rhs[k];
    for (int g = n - 1; g >= 0; --g) {
        for (int c = g + 1; c < n; ++c) rhs[g] = rhs[g] - a(g, c) * rhs[c];
        rhs[g] = rhs[g] / a(g, g);
    }
    return true;
}

outcome solve(const setting_numbers& s, const problem& pr) {
    outcome out;
    out.y_out = pr.y_out;
    out.coefficients = pr.coefficients;
    const int b = pr.b, m = s.m, M = m * b, dd = s.d * s.d;
    const double H = dd == 1 ? pr.fine_step : pr.fine_step * static_cast<double>(dd);
    const std::int64_t a = static_cast<std::int64_t>(pr.K.size()) / (static_cast<std::int64_t>(b) * b);
    const int N = a < 1 ? 0 : static_cast<int>((a - 1) / dd);
    out.steps = N;
    if (N < 1) {
        for (double& e : out.y_out) e = 0.0;
        out.solved = true;
        return out;
    }
    std::vector<double> A = collocation_matrix(s, pr.K, b, pr.continuous);
    for (double& e : A) e = H * e;
    std::vector<double> C;
    if (pr.continuous) {
        C = start_coupling_matrix(s, pr.K, b);
        out.Y.assign(static_cast<std::size_t>(N + 1) * b, 0.0);
        for (int r = 0; r < b; ++r) out.Y[r] = pr.y0.at(r);
    }
    out.U.assign(static_cast<std::size_t>(N) * M, 0.0);
    // The memory term of every step, with the lag blocks H * W_lag.
    rows_reference::convolution_history memory(N, M, M, [&](int lag, double* W) {
        const std::vector<double> block = kernel_lag_block(s, pr.K, b, lag);
        for (std::size_t e = 0; e < block.size(); ++e) W[e] = H * block[e];
    });

    for (int n = 0; n < N; ++n) {
        std::vector<double> rhs = gather_rhs(s, pr.g, b, n);
        const double* S = memory.sums(n);
        for (int i = 0; i < M; ++i) rhs[i] = rhs[i] - S[i];
        if (pr.continuous) {
            const double* yn = &out.Y[static_cast<std::size_t>(n) * b];
            for (int i = 0; i < M; ++i)
                for (int c = 0; c < b; ++c) rhs[i] = rhs[i] + (H * C[static_cast<std::size_t>(i) * b + c]) * yn[c];
        }
        std::vector<double> work = A;
        if (!eliminate(work, rhs, M)) {
            out.failed_step = n;
            out.y_out = pr.y_out;
            out.coefficients = pr.coefficients;
            return out;
        }
        double* un = &out.U[static_cast<std::size_t>(n) * M];
        for (int i = 0; i < M; ++i) un[i] = rhs[i];
        memory.append(un);
        if (pr.continuous) {
            const double* yn = &out.Y[static_cast<std::size_t>(n) * b];
            double* next = &out.Y[static_cast<std::size_t>(n + 1) * b];
            for (int r = 0; r < b; ++r) {
                double value = s.start_at_end * yn[r];
                for (int j = 0; j < m; ++j) value = value + s.continuous_at_end[j] * un[r * m + j];
                next[r] = value;
            }
        }
    }

    // Coefficients first, then the fine-grid solution.
    if (pr.write_coefficients && !out.coefficients.empty()) {
        const int stride = (m + 1) * b;
        for (int n = 0; n < N; ++n)
            for (int r = 0; r < b; ++r) {
                const double* un = &out.U[static_cast<std::size_t>(n) * M + r * m];
                if (pr.continuous) {
                    for (int q = 0; q <= m; ++q) {
                        double sum = out.Y[static_cast<std::size_t>(n) * b + r] * s.continuous_monomial[q];
                        for (int j = 1; j <= m; ++j) sum = sum + un[j - 1] * s.continuous_monomial[j * (m + 1) + q];
                        out.coefficients.at(static_cast<std::size_t>(n) * stride + q * b + r) = sum;
                    }
                } else {
                    for (int q = 0; q < m; ++q) {
                        double sum = un[0] * s.discontinuous_monomial[q];
                        if (pr.sums_from_zero) sum = 0.0 + sum;
                        for (int j = 1; j < m; ++j) sum = sum + un[j] * s.discontinuous_monomial[j * m + q];
                        out.coefficients.at(static_cast<std::size_t>(n) * stride + q * b + r) = sum;
                    }
                }
            }
    }
    for (double& e : out.y_out) e = 0.0;
    for (int n = 0; n < N; ++n)
        for (int t = 0; t <= dd; ++t)
            for (int r = 0; r < b; ++r) {
                const double* un = &out.U[static_cast<std::size_t>(n) * M + r * m];
                double value;
                if (pr.continuous) {
                    value = out.Y[static_cast<std::size_t>(n) * b + r] * s.start_at_fine[t];
                    for (int j = 0; j < m; ++j)
                        value = pr.node_terms_by_continuous_basis
                                    ? value + un[j] * s.continuous_at_fine[t * m + j]
                                    : value + (un[j] * s.tau_over_c[t * m + j]) * s.discontinuous_at_fine[t * m + j];
                } else {
                    value = un[0] * s.discontinuous_at_fine[t * m];
                    if (pr.sums_from_zero) value = 0.0 + value;
                    for (int j = 1; j < m; ++j) value = value + un[j] * s.discontinuous_at_fine[t * m + j];
                }
                double& sample = out.y_out.at((static_cast<std::size_t>(n) * dd + t) * b + r);
                sample = value + sample;
            }
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r) {
            double& sample = out.y_out.at(static_cast<std::size_t>(n) * dd * b + r);
            sample = sample * 0.5;
        }
    out.solved = true;
    return out;
}

}  // namespace kestrane_test::vie1
