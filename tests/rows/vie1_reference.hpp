// A test-side first-kind collocation solve, written as plain loops over a run-time node list
// (d; k_1..k_m) and a run-time dimension b, so that every setting row and both spaces can be
// compared bit for bit with the library's build-time instances.
//
// Everything is formed in double arithmetic in the order the solver documents: nodes k/d;
// weights the doubles nearest the exact rational integrals of the Lagrange functions (one row
// keeps an exactly-zero weight at 2^-62, see `setting_numbers`); basis values by the ordered
// product over the other list positions; blocks as sums from +0.0 in ascending quadrature node;
// an elimination with partial pivoting under the n * 2^-52 pivot rule; the memory term in the
// history's block schedule (history_reference: dot products from +0.0, or zero-padded radix-2
// transforms for large blocks). So long grids, which reach the transform path from 64 steps on,
// compare bit for bit too.
#pragma once

#include <cstdint>
#include <vector>

#include "rows/reference_algebra.hpp"

namespace kestrane_test::vie1 {

using rows_reference::fraction;

// The double nearest num/den (numerator and denominator are exact doubles, so one division).
double nearest(fraction f);

// The numbers of one setting. Two-point arrays are [i*m + p] (equation node i, quadrature node
// p), basis tables add the function index last; fine-point tables are [s*m + j], s = 0..d*d.
struct setting_numbers {
    int d = 0, m = 0;
    std::vector<int> k;
    std::vector<double> c;                             // k_j / d
    std::vector<double> continuous_nodes;              // (0, c_1, ..., c_m)
    std::vector<fraction> exact_w;                     // exact weights, reduced
    std::vector<double> w;                             // the weights the blocks use
    std::vector<double> cw;                            // c_i * w_p
    std::vector<int> lag0_sample;                      // k_i (d - k_p)
    std::vector<int> lag_offset;                       // (k_p - k_q) d, [p*m + q]
    std::vector<int> point_offset;                     // k_j d
    std::vector<double> discontinuous_at_quadrature;   // L_q(c_i c_p), [(i*m + p)*m + q]
    std::vector<double> continuous_at_quadrature;      // Lc_q(c_i c_p) on the continuous list
    std::vector<double> start_at_quadrature;           // L_0(c_i c_p), [i*m + p]
    std::vector<double> tau;                           // s / (d*d)
    std::vector<double> discontinuous_at_fine;         // L_j(tau_s)
    std::vector<double> tau_over_c;                    // tau_s / c_j
    std::vector<double> start_at_fine;                 // L_0(tau_s)
    std::vector<double> continuous_at_fine;            // Lc_j(tau_s), the list product over (0, c_1..c_m)
    double start_at_end = 0.0;                         // L_0(1), the list product
    std::vector<double> continuous_at_end;             // (1 / c_j) * L_j(1)
    std::vector<double> continuous_at_end_by_product;  // Lc_j(1) by the list product, for comparison
    std::vector<double> discontinuous_monomial;        // [j*m + q] on (k_1..k_m)
    std::vector<double> continuous_monomial;           // [j*(m+1) + q] on (0, k_1..k_m), j = 0 the start
};

setting_numbers make_setting_numbers(int d, const std::vector<int>& k);

// Blocks without the factor H, row-major. K holds row-major b x b matrices per fine sample.
std::vector<double> collocation_matrix(const setting_numbers& s, const std::vector<double>& K, int b, bool continuous);
std::vector<double> start_coupling_matrix(const setting_numbers& s, const std::vector<double>& K, int b);  // M x b
std::vector<double> kernel_lag_block(const setting_numbers& s, const std::vector<double>& K, int b, int lag);
std::vector<double> gather_rhs(const setting_numbers& s, const std::vector<double>& g, int b, int n);

struct problem {
    int b = 1;
    std::vector<double> g;   // a*b
    std::vector<double> K;   // a*b*b; a = K.size() / (b*b)
    std::vector<double> y0;  // b, continuous space only
    double fine_step = 1.0;
    bool continuous = false;
    bool write_coefficients = false;
    // The output arithmetic of the instance that solves the call: a continuous node term as
    // u_j * Lc_j(tau) (true) or as (u_j * (tau / c_j)) * L_j(tau) (false); discontinuous sums of
    // the coefficients and fine-grid values from +0.0 (true) or from their first term (false).
    bool node_terms_by_continuous_basis = false;
    bool sums_from_zero = true;
    // The caller's arrays before the call; the solve writes into copies of them.
    std::vector<double> y_out;
    std::vector<double> coefficients;  // empty: none passed
};

struct outcome {
    bool solved = false;
    int steps = 0;              // N, also when the solve fails
    std::vector<double> y_out;  // as left by the call
    std::vector<double> coefficients;
    std::vector<double> U;  // the step unknowns (N*M; those of the solved steps)
    std::vector<double> Y;  // continuous space: the N + 1 start values
    int failed_step = -1;   // the step whose system was singular
};

outcome solve(const setting_numbers& s, const problem& p);

}  // namespace kestrane_test::vie1
