// First-kind rows 21 to 36: the d = 3 settings with three and four nodes (rows 21-25) and the
// d = 4 settings with one and two nodes (rows 26-36).
//
// Rows whose first node is 0 (21, 22, 23, 25, 26, 31, 32, 33, 34) never give a usable first-kind
// solution: the discontinuous step matrix has a zero row per component (singular for finite
// data; a non-finite lag-0 sample on the first pivot lets NaN through), and the continuous space
// is refused with every output untouched. Rows 27 (4; 1) and 35 (4; 1, 2) are refused by the
// first-kind exports; their blocks still serve the other solver families.
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

namespace {

// Builds the expected data for the first-kind table rows 21 to 36 as row_case values, which
// vie1_rows_21_36 returns in row order. Each row function starts from make_row with its row
// number, d and node list k. It then appends expected constants through the add_* helpers,
// expected block entries tied to a kernel, the within-step sample, lag offset and forcing offset
// lists, and solve cases with a kernel, a forcing, an expected status and chosen expected outputs.
// Every helper only appends to r.constants, r.block_entries or r.solves, so rows share no state.
// Kernels are called with (sample, row component, column component) and forcings with (sample,
// component). nan and inf mark expected non-finite values.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Solve cases list this value for coefficient slots that the run must leave alone; row 24's
// discontinuous runs expect it in the last b slots of each step.
constexpr double untouched = -12345.0;  // the caller's value in a coefficient slot not written

using ck = constant_kind;
using bk = block_kind;

// Node list, weights (exact), the products c_i w_p (exact unless given as doubles), the lag-0
// samples k_i (d - k_p), the lag offsets (k_p - k_q) d and the collocation offsets k_j d.
void add_row_numbers(row_case& r, const std::vector<fraction>& weights, const std::vector<int>& lag0,
                     const std::vector<int>& lag_offset) {
    // m is the node count. lag0 and lag_offset are read as flattened m-by-m tables, with (i, p) at
    // i*m + p. .at throws std::out_of_range if a caller passes fewer than m*m values. In row 21 (m
    // = 3), lag0 entry (1, 2) is index 5, which holds 1 = k_1 (3 - k_2) = 1*1.
    const int m = static_cast<int>(r.k.size());
    for (int j = 0; j < m; ++j) {
        // The node is pushed as the exact fraction k_j / d and its offset as k_j * d. Row 22 (k =
        // {0, 1, 3}, d = 3) gives node 3/3 and offset 9 for j = 2.
        r.constants.push_back(exact(ck::node, {j}, r.k[j], r.d));
        r.constants.push_back(value(ck::point_offset, {j}, r.k[j] * r.d));
        // A weight list shorter than m is allowed, and only its leading entries are pushed. Row 24
        // passes one weight and pushes the 2^-62 and 1/4 weights itself.
        if (j < static_cast<int>(weights.size()))
            r.constants.push_back(exact(ck::weight, {j}, weights[j].num, weights[j].den));
    }
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            // Both tables are indexed {i, p} in row-major order. In row 21, lag_offset (0, 1) is
            // (k_0 - k_1) d = -3.
            r.constants.push_back(value(ck::lag0_sample, {i, p}, lag0.at(i * m + p)));
            r.constants.push_back(value(ck::lag_offset, {i, p}, lag_offset.at(i * m + p)));
        }
}

// The basis values at the quadrature point c_i c_p: discontinuous L_q, continuous Lc_q (nodes
// c_1..c_m) and the start function.
void add_point(row_case& r, int i, int p, const std::vector<double>& discontinuous,
               const std::vector<double>& continuous, double start) {
    // One constant is pushed per basis value, indexed {i, p, q}, and one start value per point.
    // The discontinuous and continuous lists may differ in length; row 25 passes four values to
    // each.
    for (int q = 0; q < static_cast<int>(discontinuous.size()); ++q)
        r.constants.push_back(value(ck::discontinuous_at_quadrature, {i, p, q}, discontinuous[q]));
    for (int q = 0; q < static_cast<int>(continuous.size()); ++q)
        r.constants.push_back(value(ck::continuous_at_quadrature, {i, p, q}, continuous[q]));
    // The start value carries no q index, so each (i, p) point gets exactly one.
    r.constants.push_back(value(ck::start_at_quadrature, {i, p}, start));
}

// The same where the values are exact fractions (the signs of zeros left free).
void add_exact_point(row_case& r, int i, int p, const std::vector<fraction>& discontinuous,
                     const std::vector<fraction>& continuous, fraction start) {
    // The exact variant of add_point: each fraction is handed on as numerator and denominator, and
    // doubles are never formed here.
    for (int q = 0; q < static_cast<int>(discontinuous.size()); ++q)
        r.constants.push_back(
            exact(ck::discontinuous_at_quadrature, {i, p, q}, discontinuous[q].num, discontinuous[q].den));
    for (int q = 0; q < static_cast<int>(continuous.size()); ++q)
        r.constants.push_back(exact(ck::continuous_at_quadrature, {i, p, q}, continuous[q].num, continuous[q].den));
    r.constants.push_back(exact(ck::start_at_quadrature, {i, p}, start.num, start.den));
}

// Exact discontinuous values at c_i c_p, and one exact continuous value Lc_q (the functions of a
// repeated node 0 and the start function are expected apart, as NaN or infinite).
void add_exact_discontinuous(row_case& r, int i, int p, const std::vector<fraction>& values) {
    // Only the discontinuous values are pushed. Callers add the continuous values one at a time
    // through add_exact_continuous, and add any NaN or infinite node-0 or start value as plain
    // doubles.
    for (int q = 0; q < static_cast<int>(values.size()); ++q)
        r.constants.push_back(exact(ck::discontinuous_at_quadrature, {i, p, q}, values[q].num, values[q].den));
}
void add_exact_continuous(row_case& r, int i, int p, int q, fraction v) {
    r.constants.push_back(exact(ck::continuous_at_quadrature, {i, p, q}, v.num, v.den));
}

// Discontinuous basis values at the fine points, one row of doubles per point s = 0..d*d.
void add_fine_table(row_case& r, const std::vector<std::vector<double>>& table) {
    // The table's outer index s is the fine point and its inner index j the basis function. A full
    // d = 3 table has d*d + 1 = 10 rows, as row 21 shows.
    for (int s = 0; s < static_cast<int>(table.size()); ++s)
        for (int j = 0; j < static_cast<int>(table[s].size()); ++j)
            r.constants.push_back(value(ck::discontinuous_at_fine, {s, j}, table[s][j]));
}

// The start value is pushed once with an empty index, then one continuous value per node in list
// order.
void add_end_values(row_case& r, double start, const std::vector<double>& nodes) {
    r.constants.push_back(value(ck::start_at_end, {}, start));
    for (int j = 0; j < static_cast<int>(nodes.size()); ++j)
        r.constants.push_back(value(ck::continuous_at_end, {j}, nodes[j]));
}

// The coefficients go in rising powers of tau, index {j, q}. Row 21's discontinuous function 0 is
// 1 - (9/2) tau + (9/2) tau^2; at tau = 1/3 this gives 1 - 3/2 + 1/2 = 0.
void add_monomials(row_case& r, ck kind, int j, const std::vector<fraction>& coefficients) {
    for (int q = 0; q < static_cast<int>(coefficients.size()); ++q)
        r.constants.push_back(exact(kind, {j, q}, coefficients[q].num, coefficients[q].den));
}

// A thin wrapper over make_entry. step is the lag step (0 for the collocation blocks, 1 or 2 for
// the lag entries below), and v is the expected value for kernel K.
block_entry entry(bk kind, int b, int step, int row, int column, kernel_function K, double v) {
    return make_entry(kind, b, step, row, column, std::move(K), v);
}
// An entry known as an exact fraction that the product rule may round a few units away.
block_entry rounded_entry(bk kind, int b, int row, int column, kernel_function K, double v, int ulps) {
    // The step is fixed at 0, and ulps records how far the computed value may sit from v. Rows 22
    // to 24 use 4.
    block_entry e = make_entry(kind, b, 0, row, column, std::move(K), v);
    e.ulps = ulps;
    return e;
}
block_entry gather_entry(int b, int step, int index, forcing_function g, double v) {
    // A gather entry carries no kernel. Its index goes in the row slot and its forcing is attached
    // after make_entry, so the expected value v is what forcing g yields at that gather position.
    block_entry e = make_entry(bk::gather, b, step, index, 0, nullptr, v);
    e.forcing = std::move(g);
    return e;
}

// Kernels and forcings used below.
const kernel_function ones = [](int, int, int) { return 1.0; };
// Used where only the basis or start values decide an entry. For example, a zero kernel still
// gives NaN wherever the basis value is NaN, because 0 * NaN is NaN.
const kernel_function zeros = [](int, int, int) { return 0.0; };
// Replaces sample `sample` for every row and column pair. All other samples stay 1, so the
// expected value of an entry follows from the all-ones value.
kernel_function ones_but(int sample, double v) {
    return [sample, v](int i, int, int) { return i == sample ? v : 1.0; };
}
// Changes one matrix element of one sample. This lets the b > 1 entries show which component rows
// and columns a single bad value reaches.
kernel_function ones_but_entry(int sample, int row, int column, double v) {
    return [=](int i, int r, int c) { return i == sample && r == row && c == column ? v : 1.0; };
}
// Ignores the sample index, so every sample is the b-by-b identity and the components decouple.
kernel_function identity = [](int, int r, int c) { return r == c ? 1.0 : 0.0; };
// g_i = i h for every component, so the forcing is the time value itself. With the identity kernel
// or the all-ones kernel, rows 24 and 36 expect y = 1.
forcing_function ramp(double h) {
    return [h](int i, int) { return i * h; };
}
// Finite at every sample and component. Cases that check only a status or NaN spread use it; at
// sample 10, component 1 it gives 0.25 + 0.1 - 0.03 = 0.32.
const forcing_function smooth = [](int i, int r) { return 0.25 + 0.01 * i - 0.03 * r; };
// Forcing value = its own flat index, for the gather entries.
forcing_function flat(int b) {
    // Returns i*b + r, so a gather entry's expected value is the flat index of the forcing element
    // it reads. In row 23, 24 = sample 6, component 0 with b = 4.
    return [b](int i, int r) { return static_cast<double>(i * b + r); };
}

// status is the expected status of the first-kind run. The row cases below use 0 when values come
// out, 2 when singular, and 1 for the refused rows.
solve_case solve(std::string what, int b, int a, double h, bool continuous, kernel_function K, forcing_function g,
                 int status) {
    return make_solve(std::move(what), b, a, h, continuous, std::move(K), std::move(g), status);
}
solve_case nan_solve(std::string what, int b, int a, double h, bool continuous, kernel_function K) {
    // The forcing is fixed to smooth and the status to 0. all_written_nan then asks that every
    // output the run writes be NaN, with no chosen values listed.
    solve_case w = make_solve(std::move(what), b, a, h, continuous, std::move(K), smooth, 0);
    w.all_written_nan = true;
    return w;
}

// A row whose first node is 0 and whose continuous space the library refuses.
void add_start_node_row_solves(row_case& r, int a) {
    // All four cases expect status 2: two discontinuous runs (kernel 1; and zero kernel and
    // forcing with b = 4) and two continuous runs (b = 1 and b = 9). a is passed in, 10 for the d
    // = 3 rows and 17 for the d = 4 rows, which is d*d + 1.
    r.solves.push_back(solve("discontinuous, kernel all 1: the zero rows of node 0 make step 0 singular", 1, a,
                             1.0 / 16, false, ones, smooth, 2));
    r.solves.push_back(solve(
        "discontinuous, b = 4, zero kernel and forcing: singular", 4, a, 0.5, false, zeros,
        [](int, int) { return 0.0; }, 2));
    r.solves.push_back(
        solve("continuous space with a step: refused, outputs untouched", 1, a, 1.0 / 16, true, ones, smooth, 2));
    r.solves.push_back(solve("continuous space, b = 9", 9, a, 1.0 / 16, true, ones, smooth, 2));
}

// ---- d = 3 -------------------------------------------------------------------------------------

