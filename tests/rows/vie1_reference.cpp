/*
 * Builds the numbers of a first-kind collocation setting from (d; k) in double arithmetic, forms
 * the within-step, coupling, lag and forcing blocks from kernel samples, and runs a step-by-step
 * solve whose operation order is meant to match the library bit for bit. make_setting_numbers
 * fills the tables that the block functions read. solve scales the blocks by H and eliminates one
 * M x M system per step. Each solved step is fed into a convolution history that supplies the
 * memory term of later steps. In the continuous space it also carries a start value from step to
 * step. At the end it writes the optional monomial coefficients, then the fine-grid output.
 */
#include "rows/vie1_reference.hpp"

#include <cstddef>
#include <cstdint>

#include "rows/history_reference.hpp"
#include "rows/reference_algebra.hpp"

namespace kestrane_test::vie1 {

namespace {
using rows_reference::basis_product;
using rows_reference::lagrange_coefficients;
}  // namespace

double nearest(fraction f) { return static_cast<double>(f.num) / static_cast<double>(f.den); }

setting_numbers make_setting_numbers(int d, const std::vector<int>& k) {
    setting_numbers s;
    s.d = d;
    s.k = k;
    const int m = s.m = static_cast<int>(k.size());
    const int dd = d * d;
    // c_j = k_j / d; for example, d = 3 and k = (1, 2, 3) give c = (1/3, 2/3, 1), and
    // continuous_nodes becomes (0, 1/3, 2/3, 1).
    for (int j = 0; j < m; ++j) s.c.push_back(static_cast<double>(k[j]) / static_cast<double>(d));
    s.continuous_nodes.push_back(0.0);
    for (double c : s.c) s.continuous_nodes.push_back(c);
    for (int j = 0; j < m; ++j) {
        s.exact_w.push_back(rows_reference::exact_weight(d, k, j));
        // (3; 1, 2, 3): the weight of the node 2/3 is exactly 0 and is held as 2^-62.
        const bool residue = d == 3 && k == std::vector<int>{1, 2, 3} && j == 1;
        s.w.push_back(residue ? 0x1p-62 : nearest(s.exact_w.back()));
    }
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            s.cw.push_back(s.c[i] * s.w[p]);
            // Fine-sample index of the product c_i * c_p in units of 1/d^2; with d = 3, k_i = 2
            // and k_p = 1 it is 2 * 2 = 4.
            s.lag0_sample.push_back(k[i] * (d - k[p]));
            s.lag_offset.push_back((k[i] - k[p]) * d);
        }
    // c_j = k_j d / d^2, so k_j * d is node c_j's fine-sample index within a step of d*d fine
    // steps; d = 2 and k_j = 1 give sample 2 of 4.
    for (int j = 0; j < m; ++j) s.point_offset.push_back(k[j] * d);
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            // c_i * c_p is the p-th quadrature point on [0, c_i]. Continuous basis function q + 1
            // skips the start function L_0, which is stored separately below.
            const double x = s.c[i] * s.c[p];
            for (int q = 0; q < m; ++q) {
                s.discontinuous_at_quadrature.push_back(basis_product(s.c, q, x));
                s.continuous_at_quadrature.push_back(basis_product(s.continuous_nodes, q + 1, x));
            }
            s.start_at_quadrature.push_back(basis_product(s.continuous_nodes, 0, x));
        }
    // The fine points run from t = 0 to d*d inclusive; d = 2 gives tau = 0, 0.25, 0.5, 0.75 and 1.
    for (int t = 0; t <= dd; ++t) {
        const double tau = static_cast<double>(t) / static_cast<double>(dd);
        s.tau.push_back(tau);
        for (int j = 0; j < m; ++j) {
            s.discontinuous_at_fine.push_back(basis_product(s.c, j, tau));
            s.tau_over_c.push_back(tau / s.c[j]);
        }
        s.start_at_fine.push_back(basis_product(s.continuous_nodes, 0, tau));
        for (int j = 0; j < m; ++j) s.continuous_at_fine.push_back(basis_product(s.continuous_nodes, j + 1, tau));
    }
    s.start_at_end = basis_product(s.continuous_nodes, 0, 1.0);
    for (int j = 0; j < m; ++j) {
        // On the list (0, c_1..c_m), Lc_j(x) equals (x / c_j) * L_j(x). This quotient form is what
        // the solve uses for the next start value; the list-product value is kept only beside it.
        s.continuous_at_end.push_back((1.0 / s.c[j]) * basis_product(s.c, j, 1.0));
        s.continuous_at_end_by_product.push_back(basis_product(s.continuous_nodes, j + 1, 1.0));
    }
    for (int j = 0; j < m; ++j)
        for (double v : lagrange_coefficients(d, k, j)) s.discontinuous_monomial.push_back(v);
    // Prepending node 0 gives m + 1 continuous functions, with j = 0 the start function.
    std::vector<int> continuous_k{0};
    for (int v : k) continuous_k.push_back(v);
    for (int j = 0; j <= m; ++j)
        for (double v : lagrange_coefficients(d, continuous_k, j)) s.continuous_monomial.push_back(v);
    return s;
}

std::vector<double> collocation_matrix(const setting_numbers& s, const std::vector<double>& K, int b, bool continuous) {
    // Kernel samples are read through at(), so an index past the end of K throws rather than
    // reading outside it.
    return rows_reference::quadrature_block(s.d, s.k, b, s.cw,
                                            continuous ? s.continuous_at_quadrature : s.discontinuous_at_quadrature,
                                            [&](std::int64_t index) { return K.at(static_cast<std::size_t>(index)); });
}

