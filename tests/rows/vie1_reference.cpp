#include "rows/vie1_reference.hpp"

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

namespace {

// In-place radix-2 transform: bit-reversal, then stages whose twiddle is rotated by (cos, sin) of
// the stage angle and taken afresh from cos and sin every 32 indices. No scaling.
void transform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const std::size_t n = re.size();
    if (n < 2) return;
    for (std::size_t i = 0, j = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        std::size_t m = n / 2;
        while (j & m) {
            j &= ~m;
            m /= 2;
        }
        j |= m;
    }
    for (std::size_t len = 2; len <= n; len *= 2) {
        const double angle = (inverse ? 6.283185307179586 : -6.283185307179586) / static_cast<double>(len);
        const double c = std::cos(angle), sn = std::sin(angle);
        for (std::size_t start = 0; start < n; start += len) {
            double w_re = 1.0, w_im = 0.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::size_t a = start + k, bb = a + len / 2;
                const double t_re = re[bb] * w_re - im[bb] * w_im;
                const double t_im = w_re * im[bb] + w_im * re[bb];
                re[bb] = re[a] - t_re;
                im[bb] = im[a] - t_im;
                re[a] = t_re + re[a];
                im[a] = t_im + im[a];
                if ((k + 1) % 32 == 0) {
                    w_re = std::cos(static_cast<double>(k + 1) * angle);
                    w_im = std::sin(static_cast<double>(k + 1) * angle);
                } else {
                    const double next_re = c * w_re - sn * w_im;
                    w_im = w_im * c + w_re * sn;
                    w_re = next_re;
                }
            }
        }
    }
}

}  // namespace

// The memory term's accumulation: the input that makes `count` inputs adds the block of its
// g = count & -count latest inputs to the rows count .. min(count + g, N) - 1, by dot products
// (rows ascending, sources ascending, each dot product from +0.0 added to the row) or, for blocks
// of at least 32 inputs reaching at least 32 rows, by zero-padded transforms of length 2g.
template <class Lag>
void add_block(std::vector<double>& sums, const std::vector<double>& U, int count, int N, int M, Lag&& lag_matrix) {
    if (count >= N) return;
    const int f = count, g = f & -f, h = std::min(f + g, N);
    if (!(g >= 32 && h - f >= 32)) {
        for (int i = f; i < h; ++i)
            for (int j = f - g; j < f; ++j) {
                const std::vector<double>& Wl = lag_matrix(i - j);
                const double* x = &U[static_cast<std::size_t>(j) * M];
                for (int r = 0; r < M; ++r) {
                    double dot = 0.0;
                    for (int c = 0; c < M; ++c) dot = dot + Wl[static_cast<std::size_t>(r) * M + c] * x[c];
                    sums[static_cast<std::size_t>(i) * M + r] = dot + sums[static_cast<std::size_t>(i) * M + r];
                }
            }
        return;
    }
    const int L = 2 * g;
    std::vector<std::vector<double>> in_re(M, std::vector<double>(L, 0.0)), in_im(M, std::vector<double>(L, 0.0));
    for (int p = 0; p < M; ++p) {
        for (int t = 0; t < g; ++t) in_re[p][t] = U[static_cast<std::size_t>(f - g + t) * M + p];
        transform(in_re[p], in_im[p], false);
    }
    const double scale = 1.0 / static_cast<double>(L);
    for (int j = 0; j < M; ++j) {
        std::vector<double> out_re(L, 0.0), out_im(L, 0.0);
        for (int k = 0; k < M; ++k) {
            std::vector<double> k_re(L, 0.0), k_im(L, 0.0);
            for (int l = 1; l < std::min(L, N); ++l) k_re[l] = lag_matrix(l)[static_cast<std::size_t>(j) * M + k];
            transform(k_re, k_im, false);
            for (int t = 0; t < L; ++t) {
                out_re[t] = (k_re[t] * in_re[k][t] - k_im[t] * in_im[k][t]) + out_re[t];
                out_im[t] = (k_im[t] * in_re[k][t] + k_re[t] * in_im[k][t]) + out_im[t];
            }
        }
        transform(out_re, out_im, true);
        for (int m = 0; m < h - f; ++m) {
            double& sum = sums[static_cast<std::size_t>(f + m) * M + j];
            sum = out_re[g + m] * scale + sum;
        }
    }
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
    std::vector<std::vector<double>> W(static_cast<std::size_t>(N));  // H * lag block, formed on first use
    auto lag_matrix = [&](int lag) -> const std::vector<double>& {
        if (W[lag].empty()) {
            W[lag] = kernel_lag_block(s, pr.K, b, lag);
            for (double& e : W[lag]) e = H * e;
        }
        return W[lag];
    };
    std::vector<double> sums(static_cast<std::size_t>(N) * M, 0.0);  // memory term of every step

    for (int n = 0; n < N; ++n) {
        std::vector<double> rhs = gather_rhs(s, pr.g, b, n);
        const double* S = &sums[static_cast<std::size_t>(n) * M];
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
        add_block(sums, out.U, n + 1, N, M, lag_matrix);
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