row_case row_21() {
    // Nodes k = {0, 1, 2} with d = 3, so c = 0, 1/3, 2/3.
    row_case r = make_row(21, 3, {0, 1, 2});
    // lag0 entry (i, p) is k_i (3 - k_p). Its first row is all 0 because k_0 = 0, and (2, 1) is
    // 2*2 = 4. lag_offset (i, p) is (k_i - k_p) 3, so (2, 0) = 6.
    add_row_numbers(r, {{1, 4}, {0, 1}, {3, 4}}, {0, 0, 0, 3, 2, 1, 6, 4, 2}, {0, -3, -6, 3, 0, -3, 6, 3, 0});
    // Entry (i, p) is c_i w_p. Row 0 is zero because c_1 = 0, (1, 2) = 1/3 * 3/4 = 1/4, and (2, 0)
    // = 2/3 * 1/4 = 1/6.
    const std::vector<fraction> cw = {{0, 1}, {0, 1}, {0, 1}, {1, 12}, {0, 1}, {1, 4}, {1, 6}, {0, 1}, {1, 2}};
    for (int e = 0; e < 9; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 3, e % 3}, cw[e].num, cw[e].den));
    // Basis values at the points 0, 1/9, 2/9, 4/9: L_1..L_3; the two functions of the node 0 of
    // the continuous list; its functions of 1/3 and 2/3.
    const auto at_zero = [&](int i, int p) { add_point(r, i, p, {1.0, 0.0, -0.0}, {nan, 0.0, -0.0}, nan); };
    // The point c_i c_p is 0 for every p when i = 0, and for p = 0 when i is 1 or 2, so these five
    // calls cover every zero point.
    for (int p = 0; p < 3; ++p) at_zero(0, p);
    at_zero(1, 0);
    at_zero(2, 0);
    // Point 1/9 = c_1 c_1. L_1(1/9) = 1 - 9/2 * 1/9 + 9/2 * 1/81 = 1 - 1/2 + 1/18 = 5/9, which
    // matches the first value.
    add_point(r, 1, 1, {5.0 / 9, 5.0 / 9, -1.0 / 9}, {inf, 5.0 / 27, -1.0 / 54}, inf);
    // c_1 c_2 and c_2 c_1 are both 2/9, so these two calls carry the same values. (2, 2) is the
    // point 4/9.
    add_point(r, 1, 2, {2.0 / 9, 8.0 / 9, -1.0 / 9}, {inf, 16.0 / 27, -1.0 / 27}, inf);
    add_point(r, 2, 1, {2.0 / 9, 8.0 / 9, -1.0 / 9}, {inf, 16.0 / 27, -1.0 / 27}, inf);
    add_point(r, 2, 2, {-1.0 / 9, 8.0 / 9, 2.0 / 9}, {-inf, 32.0 / 27, 4.0 / 27}, -inf);
    // Row s holds the discontinuous values at tau = s/9. Rows 3 and 6 are the nodes 1/3 and 2/3,
    // where the values are unit vectors. Row 9 (tau = 1) is (1, -3, 3) up to rounding, past the
    // last node.
    add_fine_table(r, {{1.0, 0.0, -0.0},
                       {0.5555555555555556, 0.5555555555555556, -0.1111111111111111},
                       {0.2222222222222222, 0.8888888888888888, -0.1111111111111111},
                       {-0.0, 1.0, 0.0},
                       {-0.1111111111111111, 0.8888888888888888, 0.2222222222222222},
                       {-0.11111111111111108, 0.5555555555555552, 0.5555555555555557},
                       {0.0, -0.0, 1.0},
                       {0.22222222222222235, -0.7777777777777781, 1.5555555555555558},
                       {0.5555555555555556, -1.7777777777777777, 2.2222222222222223},
                       {1.0000000000000004, -3.000000000000001, 3.000000000000001}});
    // Each triple is (s, j, tau_s / c_j). For example, (1, 1): (1/9) / (1/3) = 1/3, and (7, 1):
    // (7/9) / (1/3) = 7/3. Division by c_0 = 0 gives NaN at s = 0 and inf after.
    for (auto [s, j, v] : std::vector<std::tuple<int, int, double>>{{0, 0, nan},
                                                                    {1, 0, inf},
                                                                    {1, 1, 0.3333333333333333},
                                                                    {1, 2, 0.16666666666666666},
                                                                    {7, 1, 2.3333333333333335},
                                                                    {7, 2, 1.1666666666666667},
                                                                    {9, 1, 3.0},
                                                                    {9, 2, 1.5}})
        r.constants.push_back(value(ck::tau_over_c, {s, j}, v));
    const double start_fine[] = {nan, inf, inf, nan, -inf, -inf, nan, inf, inf, inf};
    // These are pushed one by one with the index {s}, for s = 0..9.
    for (int s = 0; s < 10; ++s) r.constants.push_back(value(ck::start_at_fine, {s}, start_fine[s]));
    add_end_values(r, inf, {inf, -9.000000000000004, 4.500000000000002});
    // Rows j = 0..2 are the discontinuous Lagrange functions in rising powers. Function 1 is 6 tau
    // - 9 tau^2, which is 1 at tau = 1/3.
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}, {-9, 2}, {9, 2}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{0, 1}, {6, 1}, {-9, 1}});
    add_monomials(r, ck::discontinuous_monomial, 2, {{0, 1}, {-3, 2}, {9, 2}});
    // Only continuous functions 2 and 3 are listed. Function 2 is 18 tau^2 - 27 tau^3, which gives
    // 2 - 1 = 1 at tau = 1/3 and 8 - 8 = 0 at tau = 2/3.
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {0, 1}, {18, 1}, {-27, 1}});
    add_monomials(r, ck::continuous_monomial, 3, {{0, 1}, {0, 1}, {-9, 4}, {27, 4}});

    // Step matrix before H, every sample 1: [[0, 0, 0], [5/36, 2/9, -1/36], [1/9, 4/9, 1/9]].
    const double A[9] = {0.0, 0.0, 0.0, 5.0 / 36, 2.0 / 9, -1.0 / 36, 1.0 / 9, 4.0 / 9, 1.0 / 9};
    // Entry (i, q) is the sum over p of c_i w_p K L_q(c_i c_p). For (1, 0): 1/12 * L_0(0) + 0 +
    // 1/4 * L_0(2/9) = 1/12 + 1/18 = 5/36. The flat index e maps to row e / 3 and column e % 3.
    for (int e = 0; e < 9; ++e)
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 3, e % 3, ones, A[e]));
    // NaN in entry (1, 0) of sample 0 reaches only row 3 (node 0 of component 1), columns 0..2.
    const kernel_function nan_10 = ones_but_entry(0, 1, 0, nan);
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 3, 0, nan_10, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 3, 2, nan_10, nan));
    // Column 3 is component 1, node 0. It takes entry (1, 1) of the kernel, which is still 1, so
    // the zero row stays 0.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 3, 3, nan_10, 0.0));
    // Row 4 (component 1, node 1/3) reads samples 3, 2 and 1, not sample 0, so its column 0 keeps
    // the all-ones value 5/36.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 4, 0, nan_10, 5.0 / 36));
    // NaN at sample 2 reaches node rows 2 and 3, the first through a zero weight.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 1, 1, ones_but(2, nan), nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 2, 2, ones_but(2, nan), nan));
    // Row 0 reads only sample 0, so a NaN at sample 2 leaves it at 0.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(2, nan), 0.0));
    // Continuous basis: the node-0 columns are NaN even for a zero kernel; the coupling is NaN.
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 2, 0, zeros, nan));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 2, 1, zeros, 0.0));
    // The start function is NaN or infinite at the quadrature points, and its product with a zero
    // kernel is NaN.
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 5, 1, zeros, nan));

    // These are the distinct lag0 values in rising order. The lag offsets are the distinct
    // lag_offset values, and the forcing offsets are k_j d = 0, 3, 6.
    r.within_step_samples = {0, 1, 2, 3, 4, 6};
    r.lag_offsets = {-6, -3, 0, 3, 6};
    r.forcing_offsets = {0, 3, 6};
    add_start_node_row_solves(r, 10);
    // Here the NaN is the pivot itself, so the case expects status 0 with all written values NaN
    // rather than status 2.
    r.solves.push_back(nan_solve("discontinuous, NaN at the first kernel element: a NaN pivot passes", 1, 19, 1.0 / 9,
                                 false, ones_but_entry(0, 0, 0, nan)));
    r.notes = "c_1 = 0: singular discontinuous space; continuous space refused (the Parts leave it open)";
    return r;
}

row_case row_22() {
    // Nodes k = {0, 1, 3} with d = 3, so c = 0, 1/3, 1. The last node sits at the step end.
    row_case r = make_row(22, 3, {0, 1, 3});
    // Because k_2 = d, lag0 (i, 2) = k_i (3 - 3) = 0 for every i. Rows 1 and 2 therefore read
    // sample 0 as well.
    add_row_numbers(r, {{0, 1}, {3, 4}, {1, 4}}, {0, 0, 0, 3, 2, 0, 9, 6, 0}, {0, -3, -9, 3, 0, -6, 9, 6, 0});
    // Row 2 equals the weights because c_3 = 1, for example 1 * 3/4. Row 0 is zero.
    const std::vector<fraction> cw = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 4}, {1, 12}, {0, 1}, {3, 4}, {1, 4}};
    for (int e = 0; e < 9; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 3, e % 3}, cw[e].num, cw[e].den));
    const auto at_zero = [&](int i, int p) { add_point(r, i, p, {1.0, 0.0, -0.0}, {nan, 0.0, -0.0}, nan); };
    for (int p = 0; p < 3; ++p) at_zero(0, p);
    at_zero(1, 0);
    at_zero(2, 0);
    add_point(r, 1, 1, {16.0 / 27, 0.4444444444444443, -0.03703703703703703},
              {inf, 0.1481481481481481, -0.004115226337448558}, inf);
    // c_1 c_3 = 1/3 is node 1, so every value there is a unit vector. The continuous and start
    // values of node 0 are NaN.
    add_point(r, 1, 2, {-0.0, 1.0, 0.0}, {nan, 1.0, 0.0}, nan);
    add_point(r, 2, 1, {-0.0, 1.0, 0.0}, {nan, 1.0, 0.0}, nan);
    // The point 1 * 1 = 1 is node 3.
    add_point(r, 2, 2, {0.0, -0.0, 1.0}, {nan, -0.0, 1.0}, nan);
    // Row s is tau = s/9. Rows 3 and 9 are the nodes 1/3 and 1, where the values are unit vectors.
    add_fine_table(r, {{1.0, 0.0, -0.0},
                       {0.5925925925925926, 0.4444444444444443, -0.03703703703703703},
                       {0.25925925925925924, 0.7777777777777777, -0.03703703703703703},
                       {-0.0, 1.0, 0.0},
                       {-0.18518518518518517, 1.111111111111111, 0.07407407407407406},
                       {-0.29629629629629634, 1.111111111111111, 0.1851851851851852},
                       {-0.33333333333333337, 1.0, 0.33333333333333326},
                       {-0.29629629629629634, 0.7777777777777777, 0.5185185185185185},
                       {-0.18518518518518529, 0.44444444444444453, 0.7407407407407406},
                       {0.0, -0.0, 1.0}});
    add_end_values(r, nan, {nan, -0.0, 1.0});
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}, {-4, 1}, {3, 1}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{0, 1}, {9, 2}, {-9, 2}});

    // Step matrix before H, every sample 1: [[0, 0, 0], [4/27, 7/36, -1/108], [0, 3/4, 1/4]], the
    // middle row within the last bits.
    const double A[6] = {0.0, 0.0, 0.0, 0.0, 0.75, 0.25};
    for (int e = 0; e < 6; ++e)
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e < 3 ? 0 : 2, e % 3, ones, A[e]));
    // Row 1 is allowed 4 ulps. For (1, 0): 0 * L_0(0) + 1/4 * L_0(1/9) + 1/12 * L_0(1/3) = 1/4 *
    // 16/27 + 0 = 4/27.
    const double middle[3] = {4.0 / 27, 7.0 / 36, -1.0 / 108};
    for (int q = 0; q < 3; ++q)
        r.block_entries.push_back(rounded_entry(bk::collocation_discontinuous, 1, 1, q, ones, middle[q], 4));
    // Sample 0 also enters node rows 2 and 3 (k_3 = d): a NaN there reaches all nine entries.
    const kernel_function nan_01 = ones_but_entry(0, 0, 1, nan);
    for (int e = 0; e < 9; ++e)
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, e / 3, 3 + e % 3, nan_01, nan));
    // The (1, 0) block takes the kernel's element (1, 0), which is still 1, so this entry keeps
    // its all-ones value 4/27.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 1, 0, nan_01, 4.0 / 27));
    // At lag 1 the entry of row node 1, column node 3 reads sample 0.
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 2, ones_but(0, nan), nan));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 1, ones_but(0, nan), 0.75));
    // The gather of step n reads sample 9n + 9.
    r.block_entries.push_back(gather_entry(1, 1, 2, flat(1), 18.0));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 1, 0, zeros, nan));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 2, 0, zeros, nan));

    // The distinct lag0 values are 0, 2, 3, 6 and 9. The forcing offsets are k_j d = 0, 3, 9.
    r.within_step_samples = {0, 2, 3, 6, 9};
    r.lag_offsets = {-9, -6, -3, 0, 3, 6, 9};
    r.forcing_offsets = {0, 3, 9};
    add_start_node_row_solves(r, 10);
    // A continuous run is refused like the other continuous cases of a c_1 = 0 row, here with b =
    // 2 over 30 samples.
    r.solves.push_back(solve("continuous, three steps", 2, 30, 1.0 / 9, true, ones, smooth, 2));
    r.notes = "c_1 = 0; the lag block reads sample 0 from lag 1 on";
    return r;
}