std::vector<double> start_coupling_matrix(const setting_numbers& s, const std::vector<double>& K, int b) {
    const int m = s.m, M = m * b;
    std::vector<double> C(static_cast<std::size_t>(M) * b);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v) {
                // Each entry is summed from +0.0 and subtracts its terms in ascending p, keeping
                // one fixed rounding order. The sample index lag0_sample * b * b + u * b + v picks
                // row u, column v of the b x b kernel matrix at that fine sample.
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
    return rows_reference::lag_block(s.d, s.k, b, lag, s.w,
                                     [&](std::int64_t index) { return K.at(static_cast<std::size_t>(index)); });
}

std::vector<double> gather_rhs(const setting_numbers& s, const std::vector<double>& g, int b, int n) {
    const int m = s.m, dd = s.d * s.d;
    std::vector<double> rhs(static_cast<std::size_t>(m) * b);
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            rhs[u * m + i] = g.at((static_cast<std::size_t>(n) * dd + s.point_offset[i]) * b + u);
    return rhs;
}

outcome solve(const setting_numbers& s, const problem& pr) {
    outcome out;
    // The solve writes into copies of the caller's arrays, so any entry it never writes keeps the
    // caller's value.
    out.y_out = pr.y_out;
    out.coefficients = pr.coefficients;
    const int b = pr.b, m = s.m, M = m * b, dd = s.d * s.d;
    // One step spans d*d fine steps; fine_step 0.1 with d = 2 gives H = 0.4.
    const double H = dd == 1 ? pr.fine_step : pr.fine_step * static_cast<double>(dd);
    const std::int64_t a = static_cast<std::int64_t>(pr.K.size()) / (static_cast<std::int64_t>(b) * b);
    // With a samples there are (a - 1) / (d*d) whole steps, rounded down; a = 10 and d = 2 give N
    // = 2. Fewer than d*d + 1 samples give N = 0, which zeroes y_out and counts as solved.
    const int N = a < 1 ? 0 : static_cast<int>((a - 1) / dd);
    out.steps = N;
    if (N < 1) {
        for (double& e : out.y_out) e = 0.0;
        out.solved = true;
        return out;
    }
    std::vector<double> A = collocation_matrix(s, pr.K, b, pr.continuous);
    // A is scaled by H once here. The lag blocks are scaled inside the history callback, and C is
    // scaled as it is used.
    for (double& e : A) e = H * e;
    std::vector<double> C;
    if (pr.continuous) {
        C = start_coupling_matrix(s, pr.K, b);
        // Y holds N + 1 start values per component; the first one is y0.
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
        // Subtracts the memory sums that earlier steps contribute to step n.
        for (int i = 0; i < M; ++i) rhs[i] = rhs[i] - S[i];
        if (pr.continuous) {
            const double* yn = &out.Y[static_cast<std::size_t>(n) * b];
            for (int i = 0; i < M; ++i)
                for (int c = 0; c < b; ++c) rhs[i] = rhs[i] + (H * C[static_cast<std::size_t>(i) * b + c]) * yn[c];
        }
        // Elimination overwrites its matrix, so each step works on a fresh copy of A, and rhs
        // comes back as the solution.
        std::vector<double> work = A;
        // On a singular step, y_out and the coefficients revert to the caller's arrays and solved
        // stays false. U keeps the unknowns of the steps already solved.
        if (!rows_reference::eliminate(work, rhs, M)) {
            out.failed_step = n;
            out.y_out = pr.y_out;
            out.coefficients = pr.coefficients;
            return out;
        }
        double* un = &out.U[static_cast<std::size_t>(n) * M];
        for (int i = 0; i < M; ++i) un[i] = rhs[i];
        // Appending only after the solve means step n + 1's memory sums include step n.
        memory.append(un);
        if (pr.continuous) {
            const double* yn = &out.Y[static_cast<std::size_t>(n) * b];
            double* next = &out.Y[static_cast<std::size_t>(n + 1) * b];
            for (int r = 0; r < b; ++r) {
                // The next start value is L_0(1) * y_n plus each (1 / c_j) * L_j(1) * u_j, summed
                // in node order.
                double value = s.start_at_end * yn[r];
                for (int j = 0; j < m; ++j) value = value + s.continuous_at_end[j] * un[r * m + j];
                next[r] = value;
            }
        }
    }

    // Coefficients first, then the fine-grid solution.
    if (pr.write_coefficients && !out.coefficients.empty()) {
        // Each step takes (m + 1) * b coefficient slots; coefficient q of component r sits at n *
        // stride + q * b + r. The discontinuous space fills only q < m.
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
                        // Adding 0.0 turns a -0.0 first term into +0.0, the same as a sum started
                        // from +0.0.
                        if (pr.sums_from_zero) sum = 0.0 + sum;
                        for (int j = 1; j < m; ++j) sum = sum + un[j] * s.discontinuous_monomial[j * m + q];
                        out.coefficients.at(static_cast<std::size_t>(n) * stride + q * b + r) = sum;
                    }
                }
            }
    }
    // Samples are zeroed and then accumulated. A fine point shared by the end of step n and the
    // start of step n + 1 therefore receives both values.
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
    // The shared boundary samples at n * d*d, for n = 1..N-1, hold two contributions and are
    // halved to their mean. The first and last samples belong to a single step.
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r) {
            double& sample = out.y_out.at(static_cast<std::size_t>(n) * dd * b + r);
            sample = sample * 0.5;
        }
    out.solved = true;
    return out;
}

}  // namespace kestrane_test::vie1
