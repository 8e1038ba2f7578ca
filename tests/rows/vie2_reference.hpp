// A plain second-kind collocation solve for any setting row and any dimension, written from
// the method's rules alone: run-time node list, run-time b, constants formed at run time by the
// rules the library's constants follow, plain loops. The row tests compare the library's solves
// with it bit for bit.
//
// The memory term is summed by the test-side convolution history (history_reference) in the
// library's block schedule: dot products for small blocks, zero-padded transforms for the large
// blocks of solves with 64 steps and more, so that long grids compare bit for bit too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rows/reference_algebra.hpp"

namespace vie2_reference {

// One row of the supported settings, as the library lists them.
struct row_setting {
    int row = 0;  // 1..56
    int d = 0;
    std::vector<int> k;
    std::string name() const;  // "(d; k_1, ..., k_m)"
};

// All 56 rows, read through kestrane_get_supported_settings.
std::vector<row_setting> supported_rows();
row_setting row(int number);

// Exact rational weight of node j, as numerator / denominator in lowest terms.
using rows_reference::fraction;
fraction exact_weight(const row_setting& s, int j);

// The row's numbers, formed at run time.
struct constants {
    int row = 0, d = 0, m = 0, dd = 0;
    std::vector<int> k;
    std::vector<double> c;  // k_j / d
    std::vector<double> w;  // interpolatory weights, 64-bit-significand recipe, rounded once

    // L_j(x) by the ordered product over the other nodes, ascending, from 1.0: the within-step
    // block and the fine-grid output of both forms.
    double basis(int j, double x) const;
    // tau_s = s / (d*d), one double division.
    double tau(int s) const { return static_cast<double>(s) / static_cast<double>(dd); }
    // Monomial coefficients of L_j in ascending powers: elementary symmetric sums of the negated
    // other nodes over lexicographic subsets (s = term + s from +0.0), each divided by the
    // left-to-right product of (c_j - c_o).
    std::vector<double> monomial(int j) const;
};
constants make_constants(const row_setting& s);

struct result {
    bool solved = false;
    std::int32_t steps = 0;
    std::vector<double> y;             // a*b, as the caller's array ends up
    std::vector<double> coefficients;  // (m+1)*b*N, untouched slots keep their initial value
};

// Solves with the caller's arrays pre-filled: y_initial and coefficient_initial are the values
// the output arrays hold before the call (a failed solve leaves them). The system form (any b)
// and the scalar form (b = 1) follow the same rules.
result solve(const constants& k, const std::vector<double>& g, const std::vector<double>& K, int a, int b,
             double fine_step, bool write_coefficients, double y_initial, double coefficient_initial);

// Fine samples a solve of N steps reads: kernel samples (each a whole b x b matrix) and forcing
// samples (each a whole b-vector), ascending, without repeats.
std::vector<int> kernel_samples_read(const constants& k, int N);
std::vector<int> forcing_samples_read(const constants& k, int N);

// Step matrix A = I - H*B0 of order m*b, row-major, as the solve forms it.
std::vector<double> step_matrix(const constants& k, const std::vector<double>& K, int b, double H);

}  // namespace vie2_reference