row_case row_23() {
    // Nodes k = {0, 2, 3} with d = 3, so c = 0, 2/3, 1. The last weight is an exact 0.
    row_case r = make_row(23, 3, {0, 2, 3});
    add_row_numbers(r, {{1, 4}, {3, 4}, {0, 1}}, {0, 0, 0, 6, 2, 0, 9, 3, 0}, {0, -6, -9, 6, 0, -3, 9, 3, 0});
    // c_i w_p in row-major order. For example, (1, 1) = 2/3 * 3/4 = 1/2 and (2, 1) = 3/4.
    const std::vector<fraction> cw = {{0, 1}, {0, 1}, {0, 1}, {1, 6}, {1, 2}, {0, 1}, {1, 4}, {3, 4}, {0, 1}};
    for (int e = 0; e < 9; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 3, e % 3}, cw[e].num, cw[e].den));
    // At the point 0 (the zeros' signs are free here) the functions of the node 0 are NaN.
    for (auto [i, p] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0}, std::pair{2, 0}}) {
        add_exact_discontinuous(r, i, p, {{1, 1}, {0, 1}, {0, 1}});
        add_exact_continuous(r, i, p, 1, {0, 1});
        add_exact_continuous(r, i, p, 2, {0, 1});
        r.constants.push_back(value(ck::continuous_at_quadrature, {i, p, 0}, nan));
        r.constants.push_back(value(ck::start_at_quadrature, {i, p}, nan));
    }
    // Point 4/9 = c_2 c_2, with double values from the product rule.
    add_point(r, 1, 1, {0.18518518518518517, 1.111111111111111, -0.2962962962962962},
              {inf, 0.7407407407407406, -0.13168724279835387}, inf);
    // Only the NaN start values and the exact unit values at nodes are listed for the points 2/3
    // and 1.
    r.constants.push_back(value(ck::start_at_quadrature, {1, 2}, nan));
    r.constants.push_back(value(ck::start_at_quadrature, {2, 2}, nan));
    r.constants.push_back(value(ck::continuous_at_quadrature, {2, 2, 0}, nan));
    r.constants.push_back(exact(ck::continuous_at_quadrature, {2, 2, 2}, 1, 1));
    r.constants.push_back(exact(ck::discontinuous_at_quadrature, {2, 1, 1}, 1, 1));
    // Row s is tau = s/9. Rows 6 and 9 are the nodes 2/3 and 1.
    add_fine_table(r, {{1.0, 0.0, -0.0},
                       {0.7407407407407407, 0.4444444444444443, -0.18518518518518515},
                       {0.5185185185185185, 0.7777777777777777, -0.2962962962962962},
                       {0.33333333333333337, 1.0, -0.33333333333333326},
                       {0.18518518518518517, 1.111111111111111, -0.2962962962962962},
                       {0.07407407407407403, 1.111111111111111, -0.18518518518518506},
                       {-0.0, 1.0, 0.0},
                       {-0.03703703703703705, 0.7777777777777777, 0.25925925925925936},
                       {-0.03703703703703705, 0.44444444444444453, 0.5925925925925924},
                       {0.0, -0.0, 1.0}});
    add_end_values(r, nan, {nan, -0.0, 1.0});
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}, {-5, 2}, {3, 2}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{0, 1}, {9, 2}, {-9, 2}});

    // Every sample 1, b = 1: node-0 row zero, last row (1/4, 3/4, 0); continuous NaN column.
    for (int q = 0; q < 3; ++q) r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, q, ones, 0.0));
    // Row 2 is the weights because c_3 = 1 puts each point on a node. Each lag entry (p, q) is w_q
    // K, so every lag row repeats this too.
    const double last[3] = {0.25, 0.75, 0.0};
    for (int q = 0; q < 3; ++q) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 2, q, ones, last[q]));
        // Every row meets the NaN continuous node-0 function at the point 0, so all of column 0 is
        // NaN.
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, q, 0, ones, nan));
        for (int p = 0; p < 3; ++p) r.block_entries.push_back(entry(bk::lag, 1, 1, p, q, ones, last[q]));
    }
    // At the nodes the continuous functions 1 and 2 are unit values, so row 2 is w_2 = 3/4 and w_3
    // = 0. Row 0's entries are zero through its zero weights.
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 2, 1, ones, 0.75));
    // Row 1 is allowed 4 ulps. For (1, 0): 1/6 * L_0(0) + 1/2 * L_0(4/9) + 0 = 1/6 + 1/2 * 5/27 =
    // 7/27.
    const double middle[3] = {7.0 / 27, 5.0 / 9, -4.0 / 27};
    for (int q = 0; q < 3; ++q)
        r.block_entries.push_back(rounded_entry(bk::collocation_discontinuous, 1, 1, q, ones, middle[q], 4));
    r.block_entries.push_back(rounded_entry(bk::collocation_continuous, 1, 1, 1, ones, 10.0 / 27, 4));
    r.block_entries.push_back(rounded_entry(bk::collocation_continuous, 1, 1, 2, ones, -16.0 / 243, 4));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 2, 2, ones, 0.0));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 1, ones, 0.0));
    // b = 2 with [[1, 2], [3, 4]] at every sample: the pair (1, 0) is 3 times the b = 1 block.
    const kernel_function twelve = [](int, int u, int v) { return 1.0 + v + 2 * u; };
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 5, 0, twelve, 0.75));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 5, 1, twelve, 2.25));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 3, 0, twelve, 0.0));
    // The third lag column (weight 0) is NaN when a sample it reads is (row node 1: sample 9l - 9).
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 2, ones_but(0, nan), nan));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, zeros, nan));
    // gather, b = 4: f[0], f[24], f[36], f[1], ...; step 1 the same indices plus 36.
    const int gathered[4] = {0, 24, 36, 1};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(gather_entry(4, 0, e, flat(4), gathered[e]));
        r.block_entries.push_back(gather_entry(4, 1, e, flat(4), gathered[e] + 36));
    }

    // Distinct lag0 values, distinct lag offsets, and the forcing offsets k_j d = 0, 6, 9.
    r.within_step_samples = {0, 2, 3, 6, 9};
    r.lag_offsets = {-9, -6, -3, 0, 3, 6, 9};
    r.forcing_offsets = {0, 6, 9};
    add_start_node_row_solves(r, 10);
    solve_case w = solve("b = 9, two steps, NaN first kernel element: NaN up to sample 18, 0 at sample 19", 9, 20,
                         1.0 / 9, false, ones_but_entry(0, 0, 0, nan), smooth, 0);
    // With b = 9, flat 18*9 + 8 is sample 18, component 8, the last NaN. Sample 19 is 0.
    w.y_out = {{0, nan}, {18 * 9 + 8, nan}, {19 * 9, 0.0}, {19 * 9 + 8, 0.0}};
    // Each step has (m + 1) b = 36 slots. Slots 0..26 are written as NaN, and the last group of 9
    // (27..35, and again in step 1 from 63) stays untouched.
    w.coefficients = {{0, nan}, {2 * 9 + 8, nan}, {3 * 9, untouched}, {36 + 3 * 9 + 8, untouched}};
    r.solves.push_back(w);
    r.notes = "c_1 = 0; the third weight is an exact 0";
    return r;
}

