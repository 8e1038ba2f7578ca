// Integro-differential vector cases of setting rows 5 to 30 (d = 2, 3, 4): the constants each
// row's numbers fix, block entries and history rows for given samples, and known solves.
#include <cmath>
#include <limits>

#include "kestrane.h"
#include "rows/vide_rows.hpp"

namespace vide_rows {

namespace {

using ck = constant_kind;
using bk = block_kind;

// Quiet NaN, used two ways in the table: as a sample override, to show that a NaN input reaches a
// block entry or every output, and as the expected value of a block entry where an invalid
// operation arises. In row 7 the kernel sample at index 0 is the lag-0 sample of the node pair (0,
// 0). Setting it to NaN is expected to make all nine solution samples NaN, which all(9, nan_value)
// lists.
const double nan_value = std::numeric_limits<double>::quiet_NaN();
// Positive infinity as a sample override; its expected effect depends on the factor it meets. In
// row 6 (node 2/2, beta_0(c_0) = 1) A(4) = inf gives an infinite coefficient-matrix entry, since
// inf * 1 is inf. In row 26 (node 0, beta_0(0) = 0) an infinite K(0) gives a NaN local weight,
// since inf * 0 is NaN. An infinite A at a collocation point, as in rows 20 and 27, is expected to
// make the step fail, an infinite pivot counting as singular.
const double inf = std::numeric_limits<double>::infinity();

// Samples that are 0 but for the listed ones.
data at(std::vector<element> set) { return data{0.0, 0.0, std::move(set)}; }
// Every element holds v, since the slope is 0 and nothing overrides it, whatever the index; with v
// = 1 this is the forcing f = 1 of the linear solves. Cases that need one odd sample on a constant
// background write data{v, 0.0, {{index, value}}} directly instead, keeping the same base.
data constant_value(double v) { return data{v, 0.0, {}}; }

// Solution samples 0 .. count-1 all equal to v (NaN included).
std::vector<element> all(int count, double v) {
    // Gives elements 0 .. count-1, each paired with v; a count of 0 or less gives an empty list.
    // Callers pass the sample count a for the solution, as in all(19, 0.7), or (m+1)*b*N for the
    // coefficients. In row 15, a = 19 and d = 3 give N = (19 - 1)/9 = 2 steps, and m = 2 gives
    // 3*1*2 = 6, hence all(6, nan_value).
    std::vector<element> e;
    // Pushed in index order, so the list ascends from 0 and holds each index once.
    for (int i = 0; i < count; ++i) e.push_back({i, v});
    return e;
}

// K = A = 0, f = 1, y0 = 0, fine_step h, b = 1: y(t) = t. Solution sample i is i*h*scale and
// the coefficients of step n are (n*H, H, 0, ...) per power; the listed values are exact.
worked_solve linear(const char* what, int d, int m, int steps, double h, double scale) {
    // Each coarse step spans dd = d*d fine intervals, and one extra sample holds the end point.
    // For d = 2 and steps = 3: dd = 4 and a = 3*4 + 1 = 13, so samples 0..12 cover t = 0..3 when h
    // = 0.25.
    const int dd = d * d, a = steps * dd + 1;
    // The coarse step is dd fine steps: H = 0.25*4 = 1 in the example above, and H = 1.0*9 = 9 for
    // d = 3 and h = 1.
    const double H = h * dd;
    // The fields in order: the name, a samples, b = 1 component, fine step h, f = 1 everywhere, K
    // and A all zero, y0 = 0, and an expected status of ok. The two expected lists start empty and
    // are filled below, so every sample and every coefficient slot of the solve is listed.
    worked_solve w{what, a, 1, h, constant_value(1.0), at({}), at({}), {0.0}, status_ok, {}, {}};
    // Sample i is expected to be i*scale, which equals y(i*h) = i*h when scale equals h, as each
    // caller passes it (0.25 with h = 0.25, 1.0 with h = 1.0). Both i*0.25 and i*1.0 are exact in
    // double, so the listed values are exact as stated above.
    for (int i = 0; i < a; ++i) w.y_out.push_back({i, i * scale});
    // The coefficients hold m+1 slots per step for b = 1. For y(t) = t, step n starts at y_n = n*H
    // and has only the first-power term H, so slot n*(m+1) is n*H, slot n*(m+1)+1 is H and the
    // rest are 0. With d = 2, m = 2, steps = 3, H = 1 the list is (0, 1, 0, 1, 1, 0, 2, 1, 0).
    // With d = 3, m = 1, H = 9 it is (0, 9, 9, 9, 18, 9).
    for (int n = 0; n < steps; ++n) {
        w.coefficients.push_back({n * (m + 1), n * H});
        w.coefficients.push_back({n * (m + 1) + 1, H});
        // Runs only for m >= 2; with m = 1 each step has just the two slots pushed above.
        for (int q = 2; q <= m; ++q) w.coefficients.push_back({n * (m + 1) + q, 0.0});
    }
    // The entry lists a solution samples and steps*(m+1) coefficients. For d = 2, m = 2, steps = 3
    // that is 13 samples and 9 coefficients.
    return w;
}

// A singular first step: status_solve_failed, outputs untouched (checked against the reference).
worked_solve singular(const char* what, int a, double h, data K, data A) {
    // f = 0 and y0 = {0.25} for one component, with status_solve_failed and both expected lists
    // empty. The caller picks K and A so that the first step matrix is singular. For example, in
    // row 12, (3; 1) with h = 1/9 gives H = 1, and K = 0 leaves L0 zero. C_0 = beta_0(1/3) * A(3)
    // = (1/3) * 3, which that row's text calls exactly 1, so the step matrix 1 - 1 is 0.
    return {what, a, 1, h, constant_value(0.0), std::move(K), std::move(A), {0.25}, status_solve_failed, {}, {}};
}

// (4; 4), b = 9, H = 1: A(16) = I makes every step matrix entry of the diagonal 0.
worked_solve identity_singular() {
    // The row (4; 4) this joins has d = 4, so a = 17 is one coarse step of 16 fine intervals. The
    // fine step 1/16, exact in double, gives H = 1. b = 9 lies outside 1..8, so grouping_for(9)
    // returns two_subtractions, and this case meets the (delta - H C_n) - (H*H) L0 form rather
    // than the summed one.
    const int b = 9, a = 17;
    // at({}) leaves every one of the a*b*b = 17*81 samples of A zero until the diagonal is set
    // below.
    data A = at({});
    // Sample s of A is a row-major b by b matrix starting at s*b*b, so entry (r, r) of sample 16
    // sits at 16*81 + r*10. Sample 16 is the only collocation point of node 4/4 = 1, and beta_0(1)
    // = 1 makes C_0 = I. With K = 0 each diagonal entry is (1 - 1*1) - 0 = 0 and each off-diagonal
    // entry is 0 - 0 - 0, so the whole step matrix vanishes.
    for (int r = 0; r < b; ++r) A.set.push_back({16 * b * b + r * b + r, 1.0});
    // y0 is nine values 0.25, and f and K are zero. The single step already fails, so
    // status_solve_failed is expected with no listed outputs.
    return {"b = 9, H = 1, A(16) = I: singular", a, b, 1.0 / 16.0, constant_value(0.0), at({}), A,
            std::vector<double>(b, 0.25), status_solve_failed, {}, {}};
}

}  // namespace

// Each push_back below adds one row_case in field order: the row number, d, the nodes k, the
// constants (kind, i, q, j, value), the block entries (kind, b, n, H, K, A, R, C, value), the
// known solves, the boundary flag, and the read lists {a, points, kernel}. In the read lists, the
// points are n*d*d + k_i*d; the kernel offsets are k_i*(d - k_q) at lag 0 and n*d*d + (k_i -
// k_q)*d at lag n. For row 7, (2; 0, 1) with a = 9, lag 0 gives {0, 1, 2} and lag 1 gives {2, 4,
// 6}.
std::vector<row_case> vide_rows_05_30() {
    // Rows are appended in ascending order, one per row number, 26 in all. The d = 2 rows come
    // first (5 to 10), then d = 3 (11 to 25), then d = 4 with one node each (26 to 30).
    std::vector<row_case> rows;

    // (2; 1): midpoint node; lag-0 weight (K(1) * 0.5) * 0.25; lag k reads K(4k) only.
    rows.push_back({5, 2, {1},
                    {{ck::weight, 0, 0, 0, 1.0},
                     {ck::beta_at_node, 0, 0, 0, 0.5},
                     {ck::beta_at_product, 0, 0, 0, 0.25},
                     {ck::lag0_factor, 0, 0, 0, 0.5},
                     {ck::lagrange, 0, 0, 0, 1.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{1, 8.0}}), at({}), 0, 0, 1.0},
                     {bk::local_weights, 1, 0, 0.0, at({{1, -0.0}}), at({}), 0, 0, 0.0},  // -0 gives +0
                     {bk::coefficient_matrix, 1, 1, 0.0, at({}), at({{6, -0.0}}), 0, 0, -0.0},
                     {bk::start_value, 1, 1, 2.0, at({{1, 3.0}}), at({{6, 1.0}}), 0, 0, 4.0},
                     {bk::start_value, 1, 0, 2.0, at({{1, -0.0}}), at({{2, -0.0}}), 0, 0, 0.0},
                     {bk::lag_row, 1, 1, 2.0, at({{4, 3.0}}), at({}), 0, 0, 6.0},
                     {bk::lag_row, 1, 1, 2.0, at({{4, 3.0}}), at({}), 0, 1, 6.0},
                     {bk::lag_z, 1, 2, 0.0, at({{8, -0.0}}), at({}), 0, 0, 0.0}},
                    {},
                    true,
                    {{5, {2}, {1}}, {9, {2, 6}, {1, 4}}}});

    // (2; 2): the node at the step end; every constant 1, lag-0 sample 0, C_n = A copied.
    rows.push_back({6, 2, {2},
                    {{ck::weight, 0, 0, 0, 1.0},
                     {ck::beta_at_node, 0, 0, 0, 1.0},
                     {ck::beta_at_product, 0, 0, 0, 1.0},
                     {ck::lag0_factor, 0, 0, 0, 1.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{0, -0.0}}), at({}), 0, 0, 0.0},
                     {bk::local_weights, 2, 0, 0.0, at({{2, 5.0}}), at({}), 1, 0, 5.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{4, -0.0}}), 0, 0, -0.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{4, inf}}), 0, 0, inf},
                     {bk::start_value, 1, 0, 2.0, at({{0, 3.0}}), at({{4, 1.0}}), 0, 0, 7.0},
                     {bk::lag_row, 1, 1, 2.0, at({{4, 3.0}}), at({}), 0, 0, 12.0},
                     {bk::lag_row, 1, 1, 2.0, at({{4, 3.0}}), at({}), 0, 1, 6.0}},
                    {{"b = 2, H = 1: first-column magnitudes tie, row 0 pivots", 9, 2, 0.25, data{1.0, 0.125, {}}, at({}),
                      at({{16, 0.5}, {17, 0.3}, {18, 0.5}, {19, 0.2}}), {0.2, 0.9}, status_ok, {}, {}}},
                    true,
                    {{5, {4}, {0}}, {9, {4, 8}, {0, 4}}}});

    // (2; 0, 1): weights (0, 1); L0 of node 1/2 is (3/32, 1/32) K(1); y(t) = t exactly for f = 1.
    rows.push_back({7, 2, {0, 1},
                    {{ck::weight, 0, 0, 0, 0.0},
                     {ck::weight, 0, 0, 1, 1.0},
                     {ck::beta_at_node, 0, 0, 0, 0.0},
                     {ck::beta_at_node, 1, 0, 0, 0.25},
                     {ck::beta_at_node, 1, 0, 1, 0.25},
                     {ck::beta_at_product, 1, 1, 0, 0.1875},
                     {ck::beta_at_product, 1, 1, 1, 0.0625},
                     {ck::lag0_factor, 1, 1, 0, 0.5},
                     {ck::lag0_factor, 1, 0, 0, 0.0},
                     {ck::lagrange, 0, 0, 0, 1.0},
                     {ck::lagrange, 0, 1, 0, -2.0},
                     {ck::lagrange, 0, 0, 1, 0.0},
                     {ck::lagrange, 0, 1, 1, 2.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{1, 1.0}, {2, 7.0}}), at({}), 1, 0, 0.09375},
                     {bk::local_weights, 1, 0, 0.0, at({{1, 1.0}, {2, 7.0}}), at({}), 1, 1, 0.03125},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 0, 0, nan_value},
                     {bk::local_weights, 1, 0, 0.0, at({{2, inf}}), at({}), 1, 0, nan_value},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{2, 4.0}}), 1, 0, 1.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, inf}}), 0, 1, nan_value},
                     {bk::start_value, 1, 0, 2.0, at({{1, 3.0}, {2, 5.0}}), at({{0, 0.5}, {2, 1.0}}), 0, 0, 0.5},
                     {bk::start_value, 1, 0, 2.0, at({{1, 3.0}, {2, 5.0}}), at({{0, 0.5}, {2, 1.0}}), 1, 0, 4.0},
                     {bk::lag_row, 1, 1, 2.0, at({{2, 2.0}}), at({}), 0, 0, 2.0},
                     {bk::lag_row, 1, 1, 2.0, at({{2, 2.0}}), at({}), 0, 1, 2.0},
                     {bk::lag_row, 1, 1, 2.0, at({{2, 2.0}}), at({}), 0, 2, 4.0}},
                    {linear("K = A = 0, f = 1: y(t) = t", 2, 2, 3, 0.25, 0.25),
                     singular("A(2) = 4, H = 1: rows (1, 0) and (-1, 0)", 5, 0.25, at({}), at({{2, 4.0}})),
                     {"a NaN kernel sample 0 reaches every output", 9, 1, 0.25, constant_value(1.0),
                      data{0.5, 0.0, {{0, nan_value}}}, constant_value(0.25), {0.5}, status_ok, all(9, nan_value), {}}},
                    true,
                    {{5, {0, 2}, {0, 1, 2}}, {9, {0, 2, 4, 6}, {0, 1, 2, 4, 6}}}});

    // (2; 0, 2): trapezoidal; with K(0) = 2, K(4) = 3 L0 has rows (0, 0), (0.5, 0.5).
    rows.push_back({8, 2, {0, 2},
                    {{ck::weight, 0, 0, 0, 0.5},
                     {ck::weight, 0, 0, 1, 0.5},
                     {ck::beta_at_node, 1, 0, 0, 0.5},
                     {ck::beta_at_node, 1, 0, 1, 0.5},
                     {ck::lagrange, 0, 0, 0, 1.0},
                     {ck::lagrange, 0, 1, 0, -1.0},
                     {ck::lagrange, 0, 0, 1, 0.0},
                     {ck::lagrange, 0, 1, 1, 1.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{0, 2.0}, {4, 3.0}}), at({}), 0, 0, 0.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 2.0}, {4, 3.0}}), at({}), 0, 1, 0.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 2.0}, {4, 3.0}}), at({}), 1, 0, 0.5},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 2.0}, {4, 3.0}}), at({}), 1, 1, 0.5},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 0, 1, nan_value},
                     {bk::start_value, 1, 0, 2.0, at({{0, 2.0}, {4, 3.0}}), at({{0, 1.0}, {4, 1.0}}), 0, 0, 1.0},
                     {bk::start_value, 1, 0, 2.0, at({{0, 2.0}, {4, 3.0}}), at({{0, 1.0}, {4, 1.0}}), 1, 0, 6.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, inf}}), 0, 0, nan_value}},
                    {singular("A = 2, H = 1: rows (1, 0) and (-1, 0)", 9, 0.25, at({}), constant_value(2.0)),
                     {"A = -2, H = 1: rows (1, 0) and (1, 2) tie, row 0 pivots", 9, 1, 0.25, constant_value(1.0), at({}),
                      constant_value(-2.0), {0.3}, status_ok, {}, {{1, 1.0 + (-2.0) * 0.3}}},
                     {"a NaN kernel sample 0 reaches every output", 9, 1, 0.25, constant_value(1.0),
                      data{0.5, 0.0, {{0, nan_value}}}, constant_value(0.25), {0.5}, status_ok, all(9, nan_value), {}}},
                    true,
                    {{9, {0, 4, 8}, {0, 4, 8}}}});

    // (2; 1, 2): weights (1, 0); with K = (5, 2, 4) L0 = [[0.4375, -0.1875], [3, -1]].
    rows.push_back({9, 2, {1, 2},
                    {{ck::weight, 0, 0, 0, 1.0},
                     {ck::weight, 0, 0, 1, 0.0},
                     {ck::beta_at_node, 0, 0, 0, 0.75},
                     {ck::beta_at_node, 0, 0, 1, -0.25},
                     {ck::beta_at_node, 1, 0, 0, 1.0},
                     {ck::beta_at_node, 1, 0, 1, 0.0},
                     {ck::lagrange, 0, 0, 0, 2.0},
                     {ck::lagrange, 0, 1, 0, -2.0},
                     {ck::lagrange, 0, 0, 1, -1.0},
                     {ck::lagrange, 0, 1, 1, 2.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({}), 0, 0, 0.4375},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({}), 0, 1, -0.1875},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({}), 1, 0, 3.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({}), 1, 1, -1.0},
                     {bk::start_value, 1, 0, 2.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({{2, 1.0}, {4, -2.0}}), 0, 0, 3.0},
                     {bk::start_value, 1, 0, 2.0, at({{0, 5.0}, {1, 2.0}, {2, 4.0}}), at({{2, 1.0}, {4, -2.0}}), 1, 0, 6.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{2, 1.0}, {4, -2.0}}), 0, 1, -0.25},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{2, 1.0}, {4, -2.0}}), 1, 1, -0.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{4, inf}}), 1, 0, inf},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{4, inf}}), 1, 1, nan_value},
                     {bk::lag_row, 1, 1, 1.0, at({{2, 3.0}, {4, 4.0}, {6, 8.0}}), at({}), 0, 0, 3.0},
                     {bk::lag_row, 1, 1, 1.0, at({{2, 3.0}, {4, 4.0}, {6, 8.0}}), at({}), 0, 1, -1.0},
                     {bk::lag_row, 1, 1, 1.0, at({{2, 3.0}, {4, 4.0}, {6, 8.0}}), at({}), 0, 2, 4.0},
                     {bk::lag_row, 1, 1, 1.0, at({{2, 3.0}, {4, 4.0}, {6, 8.0}}), at({}), 1, 0, 6.0},
                     {bk::lag_row, 1, 1, 1.0, at({{2, 3.0}, {4, 4.0}, {6, 8.0}}), at({}), 1, 2, 8.0},
                     {bk::lag_z, 1, 1, 0.0, at({{2, inf}}), at({}), 0, 0, nan_value}},
                    {{"a NaN kernel sample 0 reaches every output", 9, 1, 0.25, constant_value(1.0),
                      data{0.5, 0.0, {{0, nan_value}}}, constant_value(0.25), {0.5}, status_ok, all(9, nan_value), {}}},
                    true,
                    {{9, {2, 4, 6, 8}, {0, 1, 2, 4, 6}}}});

    // (2; 0, 1, 2): Simpson; beta_j(1/2) = (5/24, 1/3, -1/24), beta_j(1) = (1/6, 2/3, 1/6).
    rows.push_back({10, 2, {0, 1, 2},
                    {{ck::weight, 0, 0, 0, 1.0 / 6.0},
                     {ck::weight, 0, 0, 1, 2.0 / 3.0},
                     {ck::weight, 0, 0, 2, 1.0 / 6.0},
                     {ck::beta_at_node, 1, 0, 0, 0.20833333333333334},
                     {ck::beta_at_node, 1, 0, 1, 0.3333333333333333},
                     {ck::beta_at_node, 1, 0, 2, -0.041666666666666664},
                     {ck::beta_at_node, 2, 0, 0, 1.0 / 6.0},
                     {ck::beta_at_node, 2, 0, 1, 2.0 / 3.0},
                     {ck::beta_at_node, 2, 0, 2, 1.0 / 6.0},
                     {ck::beta_at_product, 1, 1, 0, 0.16666666666666666},
                     {ck::beta_at_product, 1, 1, 1, 0.10416666666666667},
                     {ck::beta_at_product, 1, 1, 2, -0.020833333333333332},
                     {ck::beta_at_product, 1, 2, 0, 0.20833333333333334},
                     {ck::beta_at_product, 2, 1, 2, -0.041666666666666664},
                     {ck::beta_at_product, 2, 2, 1, 0.6666666666666666},
                     {ck::lag0_factor, 1, 0, 0, 0.08333333333333333},
                     {ck::lag0_factor, 1, 1, 0, 0.3333333333333333},
                     {ck::lag0_factor, 1, 2, 0, 0.08333333333333333},
                     {ck::lag0_factor, 2, 0, 0, 0.16666666666666666},
                     {ck::lag0_factor, 2, 1, 0, 0.6666666666666666},
                     {ck::lagrange, 0, 0, 0, 1.0},
                     {ck::lagrange, 0, 1, 0, -3.0},
                     {ck::lagrange, 0, 2, 0, 2.0},
                     {ck::lagrange, 0, 0, 1, -0.0},
                     {ck::lagrange, 0, 1, 1, 4.0},
                     {ck::lagrange, 0, 2, 1, -4.0}},
                    {{bk::start_value, 1, 0, 1.0, at({{0, 1.0}, {1, 2.0}, {2, 3.0}, {4, 4.0}}), at({}), 2, 0,
                      2.833333333333333},
                     {bk::start_value, 1, 0, 1.0, at({{0, 1.0}, {1, 2.0}, {2, 3.0}, {4, 4.0}}), at({}), 1, 0, 1.0},
                     {bk::lag_y, 1, 1, 0.0, data{1.0, 1.0, {}}, at({}), 0, 0, 2.9999999999999996},
                     {bk::lag_y, 1, 1, 0.0, data{1.0, 1.0, {}}, at({}), 1, 0, 5.0},
                     {bk::lag_y, 1, 1, 0.0, data{1.0, 1.0, {}}, at({}), 2, 0, 6.999999999999999},
                     {bk::local_weights, 1, 0, 0.0, at({{4, nan_value}}), at({}), 2, 0, nan_value},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 0, 2, nan_value}},
                    {},
                    false,
                    {{5, {0, 2, 4}, {0, 1, 2, 4}}, {9, {0, 2, 4, 6, 8}, {0, 1, 2, 4, 6, 8}}}});

    // (3; 0): explicit Euler on the coarse grid; lag k reads K(9k) only.
    rows.push_back({11, 3, {0},
                    {{ck::weight, 0, 0, 0, 1.0}, {ck::beta_at_node, 0, 0, 0, 0.0}, {ck::beta_at_product, 0, 0, 0, 0.0}},
                    {{bk::lag_row, 1, 1, 0.5, at({{0, 2.0}, {9, 3.0}}), at({}), 0, 0, 0.0},
                     {bk::lag_row, 1, 1, 0.5, at({{0, 2.0}, {9, 3.0}}), at({}), 0, 1, 1.5},
                     {bk::lag_row, 1, 1, 0.5, at({{9, nan_value}}), at({}), 0, 0, nan_value},
                     {bk::start_value, 1, 1, 0.5, at({{0, 2.0}}), at({{9, 0.75}}), 0, 0, 0.75},
                     {bk::start_value, 1, 1, 0.5, at({{0, inf}}), at({{9, 0.75}}), 0, 0, nan_value},
                     {bk::coefficient_matrix, 1, 1, 0.0, at({}), at({{9, -3.0}}), 0, 0, -0.0}},
                    {{"fine_step 0 keeps y0", 19, 1, 0.0, constant_value(1.0), constant_value(2.0), constant_value(3.0),
                      {0.7}, status_ok, all(19, 0.7), {}}},
                    true,
                    {{19, {0, 9}, {0, 9}}}});

    // (3; 1): lag-0 weight (K(2) * 1/3) * 1/9 as a product chain.
    rows.push_back({12, 3, {1},
                    {{ck::beta_at_node, 0, 0, 0, 0.3333333333333333},
                     {ck::beta_at_product, 0, 0, 0, 0.1111111111111111},
                     {ck::lag0_factor, 0, 0, 0, 0.3333333333333333}},
                    {{bk::lag_row, 1, 1, 0.5, at({{9, 3.0}}), at({}), 0, 0, 0.25},
                     {bk::lag_row, 1, 1, 0.5, at({{9, 3.0}}), at({}), 0, 1, 1.5},
                     {bk::local_weights, 1, 0, 0.0, at({{2, 5.0}}), at({}), 0, 0, 0.18518518518518515},
                     {bk::start_value, 1, 0, 0.5, at({{2, 3.0}}), at({{3, 1.0}}), 0, 0, 1.5},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{3, 1.0}}), 0, 0, 0.3333333333333333}},
                    {singular("H = 1, A(3) = 3: (H*H) L0 + H C_0 is exactly 1", 10, 1.0 / 9.0, at({}),
                              at({{3, 3.0}}))},
                    true,
                    {{10, {3}, {2}}, {19, {3, 12}, {2, 9}}}});

    // (3; 2): H = 9 with f = 1 gives y(t) = t and coefficients (9n, 9).
    rows.push_back({13, 3, {2},
                    {{ck::beta_at_node, 0, 0, 0, 0.6666666666666666},
                     {ck::beta_at_product, 0, 0, 0, 0.4444444444444444},
                     {ck::lag0_factor, 0, 0, 0, 0.6666666666666666}},
                    {{bk::lag_row, 1, 1, 2.25, at({{9, 3.0}}), at({}), 0, 0, 10.125},
                     {bk::lag_row, 1, 1, 2.25, at({{9, 3.0}}), at({}), 0, 1, 6.75},
                     {bk::local_weights, 1, 0, 0.0, at({{2, 3.0}}), at({}), 0, 0, 0.8888888888888888},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{6, 1.0}}), 0, 0, 0.6666666666666666},
                     {bk::start_value, 1, 0, 2.25, at({{2, 3.0}}), at({{6, 1.0}}), 0, 0, 5.5},
                     {bk::start_value, 1, 0, 2.25, at({{2, -0.0}}), at({{6, -0.0}}), 0, 0, 0.0},
                     {bk::lag_z, 1, 1, 0.0, at({{9, -0.0}}), at({}), 0, 0, 0.0},
                     {bk::lag_row, 2, 1, 1.0, data{0.0, 1.0, {}}, at({}), 0, 2, 36.0},
                     {bk::lag_row, 2, 1, 1.0, data{0.0, 1.0, {}}, at({}), 1, 3, 39.0}},
                    {linear("K = A = 0, f = 1, H = 9: y(t) = t", 3, 1, 3, 1.0, 1.0),
                     singular("H = 9, A(6) = 1/6: the step matrix is 0", 10, 1.0, at({}), at({{6, 1.0 / 6.0}})),
                     {"a NaN kernel sample 2 reaches every output", 19, 1, 0.1, constant_value(1.0),
                      data{0.5, 0.0, {{2, nan_value}}}, constant_value(0.25), {0.5}, status_ok, all(19, nan_value), {}}},
                    true,
                    {{19, {6, 15}, {2, 9}}}});

    // (3; 3): the node at the step end, every constant 1.
    rows.push_back({14, 3, {3},
                    {{ck::beta_at_node, 0, 0, 0, 1.0}, {ck::beta_at_product, 0, 0, 0, 1.0}, {ck::lag0_factor, 0, 0, 0, 1.0}},
                    {{bk::lag_row, 1, 1, 2.25, at({{9, 3.0}}), at({}), 0, 0, 15.1875},
                     {bk::lag_row, 1, 1, 2.25, at({{9, 3.0}}), at({}), 0, 1, 6.75},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 3.0}}), at({}), 0, 0, 3.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{9, 1.0}}), 0, 0, 1.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{9, -0.0}}), 0, 0, -0.0},
                     {bk::start_value, 1, 0, 2.25, at({{0, 3.0}}), at({{9, 1.0}}), 0, 0, 7.75},
                     {bk::start_value, 1, 0, 2.25, at({{0, -0.0}}), at({{9, -0.0}}), 0, 0, 0.0}},
                    {linear("K = A = 0, f = 1, H = 9: y(t) = t", 3, 1, 3, 1.0, 1.0),
                     singular("H = 9, A(9) = 1/9: the step matrix is 0", 10, 1.0, at({}), at({{9, 1.0 / 9.0}})),
                     {"b = 2, second pivot 2^-53 against a first pivot 1: singular", 10, 2, 1.0 / 9.0, constant_value(1.0),
                      at({}), at({{39, 1.0 - 0x1p-53}}), {0.25, 0.5}, status_solve_failed, {}, {}},
                     {"b = 2, second pivot 2^-50 against a first pivot 1: solved", 10, 2, 1.0 / 9.0, constant_value(1.0),
                      at({}), at({{39, 1.0 - 0x1p-50}}), {0.25, 0.5}, status_ok, {}, {}},
                     {"a NaN A(9) reaches every output", 19, 1, 0.1, constant_value(1.0), constant_value(0.5),
                      data{0.25, 0.0, {{9, nan_value}}}, {0.5}, status_ok, all(19, nan_value),
                      {{0, nan_value}, {1, nan_value}, {2, nan_value}, {3, nan_value}}}},
                    true,
                    {{19, {9, 18}, {0, 9}}}});

    // (3; 0, 1): weights (-1/2, 3/2); H times the double 1/3, not H / 3.
    rows.push_back({15, 3, {0, 1},
                    {{ck::weight, 0, 0, 0, -0.5},
                     {ck::weight, 0, 0, 1, 1.5},
                     {ck::lagrange, 0, 0, 0, 1.0},
                     {ck::lagrange, 0, 1, 0, -3.0},
                     {ck::lagrange, 0, 0, 1, 0.0},
                     {ck::lagrange, 0, 1, 1, 3.0}},
                    {{bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 0, 0, 2.53125},
                     {bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 0, 1, 2.53125},
                     {bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 0, 2, 2.25},
                     {bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 1, 0, 5.0625},
                     {bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 1, 1, 5.0625},
                     {bk::lag_row, 1, 1, 2.25, at({{6, 2.0}, {9, 4.0}, {12, 8.0}}), at({}), 1, 2, 4.5},
                     {bk::start_value, 1, 0, 2.25, at({{0, 1.0}, {2, 2.0}, {3, 4.0}}), at({{0, 0.5}, {3, 0.25}}), 0, 0, 0.5},
                     {bk::start_value, 1, 0, 2.25, at({{0, 1.0}, {2, 2.0}, {3, 4.0}}), at({{0, 0.5}, {3, 0.25}}), 1, 0, 1.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}, {2, 2.0}, {3, 4.0}}), at({}), 0, 0, 0.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}, {2, 2.0}, {3, 4.0}}), at({}), 1, 0, 0.09259259259259259},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}, {2, 2.0}, {3, 4.0}}), at({}), 1, 1, 0.018518518518518517},
                     {bk::start_value, 1, 0, 0.03 * 9.0, at({{2, 1.0}}), at({}), 1, 0, 0.09 * 1.5}},
                    {singular("H = 1, A = 6: rows (1, 0) and (-1, 0)", 10, 1.0 / 9.0, at({}), constant_value(6.0)),
                     {"an infinite A(0) reaches every output", 19, 1, 0.1, constant_value(1.0), constant_value(0.5),
                      data{0.25, 0.0, {{0, inf}}}, {0.5}, status_ok, all(19, nan_value), all(6, nan_value)}},
                    false,
                    {{19, {0, 3, 9, 12}, {0, 2, 3, 6, 9, 12}}}});

    // (3; 0, 2): weights (1/4, 3/4).
    rows.push_back({16, 3, {0, 2},
                    {{ck::weight, 0, 0, 0, 0.25}, {ck::weight, 0, 0, 1, 0.75}},
                    {{bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 0, 0, 2.53125},
                     {bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 0, 1, 2.53125},
                     {bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 0, 2, 5.625},
                     {bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 1, 0, 5.0625},
                     {bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 1, 1, 5.0625},
                     {bk::lag_row, 1, 1, 2.25, at({{3, 2.0}, {9, 4.0}, {15, 8.0}}), at({}), 1, 2, 11.25},
                     {bk::start_value, 1, 0, 2.25, at({{0, 1.0}, {2, 2.0}, {6, 4.0}}), at({{0, 0.5}, {6, 0.25}}), 0, 0, 0.5},
                     {bk::start_value, 1, 0, 2.25, at({{0, 1.0}, {2, 2.0}, {6, 4.0}}), at({{0, 0.5}, {6, 0.25}}), 1, 0, 4.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, 0.5}, {6, 0.25}}), 0, 0, 0.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, 0.5}, {6, 0.25}}), 1, 0, 0.08333333333333333},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, 0.5}, {6, 0.25}}), 1, 1, 0.08333333333333333},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}, {2, 2.0}, {6, 4.0}}), at({}), 1, 0, 0.2962962962962963},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}, {2, 2.0}, {6, 4.0}}), at({}), 1, 1, 0.14814814814814814},
                     {bk::start_value, 1, 0, 0.03 * 9.0, at({{2, 1.0}}), at({}), 1, 0, 0.18 * 0.75}},
                    {singular("H = 1, A = 3: rows (1, 0) and (-1, 0)", 10, 1.0 / 9.0, at({}), constant_value(3.0))},
                    false,
                    {{19, {0, 6, 9, 15}, {0, 2, 3, 6, 9, 15}}}});

    // (3; 0, 3): trapezoidal, nearest doubles throughout.
    rows.push_back({17, 3, {0, 3},
                    {{ck::weight, 0, 0, 0, 0.5},
                     {ck::weight, 0, 0, 1, 0.5},
                     {ck::beta_at_node, 0, 0, 0, 0.0},
                     {ck::beta_at_node, 1, 0, 0, 0.5},
                     {ck::beta_at_node, 1, 0, 1, 0.5},
                     {ck::lag0_factor, 1, 0, 0, 0.5},
                     {ck::lag0_factor, 1, 1, 0, 0.5},
                     {ck::beta_at_product, 1, 1, 0, 0.5},
                     {ck::beta_at_product, 1, 1, 1, 0.5}},
                    {{bk::lag_z, 1, 1, 0.0, at({{0, 4.0}}), at({}), 0, 0, 1.0},
                     {bk::lag_y, 1, 1, 0.0, at({{0, 4.0}, {9, 2.0}}), at({}), 0, 0, 3.0},
                     {bk::lag_z, 1, 1, 0.0, at({{9, inf}}), at({}), 0, 1, nan_value},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 0, 0, nan_value},
                     {bk::start_value, 1, 0, 1.0, at({{0, 2.0}, {9, 4.0}}), at({{0, 0.5}}), 0, 0, 0.5}},
                    {},
                    true,
                    {{10, {0, 9}, {0, 9}}, {19, {0, 9, 18}, {0, 9, 18}}}});

    // (3; 1, 2): open two-point rule; beta_2(2/3) = 0.
    rows.push_back({18, 3, {1, 2},
                    {{ck::weight, 0, 0, 0, 0.5},
                     {ck::weight, 0, 0, 1, 0.5},
                     {ck::beta_at_node, 0, 0, 0, 0.5},
                     {ck::beta_at_node, 0, 0, 1, -0.16666666666666666},
                     {ck::beta_at_node, 1, 0, 0, 0.6666666666666666},
                     {ck::beta_at_node, 1, 0, 1, 0.0},
                     {ck::lag0_factor, 0, 0, 0, 0.16666666666666666},
                     {ck::lag0_factor, 0, 1, 0, 0.16666666666666666},
                     {ck::lag0_factor, 1, 0, 0, 0.3333333333333333},
                     {ck::lag0_factor, 1, 1, 0, 0.3333333333333333},
                     {ck::beta_at_product, 0, 0, 0, 0.2037037037037037},
                     {ck::beta_at_product, 0, 0, 1, -0.09259259259259259},
                     {ck::beta_at_product, 0, 1, 0, 0.37037037037037035},
                     {ck::beta_at_product, 0, 1, 1, -0.14814814814814814},
                     {ck::beta_at_product, 1, 0, 0, 0.37037037037037035},
                     {ck::beta_at_product, 1, 0, 1, -0.14814814814814814},
                     {ck::beta_at_product, 1, 1, 0, 0.5925925925925926},
                     {ck::beta_at_product, 1, 1, 1, -0.14814814814814814}},
                    {{bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{6, inf}}), 1, 1, nan_value},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{6, -2.0}}), 1, 1, -0.0},
                     {bk::lag_z, 1, 1, 0.0, at({{9, inf}}), at({}), 1, 1, nan_value},
                     {bk::lag_z, 1, 1, 0.0, at({{12, inf}}), at({}), 1, 1, -inf}},
                    {},
                    false,
                    {{10, {3, 6}, {1, 2, 4}}, {19, {3, 6, 12, 15}, {1, 2, 4, 6, 9, 12}}}});

    // (3; 1, 3): Radau IIA; 5/12 is held one unit in the last place below the nearest double, as
    // beta_0(1/3) and at the lag-0 points c_0 c_1 = c_1 c_0 = 1/3.
    rows.push_back({19, 3, {1, 3},
                    {{ck::weight, 0, 0, 0, 0.75},
                     {ck::weight, 0, 0, 1, 0.25},
                     {ck::beta_at_node, 0, 0, 0, 0.41666666666666663},
                     {ck::beta_at_node, 0, 0, 1, -0.08333333333333333},
                     {ck::beta_at_node, 1, 0, 0, 0.75},
                     {ck::beta_at_node, 1, 0, 1, 0.25},
                     {ck::lag0_factor, 0, 0, 0, 0.25},
                     {ck::lag0_factor, 0, 1, 0, 0.08333333333333333},
                     {ck::lag0_factor, 1, 0, 0, 0.75},
                     {ck::lag0_factor, 1, 1, 0, 0.25},
                     {ck::beta_at_product, 0, 0, 0, 0.1574074074074074},
                     {ck::beta_at_product, 0, 0, 1, -0.046296296296296294},
                     {ck::beta_at_product, 0, 1, 0, 0.41666666666666663},
                     {ck::beta_at_product, 0, 1, 1, -0.08333333333333333},
                     {ck::beta_at_product, 1, 0, 0, 0.41666666666666663},
                     {ck::beta_at_product, 1, 0, 1, -0.08333333333333333},
                     {ck::beta_at_product, 1, 1, 0, 0.75},
                     {ck::beta_at_product, 1, 1, 1, 0.25}},
                    {{bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{3, 1.0}}), 0, 0, 0.41666666666666663},
                     {bk::lag_z, 1, 1, 0.0, at({{9, 1.0}}), at({}), 0, 0, 0.75 * 0.41666666666666663},
                     {bk::local_weights, 1, 0, 0.0, at({{0, 1.0}}), at({}), 0, 0, 0.08333333333333333 * 0.41666666666666663}},
                    {},
                    false,
                    {{10, {3, 9}, {0, 2, 6}}, {19, {3, 9, 12, 18}, {0, 2, 3, 6, 9, 15}}}});

    // (3; 2, 3): weights (3/2, -1/2); the output's run-time coefficients give beta_0(1) =
    // 1.4999999999999998 against the update's weight 1.5.
    rows.push_back({20, 3, {2, 3},
                    {{ck::weight, 0, 0, 0, 1.5},
                     {ck::weight, 0, 0, 1, -0.5},
                     {ck::beta_at_node, 0, 0, 0, 1.3333333333333333},
                     {ck::beta_at_node, 0, 0, 1, -0.6666666666666666},
                     {ck::beta_at_node, 1, 0, 0, 1.5},
                     {ck::beta_at_node, 1, 0, 1, -0.5},
                     {ck::beta_at_product, 0, 0, 0, 1.037037037037037},
                     {ck::beta_at_product, 0, 0, 1, -0.5925925925925926},
                     {ck::beta_at_product, 0, 1, 0, 1.3333333333333333},
                     {ck::beta_at_product, 1, 0, 1, -0.6666666666666666},
                     {ck::beta_at_product, 1, 1, 0, 1.5},
                     {ck::lag0_factor, 0, 0, 0, 1.0},
                     {ck::lag0_factor, 0, 1, 0, -0.3333333333333333},
                     {ck::lag0_factor, 1, 0, 0, 1.5},
                     {ck::lag0_factor, 1, 1, 0, -0.5},
                     {ck::lagrange, 0, 0, 0, 2.9999999999999996},
                     {ck::lagrange, 0, 1, 0, -2.9999999999999996},
                     {ck::lagrange, 0, 0, 1, -1.9999999999999998},
                     {ck::lagrange, 0, 1, 1, 2.9999999999999996}},
                    {{bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 0, 0, 1.25},
                     {bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 1, 1, -0.75},
                     {bk::lag_y, 1, 1, 0.0, constant_value(1.0), at({}), 1, 0, 1.0},
                     {bk::start_value, 1, 0, 2.0, constant_value(1.0), at({}), 0, 0, 0.6666666666666666 * 2.0},
                     {bk::start_value, 1, 0, 2.0, constant_value(1.0), at({}), 1, 0, 2.0}},
                    {{"infinite A(6): an infinite pivot is singular", 10, 1, 0.1, constant_value(1.0), constant_value(0.5),
                      data{0.25, 0.0, {{6, inf}}}, {0.5}, status_solve_failed, {}, {}},
                     {"K = A = 0, f = 1, H = 1: the step end is evaluated as 0.9999999999999998", 10, 1, 1.0 / 9.0,
                      constant_value(1.0), at({}), at({}), {0.0}, status_ok, {{0, 0.0}, {9, 0.9999999999999998}}, {}}},
                    false,
                    {{10, {6, 9}, {0, 2, 3}}, {19, {6, 9, 15, 18}, {0, 2, 3, 6, 9, 12}}}});

    // (3; 0, 1, 2): weights (1/4, 0, 3/4); antiderivatives a few units in the last place from
    // the nearest doubles, as the build rule gives them.
    rows.push_back({21, 3, {0, 1, 2},
                    {{ck::weight, 0, 0, 0, 0.25},
                     {ck::weight, 0, 0, 1, 0.0},
                     {ck::weight, 0, 0, 2, 0.75},
                     {ck::beta_at_node, 1, 0, 0, 0.13888888888888887},
                     {ck::beta_at_node, 1, 0, 1, 0.22222222222222224},
                     {ck::beta_at_node, 1, 0, 2, -0.027777777777777787},
                     {ck::beta_at_node, 2, 0, 0, 0.11111111111111102},
                     {ck::beta_at_node, 2, 0, 1, 0.4444444444444446},
                     {ck::beta_at_node, 2, 0, 2, 0.11111111111111102},
                     {ck::beta_at_product, 1, 1, 0, 0.08539094650205761},
                     {ck::beta_at_product, 1, 1, 1, 0.03292181069958847},
                     {ck::beta_at_product, 1, 1, 2, -0.00720164609053498},
                     {ck::beta_at_product, 1, 2, 0, 0.12757201646090535},
                     {ck::beta_at_product, 2, 1, 1, 0.11522633744855967},
                     {ck::beta_at_product, 1, 2, 2, -0.020576131687242802},
                     {ck::beta_at_product, 2, 2, 0, 0.13168724279835387},
                     {ck::beta_at_product, 2, 2, 1, 0.32921810699588483},
                     {ck::beta_at_product, 2, 2, 2, -0.01646090534979426},
                     {ck::lag0_factor, 1, 0, 0, 0.08333333333333333},
                     {ck::lag0_factor, 1, 1, 0, 0.0},
                     {ck::lag0_factor, 2, 0, 0, 0.16666666666666666},
                     {ck::lag0_factor, 2, 2, 0, 0.5},
                     {ck::lagrange, 0, 0, 0, 1.0},
                     {ck::lagrange, 0, 1, 0, -4.5},
                     {ck::lagrange, 0, 2, 0, 4.5},
                     {ck::lagrange, 0, 0, 1, -0.0},
                     {ck::lagrange, 0, 1, 1, 6.0},
                     {ck::lagrange, 0, 2, 1, -9.0},
                     {ck::lagrange, 0, 0, 2, 0.0},
                     {ck::lagrange, 0, 1, 2, -1.5},
                     {ck::lagrange, 0, 2, 2, 4.5}},
                    {{bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 0, 0, 0.08333333333333326},
                     {bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 1, 1, 0.3333333333333334},
                     {bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 2, 2, 0.08333333333333326},
                     {bk::lag_y, 1, 1, 0.0, constant_value(1.0), at({}), 2, 0, 1.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 0, 1, nan_value},
                     {bk::local_weights, 1, 0, 0.0, at({{4, inf}}), at({}), 2, 0, nan_value},
                     {bk::lag_y, 1, 1, 0.0, at({{12, inf}}), at({}), 1, 0, inf},
                     {bk::lag_y, 1, 1, 0.0, at({{12, inf}}), at({}), 2, 0, nan_value},
                     {bk::start_value, 1, 0, 1.0, constant_value(1.0), at({}), 2, 0, 0.6666666666666666}},
                    {},
                    false,
                    {{10, {0, 3, 6}, {0, 1, 2, 3, 4, 6}}, {19, {0, 3, 6, 9, 12, 15}, {0, 1, 2, 3, 4, 6, 9, 12, 15}}}});

    // (3; 0, 1, 3): weights (0, 3/4, 1/4).
    rows.push_back({22, 3, {0, 1, 3},
                    {{ck::weight, 0, 0, 0, 0.0},
                     {ck::weight, 0, 0, 1, 0.75},
                     {ck::weight, 0, 0, 2, 0.25},
                     {ck::beta_at_node, 1, 0, 0, 0.14814814814814814},
                     {ck::beta_at_node, 1, 0, 1, 0.19444444444444445},
                     {ck::beta_at_node, 1, 0, 2, -0.009259259259259262},
                     {ck::beta_at_node, 2, 0, 0, 0.0},
                     {ck::beta_at_product, 1, 1, 0, 0.0877914951989026},
                     {ck::beta_at_product, 1, 1, 1, 0.025720164609053495},
                     {ck::beta_at_product, 1, 1, 2, -0.0024005486968449933},
                     {ck::beta_at_product, 2, 1, 2, -0.009259259259259262},
                     {ck::beta_at_product, 2, 2, 1, 0.75},
                     {ck::lag0_factor, 1, 1, 0, 0.25},
                     {ck::lag0_factor, 1, 2, 0, 0.08333333333333333},
                     {ck::lag0_factor, 2, 1, 0, 0.75},
                     {ck::lagrange, 0, 1, 0, -4.0},
                     {ck::lagrange, 0, 2, 0, 3.0},
                     {ck::lagrange, 0, 0, 1, -0.0},
                     {ck::lagrange, 0, 1, 1, 4.5},
                     {ck::lagrange, 0, 2, 1, -4.5},
                     {ck::lagrange, 0, 0, 2, 0.0},
                     {ck::lagrange, 0, 1, 2, -0.49999999999999994},
                     {ck::lagrange, 0, 2, 2, 1.4999999999999998}},
                    {{bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 0, 0, 0.1111111111111111},
                     {bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 1, 1, 0.33333333333333337},
                     {bk::lag_z, 1, 1, 0.0, constant_value(1.0), at({}), 2, 2, 0.05555555555555555},
                     {bk::lag_y, 1, 1, 0.0, constant_value(1.0), at({}), 0, 0, 1.0},
                     {bk::local_weights, 1, 0, 0.0, at({{9, inf}}), at({}), 2, 1, nan_value},
                     {bk::local_weights, 1, 0, 0.0, at({{3, inf}}), at({}), 1, 1, nan_value}},
                    {},
                    false,
                    {{10, {0, 3, 9}, {0, 2, 3, 6, 9}}, {19, {0, 3, 9, 12, 18}, {0, 2, 3, 6, 9, 12, 15, 18}}}});

    // (3; 0, 2, 3): weights (1/4, 3/4, 0).
    rows.push_back({23, 3, {0, 2, 3},
                    {{ck::weight, 0, 0, 0, 0.25},
                     {ck::weight, 0, 0, 1, 0.75},
                     {ck::weight, 0, 0, 2, 0.0},
                     {ck::beta_at_node, 1, 0, 0, 0.2592592592592592},
                     {ck::beta_at_node, 1, 0, 1, 0.5555555555555556},
                     {ck::beta_at_node, 1, 0, 2, -0.1481481481481482},
                     {ck::beta_at_product, 1, 1, 0, 176.0 / 729.0},
                     {ck::beta_at_product, 1, 1, 1, 76.0 / 243.0},
                     {ck::beta_at_product, 1, 1, 2, -0.10973936899862827},
                     {ck::beta_at_product, 1, 2, 0, 0.2592592592592592},
                     {ck::lag0_factor, 1, 0, 0, 0.16666666666666666},
                     {ck::lag0_factor, 1, 1, 0, 0.5},
                     {ck::lag0_factor, 2, 1, 0, 0.75}},
                    {{bk::local_weights, 1, 0, 0.0, at({{6, 1.0}, {9, 1.0}}), at({}), 1, 0, 0.0},
                     {bk::start_value, 1, 0, 1.0, at({{6, 4.0}, {9, 4.0}}), at({}), 2, 0, 1.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, nan_value}}), at({}), 2, 2, nan_value}},
                    {},
                    false,
                    {{10, {0, 6, 9}, {0, 2, 3, 6, 9}}, {19, {0, 6, 9, 15, 18}, {0, 2, 3, 6, 9, 12, 15, 18}}}});

    // (3; 1, 2, 3): the zero weight of 2/3 is held as the residue 2^-62.
    rows.push_back({24, 3, {1, 2, 3},
                    {{ck::weight, 0, 0, 0, 0.75},
                     {ck::weight, 0, 0, 1, 0x1p-62},
                     {ck::weight, 0, 0, 2, 0.25},
                     {ck::lag0_factor, 0, 1, 0, 0.3333333333333333 * 0x1p-62},
                     {ck::lag0_factor, 1, 1, 0, 0.6666666666666666 * 0x1p-62},
                     {ck::lag0_factor, 2, 1, 0, 0x1p-62},
                     {ck::beta_at_node, 0, 0, 0, 23.0 / 36.0},
                     {ck::beta_at_node, 0, 0, 1, -4.0 / 9.0},
                     {ck::beta_at_node, 0, 0, 2, 0.13888888888888887},
                     {ck::beta_at_node, 1, 0, 0, 0.7777777777777777},
                     {ck::beta_at_node, 1, 0, 1, -0.22222222222222204},
                     {ck::beta_at_node, 1, 0, 2, 0.11111111111111102},
                     {ck::beta_at_node, 2, 0, 1, 0x1p-62},
                     {ck::beta_at_product, 0, 0, 0, 281.0 / 972.0},
                     {ck::beta_at_product, 0, 0, 1, -0.2633744855967078},
                     {ck::beta_at_product, 0, 0, 2, 83.0 / 972.0},
                     {ck::beta_at_product, 0, 1, 0, 0.49794238683127567},
                     {ck::beta_at_product, 1, 0, 1, -98.0 / 243.0},
                     {ck::beta_at_product, 0, 1, 2, 31.0 / 243.0},
                     {ck::beta_at_product, 1, 1, 0, 0.7242798353909464},
                     {ck::beta_at_product, 1, 1, 1, -0.41152263374485587},
                     {ck::beta_at_product, 1, 1, 2, 0.1316872427983539}},
                    {{bk::local_weights, 1, 0, 0.0, at({{1, nan_value}}), at({}), 0, 0, nan_value},
                     {bk::start_value, 1, 0, 1.0, at({{1, nan_value}}), at({}), 0, 0, nan_value}},
                    {{"f only at the middle node: the step moves y by H f 2^-62", 19, 1, 1.0 / 9.0, at({{6, 1.0}}), at({}),
                      at({}), {0.0}, status_ok, {{0, 0.0}}, {{0, 0.0}, {4, 0x1p-62}}}},
                    false,
                    {{10, {3, 6, 9}, {0, 1, 2, 3, 4, 6}}, {19, {3, 6, 9, 12, 15, 18}, {0, 1, 2, 3, 4, 6, 9, 12, 15}}}});

    // (3; 0, 1, 2, 3): Simpson's 3/8 rule; beta_3(2/3), exactly 0, is held as 5.2e-17.
    rows.push_back({25, 3, {0, 1, 2, 3},
                    {{ck::weight, 0, 0, 0, 0.125},
                     {ck::weight, 0, 0, 1, 0.375},
                     {ck::weight, 0, 0, 2, 0.375},
                     {ck::weight, 0, 0, 3, 0.125},
                     {ck::beta_at_node, 1, 0, 0, 0.12499999999999997},
                     {ck::beta_at_node, 1, 0, 1, 19.0 / 72.0},
                     {ck::beta_at_node, 1, 0, 2, -0.06944444444444448},
                     {ck::beta_at_node, 1, 0, 3, 0.013888888888888897},
                     {ck::beta_at_node, 2, 0, 0, 0.11111111111111097},
                     {ck::beta_at_node, 2, 0, 1, 0.44444444444444475},
                     {ck::beta_at_node, 2, 0, 2, 0.11111111111111087},
                     {ck::beta_at_node, 2, 0, 3, 5.206880933361635e-17},
                     {ck::beta_at_node, 3, 0, 3, 0.125},
                     {ck::beta_at_product, 1, 2, 0, 0.11659807956104251},
                     {ck::beta_at_product, 1, 2, 1, 4.0 / 27.0},
                     {ck::beta_at_product, 1, 2, 2, -0.05349794238683128},
                     {ck::beta_at_product, 1, 2, 3, 0.010973936899862828},
                     {ck::beta_at_product, 2, 2, 0, 0.12071330589849104},
                     {ck::beta_at_product, 2, 2, 1, 0.3621399176954733},
                     {ck::beta_at_product, 2, 2, 2, -0.0493827160493828},
                     {ck::beta_at_product, 2, 2, 3, 0.010973936899862844},
                     {ck::beta_at_product, 2, 3, 3, 5.206880933361635e-17}},
                    {{bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{9, 8.0}}), 3, 0, 1.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{9, 8.0}}), 3, 1, 3.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{6, 1.0}}), 2, 3, 5.206880933361635e-17},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{6, nan_value}}), 2, 3, nan_value},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, -1.0}}), 0, 2, -0.0}},
                    {{"zero derivatives: every sample y0, slots 1..4 +0", 19, 1, 0.05, at({}), at({}), at({}), {0.5},
                      status_ok, all(19, 0.5),
                      {{0, 0.5}, {1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.5}, {6, 0.0}, {7, 0.0}, {8, 0.0}, {9, 0.0}}}},
                    false,
                    {{10, {0, 3, 6, 9}, {0, 1, 2, 3, 4, 6, 9}}, {19, {0, 3, 6, 9, 12, 15, 18}, {0, 1, 2, 3, 4, 6, 9, 12, 15, 18}}}});

    // (4; k), m = 1: W0 = ((K_s * c) * c^2) + 0, B_n = A * c, C_n = (0 + K_s) * (H * c) + A.
    rows.push_back({26, 4, {0},
                    {{ck::beta_at_node, 0, 0, 0, 0.0}, {ck::beta_at_product, 0, 0, 0, 0.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{0, 3.0}}), at({}), 0, 0, 0.0},
                     {bk::local_weights, 1, 0, 0.0, at({{0, inf}}), at({}), 0, 0, nan_value},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{0, nan_value}}), 0, 0, nan_value},
                     {bk::start_value, 1, 0, 1.0, at({{0, inf}}), at({{0, 1.0}}), 0, 0, nan_value},
                     {bk::lag_row, 1, 1, 2.0, at({{16, 3.0}}), at({}), 0, 0, 0.0},
                     {bk::lag_row, 1, 1, 2.0, at({{16, 3.0}}), at({}), 0, 1, 6.0},
                     {bk::lag_row, 1, 1, 2.0, at({{16, inf}}), at({}), 0, 0, nan_value}},
                    {{"an infinite K(0) never makes a step singular", 33, 1, 0.01, constant_value(1.0),
                      data{0.5, 0.0, {{0, inf}}}, constant_value(0.25), {0.5}, status_ok, {{16, nan_value}, {32, nan_value}}, {}}},
                    true,
                    {{33, {0, 16}, {0, 16}}}});
    // Row (4; 1): c = 1/4 and m = 1, so beta_0(x) = x, giving beta_0(c) = 0.25 and beta_0(c*c) =
    // 0.0625. The lag-0 kernel sample is K(1*(4-1)) = K(3), so the local weight is
    // (3*0.25)*0.0625. Step 1's collocation point is 16 + 4 = 20, which gives B_1 = 0.25*3 = 0.75
    // and, for H = 2, C_1 = (0 + 3)*(2*0.25) + 1 = 2.5. The lag row (0, 0) is (H*H)*(K(16)*c) =
    // 4*(3*0.25) = 3. The infinite A(4) sits at step 0's collocation point and gives the infinite
    // pivot that fails the solve.
    rows.push_back({27, 4, {1},
                    {{ck::beta_at_node, 0, 0, 0, 0.25}, {ck::beta_at_product, 0, 0, 0, 0.0625}, {ck::lag0_factor, 0, 0, 0, 0.25}},
                    {{bk::local_weights, 1, 0, 0.0, at({{3, 3.0}}), at({}), 0, 0, (3.0 * 0.25) * 0.0625},
                     {bk::coefficient_matrix, 1, 1, 0.0, at({}), at({{20, 3.0}}), 0, 0, 0.75},
                     {bk::start_value, 1, 1, 2.0, at({{3, 3.0}}), at({{20, 1.0}}), 0, 0, 2.5},
                     {bk::lag_row, 1, 1, 2.0, at({{16, 3.0}}), at({}), 0, 0, 3.0}},
                    {{"an infinite A(4) makes an infinite pivot", 17, 1, 0.01, constant_value(1.0), constant_value(0.5),
                      data{0.25, 0.0, {{4, inf}}}, {0.5}, status_solve_failed, {}, {}}},
                    true,
                    {{33, {4, 20}, {3, 16}}}});
    // Row (4; 2): c = 1/2 and c*c = 0.25. The lag-0 sample is K(2*2) = K(4), so the local weight
    // is (3*0.5)*0.25 = 0.375. The collocation point is sample 8 in step 0 and 24 in step 1, and
    // for H = 2, C_0 = (0 + 3)*(2*0.5) + 1 = 4. No solves are listed for this row, only constants,
    // blocks and reads.
    rows.push_back({28, 4, {2},
                    {{ck::beta_at_node, 0, 0, 0, 0.5}, {ck::beta_at_product, 0, 0, 0, 0.25}, {ck::lag0_factor, 0, 0, 0, 0.5}},
                    {{bk::local_weights, 1, 0, 0.0, at({{4, 3.0}}), at({}), 0, 0, 0.375},
                     {bk::start_value, 1, 0, 2.0, at({{4, 3.0}}), at({{8, 1.0}}), 0, 0, 4.0}},
                    {},
                    true,
                    {{33, {8, 24}, {4, 16}}}});
    // Row (4; 3): c = 3/4 and c*c = 0.5625. The lag-0 sample is K(3*1) = K(3), and the local
    // weight is (K(3)*0.75)*0.5625 then + 0; that final + 0 is why a -0.0 sample gives +0.0 rather
    // than -0.0. The lag row entry at H = 0.3 multiplies H*H by K(16)*0.75, the two products
    // formed in that order before the outer one.
    rows.push_back({29, 4, {3},
                    {{ck::beta_at_node, 0, 0, 0, 0.75}, {ck::beta_at_product, 0, 0, 0, 0.5625}, {ck::lag0_factor, 0, 0, 0, 0.75}},
                    {{bk::local_weights, 1, 0, 0.0, at({{3, 0.8782983255570211}}), at({}), 0, 0, 0.37053210609436826},
                     {bk::local_weights, 1, 0, 0.0, at({{3, -0.0}}), at({}), 0, 0, 0.0},
                     {bk::lag_row, 1, 1, 0.3, at({{16, 0.8782983255570211}}), at({}), 0, 0,
                      (0.3 * 0.3) * (0.8782983255570211 * 0.75)}},
                    {},
                    true,
                    {{33, {12, 28}, {3, 16}}}});
    // Row (4; 4): c = 1, so the lag-0 sample is K(4*0) = K(0), and step 0's only point is sample
    // 16. B_0 = A(16)*1 keeps a -0.0 because no + 0 follows, unlike the local weight. For H = 2,
    // C_0 = (0 + 3)*(2*1) + 1 = 7. The last solve puts NaN in f and A at sample 0, which its read
    // list shows is never read (points {16}), and it still expects status_ok.
    rows.push_back({30, 4, {4},
                    {{ck::beta_at_node, 0, 0, 0, 1.0}, {ck::beta_at_product, 0, 0, 0, 1.0}, {ck::lag0_factor, 0, 0, 0, 1.0}},
                    {{bk::local_weights, 1, 0, 0.0, at({{0, -0.0}}), at({}), 0, 0, 0.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{16, -0.0}}), 0, 0, -0.0},
                     {bk::coefficient_matrix, 1, 0, 0.0, at({}), at({{16, nan_value}}), 0, 0, nan_value},
                     {bk::start_value, 1, 0, 2.0, at({{0, 3.0}}), at({{16, 1.0}}), 0, 0, 7.0}},
                    {singular("H = 1, A(16) = 1: the step matrix is 0", 17, 1.0 / 16.0, at({}), at({{16, 1.0}})),
                     identity_singular(),
                     {"f and A enter at sample 16 only", 17, 1, 0.01, data{1.0, 0.0, {{0, nan_value}}}, constant_value(0.5),
                      data{0.25, 0.0, {{0, nan_value}}}, {0.5}, status_ok, {}, {}}},
                    true,
                    {{17, {16}, {0}}, {33, {16, 32}, {0, 16}}}});
    // Returns the rows 5 to 30 built above by value; rows 31 to 56 come from vide_rows_31_56.
    return rows;
}

}  // namespace vide_rows
