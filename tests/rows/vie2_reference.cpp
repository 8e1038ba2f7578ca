/*
 * Builds a plain run-time reference for the library's second-kind collocation solve.
 * supported_rows reads the 56 setting rows, and make_constants turns one row into nodes c_j =
 * k_j/d and weights. solve then walks N coarse steps of d*d fine samples each, solving A U_n = g +
 * S_n with A from step_matrix. S_n is the memory sum that convolution_history builds from each U_n
 * appended after its solve. Coefficients and fine-grid samples are formed only once every step has
 * solved, and kernel_samples_read and forcing_samples_read list the fine samples such a solve
 * indexes.
 */
#include "rows/vie2_reference.hpp"

#include <string>

#include "kestrane.h"
#include "rows/history_reference.hpp"
#include "rows/reference_algebra.hpp"

namespace vie2_reference {

// For d = 3 and k = {0, 2} this gives "(3; 0, 2)": the first node follows a space, later ones
// follow ", ".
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
    // The library fills 56 records of 6 ints: d, then up to five node numbers, ended early by the
    // first negative entry.
    std::vector<int> records(56 * 6);
    kestrane_get_supported_settings(records.data());
    std::vector<row_setting> rows;
    for (int s = 0; s < 56; ++s) {
        row_setting r;
        // Row numbers count from 1, so record s becomes row s + 1.
        r.row = s + 1;
        r.d = records[6 * s];
        for (int j = 1; j < 6 && records[6 * s + j] >= 0; ++j) r.k.push_back(records[6 * s + j]);
        rows.push_back(r);
    }
    return rows;
}

// Re-reads every row on each call; at() throws std::out_of_range for numbers outside 1..56.
row_setting row(int number) { return supported_rows().at(static_cast<std::size_t>(number - 1)); }

namespace {

using rows_reference::subsets;

// Interpolatory weight of node j in 64-bit-significand arithmetic: nodes k/d, D = product of
// (c_j - c_q) over the other nodes in ascending q, a_r = (-1)^(m-1-r) e_(m-1-r) / D, and the
// weight the sum over ascending r of a_r / (r + 1), rounded once to double.
double extended_weight(int d, const std::vector<int>& k, int j) {
    // Worked case (3; 0, 2), j = 0: c_j = 0, others = {2/3}, D = -2/3. At r = 0, e = 2/3 gives a_0
    // = 1. At r = 1, the empty product 1 gives a_1 = -3/2. The weight is 1 - 3/4 = 1/4.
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
            // Summing term + e from 0 in subset order fixes the rounding sequence; a_r is the x^r
            // coefficient of L_j, so dividing by r + 1 integrates it over [0, 1].
            e = term + e;
        }
        const long double a_r = (degree % 2 ? -e : e) / D;
        weight = weight + a_r / static_cast<long double>(r + 1);
    }
    return static_cast<double>(weight);
}

}  // namespace

fraction exact_weight(const row_setting& s, int j) { return rows_reference::exact_weight(s.d, s.k, j); }

double constants::basis(int j, double x) const { return rows_reference::basis_product(c, j, x); }

std::vector<double> constants::monomial(int j) const { return rows_reference::lagrange_coefficients(c, j); }

// Each c_j is one double division of k_j by d; dd = d*d is the number of fine samples per coarse
// step.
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

// H spans dd fine samples; with d = 1 the fine step is returned unchanged.
double coarse_step(const constants& k, double fine_step) {
    return k.dd == 1 ? fine_step : fine_step * static_cast<double>(k.dd);
}

}  // namespace

std::vector<double> step_matrix(const constants& k, const std::vector<double>& K, int b, double H) {
    const int m = k.m, M = m * b;
    std::vector<double> cw, value;
    // cw holds c_i * w_p and value holds L_q(c_i * c_p), indexed by (i, p) row-major with q
    // innermost, as quadrature_block reads them.
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            cw.push_back(k.c[static_cast<std::size_t>(i)] * k.w[static_cast<std::size_t>(p)]);
            for (int q = 0; q < m; ++q)
                value.push_back(k.basis(q, k.c[static_cast<std::size_t>(i)] * k.c[static_cast<std::size_t>(p)]));
        }
    std::vector<double> A = rows_reference::quadrature_block(
        k.d, k.k, b, cw, value, [&](std::int64_t index) { return K[static_cast<std::size_t>(index)]; });
    // Turns the block B0 into I - H*B0 in place.
    for (int R = 0; R < M; ++R)
        for (int C = 0; C < M; ++C) {
            double& e = A[static_cast<std::size_t>(R) * M + C];
            e = (R == C ? 1.0 : 0.0) - e * H;
        }
    return A;
}