row_case row_24() {
    // Nodes k = {1, 2, 3} with d = 3, so c = 1/3, 2/3, 1, with no node at 0.
    row_case r = make_row(24, 3, {1, 2, 3});
    // Only w_1 = 3/4 goes in through the helper. lag0 (0, 0) = 1 * (3 - 1) = 2.
    add_row_numbers(r, {{3, 4}}, {2, 1, 0, 4, 2, 0, 6, 3, 0}, {0, -3, -6, 3, 0, -3, 6, 3, 0});
    // The exactly-zero weight of the node 2/3 is held as 2^-62.
    r.constants.push_back(value(ck::weight, {1}, 0x1p-62));
    r.constants.push_back(value(ck::weight, {1}, 2.168404344971009e-19));
    r.constants.push_back(exact(ck::weight, {2}, 1, 4));
    // c_i w_p with w = (3/4, 2^-62, 1/4). Row 0 is 1/3 times these, for example 0.25 and 1/12.
    const double cw[9] = {0.25, 7.228014483236696e-20,  0.08333333333333333,
                          0.5,  1.4456028966473392e-19, 0.16666666666666666,
                          0.75, 2.168404344971009e-19,  0.25};
    for (int e = 0; e < 9; ++e) r.constants.push_back(value(ck::node_times_weight, {e / 3, e % 3}, cw[e]));
    // Quadrature points 1/9, 2/9 (twice), 4/9; where i or p is the node 1 the point is a node.
    add_point(r, 0, 0, {2.222222222222222, -1.7777777777777772, 0.5555555555555554},
              {0.7407407407407406, -0.2962962962962962, 0.06172839506172838}, 0.49382716049382713);
    // c_1 c_2 and c_2 c_1 are both 2/9, so the two points get identical values.
    for (auto [i, p] : {std::pair{0, 1}, std::pair{1, 0}})
        add_point(r, i, p, {1.5555555555555554, -0.7777777777777777, 0.22222222222222213},
                  {1.0370370370370368, -0.2592592592592592, 0.04938271604938269}, 0.1728395061728395);
    add_point(r, 1, 1, {0.5555555555555555, 0.5555555555555555, -0.11111111111111106},
              {0.7407407407407406, 0.3703703703703703, -0.04938271604938269}, -0.06172839506172839);
    // c_1 * c_3 = 1/3 is node 1. The basis values are unit vectors and the start value is 0.
    add_exact_point(r, 0, 2, {{1, 1}, {0, 1}, {0, 1}}, {{1, 1}, {0, 1}, {0, 1}}, {0, 1});
    add_exact_point(r, 2, 1, {{0, 1}, {1, 1}, {0, 1}}, {{0, 1}, {1, 1}, {0, 1}}, {0, 1});
    add_exact_point(r, 2, 2, {{0, 1}, {0, 1}, {1, 1}}, {{0, 1}, {0, 1}, {1, 1}}, {0, 1});
    // Row s is tau = s/9. Row 0 (tau = 0) lies outside the nodes, with values (3, -3, 1) up to
    // rounding.
    add_fine_table(r, {{2.9999999999999996, -2.9999999999999996, 0.9999999999999998},
                       {2.222222222222222, -1.7777777777777772, 0.5555555555555554},
                       {1.5555555555555554, -0.7777777777777777, 0.22222222222222213},
                       {1.0, 0.0, -0.0},
                       {0.5555555555555555, 0.5555555555555555, -0.11111111111111106},
                       {0.22222222222222204, 0.888888888888889, -0.11111111111111105},
                       {-0.0, 1.0, 0.0},
                       {-0.11111111111111113, 0.8888888888888888, 0.22222222222222227},
                       {-0.11111111111111113, 0.5555555555555557, 0.5555555555555554},
                       {0.0, -0.0, 1.0}});
    add_end_values(r, -0.0, {0.0, -0.0, 1.0});
    // The coefficient of tau of the continuous function of 1/3, exactly 9, by the expected rule.
    r.constants.push_back(value(ck::continuous_monomial, {1, 1}, 8.999999999999998));

    // Every sample 1, b = 1: the node-1 rows are (0.75, 2^-62, 0.25) exactly in both bases; the
    // coupling (before H and the sign) is (10/81, 7/81, 0), its zero as the generic sum gives it.
    const double last[3] = {0.75, 0x1p-62, 0.25};
    for (int q = 0; q < 3; ++q) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 2, q, ones, last[q]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 2, q, ones, last[q]));
    }
    // Rows 0 and 1 are allowed 4 ulps. D(0, 0) = 1/4 * L_0(1/9) + 2^-62-term + 1/12 * L_0(1/3) =
    // 1/4 * 20/9 + 1/12 = 23/36.
    const double D[6] = {23.0 / 36, -4.0 / 9, 5.0 / 36, 7.0 / 9, -2.0 / 9, 1.0 / 9};
    const double C[6] = {29.0 / 108, -2.0 / 27, 5.0 / 324, 14.0 / 27, 1.0 / 27, 2.0 / 81};
    for (int e = 0; e < 6; ++e) {
        r.block_entries.push_back(rounded_entry(bk::collocation_discontinuous, 1, e / 3, e % 3, ones, D[e], 4));
        r.block_entries.push_back(rounded_entry(bk::collocation_continuous, 1, e / 3, e % 3, ones, C[e], 4));
    }
    // The coupling entries are stored with their sign. Row 0 is -(1/4 * start(1/9) + 1/12 * 0) =
    // -(1/4 * 40/81) = -10/81.
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones, -10.0 / 81));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, ones, -7.0 / 81));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 2, 0, ones, 0.0));
    // Sample 1 alone: the first row is (K_1 * p_12) * L_q(2/9), the rest zero.
    const kernel_function only_1 = [](int i, int, int) { return i == 1 ? 1.0 : 0.0; };
    const double Lq[3] = {1.5555555555555554, -0.7777777777777777, 0.22222222222222213};
    for (int q = 0; q < 3; ++q) {
        r.block_entries.push_back(
            entry(bk::collocation_discontinuous, 1, 0, 0, q, only_1, (1.0 * 7.228014483236696e-20) * Lq[q]));
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 1, q, only_1, 0.0));
    }
    // ... and the coupling of node 1/3 is not exactly -(10/81) K_2: the 2^-62 term of K_1 stays.
    r.block_entries.push_back(
        entry(bk::start_coupling, 1, 0, 0, 0, only_1, (1.0 * -7.228014483236696e-20) * 0.1728395061728395));
    // An infinite sample 1 gives infinities, not NaN (the 2^-62 weight is not zero).
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(1, inf), inf));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 1, ones_but(1, inf), -inf));
    // A kernel non-zero only at sample 9L: the lag block is diagonal, K * w_i.
    const kernel_function only_9 = [](int i, int, int) { return i == 9 ? 1.0 : 0.0; };
    for (int e = 0; e < 9; ++e)
        r.block_entries.push_back(entry(bk::lag, 1, 1, e / 3, e % 3, only_9, e % 4 == 0 ? last[e / 3] : 0.0));

    // The distinct lag0 values are 0..4 and 6. The forcing offsets are k_j d = 3, 6, 9.
    r.within_step_samples = {0, 1, 2, 3, 4, 6};
    r.lag_offsets = {-6, -3, 0, 3, 6};
    r.forcing_offsets = {3, 6, 9};

    // The identity kernel with g_i = i h: y = 1 up to rounding.
    for (int b : {1, 2})
        for (bool continuous : {false, true}) {
            solve_case w = solve(continuous ? "identity kernel, g = t, y0 = 1: y = 1" : "identity kernel, g = t: y = 1",
                                 b, 28, 0.125, continuous, identity, ramp(0.125), 0);
            w.y0.assign(static_cast<std::size_t>(b), 1.0);
            w.tolerance = 1e-11;
            for (int i = 0; i < 28 * b; ++i) w.y_out.push_back({i, 1.0});
            // Each step holds m + 1 = 4 groups of b slots. Group 0 expects 1 and groups 1 and 2
            // expect 0. Group 3 expects 0 in the continuous space and is left untouched in the
            // discontinuous one. The three steps are checked.
            const int m1 = 4 * b;  // coefficient slots per step
            for (int n = 0; n < 3; ++n)
                for (int c = 0; c < b; ++c) {
                    w.coefficients.push_back({n * m1 + c, 1.0});
                    w.coefficients.push_back({n * m1 + b + c, 0.0});
                    w.coefficients.push_back({n * m1 + 2 * b + c, 0.0});
                    w.coefficients.push_back({n * m1 + 3 * b + c, continuous ? 0.0 : untouched});
                }
            r.solves.push_back(w);
        }
    // The 2^-62 weight carries an infinite sample 1 into the first row as infinities: the first
    // pivot is infinite and the step singular (a zero weight would give a NaN pivot, which passes).
    r.solves.push_back(
        solve("infinite sample 1: infinite pivot, singular", 1, 10, 1.0 / 9, false, ones_but(1, inf), smooth, 2));
    r.solves.push_back(solve("infinite sample 1, continuous", 1, 10, 1.0 / 9, true, ones_but(1, inf), smooth, 2));
    // A NaN at sample 1 produces a NaN pivot, which does not fail. The case expects status 0 with
    // NaN outputs.
    r.solves.push_back(nan_solve("NaN sample 1: a NaN pivot passes", 1, 19, 1.0 / 9, false, ones_but(1, nan)));
    // The within-step samples run only up to 6, so zeroing samples 0..6 zeroes the whole step
    // matrix and status 2 follows.
    r.solves.push_back(solve(
        "kernel samples 0..6 zero: singular", 2, 19, 1.0 / 9, false, [](int i, int, int) { return i > 6 ? 1.0 : 0.0; },
        smooth, 2));
    r.notes = "regular in both spaces; weight of the node 2/3 held as 2^-62";
    return r;
}

row_case row_25() {
    // Nodes k = {0, 1, 2, 3} with d = 3, so c = 0, 1/3, 2/3, 1. The weights are 1/8, 3/8, 3/8,
    // 1/8.
    row_case r = make_row(25, 3, {0, 1, 2, 3});
    add_row_numbers(r, {{1, 8}, {3, 8}, {3, 8}, {1, 8}}, {0, 0, 0, 0, 3, 2, 1, 0, 6, 4, 2, 0, 9, 6, 3, 0},
                    {0, -3, -6, -9, 3, 0, -3, -6, 6, 3, 0, -3, 9, 6, 3, 0});
    const std::vector<fraction> cw = {{0, 1},  {0, 1}, {0, 1}, {0, 1},  {1, 24}, {1, 8}, {1, 8}, {1, 24},
                                      {1, 12}, {1, 4}, {1, 4}, {1, 12}, {1, 8},  {3, 8}, {3, 8}, {1, 8}};
    // c_i w_p with a 4-wide row. Row 0 is zero, row 3 equals the weights, and (1, 1) = 1/3 * 3/8 =
    // 1/8.
    for (int e = 0; e < 16; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 4, e % 4}, cw[e].num, cw[e].den));
    // Points 1/9, 2/9, 4/9 (doubles of the product rule) and the node points (exact).
    add_point(r, 1, 1, {0.49382716049382713, 0.7407407407407406, -0.2962962962962962, 0.06172839506172838},
              {inf, 0.2469135802469135, -0.0493827160493827, 0.006858710562414263}, inf);
    // c_1 c_2 = c_2 c_1 = 2/9, so both points carry the same values.
    for (auto [i, p] : {std::pair{1, 2}, std::pair{2, 1}})
        add_point(r, i, p, {0.1728395061728395, 1.0370370370370368, -0.2592592592592592, 0.04938271604938269},
                  {inf, 0.6913580246913579, -0.08641975308641973, 0.01097393689986282}, inf);
    add_point(r, 2, 2, {-0.06172839506172839, 0.7407407407407406, 0.3703703703703703, -0.04938271604938269},
              {-inf, 0.9876543209876542, 0.24691358024691354, -0.02194787379972564}, -inf);
    // Each triple is (i, p, node) where c_i c_p is a node. For example, 1/3 * 1 = 1/3 is node 1,
    // and 0 * 2/3 = 0 is node 0. The values there are exact unit vectors, with NaN continuous
    // function 0 and NaN start value.
    for (auto [i, p, node] : {std::tuple{1, 3, 1}, std::tuple{3, 1, 1}, std::tuple{2, 3, 2}, std::tuple{3, 2, 2},
                              std::tuple{3, 3, 3}, std::tuple{0, 2, 0}, std::tuple{3, 0, 0}}) {
        for (int q = 0; q < 4; ++q) {
            r.constants.push_back(exact(ck::discontinuous_at_quadrature, {i, p, q}, q == node ? 1 : 0, 1));
            if (q > 0) r.constants.push_back(exact(ck::continuous_at_quadrature, {i, p, q}, q == node ? 1 : 0, 1));
        }
        r.constants.push_back(value(ck::continuous_at_quadrature, {i, p, 0}, nan));
        r.constants.push_back(value(ck::start_at_quadrature, {i, p}, nan));
    }
    add_end_values(r, nan, {nan, 0.0, -0.0, 1.0});
    // Continuous functions 0 and 1 have a NaN constant term and infinite higher terms that
    // alternate +inf, -inf.
    for (int j = 0; j < 2; ++j)
        for (int q = 0; q < 5; ++q)
            r.constants.push_back(value(ck::continuous_monomial, {j, q}, q == 0 ? nan : q % 2 ? inf : -inf));

    // Every sample 1, b = 1.
    const double D[16] = {0.0,
                          0.0,
                          0.0,
                          0.0,
                          0.12499999999999999,
                          0.26388888888888884,
                          -0.06944444444444442,
                          0.013888888888888885,
                          0.11111111111111112,
                          0.4444444444444443,
                          0.1111111111111111,
                          0.0,
                          0.125,
                          0.375,
                          0.375,
                          0.125};
    // Column 0 is NaN in every row, because each row meets the NaN continuous node-0 function at a
    // point 0. Row 3 has only the weights in columns 1..3.
    const double C[16] = {nan,
                          0.0,
                          0.0,
                          0.0,
                          nan,
                          0.15895061728395057,
                          -0.016975308641975304,
                          0.0022290809327846356,
                          nan,
                          0.419753086419753,
                          0.12345679012345678,
                          -0.002743484224965705,
                          nan,
                          0.375,
                          0.375,
                          0.125};
    for (int e = 0; e < 16; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 4, e % 4, ones, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 4, e % 4, ones, C[e]));
    }
    // Every row's start function value involves a NaN or infinite point value, so all four
    // coupling entries are NaN.
    for (int i = 0; i < 4; ++i) r.block_entries.push_back(entry(bk::start_coupling, 1, 0, i, 0, ones, nan));
    // K_s = s + 1: the row of 1/3, column of node 0, term by term from 0 (K_3, K_2, K_1, K_0);
    // lag 1: entry (0, 3) is K_0 / 8 and entry (3, 0) is K_18 / 8.
    const kernel_function rising = [](int i, int, int) { return i + 1.0; };
    const double c = (1.0 / 3) * 0.125;
    r.block_entries.push_back(
        entry(bk::collocation_discontinuous, 1, 0, 1, 0, rising,
              (((0.0 + (4.0 * c) * 1.0) + (3.0 * 0.125) * 0.49382716049382713) + (2.0 * 0.125) * 0.1728395061728395) +
                  (1.0 * c) * 0.0));
    // At lag 1, (0, 3) reads 9 + (0 - 3) 3 = 0 → K = 1 times w_4 = 1/8. (3, 0) reads 18 → 19/8,
    // and (2, 2) reads 9 → 10 * 3/8.
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 3, rising, 0.125));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 3, 0, rising, 19 * 0.125));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 2, 2, rising, 10 * 0.375));

    // The distinct lag0 values are 0, 1, 2, 3, 4, 6 and 9. The forcing offsets are k_j d = 0, 3,
    // 6, 9.
    r.within_step_samples = {0, 1, 2, 3, 4, 6, 9};
    r.lag_offsets = {-9, -6, -3, 0, 3, 6, 9};
    r.forcing_offsets = {0, 3, 6, 9};
    add_start_node_row_solves(r, 10);
    r.solves.push_back(solve("discontinuous, b = 8", 8, 10, 1.0 / 9, false, ones, smooth, 2));
    // An infinite K_0 times the zero c_1 weights gives NaN pivots, which pass. Status 0 is
    // expected with NaN outputs.
    r.solves.push_back(nan_solve("infinite kernel sample 0: NaN pivots pass, slot 4 untouched", 1, 19, 1.0 / 9, false,
                                 ones_but(0, inf)));
    r.notes = "c_1 = 0, four nodes";
    return r;
}

