// The table of integro-differential vector cases, one entry per setting row: the row's nodes,
// the constants and block entries its numbers fix, and known solves with their outcomes. The
// data files contribute entries through vide_rows_05_30() and vide_rows_31_56(); one test walks
// them all (vide_rows_test.cpp).
#pragma once

#include <vector>

namespace vide_rows {

// Sample data: element e (an index in doubles) holds base + slope * e, then the overrides.
struct element {
    int index;
    double value;
};
struct data {
    double base = 0.0;
    double slope = 0.0;
    std::vector<element> set;
};

// A build-time or run-time constant of the row; indices from 0 (nodes, quadrature nodes, basis
// functions).
enum class constant_kind {
    weight,           // w_j = beta_j(1)                      (j)
    beta_at_node,     // beta_j(c_i)                          (i, j)
    beta_at_product,  // beta_j(c_i * c_q)                    (i, q, j)
    lag0_factor,      // c_i * w_q                            (i, q)
    lagrange,         // run-time coefficient of x^q in L_j   (j, q)
    antiderivative,   // run-time coefficient of x^q in beta_j (j, q): L_j's x^(q-1) times 1/q
    runtime_beta,     // run-time beta_j at the fine point i/(d*d), as the output evaluates it (i, j)
};
struct constant {
    constant_kind kind;
    int i, q, j;
    double value;
};

// One entry of a step block for b components, row-major (R, C); n is the step or the lag.
// lag_row is row R of the history's lag-n matrix, [(H*H) Z_n | H Y_n].
enum class block_kind { local_weights, coefficient_matrix, start_value, lag_z, lag_y, lag_row };
struct block_entry {
    block_kind kind;
    int b;
    int n;
    double H;  // start-value blocks and lag rows
    data K, A;
    int R, C;
    double value;
};

// A known solve through kestrane_solve_vide_vec with its expected outcome: the status, and the
// listed solution samples and coefficients (indices in doubles), compared bit for bit, or within
// tolerance * max(1, |value|) where the outcome holds only up to rounding.
struct known_solve {
    const char* what;
    int a, b;
    double fine_step;
    data f, K, A;
    std::vector<double> y0;
    int status;
    std::vector<element> y_out;
    std::vector<element> coefficients;
    double tolerance = 0.0;
};

// The samples a one-component solve of a samples reads: the forcing and A at the collocation
// points, the kernel at the lag-0 and lag offsets.
struct samples_read {
    int a;
    std::vector<int> points;
    std::vector<int> kernel;
};

struct row_case {
    int row;
    int d;
    std::vector<int> k;
    std::vector<constant> constants;
    std::vector<block_entry> blocks;
    std::vector<known_solve> solves;
    // The interior step boundaries of the solution hold the start values y_n bit for bit for
    // finite data (the end value of a step is formed like the update of the next start value).
    bool boundaries_hold_start_values = false;
    std::vector<samples_read> reads = {};
};

std::vector<row_case> vide_rows_05_30();
std::vector<row_case> vide_rows_31_56();

}  // namespace vide_rows
