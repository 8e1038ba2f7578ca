// The first-kind row table: one `row_case` per setting row, holding the numbers a row is known
// to take (constants, block entries, known solves, the samples a step reads) as data. One test
// body walks every case of every row (vie1_rows_test.cpp); a data file adds its rows by defining
// one of the functions below.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rows/vie1_reference.hpp"

namespace kestrane_test::vie1 {

// A per-setting constant, addressed like the tables of `setting_numbers`.
enum class constant_kind {
    node,                         // {j}: c_j
    weight,                       // {p}: w_p
    node_times_weight,            // {i, p}: c_i * w_p
    lag0_sample,                  // {i, p}: k_i (d - k_p), an integer
    lag_offset,                   // {p, q}: (k_p - k_q) d, an integer
    point_offset,                 // {j}: k_j d, an integer
    discontinuous_at_quadrature,  // {i, p, q}: L_q(c_i c_p)
    continuous_at_quadrature,     // {i, p, q}: Lc_q(c_i c_p)
    start_at_quadrature,          // {i, p}: L_0(c_i c_p)
    discontinuous_at_fine,        // {s, j}: L_j(s / d^2)
    tau_over_c,                   // {s, j}: (s / d^2) / c_j
    start_at_fine,                // {s}: L_0(s / d^2)
    continuous_at_fine,           // {s, j}: Lc_j(s / d^2), the list product over (0, c_1..c_m)
    start_at_end,                 // {}: L_0(1)
    continuous_at_end,            // {j}: Lc_j(1)
    discontinuous_monomial,       // {j, q}: coefficient of tau^q of L_j
    continuous_monomial,          // {j, q}: the same on (0, c_1..c_m), j = 0 the start
};

// The value is compared bit for bit (signed zeros included, any NaN matching NaN); a fraction
// (den != 0) is compared as the double nearest to it, and for weights also as the exact weight.
struct row_constant {
    constant_kind kind;
    std::vector<int> index;
    double value = 0.0;
    fraction exact{0, 0};
};

using kernel_function = std::function<double(int sample, int row, int column)>;
using forcing_function = std::function<double(int sample, int component)>;

enum class block_kind { collocation_discontinuous, collocation_continuous, start_coupling, lag, gather };

// One entry of a block (without H), row-major, for the given b and kernel (or forcing, taken
// from `forcing`). `step` is the lag of a lag block and the step of a gather.
struct block_entry {
    block_kind kind;
    int b = 1;
    int step = 0;
    int row = 0, column = 0;
    kernel_function K;
    forcing_function forcing;
    double value = 0.0;
    int ulps = 0;  // known as an exact fraction that the product rule may round a few units away
};

// An export call with its expected outcome. Samples: K(i, r, c) and g(i, r) for i < a. Expected
// values are (index, value) pairs into y_out, the coefficients or the step unknowns of the
// reference; they are read from the library's outputs when it solves the call and from the
// reference's otherwise (a refused setting). `all_written_nan` asks every written value of a
// solved call to be NaN. Values match bit for bit unless `ulps` or `tolerance` allows rounding.
struct solve_case {
    std::string what;
    int b = 1;
    int a = 1;
    double fine_step = 1.0;
    bool continuous = false;
    bool write_coefficients = true;
    kernel_function K;
    forcing_function g;
    std::vector<double> y0;
    int status = 0;             // of the export
    int reference_status = -1;  // of the reference solve; -1: the export's
    std::vector<std::pair<int, double>> y_out;
    std::vector<std::pair<int, double>> coefficients;
    std::vector<std::pair<int, double>> unknowns;
    bool all_written_nan = false;
    int ulps = 0;
    double tolerance = 0.0;
};

// How a row's first-kind instances write their outputs: a continuous-space node term as
// u_j * Lc_j(tau) or as (u_j * (tau / c_j)) * L_j(tau), and discontinuous sums from +0.0 or from
// their first term. The instances of b = 1..8 and the run-time-dimension one may differ.
struct output_form {
    bool node_terms_by_continuous_basis = false;
    bool sums_from_zero = true;
};

struct row_case {
    int row = 0;
    int d = 0;
    std::vector<int> k;
    bool refused = false;                       // the first-kind exports refuse the setting
    output_form fixed_output, run_time_output;  // b = 1..8; every other b
    std::vector<row_constant> constants;
    std::vector<block_entry> block_entries;
    std::vector<solve_case> solves;
    // Samples one step reads: the kernel samples of the within-step blocks, the offsets of a lag
    // block's samples from l*d*d, and of the step's forcing samples from n*d*d (ascending).
    std::vector<int> within_step_samples;
    std::vector<int> lag_offsets;
    std::vector<int> forcing_offsets;
    std::string notes;
};

// Short forms for the data files (the remaining fields are assigned after).
inline row_case make_row(int row, int d, std::vector<int> k) {
    row_case r;
    r.row = row;
    r.d = d;
    r.k = std::move(k);
    return r;
}
inline solve_case make_solve(std::string what, int b, int a, double fine_step, bool continuous, kernel_function K,
                             forcing_function g, int status) {
    solve_case w;
    w.what = std::move(what);
    w.b = b;
    w.a = a;
    w.fine_step = fine_step;
    w.continuous = continuous;
    w.K = std::move(K);
    w.g = std::move(g);
    w.status = status;
    return w;
}
inline block_entry make_entry(block_kind kind, int b, int step, int row, int column, kernel_function K, double value) {
    block_entry e;
    e.kind = kind;
    e.b = b;
    e.step = step;
    e.row = row;
    e.column = column;
    e.K = std::move(K);
    e.value = value;
    return e;
}

// Constants given as a double or as an exact fraction (compared with its nearest double).
inline row_constant value(constant_kind kind, std::vector<int> index, double v) {
    return {kind, std::move(index), v, {0, 0}};
}
inline row_constant exact(constant_kind kind, std::vector<int> index, std::int64_t num, std::int64_t den) {
    return {kind, std::move(index), 0.0, {num, den}};
}
// Kernels and forcings the data files share.
inline kernel_function constant_kernel(double v) {
    return [v](int, int, int) { return v; };
}
inline kernel_function identity_kernel() {
    return [](int, int r, int c) { return r == c ? 1.0 : 0.0; };
}
inline forcing_function forcing_ramp(double h) {
    return [h](int i, int) { return i * h; };
}
inline forcing_function constant_forcing(double v) {
    return [v](int, int) { return v; };
}

std::vector<row_case> vie1_rows_01_03();
std::vector<row_case> vie1_rows_04_20();
std::vector<row_case> vie1_rows_21_36();
std::vector<row_case> vie1_rows_37_56();

// Every row of the four files, in row order.
std::vector<row_case> all_vie1_rows();

}  // namespace kestrane_test::vie1