// ---- d = 4, one node ---------------------------------------------------------------------------

// Rows 26-30 share the lag block: the kernel matrix of sample 16l, copied.
void add_single_node_lag_entries(row_case& r) {
    // The value 100 i + 10 u + v tags the sample and the element. A lag entry (u, v) at lag l
    // reads sample 16 l (d*d = 16, offset 0) and carries weight 1. So step 1 element (0, 1) is
    // 1601, and step 2 element (0, 0) is 3200.
    const kernel_function tagged = [](int i, int u, int v) { return 100.0 * i + 10 * u + v; };
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 0, tagged, 1600.0));
    r.block_entries.push_back(entry(bk::lag, 1, 2, 0, 0, tagged, 3200.0));
    r.block_entries.push_back(entry(bk::lag, 2, 1, 0, 1, tagged, 1601.0));
    r.block_entries.push_back(entry(bk::lag, 2, 1, 1, 0, tagged, 1610.0));
    // A -0 kernel sample is copied as -0 into the lag block, not turned into +0.
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 0, ones_but(16, -0.0), -0.0));
    // With one node, the single lag0 sample is k(4 - k), the single lag offset is 0, and the
    // forcing offset is 4k. For row 28 (k = 2) these are 4 and 8.
    r.within_step_samples = {r.k[0] * (4 - r.k[0])};
    r.lag_offsets = {0};
    r.forcing_offsets = {4 * r.k[0]};
}

row_case row_26() {
    // Single node k = {0}, with d = 4.
    row_case r = make_row(26, 4, {0});
    add_row_numbers(r, {{1, 1}}, {0}, {0});
    r.constants.push_back(exact(ck::node_times_weight, {0, 0}, 0, 1));
    r.constants.push_back(exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 1, 1));
    r.constants.push_back(value(ck::continuous_at_quadrature, {0, 0, 0}, nan));
    r.constants.push_back(value(ck::start_at_quadrature, {0, 0}, nan));
    // Both functions of the list {0, 0} are tau / 0: NaN at 0, +inf after.
    for (int s : {0, 1, 8, 16}) {
        r.constants.push_back(value(ck::start_at_fine, {s}, s == 0 ? nan : inf));
        r.constants.push_back(value(ck::tau_over_c, {s, 0}, s == 0 ? nan : inf));
        r.constants.push_back(exact(ck::discontinuous_at_fine, {s, 0}, 1, 1));
    }
    add_end_values(r, inf, {inf});
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}});
    for (int j = 0; j < 2; ++j) {
        r.constants.push_back(value(ck::continuous_monomial, {j, 0}, nan));
        r.constants.push_back(value(ck::continuous_monomial, {j, 1}, inf));
    }
    // 0 * K + 0: +0 for a finite sample of either sign, NaN otherwise; the continuous block and
    // the coupling NaN whatever the kernel.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(0, -5.0), 0.0));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(0, inf), nan));
    r.block_entries.push_back(entry(bk::collocation_continuous, 2, 0, 1, 0, zeros, nan));
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 0, 1, zeros, nan));
    add_single_node_lag_entries(r);

    add_start_node_row_solves(r, 17);
    r.solves.push_back(solve("discontinuous, six steps", 1, 100, 0.5, false, ones, smooth, 2));
    r.solves.push_back(solve("discontinuous, b = 9", 9, 17, 0.5, false, ones, smooth, 2));
    r.solves.push_back(solve("fine_step 0", 1, 17, 0.0, false, ones, smooth, 2));
    // Both cases expect status 0. Outputs 0, 8, ..., 32 are NaN and 33..39 are 0. Each step has 2
    // slots: slot 0 is NaN and slot 1 is untouched.
    for (bool infinite_step : {false, true}) {
        // K_0 = +inf (or an infinite step): NaN pivots; samples 0..32 NaN, 33..39 zero.
        solve_case w =
            solve(infinite_step ? "fine_step +inf: NaN through every step" : "K_0 = +inf: NaN pivots pass", 1, 40,
                  infinite_step ? inf : 0.5, false, infinite_step ? ones : ones_but(0, inf), smooth, 0);
        for (int i = 0; i <= 32; i += 8) w.y_out.push_back({i, nan});
        for (int i = 33; i < 40; ++i) w.y_out.push_back({i, 0.0});
        w.coefficients = {{0, nan}, {1, untouched}, {2, nan}, {3, untouched}};
        r.solves.push_back(w);
    }
    // The NaN enters only row 1, column 0. Row 0's pivot stays an exact zero, so status 2 follows.
    r.solves.push_back(solve("b = 2, entry (1, 0) of K_0 NaN: row 0 keeps the zero pivot", 2, 17, 0.5, false,
                             ones_but_entry(0, 1, 0, nan), smooth, 2));
    r.solves.push_back(nan_solve("b = 2, entry (0, 0) of K_0 NaN", 2, 33, 0.5, false, ones_but_entry(0, 0, 0, nan)));
    r.notes = "single node 0: the node-set {0} blocks";
    return r;
}

row_case row_27() {
    // Single node k = {1} with d = 4, so c = 1/4. refused marks the row as refused by the
    // first-kind exports.
    row_case r = make_row(27, 4, {1});
    r.refused = true;
    // lag0 = 1 * (4 - 1) = 3, so each collocation entry reads only sample 3.
    add_row_numbers(r, {{1, 1}}, {3}, {0});
    r.constants.push_back(exact(ck::node_times_weight, {0, 0}, 1, 4));
    // At the point 1/16 = c * c, the continuous function of node 1/4 is 4 * 1/16 = 1/4 and the
    // start function is 1 - 4/16 = 3/4.
    add_exact_point(r, 0, 0, {{1, 1}}, {{1, 4}}, {3, 4});
    add_end_values(r, -3.0, {4.0});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-4, 1}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {4, 1}});
    // K_3 / 4, K_3 / 16 and -3 K_3 / 16; a -0 sample gives +0 in all three.
    for (auto [K3, d, c, s] :
         {std::tuple{8.0, 2.0, 0.5, -1.5}, std::tuple{-0.0, 0.0, 0.0, 0.0}, std::tuple{inf, inf, inf, -inf}}) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(3, K3), d));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 0, ones_but(3, K3), c));
        r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones_but(3, K3), s));
    }
    // For b = 2 the NaN sits only in the pair (1, 0), so entry (0, 1) keeps 1/4.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 1, 0, ones_but_entry(3, 1, 0, nan), nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 0, 1, ones_but_entry(3, 1, 0, nan), 0.25));
    add_single_node_lag_entries(r);
    // Refused by the exports; the values below are those of the row's solver, the reference's.
    solve_case w = solve(
        "refused; K_3 = 2, f = 3, H = 1: U = 6 on every sample", 1, 17, 1.0 / 16, false, ones_but(3, 2.0),
        [](int, int) { return 3.0; }, 1);
    w.reference_status = 0;
    for (int i = 0; i <= 16; ++i) w.y_out.push_back({i, 6.0});
    w.coefficients = {{0, 6.0}, {1, untouched}};
    r.solves.push_back(w);
    // Continuous, y0 = 1: (K_3 / 16) U = 3 - (3/16) K_3 y0 gives U = 45; y_1 = -3 y0 + 4 U = 177;
    // the step runs through (1 - k/4) y0 + (k/4) U.
    solve_case c = solve(
        "refused, continuous, y0 = 1: U = 45, y_1 = 177", 1, 17, 1.0 / 16, true, ones_but(3, 1.0),
        [](int, int) { return 3.0; }, 1);
    c.reference_status = 0;
    c.y0 = {1.0};
    c.unknowns = {{0, 45.0}};
    c.y_out = {{0, 1.0}, {4, 45.0}, {16, 177.0}};
    // y = y0 (1 - 4 tau) + 45 * 4 tau = 1 + 176 tau. At tau = 1 this gives 177, matching sample
    // 16.
    c.coefficients = {{0, 1.0}, {1, 176.0}};
    r.solves.push_back(c);
    // The export still refuses with status 1, while the reference reports the singular zero K_3 as
    // 2.
    solve_case z = solve("refused; K_3 zero: singular", 3, 33, 1.0 / 16, true, ones_but(3, 0.0), smooth, 1);
    z.reference_status = 2;
    r.solves.push_back(z);
    r.notes = "(4; 1) refused; its blocks serve the second kind";
    return r;
}

row_case row_28() {
    // Single node k = {2} with d = 4, so c = 1/2, the midpoint.
    row_case r = make_row(28, 4, {2});
    // lag0 = 2 * (4 - 2) = 4.
    add_row_numbers(r, {{1, 1}}, {4}, {0});
    r.constants.push_back(exact(ck::node_times_weight, {0, 0}, 1, 2));
    add_exact_point(r, 0, 0, {{1, 1}}, {{1, 2}}, {1, 2});
    add_end_values(r, -1.0, {2.0});
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-2, 1}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {2, 1}});
    for (int s = 0; s <= 16; ++s) {  // L_0 = 1 - s/8 and tau / c = s/8, exact
        r.constants.push_back(exact(ck::start_at_fine, {s}, 8 - s, 8));
        r.constants.push_back(exact(ck::tau_over_c, {s, 0}, s, 8));
    }
    // K_4 = 8: 4, 2 and -2; a -0 sample gives +0 (the lag block keeps -0).
    for (auto [K4, d, c, s] : {std::tuple{8.0, 4.0, 2.0, -2.0}, std::tuple{-0.0, 0.0, 0.0, 0.0}}) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(4, K4), d));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 0, ones_but(4, K4), c));
        r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones_but(4, K4), s));
    }
    add_single_node_lag_entries(r);

    const kernel_function K4_is_2 = ones_but(4, 2.0);
    solve_case w =
        solve("K_4 = 2, f = 3, H = 1: U = 3", 1, 17, 1.0 / 16, false, K4_is_2, [](int, int) { return 3.0; }, 0);
    for (int i = 0; i <= 16; ++i) w.y_out.push_back({i, 3.0});
    w.coefficients = {{0, 3.0}, {1, untouched}};
    w.unknowns = {{0, 3.0}};
    r.solves.push_back(w);
    // The continuous step solves C U = f + S y0: 0.5 U - 0.5 = 3, so U = 7? No: 0.5 U = 3 -
    // (-0.5)(1)... the stored coupling S = -0.5 enters as f + S y0 = 2.5, so U = 5. Then y = y0 (1
    // - 2 tau) + 10 tau = 1 + 8 tau, which is 1 + k/2 at tau = k/16.
    solve_case c = solve(
        "the same, continuous, y0 = 1: U = 5, y_1 = 9, y_k = 1 + k/2", 1, 17, 1.0 / 16, true, K4_is_2,
        [](int, int) { return 3.0; }, 0);
    c.y0 = {1.0};
    for (int i = 0; i <= 16; ++i) c.y_out.push_back({i, 1.0 + i / 2.0});
    c.coefficients = {{0, 1.0}, {1, 8.0}};
    c.unknowns = {{0, 5.0}};
    r.solves.push_back(c);
    // b = 2, H = 1: pivoting and the order-2 singularity rule on K_4.
    const auto K4_matrix = [](double a00, double a01, double a10, double a11) -> kernel_function {
        return [=](int i, int u, int v) {
            if (i != 4) return 1.0;
            return u == 0 ? (v == 0 ? a00 : a01) : (v == 0 ? a10 : a11);
        };
    };
    const forcing_function three_five = [](int, int u) { return u == 0 ? 3.0 : 5.0; };
    // The step matrix is K_4 / 2 = [[0, 1], [1, 0]], so row 1 supplies the first pivot. f = (3, 5)
    // then gives U_1 = 3 and U_0 = 5. For b = 2, flat 32 and 33 are sample 16.
    solve_case swap = solve("b = 2, K_4 = [[0, 2], [2, 0]]: row 1 pivots, U = (5, 3)", 2, 17, 1.0 / 16, false,
                            K4_matrix(0, 2, 2, 0), three_five, 0);
    swap.y_out = {{0, 5.0}, {1, 3.0}, {32, 5.0}, {33, 3.0}};
    swap.unknowns = {{0, 5.0}, {1, 3.0}};
    r.solves.push_back(swap);
    r.solves.push_back(solve(
        "b = 2, K_4 = [[2, 2], [-2, 6]]: equal magnitudes keep row 0", 2, 17, 1.0 / 16, false, K4_matrix(2, 2, -2, 6),
        [](int i, int u) { return 0.1 * (u + 1) + 0.01 * i; }, 0));
    // The step matrix is [[1, 1], [1, 1 + 2^-52]], whose second pivot after elimination is 2^-52,
    // and this case expects status 2. The next case's 2^-49 gives a 2^-50 pivot and expects status
    // 0.
    r.solves.push_back(solve("b = 2, K_4 = [[2, 2], [2, 2 + 2^-51]]: u = 2^-52 is singular", 2, 17, 1.0 / 16, false,
                             K4_matrix(2, 2, 2, 2 + 0x1p-51), three_five, 2));
    r.solves.push_back(solve("b = 2, K_4 = [[2, 2], [2, 2 + 2^-49]]: regular", 2, 17, 1.0 / 16, false,
                             K4_matrix(2, 2, 2, 2 + 0x1p-49), three_five, 0));
    // The first column is (0, NaN). The NaN is not taken as a pivot, so the zero stays in place
    // and status 2 follows.
    r.solves.push_back(solve("b = 2, K_4 = [[0, 2], [NaN, 2]]: the NaN never pivots", 2, 17, 1.0 / 16, false,
                             K4_matrix(0, 2, nan, 2), three_five, 2));
    r.solves.push_back(nan_solve("b = 2, K_4 = [[2, 0], [2, NaN]]: a NaN second pivot passes", 2, 17, 1.0 / 16, false,
                                 K4_matrix(2, 0, 2, nan)));
    for (double K4 : {0.0, inf, -inf})
        r.solves.push_back(
            solve("b = 1, K_4 zero or infinite: singular", 1, 17, 1.0 / 16, false, ones_but(4, K4), smooth, 2));
    r.solves.push_back(solve("b = 3, fine_step 0: singular", 3, 17, 0.0, false, ones, smooth, 2));
    r.solves.push_back(nan_solve("b = 1, K_4 NaN", 1, 33, 1.0 / 16, false, ones_but(4, nan)));
    // The step matrix entry is 2^-1070 / 2, a subnormal. Status 0 is expected, and with zero
    // forcing y stays 0.
    solve_case tiny = solve(
        "b = 1, subnormal step matrix passes", 1, 17, 1.0 / 16, false, ones_but(4, 0x1p-1070),
        [](int, int) { return 0.0; }, 0);
    tiny.y_out = {{0, 0.0}, {16, 0.0}};
    r.solves.push_back(tiny);
    r.notes = "midpoint node; orders 1 and 2 eliminated inline";
    return r;
}