result solve(const constants& k, const std::vector<double>& g, const std::vector<double>& K, int a, int b,
             double fine_step, bool write_coefficients, double y_initial, double coefficient_initial) {
    const int m = k.m, dd = k.dd, M = m * b;
    result out;
    // Each step spans dd fine intervals: a = 19 with d = 3 gives N = 18 / 9 = 2, while a = 9 gives
    // 0.
    out.steps = a < 1 ? 0 : (a - 1) / dd;
    const int N = out.steps;
    out.y.assign(static_cast<std::size_t>(a) * b, y_initial);
    out.coefficients.assign(static_cast<std::size_t>(m + 1) * b * N, coefficient_initial);
    // With no full step the output is all zeros and counts as solved, without reading K or g.
    if (N < 1) {
        for (double& v : out.y) v = 0.0;
        out.solved = true;
        return out;
    }
    const double H = coarse_step(k, fine_step);
    const std::vector<double> A = step_matrix(k, K, b, H);

    // W_l = H * (K_(l d^2 + (k_i - k_q) d) * w_q), formed when a block first reaches lag l.
    rows_reference::convolution_history memory(N, M, M, [&](int l, double* W) {
        const std::vector<double> block = rows_reference::lag_block(
            k.d, k.k, b, l, k.w, [&](std::int64_t index) { return K[static_cast<std::size_t>(index)]; });
        for (std::size_t e = 0; e < block.size(); ++e) W[e] = H * block[e];
    });

    std::vector<std::vector<double>> U(static_cast<std::size_t>(N));
    for (int n = 0; n < N; ++n) {
        const double* S = memory.sums(n);
        std::vector<double> rhs(static_cast<std::size_t>(M));
        for (int r = 0; r < b; ++r)
            for (int j = 0; j < m; ++j) {
                // Equation (r, j) takes g at the node's fine sample. For d = 3, k_j = 1 and n = 1
                // that is 9 + 3 = 12, read at 12*b + r.
                const int sample = n * dd + k.k[static_cast<std::size_t>(j)] * k.d;
                rhs[static_cast<std::size_t>(r * m + j)] = g[static_cast<std::size_t>(sample) * b + r] + S[r * m + j];
            }
        // Elimination works on copies, so A serves every step and rhs comes back as U_n.
        std::vector<double> work = A;
        // On failure, solved stays false and coefficients keep coefficient_initial, because they
        // are written only after every step succeeds.
        if (!rows_reference::eliminate(work, rhs, M)) {
            // The caller's arrays stay as they were.
            out.y.assign(static_cast<std::size_t>(a) * b, y_initial);
            return out;
        }
        U[static_cast<std::size_t>(n)] = rhs;
        // Appending U_n here is what brings it into the sums of later steps.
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
                        acc = acc + U[static_cast<std::size_t>(n)][static_cast<std::size_t>(r * m + j)] *
                                        mono[static_cast<std::size_t>(j)][static_cast<std::size_t>(q)];
                    // Slot n*(m+1)*b + q*b + r; only q < m is written, so each step's last power
                    // slot keeps coefficient_initial.
                    out.coefficients[static_cast<std::size_t>(n) * (m + 1) * b + static_cast<std::size_t>(q) * b + r] =
                        acc;
                }
    }
    // Each sample is summed from +0.0, so a -0 unknown is written as +0, and samples past N*dd
    // stay 0.
    for (double& v : out.y) v = 0.0;
    for (int n = 0; n < N; ++n)
        for (int s = 0; s <= dd; ++s) {
            const double tau = k.tau(s);
            for (int r = 0; r < b; ++r) {
                double v = 0.0;
                for (int j = 0; j < m; ++j) {
                    v = v + U[static_cast<std::size_t>(n)][static_cast<std::size_t>(r * m + j)] * k.basis(j, tau);
                }
                double& sample = out.y[static_cast<std::size_t>(n * dd + s) * b + r];
                sample = v + sample;
            }
        }
    // Sample n*dd receives both the end of step n-1 and the start of step n, so halving averages
    // them; for d = 3 and N = 2 that is sample 9.
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r)
            out.y[static_cast<std::size_t>(n * dd) * b + r] = out.y[static_cast<std::size_t>(n * dd) * b + r] * 0.5;
    out.solved = true;
    return out;
}

std::vector<int> kernel_samples_read(const constants& k, int N) {
    std::vector<bool> read(static_cast<std::size_t>(N * k.dd + k.dd + 1), false);
    if (N < 1) return {};
    // Lag 0 reads K at k_i*(d - k_p), and lag l reads it at l*dd + (k_i - k_q)*d, all within
    // 0..N*dd; for (3; 1), lag 0 reads sample 2.
    for (int i = 0; i < k.m; ++i)
        for (int p = 0; p < k.m; ++p)
            read[static_cast<std::size_t>(k.k[static_cast<std::size_t>(i)] *
                                          (k.d - k.k[static_cast<std::size_t>(p)]))] = true;
    // Lags run only up to N-1, the farthest step any step looks back to.
    for (int l = 1; l < N; ++l)
        for (int i = 0; i < k.m; ++i)
            for (int q = 0; q < k.m; ++q)
                read[static_cast<std::size_t>(
                    l * k.dd + (k.k[static_cast<std::size_t>(i)] - k.k[static_cast<std::size_t>(q)]) * k.d)] = true;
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
            // Only adjacent repeats are dropped: with d = 3 and k = {0, 3}, the last node of step
            // 0 and the first of step 1 both give sample 9.
            if (samples.empty() || samples.back() != s) samples.push_back(s);
        }
    return samples;
}

}  // namespace vie2_reference
