// A test-side integro-differential vector solve, written as plain loops over a run-time node
// list and a run-time dimension, for bit comparison with kestrane_solve_vide_vec. It shares no
// code with the library: the row constants, the blocks and the two output stages are formed
// here again, each in the order of operations the library promises; the Lagrange coefficient
// rule, the elimination and the memory term come from the pieces the row references share
// (reference_algebra, history_reference).
//
// y'(t) = f(t) + A(t) y(t) + integral over [0, t] of K(t - s) y(s) ds, y(0) = y0. Step n has the
// derivative values Y'_n at the m collocation points of each of the b components (unknown
// r*m + j) and y(t_n + tau H) = y_n + H sum_j Y'_(n, r*m+j) beta_j(tau).
#pragma once

#include <cstdint>
#include <vector>

namespace vide_reference {

// The two solvers of the family: the system form (kestrane_solve_vide_vec) and the scalar export
// (kestrane_solve_vide). They share the quadrature blocks' order of operations, the history, the
// elimination and the output layout; they differ in how the held constants are formed, in the
// step terms and in how the run-time antiderivatives are evaluated.
enum class recipe { system, scalar };

// Constants of a node set (d; k_0..k_(m-1)), indices from 0.
struct row_constants {
    recipe form = recipe::system;
    int d = 1;
    int m = 1;
    std::vector<int> k;
    std::vector<double> c;                   // k_i / d, one double division
    std::vector<double> w;                   // beta_j(1): the interpolatory weights
    std::vector<double> cw;                  // [i*m + q]: c_i * w_q, one double product
    std::vector<double> beta_at_nodes;       // [q*m + j]: beta_j(c_q)
    std::vector<double> beta_at_products;    // [(i*m + q)*m + j]: beta_j(c_i * c_q)
    std::vector<std::vector<double>> alpha;  // [j][q], q = 0..m: run-time antiderivative coefficients
};

// The build-time antiderivative values: nodes, Lagrange coefficients and sums in 80-bit extended
// precision, the point x taken as a double (c_q, the double product c_i*c_q, or 1.0), powers
// x^2.. as the doubles nearest the exact powers, one rounding of the sum to double; but a row that
// holds its exact zeros, (4; 1, 3, 4), has +0.0 wherever beta_j(x) is 0 in exact arithmetic. The
// run-time alpha come from lagrange_coefficients in double.
row_constants make_constants(int d, const std::vector<int>& k);

// The scalar solver's held constants, each formed in 80-bit extended precision and rounded once
// to double: the nodes x_q = k_q / d; the Lagrange coefficients of lagrange_coefficients over x;
// beta_j(x) = 0 + sum over r ascending of (a_j,r * (1/(r+1))) * x^(r+1), the power by the fixed
// products x, x*x, x*(x*x), (x*x)*(x*x), x*((x*x)*(x*x)); w_j = beta_j(1); cw = x_i * (unrounded
// beta_p(1)); the antiderivatives at the nodes x_q and at the products x_i * x_q. No value is
// replaced by an exact zero. c and alpha as in make_constants.
row_constants make_scalar_constants(int d, const std::vector<int>& k);

// The Lagrange coefficients of node j of the double nodes k_i / d, ascending powers, by the
// library's run-time routine: elementary sums over the lexicographic subsets, added as
// term + sum from +0, each divided by the product of (x_j - x_q) in increasing q.
std::vector<double> lagrange_coefficients(int d, const std::vector<int>& k, int j);

// The double nearest the exact x^p (p >= 0).
double nearest_power(double x, int p);

// Which of the two expected groupings forms the step matrix: the fixed-dimension builds
// (b = 1..8) subtract the sum, delta - ((H*H) L0 + H C_n); the run-time-dimension build
// subtracts twice, (delta - H C_n) - (H*H) L0.
enum class step_grouping { sum_subtracted, two_subtractions };

// Grouping the library uses for dimension b.
inline step_grouping grouping_for(int b) {
    return b >= 1 && b <= 8 ? step_grouping::sum_subtracted : step_grouping::two_subtractions;
}

struct problem {
    int a = 0;                        // samples
    int b = 1;                        // components
    std::vector<double> f, K, A, y0;  // a*b, a*b*b, a*b*b, b
    double fine_step = 1.0;
    bool write_coefficients = true;
};

// Every sample the solve read, by array (index in doubles).
struct samples_read {
    std::vector<bool> f, K, A;
};

struct outcome {
    bool ok = false;  // false: a singular step system; y_out and coefficients as passed in
    int steps = 0;
    std::vector<double> y_out, coefficients;
    samples_read read;
};

// The solve. y_out and coefficients hold the caller's arrays on entry (sized a*b and
// (m+1)*b*N); the outcome holds them as the solve leaves them.
outcome solve(const row_constants& rc, const problem& p, step_grouping grouping, std::vector<double> y_out,
              std::vector<double> coefficients);

// The scalar solve, for constants from make_scalar_constants and p.b = 1, in the scalar solver's
// arithmetic: step matrix delta - (W0*H + B_n)*H with B_n(i, j) = beta_j(c_i) * A_i, beta_j(c_i) =
// P_j(c_i) - P_j(0) from the run-time alpha; right-hand side (f_i + S_i) + e_i*y_n with e_i = A_i +
// (s_i * c_i) * H, s_i = sum over p of w_p*K[k_i (d - k_p)]; y_(n+1) = y_n + sum over j of
// (Z_j*H)*P_j(1); the fine-grid values with the same P_j. P_j(x) = alpha_j,0 * x^0 + 0.0, then
// + alpha_j,p * x^p for p ascending, the powers by the fixed products above (x^0 = 1).
outcome solve_scalar(const row_constants& rc, const problem& p, std::vector<double> y_out,
                     std::vector<double> coefficients);

// The step blocks for b components, row-major, entry (R, C) at R*cols + C; K and A as in the
// solve, H the coarse step. For checking expected block entries.
std::vector<double> local_weights(const row_constants& rc, int b, const std::vector<double>& K);
std::vector<double> coefficient_matrix(const row_constants& rc, int b, int n, const std::vector<double>& A);
std::vector<double> start_value_coefficients(const row_constants& rc, int b, int n, const std::vector<double>& K,
                                             const std::vector<double>& A, double H);
std::vector<double> lag_block_z(const row_constants& rc, int b, int lag, const std::vector<double>& K);
std::vector<double> lag_block_y(const row_constants& rc, int b, int lag, const std::vector<double>& K);

}  // namespace vide_reference