row_case row_29() {
    // Single node k = {3} with d = 4, so c = 3/4.
    row_case r = make_row(29, 4, {3});
    add_row_numbers(r, {{1, 1}}, {3}, {0});
    r.constants.push_back(exact(ck::node_times_weight, {0, 0}, 3, 4));
    add_exact_point(r, 0, 0, {{1, 1}}, {{3, 4}}, {1, 4});
    // The continuous functions are 1 - (4/3) tau and (4/3) tau, so their step-end values are -1/3
    // and 4/3.
    add_end_values(r, -0.3333333333333333, {1.3333333333333333});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-4, 3}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {4, 3}});
    // At the collocation point the start function is a negative zero; at the step end the fine
    // weights are the end weights.
    r.constants.push_back(value(ck::start_at_fine, {12}, -0.0));
    r.constants.push_back(value(ck::start_at_fine, {16}, -0.3333333333333333));
    r.constants.push_back(value(ck::tau_over_c, {16, 0}, 1.3333333333333333));
    // K_3 = 1 + 2^-52: the continuous entry is rounded twice, 9/16 + 2^-52 (not + 2^-53).
    const kernel_function K3 = ones_but(3, 1 + 0x1p-52);
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 0, K3, 0.5625 + 0x1p-52));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(3, 4.0), 3.0));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones_but(3, 16.0), -3.0));
    add_single_node_lag_entries(r);

    // The forcing equals the continuous entry and y0 = 0, so U = 1. Then y(12) = 1 (tau = 3/4) and
    // y(16) = 4/3.
    solve_case w = solve(
        "continuous, K_3 = 1 + 2^-52, g = 9/16 + 2^-52, y0 = 0: U = 1", 1, 17, 1.0 / 16, true, K3,
        [](int, int) { return 0.5625 + 0x1p-52; }, 0);
    w.y0 = {0.0};
    w.unknowns = {{0, 1.0}};
    w.y_out = {{12, 1.0}, {16, 1.3333333333333333}};
    r.solves.push_back(w);
    for (bool continuous : {false, true}) {
        r.solves.push_back(solve("K_3 zero: singular", 2, 40, 1.0 / 16, continuous, ones_but(3, 0.0), smooth, 2));
        r.solves.push_back(
            nan_solve("K_3 NaN: NaN everywhere, sample 0 too", 1, 33, 1.0 / 16, continuous, ones_but(3, nan)));
    }
    r.solves.push_back(solve("K_3 infinite: singular", 1, 17, 1.0 / 16, false, ones_but(3, inf), smooth, 2));
    // With b = 2, flat outputs 0 and 1 are sample 0, and the case expects them to equal y0.
    solve_case s0 = solve("continuous: sample 0 is y0", 2, 40, 1.0 / 16, true, identity, smooth, 0);
    s0.y0 = {0.7, -1.1};
    s0.y_out = {{0, 0.7}, {1, -1.1}};
    r.solves.push_back(s0);
    r.notes = "c = 3/4; the continuous entry rounds twice";
    return r;
}

row_case row_30() {
    // Single node k = {4} with d = 4, so c = 1. The node sits at the step end.
    row_case r = make_row(30, 4, {4});
    // lag0 = 4 * (4 - 4) = 0, and the start function is 0 at the node.
    add_row_numbers(r, {{1, 1}}, {0}, {0});
    r.constants.push_back(exact(ck::node_times_weight, {0, 0}, 1, 1));
    add_exact_point(r, 0, 0, {{1, 1}}, {{1, 1}}, {0, 1});
    add_end_values(r, -0.0, {1.0});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-1, 1}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {1, 1}});
    // A_d = A_c = K + 0; C = K * 0 + 0: +0 for finite samples, NaN at an infinite entry only.
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(0, -0.0), 0.0));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 0, ones_but(0, 3.5), 3.5));
    // -3 * 0 = -0, and -0 + 0 is +0.
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones_but(0, -3.0), 0.0));
    // For b = 2 only pair (1, 0) holds the infinity, so only coupling (1, 0) becomes inf * 0 =
    // NaN.
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 1, 0, ones_but_entry(0, 1, 0, inf), nan));
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 0, 1, ones_but_entry(0, 1, 0, inf), 0.0));
    add_single_node_lag_entries(r);

    for (bool continuous : {false, true}) {
        r.solves.push_back(solve("K_0 zero: singular", 1, 17, 1.0 / 16, continuous, ones_but(0, 0.0), smooth, 2));
        r.solves.push_back(solve("fine_step 0: singular", 2, 17, 0.0, continuous, ones, smooth, 2));
    }
    r.solves.push_back(nan_solve("K_0 NaN: no failure, NaN values", 1, 33, 1.0 / 16, false, ones_but(0, nan)));
    // inf times the zero coupling is NaN, so every right-hand side and every output is NaN. Status
    // 0 is expected.
    solve_case w = nan_solve("continuous, infinite y0: every right-hand side NaN through the zero coupling", 1, 33,
                             1.0 / 16, true, ones);
    w.y0 = {inf};
    r.solves.push_back(w);
    r.notes = "c = 1: one block for both spaces, a zero coupling formed as a product";
    return r;
}

// ---- d = 4, two nodes ----------------------------------------------------------------------------

row_case row_31() {
    // Nodes k = {0, 1} with d = 4, so c = 0, 1/4. The weights are -1 and 2.
    row_case r = make_row(31, 4, {0, 1});
    // lag0 row 1 is 1 * 4 = 4 and 1 * 3 = 3. lag_offset (0, 1) is (0 - 1) 4 = -4.
    add_row_numbers(r, {{-1, 1}, {2, 1}}, {0, 0, 4, 3}, {0, -4, 4, 0});
    // 0 * -1 is pushed as -0.0.
    r.constants.push_back(value(ck::node_times_weight, {0, 0}, -0.0));
    r.constants.push_back(value(ck::node_times_weight, {0, 1}, 0.0));
    r.constants.push_back(exact(ck::node_times_weight, {1, 0}, -1, 4));
    r.constants.push_back(exact(ck::node_times_weight, {1, 1}, 1, 2));
    // At the point 1/16, L_0 = 1 - 4/16 = 3/4 and L_1 = 4/16 = 1/4.
    add_exact_discontinuous(r, 1, 1, {{3, 4}, {1, 4}});
    add_exact_continuous(r, 1, 1, 1, {1, 16});
    r.constants.push_back(value(ck::continuous_at_quadrature, {1, 1, 0}, inf));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 1}, inf));
    r.constants.push_back(value(ck::continuous_at_quadrature, {1, 0, 0}, nan));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 0}, nan));
    r.constants.push_back(exact(ck::discontinuous_at_quadrature, {1, 0, 0}, 1, 1));
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}, {-4, 1}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{0, 1}, {4, 1}});
    for (int j = 0; j < 2; ++j) {
        r.constants.push_back(value(ck::continuous_monomial, {j, 0}, nan));
        r.constants.push_back(value(ck::continuous_monomial, {j, 1}, inf));
        r.constants.push_back(value(ck::continuous_monomial, {j, 2}, -inf));
    }
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {0, 1}, {16, 1}});

    // Row 1 reads samples 4 and 3. D(1, 0) = -1/4 * K_4 * 1 + 1/2 * K_3 * 3/4 = -1 + 3 = 2, and
    // D(1, 1) = 0 + 1/2 * 8 * 1/4 = 1. Row 0 is zero.
    const kernel_function K = [](int i, int, int) { return i == 0 ? 2.0 : i == 3 ? 8.0 : i == 4 ? 4.0 : 1.0; };
    const double D[4] = {0.0, 0.0, 2.0, 1.0}, C[4] = {nan, 0.0, nan, 0.25};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, K, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, K, C[e]));
    }
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, K, nan));
    // Lag 1 with K_12 = 1, K_16 = 2, K_20 = 3: [[-2, 2], [-3, 4]].
    const kernel_function L = [](int i, int, int) { return i == 12 ? 1.0 : i == 16 ? 2.0 : i == 20 ? 3.0 : 0.0; };
    const double W[4] = {-2.0, 2.0, -3.0, 4.0};
    for (int e = 0; e < 4; ++e) r.block_entries.push_back(entry(bk::lag, 1, 1, e / 2, e % 2, L, W[e]));
    // b = 2, entry (1, 0) of K_0 NaN: row 2 (component 1, node 0) of the pair (1, 0) only.
    const kernel_function nan_10 = ones_but_entry(0, 1, 0, nan);
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 2, 0, nan_10, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 2, 1, nan_10, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 2, 2, nan_10, 0.0));
    r.block_entries.push_back(entry(bk::collocation_continuous, 2, 0, 2, 1, nan_10, nan));

    // The distinct lag0 values are 0, 3, 4. The lag offsets are -4, 0, 4, and the forcing offsets
    // are 0, 4.
    r.within_step_samples = {0, 3, 4};
    r.lag_offsets = {-4, 0, 4};
    r.forcing_offsets = {0, 4};
    add_start_node_row_solves(r, 17);
    // With K_3 and K_4 zero, row 1 is zero as well as row 0, so no non-zero first pivot exists.
    r.solves.push_back(solve(
        "discontinuous, K_3 = K_4 = 0: the first pivot is 0", 1, 17, 1.0 / 16, false,
        [](int i, int, int) { return i == 3 || i == 4 ? 0.0 : 1.0; }, smooth, 2));
    // Row 0 is an exact zero from the finite K_0 times 0, so the NaN in row 1 cannot make the step
    // regular.
    r.solves.push_back(solve("discontinuous, NaN at sample 3 with a finite K_0: still singular", 1, 17, 1.0 / 16, false,
                             ones_but(3, nan), smooth, 2));
    r.solves.push_back(nan_solve("discontinuous, K_0 NaN: true, NaN values, slot 2 untouched", 1, 33, 1.0 / 16, false,
                                 ones_but(0, nan)));
    r.notes = "c_1 = 0; weights -1 and 2; continuous space refused where the Part pins NaN with status 0";
    return r;
}

row_case row_32() {
    // Nodes k = {0, 2} with d = 4, so c = 0, 1/2. The weight of node 0 is exactly 0.
    row_case r = make_row(32, 4, {0, 2});
    // lag0 row 1 is 2 * 4 = 8 and 2 * 2 = 4.
    add_row_numbers(r, {{0, 1}, {1, 1}}, {0, 0, 8, 4}, {0, -8, 8, 0});
    const std::vector<fraction> cw = {{0, 1}, {0, 1}, {0, 1}, {1, 2}};
    for (int e = 0; e < 4; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 2, e % 2}, cw[e].num, cw[e].den));
    // At the point 1/4, L = (1/2, 1/2), and continuous function 1 is 1/4.
    add_exact_discontinuous(r, 1, 1, {{1, 2}, {1, 2}});
    add_exact_continuous(r, 1, 1, 1, {1, 4});
    r.constants.push_back(value(ck::continuous_at_quadrature, {1, 1, 0}, inf));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 1}, inf));
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {0, 1}, {4, 1}});

    // D(1, q) = 0 * K_8 + 1/2 * K_4 * 1/2 = 2 for both q. C(1, 1) = 1/2 * 8 * 1/4 = 1.
    const kernel_function K = [](int i, int, int) { return i == 0 ? 1.0 : i == 4 ? 8.0 : i == 8 ? 5.0 : 1.0; };
    const double D[4] = {0.0, 0.0, 2.0, 2.0}, C[4] = {nan, 0.0, nan, 1.0};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, K, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, K, C[e]));
    }
    // K_8 infinite: reaches the node-1 entries only through products with 0, as NaN.
    const kernel_function K8 = ones_but(8, inf);
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 1, 0, K8, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 1, 1, K8, nan));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 1, 1, K8, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, K8, 0.0));
    // Lag 1: the zero-weight column is K_24 * 0 (-0 for -5, NaN for +inf); K_8 copied.
    r.block_entries.push_back(entry(bk::lag, 1, 1, 1, 0, ones_but(24, -5.0), -0.0));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 1, 0, ones_but(24, inf), nan));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 0, 1, ones_but(8, 5.0), 5.0));
    // gather, b = 2, step 1: f[32], f[48], f[33], f[49].
    const double G[4] = {32, 48, 33, 49};
    for (int e = 0; e < 4; ++e) r.block_entries.push_back(gather_entry(2, 1, e, flat(2), G[e]));

    r.within_step_samples = {0, 4, 8};
    r.lag_offsets = {-8, 0, 8};
    r.forcing_offsets = {0, 8};
    add_start_node_row_solves(r, 17);
    r.notes = "c_1 = 0; weight of the node 0 exactly 0";
    return r;
}

row_case row_33() {
    // Nodes k = {0, 3} with d = 4, so c = 0, 3/4. The weights are 1/3 and 2/3.
    row_case r = make_row(33, 4, {0, 3});
    // lag0 row 1 is 3 * 4 = 12 and 3 * 1 = 3.
    add_row_numbers(r, {{1, 3}, {2, 3}}, {0, 0, 12, 3}, {0, -12, 12, 0});
    const std::vector<fraction> cw = {{0, 1}, {0, 1}, {1, 4}, {1, 2}};
    for (int e = 0; e < 4; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 2, e % 2}, cw[e].num, cw[e].den));
    // At the point 9/16, L_0 = 1 - (4/3)(9/16) = 1/4 and L_1 = 3/4.
    add_exact_discontinuous(r, 1, 1, {{1, 4}, {3, 4}});
    add_exact_continuous(r, 1, 1, 1, {9, 16});
    r.constants.push_back(value(ck::continuous_at_quadrature, {1, 1, 0}, inf));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 1}, inf));
    r.constants.push_back(value(ck::continuous_at_quadrature, {0, 0, 0}, nan));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 0}, nan));
    add_monomials(r, ck::discontinuous_monomial, 0, {{1, 1}, {-4, 3}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{0, 1}, {4, 3}});
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {0, 1}, {16, 9}});
    for (int j = 0; j < 2; ++j) {
        r.constants.push_back(value(ck::continuous_monomial, {j, 0}, nan));
        r.constants.push_back(value(ck::continuous_monomial, {j, 1}, inf));
        r.constants.push_back(value(ck::continuous_monomial, {j, 2}, -inf));
    }

    // D(1, 0) = 1/4 * L_0(0) + 1/2 * L_0(9/16) = 1/4 + 1/8 = 3/8, and D(1, 1) = 0 + 1/2 * 3/4 =
    // 3/8. C(1, 1) = 1/2 * 9/16 = 9/32.
    const double D[4] = {0.0, 0.0, 0.375, 0.375}, C[4] = {nan, 0.0, nan, 0.28125};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, ones, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, ones, C[e]));
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, zeros, 0.0));
    }
    // With a zero kernel, the zero entries of the discontinuous block stay 0 while the continuous
    // node-0 column and the coupling stay NaN.
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 1, 0, zeros, nan));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, zeros, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 1, ones_but(0, -2.0), 0.0));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, ones_but(0, inf), nan));
    // b = 2, row 1 (component 0, node 3/4), column 2 (component 1, node 0).
    const kernel_function tagged = [](int i, int u, int v) { return i + u + 10.0 * v; };
    r.block_entries.push_back(
        entry(bk::collocation_discontinuous, 2, 0, 1, 2, tagged, (0.0 + (22.0 * 0.25) * 1.0) + (13.0 * 0.5) * 0.25));
    // Lag 1 reads samples 4, 16, 28: [[K_16 w_1, K_4 w_2], [K_28 w_1, K_16 w_2]].
    const kernel_function rising = [](int i, int, int) { return static_cast<double>(i); };
    const double w1 = 1.0 / 3, w2 = 2.0 / 3;
    const double W[4] = {16 * w1, 4 * w2, 28 * w1, 16 * w2};
    for (int e = 0; e < 4; ++e) r.block_entries.push_back(entry(bk::lag, 1, 1, e / 2, e % 2, rising, W[e]));
    // For b = 1, step 3 starts at sample 48, so the offsets 0 and 12 give 48 and 60.
    r.block_entries.push_back(gather_entry(1, 3, 0, flat(1), 48.0));
    r.block_entries.push_back(gather_entry(1, 3, 1, flat(1), 60.0));

    r.within_step_samples = {0, 3, 12};
    r.lag_offsets = {-12, 0, 12};
    r.forcing_offsets = {0, 12};
    add_start_node_row_solves(r, 17);
    r.notes = "c_1 = 0; continuous space refused where the Part pins NaN with status 0";
    return r;
}

row_case row_34() {
    // Nodes k = {0, 4} with d = 4, so c = 0, 1. The weights are 1/2 and 1/2.
    row_case r = make_row(34, 4, {0, 4});
    add_row_numbers(r, {{1, 2}, {1, 2}}, {0, 0, 16, 0}, {0, -16, 16, 0});
    // The point 1 * 1 = 1 is node 1, so L = (0, 1), and continuous function 1 is 1 there.
    add_exact_discontinuous(r, 1, 1, {{0, 1}, {1, 1}});
    add_exact_continuous(r, 1, 1, 1, {1, 1});
    r.constants.push_back(value(ck::continuous_at_quadrature, {1, 1, 0}, nan));
    r.constants.push_back(value(ck::start_at_quadrature, {1, 1}, nan));
    add_end_values(r, nan, {nan, 1.0});
    // Row 1 reads samples 16 and 0. D(1, 0) = 1/2 * 4 * 1 = 2, and D(1, 1) = 1/2 * 4 * 0 + 1/2 * 2
    // * 1 = 1.
    const kernel_function K = [](int i, int, int) { return i == 0 ? 2.0 : i == 16 ? 4.0 : 1.0; };
    const double D[4] = {0.0, 0.0, 2.0, 1.0}, C[4] = {nan, 0.0, nan, 1.0};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, K, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, K, C[e]));
    }
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 3, 1, K, nan));
    r.within_step_samples = {0, 16};
    r.lag_offsets = {-16, 0, 16};
    r.forcing_offsets = {0, 16};
    add_start_node_row_solves(r, 17);
    // Row 0 is zero through c_1 = 0, so K_0 = 2 and K_16 = 4 still give status 2.
    r.solves.push_back(solve("K_0 = 2, K_16 = 4, H = 4: singular", 1, 17, 0.25, false, K, smooth, 2));
    r.notes = "c_1 = 0, c_2 = 1";
    return r;
}

row_case row_35() {
    // Nodes k = {1, 2} with d = 4, so c = 1/4, 1/2. The weights are 0 and 1, and refused marks the
    // export's refusal.
    row_case r = make_row(35, 4, {1, 2});
    // (4; k) rows of two nodes write a continuous node term as u * Lc(tau), Lc formed first.
    r.fixed_output = {true, true};
    r.run_time_output = {true, true};
    r.refused = true;
    // lag0 is k_i (4 - k_p): row 0 is 3, 2 and row 1 is 6, 4.
    add_row_numbers(r, {{0, 1}, {1, 1}}, {3, 2, 6, 4}, {0, -4, 4, 0});
    const std::vector<fraction> cw = {{0, 1}, {1, 4}, {0, 1}, {1, 2}};
    for (int e = 0; e < 4; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 2, e % 2}, cw[e].num, cw[e].den));
    // At the point 1/16, L_0 = 2 - 4/16 = 7/4, continuous function 1 is 8/16 - 16/256 = 7/16, and
    // the start value is 1 - 6/16 + 8/256 = 21/32.
    add_exact_point(r, 0, 0, {{7, 4}, {-3, 4}}, {{7, 16}, {-3, 32}}, {21, 32});
    add_exact_point(r, 0, 1, {{3, 2}, {-1, 2}}, {{3, 4}, {-1, 8}}, {3, 8});
    add_exact_point(r, 1, 0, {{3, 2}, {-1, 2}}, {{3, 4}, {-1, 8}}, {3, 8});
    add_exact_point(r, 1, 1, {{1, 1}, {0, 1}}, {{1, 1}, {0, 1}}, {0, 1});
    add_end_values(r, 3.0, {-8.0, 6.0});
    r.constants.push_back(value(ck::discontinuous_at_fine, {16, 0}, -2.0));
    r.constants.push_back(value(ck::discontinuous_at_fine, {16, 1}, 3.0));
    add_monomials(r, ck::discontinuous_monomial, 0, {{2, 1}, {-4, 1}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{-1, 1}, {4, 1}});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-6, 1}, {8, 1}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {8, 1}, {-16, 1}});
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {-2, 1}, {8, 1}});

    const kernel_function K = [](int i, int, int) {
        return i == 2 ? 2.0 : i == 3 ? 7.0 : i == 4 ? 3.0 : i == 6 ? 11.0 : 1.0;
    };
    // Row 0 comes only from p = 1 (w_0 = 0): 1/4 * K_2 * L_q(1/8) = 1/2 * (3/2, -1/2). Row 1 is
    // 1/2 * K_4 * L_q(1/4) = 3/2 * (1, 0). C row 0 is 1/2 * (3/4, -1/8).
    const double D[4] = {0.75, -0.25, 1.5, 0.0}, C[4] = {0.375, -0.0625, 1.5, 0.0};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, K, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, K, C[e]));
    }
    // The coupling is -(1/4 * 2 * 3/8) = -0.1875. Row 1 is 0 because the start function vanishes
    // at the node 1/4.
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, K, -0.1875));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, K, 0.0));
    // K_3 infinite: the node-1 row of both matrices and of the coupling NaN, node 2 unchanged.
    const kernel_function K3 = [](int i, int, int) {
        return i == 2 ? 2.0 : i == 3 ? inf : i == 4 ? 3.0 : i == 6 ? 11.0 : 1.0;
    };
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, K3, nan));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 0, 1, K3, nan));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, K3, nan));
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 1, 0, K3, 1.5));
    // Lag 1 with K_12 = 5, K_16 = 13, K_20 = 17: [[0, 5], [0, 13]]; K_20 infinite: (1, 0) NaN.
    const kernel_function L = [](int i, int, int) { return i == 12 ? 5.0 : i == 16 ? 13.0 : i == 20 ? 17.0 : 1.0; };
    const double W[4] = {0.0, 5.0, 0.0, 13.0};
    for (int e = 0; e < 4; ++e) r.block_entries.push_back(entry(bk::lag, 1, 1, e / 2, e % 2, L, W[e]));
    r.block_entries.push_back(entry(bk::lag, 1, 1, 1, 0, ones_but(20, inf), nan));
    // gather, b = 5, step 1: elements 100, 120, 101, 121, ...
    for (int e = 0; e < 10; ++e) r.block_entries.push_back(gather_entry(5, 1, e, flat(5), (e % 2 ? 120 : 100) + e / 2));

    r.within_step_samples = {2, 3, 4, 6};
    r.lag_offsets = {-4, 0, 4};
    r.forcing_offsets = {4, 8};
    // Refused by the exports; the values below are those of the row's solver, the reference's.
    const forcing_function f1 = [](int i, int) { return i == 4 ? 2.0 : i == 8 ? 3.0 : 0.0; };
    // Row 1 gives 1.5 U_0 = 3, so U_0 = 2. Row 0 gives 1.5 - 0.25 U_1 = 2, so U_1 = -2. Then y =
    // 2(2 - 4t) - 2(-1 + 4t) = 6 - 16t, which is 6 - j at t = j/16.
    solve_case w = solve("refused; H = 1, U_0 = (2, -2), y_j = 6 - j", 1, 17, 1.0 / 16, false, K, f1, 1);
    w.reference_status = 0;
    w.unknowns = {{0, 2.0}, {1, -2.0}};
    for (int j = 0; j <= 16; ++j) w.y_out.push_back({j, 6.0 - j});
    w.coefficients = {{0, 6.0}, {1, -16.0}, {2, untouched}};
    r.solves.push_back(w);
    // The step solves C U = f + S y0. Row 1 gives 1.5 U_0 = 1.5, so U_0 = 1. Row 0 gives 0.375 -
    // 0.0625 U_1 = 0.4375 - 0.1875, so U_1 = 2. Then y = (1 - 6t + 8t^2) + (8t - 16t^2) + 2(-2t +
    // 8t^2) = 1 - 2t + 8t^2.
    solve_case c = solve(
        "refused; continuous, y0 = 1: U_0 = (1, 2), y_1 = 7, y_j = 1 - j/8 + j^2/32", 1, 17, 1.0 / 16, true, K,
        [](int i, int) { return i == 4   ? 0.4375
                                : i == 8 ? 1.5
                                         : 0.0; }, 1);
    c.reference_status = 0;
    c.y0 = {1.0};
    c.unknowns = {{0, 1.0}, {1, 2.0}};
    for (int j = 0; j <= 16; ++j) c.y_out.push_back({j, 1.0 - j / 8.0 + j * j / 32.0});
    c.coefficients = {{0, 1.0}, {1, -2.0}, {2, 8.0}};
    r.solves.push_back(c);
    const kernel_function K2 = [](int i, int, int) {
        return i == 2    ? 2.0
               : i == 3  ? 7.0
               : i == 4  ? 3.0
               : i == 6  ? 11.0
               : i == 12 ? 0.5
               : i == 16 ? 0.25
               : i == 20 ? 5.0
                         : 1.0;
    };
    const forcing_function f2 = [](int i, int) { return i == 4 ? 2.0 : i == 8 ? 3.0 : i == 20 || i == 24 ? 1.0 : 0.0; };
    // Unknowns 2 and 3 and coefficient slots 3 and 4 belong to step 1, with two unknowns and three
    // slots per step. Its y = 7 - 24 tau gives -17 at sample 32.
    solve_case t = solve("refused; two steps: the memory term takes node 2 of step 0 only, U_1 = (1, -5)", 1, 33,
                         1.0 / 16, false, K2, f2, 1);
    t.reference_status = 0;
    t.unknowns = {{2, 1.0}, {3, -5.0}};
    t.y_out = {{16, -1.5}, {32, -17.0}};
    t.coefficients = {{3, 7.0}, {4, -24.0}};
    r.solves.push_back(t);
    // Row 0 depends only on sample 2, because its other term has w_0 = 0. Zeroing sample 2
    // therefore zeroes row 0 and the reference reports status 2.
    solve_case z = solve("refused; lag-2 kernel zero: singular", 9, 33, 1.0 / 16, true, ones_but(2, 0.0), smooth, 1);
    z.reference_status = 2;
    r.solves.push_back(z);
    r.notes = "(4; 1, 2) refused; its blocks serve the second kind and the gather the third";
    return r;
}

row_case row_36() {
    // Nodes k = {1, 3} with d = 4, so c = 1/4, 3/4. The weights are 1/2 and 1/2, and the row is
    // not refused.
    row_case r = make_row(36, 4, {1, 3});
    // (4; k) rows of two nodes write a continuous node term as u * Lc(tau), Lc formed first.
    r.fixed_output = {true, true};
    r.run_time_output = {true, true};
    // lag0 is k_i (4 - k_p): row 0 is 3, 1 and row 1 is 9, 3.
    add_row_numbers(r, {{1, 2}, {1, 2}}, {3, 1, 9, 3}, {0, -8, 8, 0});
    const std::vector<fraction> cw = {{1, 8}, {1, 8}, {3, 8}, {3, 8}};
    for (int e = 0; e < 4; ++e)
        r.constants.push_back(exact(ck::node_times_weight, {e / 2, e % 2}, cw[e].num, cw[e].den));
    // At the point 1/16, L_0 = 3/2 - 2/16 = 11/8 and L_1 = -3/8.
    add_exact_point(r, 0, 0, {{11, 8}, {-3, 8}}, {{11, 32}, {-1, 32}}, {11, 16});
    add_exact_point(r, 0, 1, {{9, 8}, {-1, 8}}, {{27, 32}, {-1, 32}}, {3, 16});
    add_exact_point(r, 1, 0, {{9, 8}, {-1, 8}}, {{27, 32}, {-1, 32}}, {3, 16});
    add_exact_point(r, 1, 1, {{3, 8}, {5, 8}}, {{27, 32}, {15, 32}}, {-5, 16});
    add_end_values(r, 1.0, {-2.0, 2.0});
    // At s = 4 (tau = 1/4), the first function is 8/8 = 1 and the second is 0. At s = 12 the roles
    // swap.
    for (int s = 0; s <= 16; ++s) {  // L_1 = -2 (tau - 3/4), L_2 = 2 (tau - 1/4), exact
        r.constants.push_back(exact(ck::discontinuous_at_fine, {s, 0}, 12 - s, 8));
        r.constants.push_back(exact(ck::discontinuous_at_fine, {s, 1}, s - 4, 8));
    }
    add_monomials(r, ck::discontinuous_monomial, 0, {{3, 2}, {-2, 1}});
    add_monomials(r, ck::discontinuous_monomial, 1, {{-1, 2}, {2, 1}});
    add_monomials(r, ck::continuous_monomial, 0, {{1, 1}, {-16, 3}, {16, 3}});
    add_monomials(r, ck::continuous_monomial, 1, {{0, 1}, {6, 1}, {-8, 1}});
    add_monomials(r, ck::continuous_monomial, 2, {{0, 1}, {-2, 3}, {8, 3}});

    // Every sample 1, b = 1.
    const double D[4] = {0.3125, -0.0625, 0.5625, 0.1875}, C[4] = {0.1484375, -0.0078125, 0.6328125, 0.1640625};
    for (int e = 0; e < 4; ++e) {
        r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, ones, D[e]));
        r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, ones, C[e]));
    }
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 0, 0, ones, -0.109375));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, ones, 0.046875));
    // K_l = l + 1, b = 1: (1, 1) = 0.171875 K_3 + 0.140625 K_1, coupling row 2 = -0.0703125 K_9
    // + 0.1171875 K_3, continuous (2, 2) = -0.01171875 K_9 + 0.17578125 K_3.
    const kernel_function rising = [](int i, int, int) { return i + 1.0; };
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 1, 0, 0, 0, rising, 0.171875 * 4 + 0.140625 * 2));
    r.block_entries.push_back(entry(bk::start_coupling, 1, 0, 1, 0, rising, -0.0703125 * 10 + 0.1171875 * 4));
    r.block_entries.push_back(entry(bk::collocation_continuous, 1, 0, 1, 1, rising, -0.01171875 * 10 + 0.17578125 * 4));
    // Samples 1, 3 and 9 zero: every lag-0 block zero.
    const kernel_function no_lag0 = [](int i, int, int) { return i == 1 || i == 3 || i == 9 ? 0.0 : 1.0; };
    r.block_entries.push_back(entry(bk::collocation_discontinuous, 2, 0, 3, 2, no_lag0, 0.0));
    r.block_entries.push_back(entry(bk::collocation_continuous, 2, 0, 1, 0, no_lag0, 0.0));
    r.block_entries.push_back(entry(bk::start_coupling, 2, 0, 2, 1, no_lag0, 0.0));
    // Lag 1 reads samples 8, 16, 24, each times 1/2.
    const kernel_function tagged = [](int i, int, int) { return static_cast<double>(i); };
    const double W[4] = {8.0, 4.0, 12.0, 8.0};
    for (int e = 0; e < 4; ++e) r.block_entries.push_back(entry(bk::lag, 1, 1, e / 2, e % 2, tagged, W[e]));
    // For b = 1, step 3 starts at sample 48, so the forcing offsets 4 and 12 give 52 and 60.
    r.block_entries.push_back(gather_entry(1, 3, 0, flat(1), 52.0));
    r.block_entries.push_back(gather_entry(1, 3, 1, flat(1), 60.0));
    r.block_entries.push_back(gather_entry(2, 1, 1, flat(2), 56.0));  // b = 2: g[(16n + 12) b]
    r.block_entries.push_back(gather_entry(2, 1, 2, flat(2), 41.0));  // g[(16n + 4) b + 1]

    r.within_step_samples = {1, 3, 9};
    r.lag_offsets = {-8, 0, 8};
    r.forcing_offsets = {4, 12};

    // Kernel 1, g_i = i h: U = (1, 1) and y = 1, up to rounding; continuous with y0 = 1 over three
    // steps (the continuous space amplifies start-value errors about 13.6-fold per step).
    for (bool continuous : {false, true}) {
        const int a = continuous ? 49 : 33;
        solve_case w = solve(continuous ? "kernel 1, g = t, y0 = 1, three steps: y = 1" : "kernel 1, g = t: y = 1", 1,
                             a, 1.0 / 16, continuous, ones, ramp(1.0 / 16), 0);
        w.y0 = {1.0};
        // The continuous case gets the looser bound because start-value errors grow from step to
        // step there.
        w.tolerance = continuous ? 1e-10 : 1e-12;
        for (int i = 0; i < a; ++i) w.y_out.push_back({i, 1.0});
        for (int n = 0; n < (a - 1) / 16; ++n) {
            w.coefficients.push_back({3 * n, 1.0});
            w.coefficients.push_back({3 * n + 1, 0.0});
            // The last slot of each step is written only in the continuous space and left
            // untouched in the discontinuous one.
            w.coefficients.push_back({3 * n + 2, continuous ? 0.0 : untouched});
            w.unknowns.push_back({2 * n, 1.0});
            w.unknowns.push_back({2 * n + 1, 1.0});
        }
        r.solves.push_back(w);
    }
    // Samples 1, 3 and 9 are every sample the step matrix reads, so it is entirely zero.
    r.solves.push_back(
        solve("samples 1, 3, 9 zero: zero step matrix, singular", 1, 17, 1.0 / 16, false, no_lag0, smooth, 2));
    r.solves.push_back(nan_solve("NaN sample 1: true, NaN values", 1, 33, 1.0 / 16, false, ones_but(1, nan)));
    r.solves.push_back(
        solve("infinite sample 1: infinite pivot, singular", 1, 17, 1.0 / 16, false, ones_but(1, inf), smooth, 2));
    // With b = 3, flat outputs 0..2 are sample 0, and the case expects them to equal y0.
    solve_case s0 = solve("continuous: sample 0 is y0", 3, 40, 1.0 / 16, true, identity, smooth, 0);
    s0.y0 = {0.7, -1.1, 1e-3};
    s0.y_out = {{0, 0.7}, {1, -1.1}, {2, 1e-3}};
    r.solves.push_back(s0);
    r.notes = "regular in both spaces; continuous output forms each node's basis value first";
    return r;
}

}  // namespace

// Builds every row afresh on each call and returns the sixteen rows in table order.
std::vector<row_case> vie1_rows_21_36() {
    return {row_21(), row_22(), row_23(), row_24(), row_25(), row_26(), row_27(), row_28(),
            row_29(), row_30(), row_31(), row_32(), row_33(), row_34(), row_35(), row_36()};
}

}  // namespace kestrane_test::vie1
