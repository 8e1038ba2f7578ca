// First-kind rows 4 to 20: the settings with d = 2, and those with d = 3 and at most two nodes.
#include <cmath>
#include <limits>

#include "kestrane.h"
#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

namespace {

// Builds the expected data for first-kind rows 4 to 20, each block filling one row_case with
// constants, fine-point tables, sample, lag and forcing offsets, block entries and solve cases,
// then appending a copy to the returned vector. Constants use value for plain doubles and exact
// with a numerator and denominator for fractions. kernel_with and add_table shorten repeated
// kernels and tables. add_singular_start_node appends the same failing solves to every row whose
// first node is 0. It reads the row's d, so it runs only after make_row.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using ck = constant_kind;
using bk = block_kind;

// Kernel sample i is `value` at sample `at` and `other` elsewhere, every element alike.
kernel_function kernel_with(int at, double value, double other = 1.0) {
    // Element indices are ignored; e.g. kernel_with(1, 0.0) zeroes every element of sample 1 and
    // leaves 1.0 elsewhere.
    return [=](int i, int, int) { return i == at ? value : other; };
}

// Fine-point table of one function: values at s = 0..d*d. A zero printed without a sign is
// compared without its sign; -0.0 is compared bit for bit.
void add_table(row_case& r, ck kind, int j, const std::vector<double>& values) {
    // The loop covers however many values are given, so callers pass d * d + 1 of them: five for d
    // = 2, ten for d = 3.
    for (int s = 0; s < static_cast<int>(values.size()); ++s) {
        // start_at_fine has one index, the fine point. Every other kind is indexed by fine point,
        // then function j.
        std::vector<int> index = kind == ck::start_at_fine ? std::vector<int>{s} : std::vector<int>{s, j};
        // signbit separates the zeros: 0 and +0.0 in a list both count as unsigned and go through
        // exact(..., 0, 1), while -0.0 keeps value() and its bit-for-bit check. So writing +0.0 in
        // a table does not ask for a sign check.
        const bool unsigned_zero = values[s] == 0.0 && !std::signbit(values[s]);
        r.constants.push_back(unsigned_zero ? exact(kind, index, 0, 1) : value(kind, index, values[s]));
    }
}

// Discontinuous solves of a row whose first node is 0 fail for finite data in every dimension.
void add_singular_start_node(row_case& r) {
    // dd is the number of fine steps in one step, so dd + 1 is 5 for d = 2 and 10 for d = 3.
    const int dd = r.d * r.d;
    // Five b settings, including 8 and 9, with kernel sample 0 equal to 2 and all other samples 1.
    // Each must end with status_solve_failed.
    for (int b : {1, 2, 3, 8, 9})
        r.solves.push_back(make_solve("first node 0, discontinuous, finite data: singular", b, dd + 1, 0.5, false,
                                      kernel_with(0, 2.0, 1.0), forcing_ramp(0.5), status_solve_failed));
    // A zero kernel must fail too, here with the third argument 3 * dd + 1, which is 13 for d = 2.
    r.solves.push_back(make_solve("first node 0, discontinuous, kernel of zeros: singular", 1, 3 * dd + 1, 0.5, false,
                                  constant_kernel(0.0), forcing_ramp(0.5), status_solve_failed));
    // The continuous solve is expected to fail even with the constant kernel 1.
    r.solves.push_back(make_solve("first node 0, continuous: refused as singular", 2, 2 * dd + 1, 0.5, true,
                                  constant_kernel(1.0), forcing_ramp(0.5), status_solve_failed));
}

}  // namespace

// Blocks run in row order 4 to 20. Each ends with rows.push_back(r), which copies r, so edits
// after the push would not reach the result.
std::vector<row_case> vie1_rows_04_20() {
    std::vector<row_case> rows;

    // ---- d = 2 ---------------------------------------------------------------------------------
    {
        // Row 4 puts its single node at 0 with weight 1. The node-times-weight product is 0, so
        // the lag-0 matrix is 0 times kernel sample 0.
        row_case r = make_row(4, 2, {0});
        r.constants = {value(ck::node, {0}, 0.0),
                       exact(ck::weight, {0}, 1, 1),
                       value(ck::node_times_weight, {0, 0}, 0.0),
                       value(ck::lag0_sample, {0, 0}, 0),
                       value(ck::start_at_quadrature, {0, 0}, nan),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, nan),
                       value(ck::start_at_end, {}, inf),
                       value(ck::continuous_at_end, {0}, inf),
                       value(ck::discontinuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 0}, nan),
                       value(ck::continuous_monomial, {0, 1}, inf),
                       value(ck::continuous_monomial, {1, 0}, nan),
                       value(ck::continuous_monomial, {1, 1}, inf)};
        // One node gives the discontinuous basis 1 at every fine point. start_at_fine is NaN at
        // point 0 and infinite after it, in line with the NaN and infinite continuous constants.
        add_table(r, ck::discontinuous_at_fine, 0, {1, 1, 1, 1, 1});
        add_table(r, ck::start_at_fine, 0, {nan, inf, inf, inf, inf});
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {0};
        add_singular_start_node(r);
        // The third argument 1 to 4 stays below the 5 that the singular cases use, and each of
        // these solves must end with status_ok.
        for (int a : {1, 2, 3, 4})
            r.solves.push_back(
                make_solve("no full step", 3, a, 0.5, false, constant_kernel(1.0), forcing_ramp(0.5), status_ok));
        // An infinite sample 0 times the zero product gives NaN instead of 0. The description says
        // this NaN pivot passes, and every written value is expected NaN.
        solve_case w = make_solve("discontinuous, infinite lag-0 sample: the NaN pivot passes", 1, 9, 0.5, false,
                                  kernel_with(0, inf), forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        // An infinite fourth argument with a finite kernel gives the same NaN. w is reassigned
        // whole, so all_written_nan is set again.
        w = make_solve("discontinuous, infinite fine_step: the NaN pivot passes", 1, 9, inf, false,
                       constant_kernel(1.0), forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.notes = "the step matrix is 0 * K(0): singular for finite data; the continuous basis repeats the node 0";
        rows.push_back(r);
    }
    {
        // Row 5 has the single node 1/2 with weight 1 at d = 2. point_offset 2 is the middle of
        // fine points 0 to 4, and the node reads kernel sample 1.
        row_case r = make_row(5, 2, {1});
        r.constants = {exact(ck::node, {0}, 1, 2),
                       exact(ck::weight, {0}, 1, 1),
                       exact(ck::node_times_weight, {0, 0}, 1, 2),
                       value(ck::lag0_sample, {0, 0}, 1),
                       value(ck::point_offset, {0}, 2),
                       value(ck::discontinuous_at_quadrature, {0, 0, 0}, 1.0),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, 0.5),
                       value(ck::start_at_quadrature, {0, 0}, 0.5),
                       value(ck::start_at_end, {}, -1.0),
                       value(ck::continuous_at_end, {0}, 2.0),
                       value(ck::discontinuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 1}, -2.0),
                       value(ck::continuous_monomial, {1, 0}, +0.0),
                       value(ck::continuous_monomial, {1, 1}, 2.0)};
        add_table(r, ck::discontinuous_at_fine, 0, {1, 1, 1, 1, 1});
        // start_at_fine is the line from 1 at the step start through 0 at the node, down to -1.
        // Fine point 2 uses exact(..., 0, 1), so its sign is not compared.
        r.constants.push_back(value(ck::start_at_fine, {0}, 1.0));
        r.constants.push_back(value(ck::start_at_fine, {1}, 0.5));
        r.constants.push_back(exact(ck::start_at_fine, {2}, 0, 1));
        r.constants.push_back(value(ck::start_at_fine, {3}, -0.5));
        r.constants.push_back(value(ck::start_at_fine, {4}, -1.0));
        // tau_over_c rises by 0.5 per fine point, from 0 to 2.
        add_table(r, ck::tau_over_c, 0, {0.0, 0.5, 1.0, 1.5, 2.0});
        r.within_step_samples = {1};
        r.lag_offsets = {0};
        r.forcing_offsets = {2};
        // Blocks of b = 2 with kernel sample 1 = [[1, 2], [3, 4]].
        const kernel_function k1234 = [](int i, int u, int v) { return i == 1 ? 1.0 + 2 * u + v : 9.0; };
        // k1234 returns 9 for every sample but 1, so reading a wrong sample would change each
        // expected entry. Entry e is element (e / 2, e % 2) of sample 1 scaled by 0.5, 0.25 or
        // -0.25. For example, e = 3 is 4, giving 2, 1 and -1.
        const double disc[] = {0.5, 1, 1.5, 2}, cont[] = {0.25, 0.5, 0.75, 1}, coup[] = {-0.25, -0.5, -0.75, -1};
        for (int e = 0; e < 4; ++e) {
            r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, e / 2, e % 2, k1234, disc[e]));
            r.block_entries.push_back(make_entry(bk::collocation_continuous, 2, 0, e / 2, e % 2, k1234, cont[e]));
            r.block_entries.push_back(make_entry(bk::start_coupling, 2, 0, e / 2, e % 2, k1234, coup[e]));
        }
        // Lag 1 of b = 2: kernel doubles 16..19 (sample 4).
        const kernel_function by_index = [](int i, int u, int v) { return 4.0 * i + 2 * u + v; };
        for (int e = 0; e < 4; ++e)
            r.block_entries.push_back(make_entry(bk::lag, 2, 1, e / 2, e % 2, by_index, 16.0 + e));

        // Traced with continuous_monomial rows (1, -2) for the start value and (0, 2) for the
        // unknown. Step 0: the coefficients are 1.25 and 1.25 * -2 + 0.75 * 2 = -1, and the step
        // end is -1.25 + 2 * 0.75 = 0.25. Step 1 starts there, and its unknown 2.75 gives
        // coefficient 5 and step end 5.25. Errors from 1 run 0.25, -0.75, 4.25, -24.75.
        solve_case w = make_solve("continuous, y0 = 1.25: the start error returns with alternating sign", 1, 13, 1.0,
                                  true, constant_kernel(1.0), forcing_ramp(1.0), status_ok);
        w.y0 = {1.25};
        // Four samples per step: samples 0 to 4 fall linearly from 1.25 to 0.25, with the unknown
        // 0.75 at sample 2, the node.
        const double y[] = {1.25, 1, 0.75, 0.5, 0.25, 1.5, 2.75, 4, 5.25, -2, -9.25, -16.5, -23.75};
        for (int i = 0; i < 13; ++i) w.y_out.push_back({i, y[i]});
        w.coefficients = {{0, 1.25}, {1, -1}, {2, 0.25}, {3, 5}, {4, 5.25}, {5, -29}};
        w.unknowns = {{0, 0.75}, {1, 2.75}, {2, -9.25}};
        r.solves.push_back(w);
        // With K = 1 and g = t the solution is 1 at every sample. The next case copies w, turns it
        // continuous with start value 1, and keeps these expectations.
        w = make_solve("discontinuous, K = 1, g = t: every unknown 1", 1, 13, 1.0, false, constant_kernel(1.0),
                       forcing_ramp(1.0), status_ok);
        for (int i = 0; i < 13; ++i) w.y_out.push_back({i, 1.0});
        w.unknowns = {{0, 1.0}, {1, 1.0}, {2, 1.0}};
        r.solves.push_back(w);
        w.what = "continuous, K = 1, g = t, y0 = 1: every unknown 1";
        w.continuous = true;
        w.y0 = {1.0};
        r.solves.push_back(w);
        // Element (1, 0) is zero, so the kernel is [[1, 1], [0, 1]]. Times (1, 1) it gives (2, 1),
        // matching the forcing (2t, t), while its transpose would give (1, 2).
        w = make_solve(
            "b = 2, K = [[1, 1], [0, 1]], g = (2t, t): every unknown (1, 1), not transposed", 2, 9, 1.0, false,
            [](int, int u, int v) { return u == 1 && v == 0 ? 0.0 : 1.0; },
            [](int i, int u) { return u == 0 ? 2.0 * i : 1.0 * i; }, status_ok);
        w.unknowns = {{0, 1.0}, {1, 1.0}, {2, 1.0}, {3, 1.0}};
        r.solves.push_back(w);
        // lag0_sample (0, 0) is 1, so a zero sample 1 zeroes the matrix the node reads.
        r.solves.push_back(make_solve("K(1) = 0: singular", 3, 9, 1.0, false, kernel_with(1, 0.0), forcing_ramp(1.0),
                                      status_solve_failed));
        r.solves.push_back(make_solve("K(1) = 0, continuous: singular", 1, 9, 1.0, true, kernel_with(1, 0.0),
                                      forcing_ramp(1.0), status_solve_failed));
        // The all-ones 2-by-2 kernel has rank 1: once column 0 is eliminated, the second pivot is
        // 1 - 1 = 0.
        r.solves.push_back(make_solve("b = 2, K(1) = [[1, 1], [1, 1]]: singular at the second pivot", 2, 9, 1.0, false,
                                      constant_kernel(1.0), forcing_ramp(1.0), status_solve_failed));
        // Column 0 holds 1 and 3, and row 1 with the larger entry is expected as pivot row. In the
        // next case column 0 holds 2 and 2, and row 0 is expected to stay.
        r.solves.push_back(make_solve("b = 2, K(1) = [[1, 2], [3, 4]]: row 1 is the pivot row", 2, 9, 1.0, false, k1234,
                                      forcing_ramp(1.0), status_ok));
        r.solves.push_back(make_solve(
            "b = 2, K(1) = [[2, 0], [2, 1]]: a tie keeps row 0", 2, 9, 1.0, false,
            [](int, int u, int v) { return u == 0 && v == 1 ? 0.0 : (u == 1 && v == 1 ? 1.0 : 2.0); },
            forcing_ramp(1.0), status_ok));
        // -0 divided by a positive value stays -0, and +0 + (-0) = +0 in IEEE round-to-nearest. So
        // the unknown is -0 while its coefficient and every output sample are +0.
        w = make_solve("forcing -0: the unknown is -0, its coefficient 0.0 + (-0) * 1 = +0", 1, 5, 1.0, false,
                       constant_kernel(1.0), constant_forcing(-0.0), status_ok);
        w.unknowns = {{0, -0.0}};
        w.coefficients = {{0, +0.0}};
        for (int i = 0; i < 5; ++i) w.y_out.push_back({i, +0.0});
        r.solves.push_back(w);
        r.notes =
            "the discontinuous coefficient is 0.0 + U * 1, so a -0 unknown gives +0; the step end is -1 * y + 2 * U";
        rows.push_back(r);
    }
    {
        // Row 6 puts the node at 1, fine point 4, the step end. The step-end value is the unknown
        // itself (continuous_at_end 1), and the start contributes -0.0.
        row_case r = make_row(6, 2, {2});
        r.constants = {value(ck::node, {0}, 1.0),
                       exact(ck::weight, {0}, 1, 1),
                       value(ck::lag0_sample, {0, 0}, 0),
                       value(ck::point_offset, {0}, 4),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, 1.0),
                       value(ck::start_at_quadrature, {0, 0}, -0.0),
                       value(ck::start_at_end, {}, -0.0),
                       value(ck::continuous_at_end, {0}, 1.0),
                       value(ck::continuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 1}, -1.0),
                       value(ck::continuous_monomial, {1, 0}, +0.0),
                       value(ck::continuous_monomial, {1, 1}, 1.0)};
        // start_at_fine falls from 1 to -0.0 by 0.25 per fine point. The final -0.0 is the only
        // zero and keeps its sign check.
        add_table(r, ck::start_at_fine, 0, {1, 0.75, 0.5, 0.25, -0.0});
        add_table(r, ck::tau_over_c, 0, {0, 0.25, 0.5, 0.75, 1});
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {4};
        // Three zero products: kernel 3 expects +0.0, an infinite kernel NaN since 0 times
        // infinity is NaN, and a -0.0 kernel in the continuous entry +0.0.
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 0, 0, constant_kernel(3.0), +0.0));
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 0, 0, constant_kernel(inf), nan));
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, 0, 0, constant_kernel(-0.0), +0.0));
        // Four fine steps of 0.25 make the H = 1 of the description. One coefficient per step is
        // checked, at indices 0, 2 and 4, all 1.
        solve_case w = make_solve("right end point, K = 1, g = t, H = 1: every unknown 1", 1, 13, 0.25, false,
                                  constant_kernel(1.0), forcing_ramp(0.25), status_ok);
        for (int i = 0; i < 13; ++i) w.y_out.push_back({i, 1.0});
        w.unknowns = {{0, 1.0}, {1, 1.0}, {2, 1.0}};
        w.coefficients = {{0, 1.0}, {2, 1.0}, {4, 1.0}};
        r.solves.push_back(w);
        w = make_solve("continuous, y0 = 0: the line from y_n to U_n", 1, 9, 0.25, true, constant_kernel(1.0),
                       forcing_ramp(0.25), status_ok);
        w.y0 = {0.0};
        w.y_out = {{0, 0.0}, {1, 0.25}, {2, 0.5}, {3, 0.75}, {4, 1.0}, {5, 1.0}, {8, 1.0}};
        w.coefficients = {{0, 0.0}, {1, 1.0}, {2, 1.0}, {3, 0.0}};
        w.unknowns = {{0, 1.0}, {1, 1.0}};
        r.solves.push_back(w);
        // NaN times zero is still NaN, so a NaN first start value is expected to reach every
        // written value even through a zero coupling.
        w = make_solve("continuous, NaN start value: NaN throughout although the coupling is zero", 2, 11, 0.25, true,
                       identity_kernel(), forcing_ramp(0.25), status_ok);
        w.y0 = {nan, 1.0};
        w.all_written_nan = true;
        r.solves.push_back(w);
        // The node reads kernel sample 0 (lag0_sample (0, 0) is 0), so zeroing that sample is
        // expected to fail for both solve kinds.
        r.solves.push_back(make_solve("K(0) = 0: singular", 4, 9, 0.25, false, kernel_with(0, 0.0), forcing_ramp(0.25),
                                      status_solve_failed));
        r.solves.push_back(make_solve("K(0) = 0, continuous: singular", 1, 9, 0.25, true, kernel_with(0, 0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        r.notes = "the basis value L_0(1) = (1 - 1) / (0 - 1) is -0.0 by the product rule";
        rows.push_back(r);
    }
    {
        // Row 7 uses nodes 0 and 1/2 with weights 0 and 1 at within-step samples 0, 1 and 2. The
        // repeated node 0 in the continuous basis shows up as NaN and infinite continuous
        // constants.
        row_case r = make_row(7, 2, {0, 1});
        r.constants = {exact(ck::weight, {0}, 0, 1),
                       exact(ck::weight, {1}, 1, 1),
                       value(ck::node_times_weight, {1, 0}, 0.0),
                       value(ck::node_times_weight, {1, 1}, 0.5),
                       value(ck::lag0_sample, {1, 0}, 2),
                       value(ck::lag0_sample, {1, 1}, 1),
                       value(ck::discontinuous_at_quadrature, {1, 1, 0}, 0.5),
                       value(ck::discontinuous_at_quadrature, {1, 1, 1}, 0.5),
                       value(ck::continuous_at_quadrature, {1, 1, 1}, 0.25),
                       value(ck::continuous_at_quadrature, {1, 1, 0}, inf),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, nan),
                       value(ck::discontinuous_monomial, {0, 0}, 1.0),
                       value(ck::discontinuous_monomial, {0, 1}, -2.0),
                       value(ck::discontinuous_monomial, {1, 1}, 2.0),
                       value(ck::continuous_monomial, {0, 0}, nan),
                       value(ck::continuous_monomial, {0, 1}, inf),
                       value(ck::continuous_monomial, {0, 2}, -inf),
                       value(ck::continuous_monomial, {2, 2}, 4.0),
                       value(ck::start_at_end, {}, -inf),
                       value(ck::continuous_at_end, {1}, 4.0)};
        // The two discontinuous functions fall from 1 to -1 and rise from 0 to 2 across fine
        // points 0 to 4, summing to 1 at each point.
        add_table(r, ck::discontinuous_at_fine, 0, {1, 0.5, 0, -0.5, -1});
        add_table(r, ck::discontinuous_at_fine, 1, {0, 0.5, 1, 1.5, 2});
        add_table(r, ck::start_at_fine, 0, {nan, inf, nan, -inf, -inf});
        r.within_step_samples = {0, 1, 2};
        r.lag_offsets = {-2, 0, 2};
        r.forcing_offsets = {0, 2};
        // b = 1: discontinuous (0, 0; K1/4, K1/4), continuous (NaN, 0; NaN, K1/8), coupling (NaN; NaN).
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // With K_s = 1 + s, K1 = 2: node 0's row is zero and node 1's row is 0.5 twice. Continuous
        // column 0 is NaN in both rows, and (1, 1) is 2 / 8 = 0.25.
        const double K1 = 2.0;
        const double disc[] = {0, 0, K1 / 4, K1 / 4}, cont[] = {nan, 0, nan, K1 / 8};
        for (int e = 0; e < 4; ++e) {
            r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, k, disc[e]));
            r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, k, cont[e]));
        }
        // Even a zero kernel expects NaN coupling in both rows, in line with the NaN and infinite
        // start_at_fine values.
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 0, 0, constant_kernel(0.0), nan));
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 1, 0, constant_kernel(0.0), nan));
        // b = 1, lag 1: (0 * K4, K2; 0 * K6, K4) with K_s = 1 + s.
        const double lag[] = {0, 3, 0, 5};
        for (int e = 0; e < 4; ++e) r.block_entries.push_back(make_entry(bk::lag, 1, 1, e / 2, e % 2, k, lag[e]));
        // b = 2 with kernel doubles 4..7 = 1, 2, 3, 4.
        const kernel_function k1234 = [](int i, int u, int v) { return i == 1 ? 1.0 + 2 * u + v : 5.0; };
        // Sample 1 is [[1, 2], [3, 4]] and any other sample is 5. Rows 0 and 2 are node 0's zero
        // rows for the two components. Row 1 is (1, 1, 2, 2) / 4 and row 3 is (3, 3, 4, 4) / 4.
        const double disc2[4][4] = {{0, 0, 0, 0}, {0.25, 0.25, 0.5, 0.5}, {0, 0, 0, 0}, {0.75, 0.75, 1, 1}};
        // Continuous columns 0 and 2 are NaN. Columns 1 and 3 hold the kernel values over 8, e.g.
        // row 3 is (NaN, 3/8, NaN, 4/8).
        const double cont2[4][4] = {
            {nan, 0, nan, 0}, {nan, 0.125, nan, 0.25}, {nan, 0, nan, 0}, {nan, 0.375, nan, 0.5}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, i, j, k1234, disc2[i][j]));
                r.block_entries.push_back(make_entry(bk::collocation_continuous, 2, 0, i, j, k1234, cont2[i][j]));
            }
        // b = 2, an infinite kernel double 0: NaN at (0, 0) and (0, 1) only.
        const kernel_function inf00 = [](int i, int u, int v) { return i == 0 && u == 0 && v == 0 ? inf : 1.0; };
        // Only element (0, 0) of sample 0 is infinite. Entries (0, 0) and (0, 1) are expected NaN,
        // (0, 2) stays 0.0, and (1, 0) keeps 0.25.
        r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, 0, 0, inf00, nan));
        r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, 0, 1, inf00, nan));
        r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, 0, 2, inf00, 0.0));
        r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 2, 0, 1, 0, inf00, 0.25));
        // b = 5 gather of step 1: forcing doubles 20, 30, 21, 31, ..., 24, 34.
        for (int e = 0; e < 10; ++e) {
            // Forcing sample i, component u is 5i + u. Even e read sample 4 and odd e sample 6,
            // with e / 2 the component, so e = 3 expects 5 * 6 + 1 = 31. Samples 4 and 6 are
            // forcing_offsets 0 and 2 moved by one step of four fine steps.
            block_entry g = make_entry(bk::gather, 5, 1, e, 0, nullptr, 20.0 + e / 2 + (e % 2) * 10);
            g.forcing = [](int i, int u) { return 5.0 * i + u; };
            r.block_entries.push_back(g);
        }
        add_singular_start_node(r);
        // Only the zero-weight node-0 row meets the infinite sample. It turns NaN and passes, so
        // every written value is NaN.
        solve_case w = make_solve("b = 1, infinite K(0): the node-0 row is NaN and passes", 1, 13, 0.5, false,
                                  kernel_with(0, inf), forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.solves.push_back(make_solve("b = 1, K(1) = 0: singular", 1, 9, 0.5, false, kernel_with(1, 0.0),
                                      forcing_ramp(0.5), status_solve_failed));
        // Unlike the NaN rows above, an infinite pivot, and a NaN sample that leaves node 0's zero
        // pivot in place, must both fail.
        r.solves.push_back(make_solve("b = 1, infinite K(1): the infinite first pivot is singular", 1, 9, 0.5, false,
                                      kernel_with(1, inf), forcing_ramp(0.5), status_solve_failed));
        r.solves.push_back(make_solve("b = 1, NaN K(1): the zero node-0 pivot stays and is singular", 1, 9, 0.5, false,
                                      kernel_with(1, nan), forcing_ramp(0.5), status_solve_failed));
        r.solves.push_back(make_solve("b = 1, infinite K(2): singular", 1, 9, 0.5, false, kernel_with(2, inf),
                                      forcing_ramp(0.5), status_solve_failed));
        r.notes = "node 0 has weight 0: every lag block column of node 0 is 0 * K, NaN for a non-finite sample";
        rows.push_back(r);
    }
    {
        // Row 8 uses the step ends, nodes 0 and 1, with weights 1/2 each. Node 1 reads kernel
        // samples 4 and 0 (lag0_sample (1, 0) and (1, 1)).
        row_case r = make_row(8, 2, {0, 2});
        r.constants = {exact(ck::weight, {0}, 1, 2),
                       exact(ck::weight, {1}, 1, 2),
                       value(ck::lag0_sample, {1, 0}, 4),
                       value(ck::lag0_sample, {1, 1}, 0),
                       value(ck::discontinuous_at_quadrature, {1, 1, 0}, -0.0),
                       value(ck::discontinuous_at_quadrature, {1, 0, 0}, 1.0),
                       value(ck::continuous_at_quadrature, {1, 1, 1}, 1.0),
                       value(ck::discontinuous_monomial, {0, 0}, 1.0),
                       value(ck::discontinuous_monomial, {0, 1}, -1.0),
                       value(ck::discontinuous_monomial, {1, 0}, +0.0),
                       value(ck::discontinuous_monomial, {1, 1}, 1.0),
                       value(ck::continuous_monomial, {1, 0}, nan),
                       value(ck::continuous_monomial, {1, 1}, inf),
                       value(ck::continuous_monomial, {1, 2}, -inf),
                       value(ck::continuous_monomial, {2, 0}, 0.0),
                       value(ck::continuous_monomial, {2, 2}, 1.0)};
        // A linear basis, 1 - s/4 and s/4. The -0.0 at the end of the first keeps its sign check.
        add_table(r, ck::discontinuous_at_fine, 0, {1, 0.75, 0.5, 0.25, -0.0});
        add_table(r, ck::discontinuous_at_fine, 1, {0, 0.25, 0.5, 0.75, 1});
        add_table(r, ck::start_at_fine, 0, {nan, inf, inf, inf, nan});
        // within_step_samples 0 and 4 and lag offsets of plus or minus 4 are d * d = 4 fine steps
        // apart.
        r.within_step_samples = {0, 4};
        r.lag_offsets = {-4, 0, 4};
        r.forcing_offsets = {0, 4};
        // b = 1 with K_s = 1 + s: discontinuous [[0, 0], [K4/2, K0/2]]; lag l = 2: [[K8, K4], [K12, K8]] / 2.
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // With K_s = 1 + s, node 1's row is (K4 / 2, K0 / 2) = (2.5, 0.5). Lag 2 is [[K8, K4],
        // [K12, K8]] / 2 = (4.5, 2.5, 6.5, 4.5).
        const double disc[] = {0, 0, 2.5, 0.5}, lag[] = {4.5, 2.5, 6.5, 4.5};
        for (int e = 0; e < 4; ++e) {
            r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, k, disc[e]));
            r.block_entries.push_back(make_entry(bk::lag, 1, 2, e / 2, e % 2, k, lag[e]));
        }
        // Continuous column 1 is 0 for node 0 and 0.5 for node 1, while (1, 0) is NaN.
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, 0, 1, k, 0.0));
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, 1, 1, k, 0.5));
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, 1, 0, k, nan));
        add_singular_start_node(r);
        // Even the identity kernel at b = 8 over a = 100 must fail, since node 0 keeps its row
        // zero.
        r.solves.push_back(make_solve("b = 8, a = 100: singular", 8, 100, 0.5, false, identity_kernel(),
                                      forcing_ramp(0.5), status_solve_failed));
        r.notes = "the discontinuous L_1(1) = (1 - 1) / (0 - 1) is -0.0 by the product rule";
        rows.push_back(r);
    }
    {
        // Row 9 uses nodes 1/2 and 1 with weights 1 and 0. Node 1/2 reads kernel sample 1 and node
        // 1 reads sample 2.
        row_case r = make_row(9, 2, {1, 2});
        r.constants = {exact(ck::weight, {0}, 1, 1),
                       exact(ck::weight, {1}, 0, 1),
                       value(ck::node_times_weight, {0, 0}, 0.5),
                       value(ck::node_times_weight, {0, 1}, 0.0),
                       value(ck::node_times_weight, {1, 0}, 1.0),
                       value(ck::node_times_weight, {1, 1}, 0.0),
                       value(ck::lag0_sample, {0, 0}, 1),
                       value(ck::lag0_sample, {0, 1}, 0),
                       value(ck::lag0_sample, {1, 0}, 2),
                       value(ck::lag0_sample, {1, 1}, 0),
                       value(ck::discontinuous_at_quadrature, {0, 0, 0}, 1.5),
                       value(ck::discontinuous_at_quadrature, {0, 0, 1}, -0.5),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, 0.75),
                       value(ck::continuous_at_quadrature, {0, 0, 1}, -0.125),
                       value(ck::start_at_quadrature, {0, 0}, 0.375),
                       value(ck::start_at_end, {}, +0.0),
                       value(ck::continuous_at_end, {0}, -0.0),
                       value(ck::continuous_at_end, {1}, 1.0),
                       value(ck::discontinuous_monomial, {0, 0}, 2.0),
                       value(ck::discontinuous_monomial, {0, 1}, -2.0),
                       value(ck::discontinuous_monomial, {1, 0}, -1.0),
                       value(ck::discontinuous_monomial, {1, 1}, 2.0),
                       value(ck::continuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 1}, -3.0),
                       value(ck::continuous_monomial, {0, 2}, 2.0),
                       value(ck::continuous_monomial, {1, 0}, -0.0),
                       value(ck::continuous_monomial, {1, 1}, 4.0),
                       value(ck::continuous_monomial, {1, 2}, -4.0),
                       value(ck::continuous_monomial, {2, 0}, 0.0),
                       value(ck::continuous_monomial, {2, 1}, -1.0),
                       value(ck::continuous_monomial, {2, 2}, 2.0)};
        // On nodes 1/2 and 1 the two linear functions sum to 1 at each fine point and reach 2 and
        // -1 at the step start.
        add_table(r, ck::discontinuous_at_fine, 0, {2, 1.5, 1, 0.5, 0});
        add_table(r, ck::discontinuous_at_fine, 1, {-1, -0.5, 0, 0.5, 1});
        // The start function vanishes at both nodes, fine points 2 and 4, written as unsigned
        // zeros.
        add_table(r, ck::start_at_fine, 0, {1, 0.375, 0, -0.125, 0});
        r.within_step_samples = {0, 1, 2};
        r.lag_offsets = {-2, 0, 2};
        r.forcing_offsets = {2, 4};
        // b = 1 with K_s = 1 + s: discontinuous [[0.75 K1, -0.25 K1], [K2, 0]], continuous
        // [[0.375 K1, -0.0625 K1], [K2, 0]], coupling (-0.1875 K1, 0), lag l: [[K4l, 0], [K4l+2, 0]].
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // With K1 = 2, K2 = 3, K4 = 5, K6 = 7: 0.75 * 2 = 1.5, -0.25 * 2 = -0.5, 0.375 * 2 = 0.75,
        // -0.0625 * 2 = -0.125, and the coupling is -0.1875 * 2 = -0.375. Lag rows start with K4 =
        // 5 and K6 = 7. Column 1, the zero-weight node, is 0 in the lag block.
        const double disc[] = {1.5, -0.5, 3, 0}, cont[] = {0.75, -0.125, 3, 0}, lag[] = {5, 0, 7, 0};
        for (int e = 0; e < 4; ++e) {
            r.block_entries.push_back(make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, k, disc[e]));
            r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, k, cont[e]));
            r.block_entries.push_back(make_entry(bk::lag, 1, 1, e / 2, e % 2, k, lag[e]));
        }
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 0, 0, k, -0.375));
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 1, 0, k, 0.0));
        // An infinite K0 makes every within-step entry NaN.
        for (int e = 0; e < 4; ++e)
            r.block_entries.push_back(
                make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, kernel_with(0, inf), nan));
        // Forcing 1 at sample 2 and 3 at sample 4; the samples no step reads are NaN.
        const forcing_function g = [](int i, int) { return i == 2 ? 1.0 : i == 4 ? 3.0 : nan; };
        // Forcing is NaN everywhere but samples 2 and 4, the two node samples of step 0, so
        // reading any other sample would spoil the results. k11 makes K1 = K2 = 1 while sample 0
        // is 7. The rows (0.75, -0.25) and (1, 0) are met by (3, 5): 0.75 * 3 - 0.25 * 5 = 1 =
        // g(2), and 3 = g(4).
        const kernel_function k11 = [](int i, int, int) { return i == 0 ? 7.0 : 1.0; };
        solve_case w =
            make_solve("h = 0.25, K1 = K2 = 1, g(2) = 1, g(4) = 3: U_0 = (3, 5)", 1, 5, 0.25, false, k11, g, status_ok);
        w.unknowns = {{0, 3.0}, {1, 5.0}};
        // The line through 3 at sample 2 and 5 at sample 4 gives samples 1 to 5.
        // discontinuous_monomial gives coefficients 3 * 2 + 5 * -1 = 1 and 3 * -2 + 5 * 2 = 4.
        w.y_out = {{0, 1.0}, {1, 2.0}, {2, 3.0}, {3, 4.0}, {4, 5.0}};
        w.coefficients = {{0, 1.0}, {1, 4.0}};
        r.solves.push_back(w);
        // Start value 1 equals the fitted line at 0, so the unknowns stay (3, 5).
        // continuous_monomial gives coefficients 1, -3 + 12 - 5 = 4 and 2 - 12 + 10 = 0.
        w.what = "the same, continuous, y0 = 1";
        w.continuous = true;
        w.y0 = {1.0};
        w.coefficients = {{0, 1.0}, {1, 4.0}, {2, 0.0}};
        r.solves.push_back(w);
        w = make_solve("b = 1, infinite K0: every step-matrix entry NaN, NaN results", 1, 9, 0.25, false,
                       kernel_with(0, inf), forcing_ramp(0.25), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        w.what = "b = 1, infinite K0, continuous";
        w.continuous = true;
        w.y0 = {1.0};
        r.solves.push_back(w);
        // A NaN K1 must pass with NaN results, while the next case, an infinite K1, must fail.
        w = make_solve("b = 1, NaN K1: no pivot singular, NaN results", 1, 9, 0.25, false, kernel_with(1, nan),
                       forcing_ramp(0.25), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.solves.push_back(make_solve("b = 1, infinite K1: the infinite pivot is singular", 1, 9, 0.25, false,
                                      kernel_with(1, inf), forcing_ramp(0.25), status_solve_failed));
        // K2 = 0 zeroes node 1's discontinuous row, (K2, 0).
        r.solves.push_back(make_solve("K2 = 0, b = 6: the node-2 rows are zero", 6, 5, 0.25, false, kernel_with(2, 0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        r.solves.push_back(make_solve("K1 = 0, b = 9: singular", 9, 5, 0.25, true, kernel_with(1, 0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        r.notes = "weights (1, 0): the node-2 columns of every lag block are 0 * K; the step-end values are +0, -0, 1";
        rows.push_back(r);
    }
    {
        // Row 10 uses nodes 0, 1/2 and 1 with weights 1/6, 2/3 and 1/6. The entries set ulps,
        // allowing one or two units in the last place away from the exact fractions.
        row_case r = make_row(10, 2, {0, 1, 2});
        r.constants = {exact(ck::weight, {0}, 1, 6),
                       exact(ck::weight, {1}, 2, 3),
                       exact(ck::weight, {2}, 1, 6),
                       exact(ck::node_times_weight, {1, 0}, 1, 12),
                       exact(ck::node_times_weight, {1, 1}, 1, 3),
                       exact(ck::node_times_weight, {2, 1}, 2, 3),
                       value(ck::lag0_sample, {2, 0}, 4),
                       value(ck::lag0_sample, {1, 0}, 2),
                       value(ck::lag_offset, {0, 2}, -4),
                       value(ck::discontinuous_at_quadrature, {1, 1, 0}, 0.375),
                       value(ck::discontinuous_at_quadrature, {1, 1, 2}, -0.125),
                       value(ck::continuous_at_quadrature, {1, 1, 1}, 0.375),
                       value(ck::continuous_at_quadrature, {1, 1, 2}, -0.03125),
                       value(ck::discontinuous_monomial, {0, 0}, 1.0),
                       value(ck::discontinuous_monomial, {0, 1}, -3.0),
                       value(ck::discontinuous_monomial, {0, 2}, 2.0),
                       value(ck::discontinuous_monomial, {1, 0}, -0.0),
                       value(ck::discontinuous_monomial, {1, 1}, 4.0),
                       value(ck::discontinuous_monomial, {1, 2}, -4.0),
                       value(ck::discontinuous_monomial, {2, 0}, 0.0),
                       value(ck::discontinuous_monomial, {2, 1}, -1.0),
                       value(ck::discontinuous_monomial, {2, 2}, 2.0),
                       value(ck::continuous_monomial, {0, 0}, nan),
                       value(ck::continuous_monomial, {0, 1}, inf),
                       value(ck::continuous_monomial, {0, 2}, -inf),
                       value(ck::continuous_monomial, {0, 3}, inf),
                       value(ck::continuous_monomial, {2, 0}, -0.0),
                       value(ck::continuous_monomial, {2, 1}, -0.0),
                       value(ck::continuous_monomial, {2, 2}, 8.0),
                       value(ck::continuous_monomial, {2, 3}, -8.0),
                       value(ck::continuous_monomial, {3, 0}, 0.0),
                       value(ck::continuous_monomial, {3, 1}, 0.0),
                       value(ck::continuous_monomial, {3, 2}, -1.0),
                       value(ck::continuous_monomial, {3, 3}, 2.0),
                       value(ck::continuous_at_end, {1}, -0.0),
                       value(ck::continuous_at_end, {2}, 1.0)};
        // Each quadratic is 1 at its own node and 0 at the other two fine points 0, 2 and 4; the
        // middle one is (0, 0.75, 1, 0.75, 0).
        add_table(r, ck::discontinuous_at_fine, 0, {1, 0.375, 0, -0.125, 0});
        add_table(r, ck::discontinuous_at_fine, 1, {0, 0.75, 1, 0.75, 0});
        add_table(r, ck::discontinuous_at_fine, 2, {0, -0.125, 0, 0.375, 1});
        r.within_step_samples = {0, 1, 2, 4};
        r.lag_offsets = {-4, -2, 0, 2, 4};
        r.forcing_offsets = {0, 2, 4};
        // b = 1, kappa_0..4 = 1..5: rows (0, 0, 0), (1/2, 7/12, -1/12), (5/6, 2, 1/6) to rounding; continuous
        // columns 2, 3: (0, 0), (1/3, -1/48), (2, 1/6).
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // With kappa = 1 + s node 0's row is zero. Only continuous columns 1 and 2 are checked
        // against cont, and column 0 is NaN in every row.
        const double disc[3][3] = {{0, 0, 0}, {0.5, 7.0 / 12, -1.0 / 12}, {5.0 / 6, 2, 1.0 / 6}};
        const double cont[3][2] = {{0, 0}, {1.0 / 3, -1.0 / 48}, {2, 1.0 / 6}};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                block_entry e = make_entry(bk::collocation_discontinuous, 1, 0, i, j, k, disc[i][j]);
                e.ulps = 2;
                r.block_entries.push_back(e);
            }
            for (int j = 1; j < 3; ++j) {
                block_entry e = make_entry(bk::collocation_continuous, 1, 0, i, j, k, cont[i][j - 1]);
                e.ulps = 2;
                r.block_entries.push_back(e);
            }
            r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, i, 0, k, nan));
        }
        // Lag 1 with kappa_j = j: (4/6, 2 (2/3), 0), (6/6, 4 (2/3), 2/6), (8/6, 6 (2/3), 4/6).
        const kernel_function kj = [](int i, int, int) { return 1.0 * i; };
        // With kappa_j = j, entry (i, j) is weight j times sample 4 + 2i - 2j. Row 1 is 1/6 * 6 =
        // 1, 2/3 * 4 = 8/3 and 1/6 * 2 = 1/3.
        const double lag[3][3] = {{4.0 / 6, 4.0 / 3, 0}, {1, 8.0 / 3, 2.0 / 6}, {8.0 / 6, 4, 4.0 / 6}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                block_entry e = make_entry(bk::lag, 1, 1, i, j, kj, lag[i][j]);
                e.ulps = 1;
                r.block_entries.push_back(e);
            }
        add_singular_start_node(r);
        // Three b settings with a = 13 and the identity kernel must each end with
        // status_solve_failed.
        for (int b : {6, 7, 8})
            r.solves.push_back(make_solve("a = 13: singular after the first solve", b, 13, 0.5, false,
                                          identity_kernel(), forcing_ramp(0.5), status_solve_failed));
        // A NaN sample 0 turns node 0's zero rows NaN, which pass, so every written value is
        // expected NaN.
        solve_case w = make_solve("NaN lag-0 samples: the zero rows turn NaN and pass", 2, 13, 0.5, false,
                                  kernel_with(0, nan), forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.notes =
            "the product rule gives the block entries of the exact fractions to within two units in the last place";
        rows.push_back(r);
    }

    // ---- d = 3, one node ---------------------------------------------------------------------
    {
        // Row 11 is d = 3 with a single node at 0, reading kernel sample 0. start_at_end is
        // infinite.
        row_case r = make_row(11, 3, {0});
        r.constants = {value(ck::node, {0}, 0.0), exact(ck::weight, {0}, 1, 1), value(ck::lag0_sample, {0, 0}, 0),
                       value(ck::start_at_end, {}, inf)};
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {0};
        add_singular_start_node(r);
        // A zero fourth argument must fail even with the constant kernel 1.
        r.solves.push_back(make_solve("fine_step 0: singular", 1, 10, 0.0, false, constant_kernel(1.0),
                                      forcing_ramp(0.5), status_solve_failed));
        // An infinite element (0, 0) of sample 0 gives NaN results. The next case copies w,
        // keeping all_written_nan, and changes only the description, b, a and K.
        solve_case w = make_solve("infinite K_00(0): NaN results, slot 1 untouched", 1, 19, 0.5, false,
                                  kernel_with(0, inf), forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        w.what = "b = 9, infinite K_00(0), a = 100";
        w.b = 9;
        w.a = 100;
        w.K = [](int i, int u, int v) { return i == 0 && u == 0 && v == 0 ? inf : 1.0; };
        r.solves.push_back(w);
        // With element (0, 1) infinite and (0, 0) finite, the case must fail rather than give NaN.
        r.solves.push_back(make_solve(
            "b = 2, infinite K_01(0) with K_00(0) finite: singular", 2, 10, 0.5, false,
            [](int i, int u, int v) { return i == 0 && u == 0 && v == 1 ? inf : 1.0; }, forcing_ramp(0.5),
            status_solve_failed));
        r.solves.push_back(make_solve("b = 9, a = 100, finite data: singular", 9, 100, 0.5, false, identity_kernel(),
                                      forcing_ramp(0.5), status_solve_failed));
        rows.push_back(r);
    }
    {
        // Row 12, node 1/3 at d = 3, is marked refused. Each solve expects
        // status_unsupported_setting, while reference_status and the values describe the generic
        // solve.
        row_case r = make_row(12, 3, {1});
        r.refused = true;
        r.constants = {value(ck::node, {0}, 0.3333333333333333),
                       value(ck::lag0_sample, {0, 0}, 2),
                       value(ck::point_offset, {0}, 3),
                       value(ck::start_at_quadrature, {0, 0}, 0.6666666666666666),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, 0.3333333333333333),
                       value(ck::start_at_end, {}, -2.0000000000000004),
                       value(ck::continuous_at_end, {0}, 3.0),
                       value(ck::continuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 1}, -3.0),
                       value(ck::continuous_monomial, {1, 0}, +0.0),
                       value(ck::continuous_monomial, {1, 1}, 3.0)};
        add_table(r, ck::start_at_fine, 0,
                  {1, 0.6666666666666666, 0.3333333333333333, -0.0, -0.3333333333333333, -0.6666666666666669, -1,
                   -1.3333333333333335, -1.6666666666666667, -2.0000000000000004});
        add_table(r, ck::tau_over_c, 0,
                  {0, 0.3333333333333333, 0.6666666666666666, 1, 1.3333333333333333, 1.6666666666666667, 2,
                   2.3333333333333335, 2.6666666666666665, 3});
        r.within_step_samples = {2};
        r.lag_offsets = {0};
        r.forcing_offsets = {3};
        // Kernel 5 at sample 2 gives entries of 5 * 0.333... = 1.666..., then 1.666... * 0.333...
        // = 0.555... and -1.666... * 0.666... = -1.111.... These match the node and the
        // continuous_at_quadrature and start_at_quadrature constants; a -0.0 kernel gives +0.0
        // each.
        const kernel_function five = kernel_with(2, 5.0), minus_zero = kernel_with(2, -0.0);
        r.block_entries = {make_entry(bk::collocation_discontinuous, 1, 0, 0, 0, five, 1.6666666666666665),
                           make_entry(bk::collocation_continuous, 1, 0, 0, 0, five, 0.5555555555555555),
                           make_entry(bk::start_coupling, 1, 0, 0, 0, five, -1.111111111111111),
                           make_entry(bk::collocation_discontinuous, 1, 0, 0, 0, minus_zero, +0.0),
                           make_entry(bk::collocation_continuous, 1, 0, 0, 0, minus_zero, +0.0),
                           make_entry(bk::start_coupling, 1, 0, 0, 0, minus_zero, +0.0)};
        // Refused by the exports; the numbers are those of the generic solve.
        const forcing_function g = [](int i, int) { return i == 3 ? 4.5 : 0.0; };
        // h = 0.25 over nine fine steps is 2.25, and times 3 * 1/3 this gives A = 2.25. Forcing
        // 4.5 at sample 3, the point_offset, gives U_0 = 4.5 / 2.25 = 2.
        solve_case w = make_solve("refused; generic solve: A = 2.25, U_0 = 2", 1, 10, 0.25, false, kernel_with(2, 3.0),
                                  g, status_unsupported_setting);
        w.reference_status = status_ok;
        w.unknowns = {{0, 2.0}};
        for (int i = 0; i < 10; ++i) w.y_out.push_back({i, 2.0});
        r.solves.push_back(w);
        // With y0 = 1: A = 2.25 * 3 * 1/3 * 1/3 = 0.75 and the start term is 2.25 * (-(3 * 1/3) *
        // 2/3) * 1 = -1.5. So U_0 = (4.5 - 1.5) / 0.75 = 4. The step end is -2 + 3 * 4 = 10, and
        // the coefficients are 1 and -3 + 4 * 3 = 9.
        w.what = "refused; generic continuous solve, y0 = 1: U_0 = 4, next start value 10";
        w.continuous = true;
        w.y0 = {1.0};
        w.unknowns = {{0, 4.0}};
        w.y_out = {{0, 1.0}, {9, 10.0}};
        w.coefficients = {{0, 1.0}, {1, 9.0}};
        r.solves.push_back(w);
        r.notes = "refused by the first-kind exports with status_unsupported_setting";
        rows.push_back(r);
    }
    {
        // Row 13 puts the node at 2/3, fine point 6. With kernel 5 the entries are 5 * 0.666... =
        // 3.333..., times 0.666... = 2.222..., and -3.333... * 0.333... = -1.111....
        row_case r = make_row(13, 3, {2});
        r.constants = {value(ck::node, {0}, 0.6666666666666666),
                       value(ck::lag0_sample, {0, 0}, 2),
                       value(ck::point_offset, {0}, 6),
                       value(ck::start_at_quadrature, {0, 0}, 0.3333333333333333),
                       value(ck::continuous_at_quadrature, {0, 0, 0}, 0.6666666666666666),
                       value(ck::start_at_end, {}, -0.5000000000000001),
                       value(ck::continuous_at_end, {0}, 1.5),
                       value(ck::continuous_monomial, {0, 0}, 1.0),
                       value(ck::continuous_monomial, {0, 1}, -1.5),
                       value(ck::continuous_monomial, {1, 0}, +0.0),
                       value(ck::continuous_monomial, {1, 1}, 1.5)};
        add_table(r, ck::start_at_fine, 0,
                  {1, 0.8333333333333334, 0.6666666666666666, 0.5, 0.3333333333333333, 0.16666666666666657, -0.0,
                   -0.16666666666666674, -0.3333333333333333, -0.5000000000000001});
        add_table(r, ck::tau_over_c, 0,
                  {0, 0.16666666666666666, 0.3333333333333333, 0.5, 0.6666666666666666, 0.8333333333333334, 1,
                   1.1666666666666667, 1.3333333333333333, 1.5});
        r.within_step_samples = {2};
        r.lag_offsets = {0};
        r.forcing_offsets = {6};
        const kernel_function five = kernel_with(2, 5.0), minus_zero = kernel_with(2, -0.0);
        r.block_entries = {make_entry(bk::collocation_discontinuous, 1, 0, 0, 0, five, 3.333333333333333),
                           make_entry(bk::collocation_continuous, 1, 0, 0, 0, five, 2.222222222222222),
                           make_entry(bk::start_coupling, 1, 0, 0, 0, five, -1.111111111111111),
                           make_entry(bk::collocation_discontinuous, 1, 0, 0, 0, minus_zero, +0.0),
                           make_entry(bk::collocation_continuous, 1, 0, 0, 0, minus_zero, +0.0),
                           make_entry(bk::start_coupling, 1, 0, 0, 0, minus_zero, +0.0)};
        // a = 10, b = 1: U_0 = g_6 / (H * (K_2 * 0.6666666666666666)), every sample 0..9.
        const double h = 0.125, H = h * 9.0, K2 = 1.5, g6 = 0.75;
        // H = 1.125 and K2 * 0.666... is about 1, so A is about 1.125 and U_0 about 0.75 / 1.125 =
        // 0.667. The expressions reuse the literal doubles instead of rounded results.
        const kernel_function k = kernel_with(2, K2);
        // Sample 6, the point_offset, carries 0.75; every other sample is 0.25 * i.
        const forcing_function g = [=](int i, int) { return i == 6 ? g6 : 0.25 * i; };
        solve_case w = make_solve("a = 10: one step, no memory term", 1, 10, h, false, k, g, status_ok);
        const double u0 = g6 / (H * (K2 * 0.6666666666666666));
        for (int i = 0; i < 10; ++i) w.y_out.push_back({i, u0});
        w.unknowns = {{0, u0}};
        // The coefficient is formed as a sum from +0, as in the row note.
        w.coefficients = {{0, 0.0 + u0 * 1.0}};
        r.solves.push_back(w);
        // Continuous: U_0 = ((g_6 - 0) + (H * C) * y0) / A; sample 0 is y0, sample 9 the next start value.
        const double y0 = 0.375, A = H * ((K2 * 0.6666666666666666) * 0.6666666666666666);
        // About: A = 1.125 * 1 * 0.667 = 0.75 and C = -0.333. U_0 = (0.75 + 1.125 * -0.333 *
        // 0.375) / 0.75 = (0.75 - 0.140625) / 0.75 = 0.8125. Sample 9 is -0.5 * y0 + 1.5 * U_0.
        const double C = 0 - (K2 * 0.6666666666666666) * 0.3333333333333333;
        const double u0c = ((g6 - 0.0) + (H * C) * y0) / A;
        w = make_solve("continuous, a = 10", 1, 10, h, true, k, g, status_ok);
        w.y0 = {y0};
        w.unknowns = {{0, u0c}};
        w.y_out = {{0, y0}, {9, y0 * -0.5000000000000001 + u0c * 1.5}};
        w.coefficients = {{0, y0 * 1.0 + u0c * 0.0}, {1, y0 * -1.5 + u0c * 1.5}};
        r.solves.push_back(w);
        // Zeroing the only sample the node reads must fail.
        r.solves.push_back(
            make_solve("K_2 = 0: singular", 3, 19, h, false, kernel_with(2, 0.0), g, status_solve_failed));
        r.solves.push_back(
            make_solve("b = 1, infinite K_2: singular", 1, 19, h, false, kernel_with(2, inf), g, status_solve_failed));
        w = make_solve("b = 1, NaN K_2: NaN results", 1, 19, h, false, kernel_with(2, nan), g, status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.notes = "the monomial coefficient of tau^0 of the node's continuous function is +0 (sum from +0)";
        rows.push_back(r);
    }
    {
        // Row 14 puts the node at 1, fine point 9, so continuous_at_end is 1 and start_at_end
        // -0.0. start_at_fine falls by 1/9 per fine point.
        row_case r = make_row(14, 3, {3});
        r.constants = {value(ck::node, {0}, 1.0), value(ck::lag0_sample, {0, 0}, 0), value(ck::point_offset, {0}, 9),
                       value(ck::start_at_end, {}, -0.0), value(ck::continuous_at_end, {0}, 1.0)};
        add_table(r, ck::start_at_fine, 0,
                  {1, 0.8888888888888888, 0.7777777777777778, 0.6666666666666667, 0.5555555555555556,
                   0.4444444444444444, 0.33333333333333337, 0.2222222222222222, 0.11111111111111116, -0.0});
        add_table(r, ck::tau_over_c, 0,
                  {0, 0.1111111111111111, 0.2222222222222222, 0.3333333333333333, 0.4444444444444444,
                   0.5555555555555556, 0.6666666666666666, 0.7777777777777778, 0.8888888888888888, 1});
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {9};
        // For b = 2, entry (1, 0) with the constant kernel 2 expects +0.0 coupling and 2.0
        // continuous.
        r.block_entries.push_back(make_entry(bk::start_coupling, 2, 0, 1, 0, constant_kernel(2.0), +0.0));
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 2, 0, 1, 0, constant_kernel(2.0), 2.0));
        const double h = 0.125, H = h * 9.0, K0 = 1.25;
        // Sample 0 is 1.25 and every other sample 0.5. U_0 = 9h / (H * K0) = 1.125 / (1.125 *
        // 1.25) = 0.8, with g_9 written as 9 * h.
        const kernel_function k = kernel_with(0, K0, 0.5);
        const forcing_function g = forcing_ramp(h);
        solve_case w = make_solve("a = 10: U_0 = g_9 / (H K_0), every sample 0..9", 1, 10, h, false, k, g, status_ok);
        const double u0 = (9 * h) / (H * K0);
        for (int i = 0; i < 10; ++i) w.y_out.push_back({i, u0});
        r.solves.push_back(w);
        // Only samples 10 to 14 are checked here, each expected 0.
        w = make_solve("a = 15: samples 10..14 are 0", 1, 15, h, false, k, g, status_ok);
        for (int i = 10; i < 15; ++i) w.y_out.push_back({i, 0.0});
        r.solves.push_back(w);
        w = make_solve("continuous, NaN y0: NaN throughout", 1, 19, h, true, k, g, status_ok);
        w.y0 = {nan};
        w.all_written_nan = true;
        r.solves.push_back(w);
        // A zero sample 0 must fail in the continuous solve, as must a zero fourth argument below.
        r.solves.push_back(
            make_solve("K_0 = 0: singular", 5, 19, h, true, kernel_with(0, 0.0), g, status_solve_failed));
        r.solves.push_back(make_solve("fine_step 0: singular", 2, 19, 0.0, false, k, g, status_solve_failed));
        rows.push_back(r);
    }

    // ---- d = 3, two nodes ----------------------------------------------------------------------
    {
        // Row 15 uses nodes 0 and 1/3 with weights -1/2 and 3/2: -1/2 + 3/2 = 1, and 3/2 * 1/3 =
        // 1/2. node_times_weight (0, 0) is 0 * -1/2 = -0.0.
        row_case r = make_row(15, 3, {0, 1});
        r.constants = {exact(ck::weight, {0}, -1, 2),
                       exact(ck::weight, {1}, 3, 2),
                       value(ck::node_times_weight, {0, 0}, -0.0),
                       exact(ck::node_times_weight, {1, 0}, -1, 6),
                       value(ck::node_times_weight, {1, 1}, 0.5),
                       value(ck::lag0_sample, {1, 0}, 3),
                       value(ck::lag0_sample, {1, 1}, 2),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 2, 3),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 1, 3),
                       exact(ck::continuous_at_quadrature, {1, 1, 1}, 1, 9),
                       value(ck::start_at_end, {}, -inf),
                       value(ck::continuous_at_end, {1}, 9.0),
                       value(ck::continuous_monomial, {2, 2}, 9.0)};
        // start_at_fine is NaN or infinite at every fine point, from the repeated node 0 in the
        // continuous basis.
        add_table(r, ck::start_at_fine, 0, {nan, inf, inf, nan, -inf, -inf, -inf, -inf, -inf, -inf});
        r.within_step_samples = {0, 2, 3};
        r.lag_offsets = {-3, 0, 3};
        r.forcing_offsets = {0, 3};
        // b = 1: [[0, 0], [K2/3 - K3/6, K2/6]], continuous node-2 column (0, K2/18), to rounding.
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // With K_s = 1 + s, K2 = 3 and K3 = 4 give node 1's row (3/3 - 4/6, 3/6) = (1/3, 1/2).
        // ulps = 2 allows for rounding.
        const double disc[] = {0, 0, 3.0 / 3 - 4.0 / 6, 3.0 / 6};
        for (int e = 0; e < 4; ++e) {
            block_entry s = make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, k, disc[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
        }
        block_entry s = make_entry(bk::collocation_continuous, 1, 0, 1, 1, k, 3.0 / 18);
        s.ulps = 2;
        r.block_entries.push_back(s);
        r.block_entries.push_back(make_entry(bk::collocation_continuous, 1, 0, 0, 1, k, 0.0));
        // Lag 1, b = 1: [[-K9/2, 3 K6/2], [-K12/2, 3 K9/2]].
        const double lag[] = {-5, 10.5, -6.5, 15};
        // K6 = 7, K9 = 10 and K12 = 13 give -10/2 = -5, 3 * 7/2 = 10.5, -13/2 = -6.5 and 3 * 10/2
        // = 15.
        for (int e = 0; e < 4; ++e) r.block_entries.push_back(make_entry(bk::lag, 1, 1, e / 2, e % 2, k, lag[e]));
        // Gather, b = 2, step 1: forcing doubles 18, 24, 19, 25.
        const double gathered[] = {18, 24, 19, 25};
        // Forcing is 2i + u. 18 and 24 are component 0 at samples 9 and 12, and 19 and 25 are
        // component 1, so the sample varies faster than the component. Samples 9 and 12 are
        // forcing_offsets 0 and 3 plus one step of 9.
        for (int e = 0; e < 4; ++e) {
            block_entry e2 = make_entry(bk::gather, 2, 1, e, 0, nullptr, gathered[e]);
            e2.forcing = [](int i, int u) { return 2.0 * i + u; };
            r.block_entries.push_back(e2);
        }
        add_singular_start_node(r);
        // Kernel 2 at sample 3 and 1 elsewhere makes K2/3 - K3/6 = 1/3 - 2/6 = 0.
        r.solves.push_back(make_solve(
            "b = 1, K_2 = K_3 / 2: a zero first pivot", 1, 10, 0.5, false,
            [](int i, int, int) { return i == 3 ? 2.0 : 1.0; }, forcing_ramp(0.5), status_solve_failed));
        // A NaN sample 0 passes with NaN results, while an infinite sample 2 or 3 alone must fail.
        solve_case w = make_solve("b = 1, NaN K_0: the NaN pivot passes", 1, 19, 0.5, false, kernel_with(0, nan),
                                  forcing_ramp(0.5), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.solves.push_back(make_solve("b = 1, infinite K_2 alone: singular", 1, 19, 0.5, false, kernel_with(2, inf),
                                      forcing_ramp(0.5), status_solve_failed));
        r.solves.push_back(make_solve("b = 1, infinite K_3 alone: singular", 1, 19, 0.5, false, kernel_with(3, inf),
                                      forcing_ramp(0.5), status_solve_failed));
        rows.push_back(r);
    }
    {
        // Row 16 uses nodes 0 and 2/3 with weights 1/4 and 3/4 (sum 1, and 3/4 * 2/3 = 1/2). Node
        // 2/3 reads samples 6 and 2.
        row_case r = make_row(16, 3, {0, 2});
        r.constants = {exact(ck::weight, {0}, 1, 4),
                       exact(ck::weight, {1}, 3, 4),
                       exact(ck::node_times_weight, {1, 0}, 1, 6),
                       value(ck::node_times_weight, {1, 1}, 0.5),
                       value(ck::lag0_sample, {1, 0}, 6),
                       value(ck::lag0_sample, {1, 1}, 2),
                       value(ck::continuous_at_end, {1}, 2.25)};
        r.within_step_samples = {0, 2, 6};
        r.lag_offsets = {-6, 0, 6};
        r.forcing_offsets = {0, 6};
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        // K6 = 7 and K2 = 3 give (7 + 3)/6 and 3/3 = 1. The continuous entry is 2 * 3/9 = 2/3.
        const double disc[] = {0, 0, (7.0 + 3.0) / 6, 3.0 / 3};
        for (int e = 0; e < 4; ++e) {
            block_entry s = make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, k, disc[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
        }
        block_entry s = make_entry(bk::collocation_continuous, 1, 0, 1, 1, k, 2 * 3.0 / 9);
        s.ulps = 2;
        r.block_entries.push_back(s);
        // Lag 1, b = 1: [[K9/4, 3 K3/4], [K15/4, 3 K9/4]].
        const double lag[] = {2.5, 3, 4, 7.5};
        // K9 = 10, K3 = 4 and K15 = 16 give 10/4 = 2.5, 3 * 4/4 = 3, 16/4 = 4 and 3 * 10/4 = 7.5.
        for (int e = 0; e < 4; ++e) r.block_entries.push_back(make_entry(bk::lag, 1, 1, e / 2, e % 2, k, lag[e]));
        // Samples 9 and 15 are forcing_offsets 0 and 6 moved by one step of 9: 2 * 9 = 18 and 2 *
        // 15 = 30, plus the component.
        const double gathered[] = {18, 30, 19, 31};
        for (int e = 0; e < 4; ++e) {
            block_entry e2 = make_entry(bk::gather, 2, 1, e, 0, nullptr, gathered[e]);
            e2.forcing = [](int i, int u) { return 2.0 * i + u; };
            r.block_entries.push_back(e2);
        }
        add_singular_start_node(r);
        r.solves.push_back(make_solve(
            "b = 1, K_0 = 0, K_2 = 1, K_6 = 0, h = 1: the second pivot is 0", 1, 10, 1.0, false,
            [](int i, int, int) { return i == 2 ? 1.0 : 0.0; }, forcing_ramp(1.0), status_solve_failed));
        // K6 = -1 and K2 = 1 turn the sum written above as (7 + 3), K6 + K2, into 0.
        r.solves.push_back(make_solve(
            "b = 1, K_6 = -K_2: a zero first pivot", 1, 10, 1.0, false,
            [](int i, int, int) { return i == 6 ? -1.0 : 1.0; }, forcing_ramp(1.0), status_solve_failed));
        rows.push_back(r);
    }
    {
        // Row 17 uses the step ends, nodes 0 and 1, with weights 1/2. Node 1's row is (K9/2, K0/2)
        // = (5, 0.5), and only add_singular_start_node adds solves.
        row_case r = make_row(17, 3, {0, 3});
        r.constants = {exact(ck::weight, {0}, 1, 2),
                       exact(ck::weight, {1}, 1, 2),
                       value(ck::lag0_sample, {1, 0}, 9),
                       value(ck::lag0_sample, {1, 1}, 0),
                       value(ck::continuous_at_quadrature, {1, 1, 1}, 1.0),
                       value(ck::continuous_monomial, {2, 2}, 1.0)};
        r.within_step_samples = {0, 9};
        r.lag_offsets = {-9, 0, 9};
        r.forcing_offsets = {0, 9};
        const kernel_function k = [](int i, int, int) { return 1.0 + i; };
        r.block_entries = {make_entry(bk::collocation_discontinuous, 1, 0, 1, 0, k, 5.0),
                           make_entry(bk::collocation_discontinuous, 1, 0, 1, 1, k, 0.5),
                           make_entry(bk::collocation_continuous, 1, 0, 1, 1, k, 0.5),
                           make_entry(bk::collocation_continuous, 1, 0, 0, 1, k, 0.0)};
        add_singular_start_node(r);
        rows.push_back(r);
    }
    {
        // Row 18 uses nodes 1/3 and 2/3 with weights 1/2 each. Within-step samples 1, 2 and 4 and
        // forcing offsets 3 and 6 count in ninths of a step.
        row_case r = make_row(18, 3, {1, 2});
        r.constants = {
            exact(ck::weight, {0}, 1, 2), exact(ck::weight, {1}, 1, 2), value(ck::lag0_sample, {0, 0}, 2),
            value(ck::lag0_sample, {0, 1}, 1), value(ck::lag0_sample, {1, 0}, 4), value(ck::lag0_sample, {1, 1}, 2),
            // The step-end values of the continuous basis by the product rule.
            value(ck::start_at_end, {}, 1.0000000000000004), value(ck::continuous_at_end, {0}, -3.000000000000001),
            value(ck::continuous_at_end, {1}, 3.000000000000001), value(ck::discontinuous_monomial, {0, 0}, 2.0),
            value(ck::discontinuous_monomial, {0, 1}, -3.0), value(ck::discontinuous_monomial, {1, 0}, -1.0),
            value(ck::discontinuous_monomial, {1, 1}, 3.0), value(ck::continuous_monomial, {0, 0}, 1.0),
            value(ck::continuous_monomial, {0, 1}, -4.5), value(ck::continuous_monomial, {0, 2}, 4.5),
            value(ck::continuous_monomial, {1, 1}, 6.0), value(ck::continuous_monomial, {1, 2}, -9.0),
            value(ck::continuous_monomial, {2, 1}, -1.5), value(ck::continuous_monomial, {2, 2}, 4.5)};
        r.within_step_samples = {1, 2, 4};
        r.lag_offsets = {-3, 0, 3};
        r.forcing_offsets = {3, 6};
        // b = 1, every sample 1: discontinuous [[5/18 + 2/9, -1/9 - 1/18], [4/9 + 2/9, -1/9 + 1/9]].
        const double disc[] = {0.5, -1.0 / 6, 2.0 / 3, 0},
                     cont[] = {5.0 / 54 + 4.0 / 27, -1.0 / 27, 16.0 / 27, 1.0 / 27};
        // 5/18 + 2/9 = 1/2, -1/9 - 1/18 = -1/6, 4/9 + 2/9 = 2/3 and -1/9 + 1/9 = 0.
        for (int e = 0; e < 4; ++e) {
            block_entry s =
                make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, constant_kernel(1.0), disc[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
            s = make_entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, constant_kernel(1.0), cont[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
        }
        solve_case w = make_solve("identity kernel, g = t: the solution 1", 3, 46, 0.125, false, identity_kernel(),
                                  forcing_ramp(0.125), status_ok);
        // Expected outputs sit at indices 1, 4, ..., 136, one in every three, all 1 to within
        // 1e-11.
        for (int i = 0; i < 46; ++i) w.y_out.push_back({i * 3 + 1, 1.0});
        w.coefficients = {{0, 1.0}, {3, 0.0}};
        w.tolerance = 1e-11;
        r.solves.push_back(w);
        // The continuous copy adds three start values of 1 and a third zero coefficient.
        w.what = "identity kernel, g = t, continuous, y0 = 1: the solution 1";
        w.continuous = true;
        w.y0 = {1.0, 1.0, 1.0};
        w.coefficients = {{0, 1.0}, {3, 0.0}, {6, 0.0}};
        r.solves.push_back(w);
        r.notes = "step-end values 1.0000000000000004, -3.000000000000001, 3.000000000000001 by the product rule";
        rows.push_back(r);
    }
    {
        // Row 19 uses nodes 1/3 and 1 with weights 3/4 and 1/4: the sum is 1, and 3/4 * 1/3 + 1/4
        // = 1/2.
        row_case r = make_row(19, 3, {1, 3});
        r.constants = {exact(ck::weight, {0}, 3, 4), exact(ck::weight, {1}, 1, 4), value(ck::lag0_sample, {0, 0}, 2),
                       value(ck::lag0_sample, {0, 1}, 0), value(ck::lag0_sample, {1, 0}, 6),
                       value(ck::lag0_sample, {1, 1}, 0),
                       // The product rule rounds these fine-point values away from the nearest double.
                       value(ck::discontinuous_at_fine, {0, 0}, 1.4999999999999998)};
        r.within_step_samples = {0, 2, 6};
        r.lag_offsets = {-6, 0, 6};
        r.forcing_offsets = {3, 9};
        solve_case w = make_solve("identity kernel, g = t: the solution 1", 2, 37, 0.125, false, identity_kernel(),
                                  forcing_ramp(0.125), status_ok);
        for (int i = 0; i < 37; ++i) w.y_out.push_back({i * 2, 1.0});
        w.coefficients = {{0, 1.0}, {2, 0.0}};
        w.tolerance = 1e-11;
        r.solves.push_back(w);
        w.what = "identity kernel, g = t, continuous, y0 = 1: the solution 1";
        w.continuous = true;
        w.y0 = {1.0, 1.0};
        w.coefficients = {{0, 1.0}, {2, 0.0}, {4, 0.0}};
        r.solves.push_back(w);
        // Linear extrapolation to 0 from nodes 1/3 and 1 has weights (0 - 1)/(1/3 - 1) = 3/2 and
        // (0 - 1/3)/(1 - 1/3) = -1/2. The table holds the product-rule 1.4999999999999998 for 3/2.
        w = make_solve("a = 10, discontinuous: sample 0 is the extrapolated 3/2 U1 - 1/2 U2", 1, 10, 0.125, false,
                       constant_kernel(1.0), forcing_ramp(0.125), status_ok);
        r.solves.push_back(w);
        r.notes =
            "fine-point values by the product rule, several one unit from the nearest double (L_1(0) = "
            "1.4999999999999998)";
        rows.push_back(r);
    }
    {
        // Row 20 uses nodes 2/3 and 1 with weights 3/2 and -1/2: the sum is 1, and 3/2 * 2/3 - 1/2
        // = 1/2.
        row_case r = make_row(20, 3, {2, 3});
        r.constants = {exact(ck::weight, {0}, 3, 2),      exact(ck::weight, {1}, -1, 2),
                       value(ck::lag0_sample, {0, 0}, 2), value(ck::lag0_sample, {0, 1}, 0),
                       value(ck::lag0_sample, {1, 0}, 3), value(ck::lag0_sample, {1, 1}, 0)};
        r.within_step_samples = {0, 2, 3};
        r.lag_offsets = {-3, 0, 3};
        r.forcing_offsets = {6, 9};
        // b = 1, every sample 1: discontinuous [[4/3, -2/3], [3/2, -1/2]], continuous [[7/9, -8/27], [3/2, -1/2]],
        // coupling (-5/27, 0), lag [[3/2, -1/2], [3/2, -1/2]].
        const double disc[] = {4.0 / 3, -2.0 / 3, 1.5, -0.5}, cont[] = {7.0 / 9, -8.0 / 27, 1.5, -0.5};
        for (int e = 0; e < 4; ++e) {
            block_entry s =
                make_entry(bk::collocation_discontinuous, 1, 0, e / 2, e % 2, constant_kernel(1.0), disc[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
            s = make_entry(bk::collocation_continuous, 1, 0, e / 2, e % 2, constant_kernel(1.0), cont[e]);
            s.ulps = 2;
            r.block_entries.push_back(s);
            // The lag number is 1 + e, so the loop checks one element of each of lags 1 to 4. A
            // constant kernel makes each lag block [[3/2, -1/2], [3/2, -1/2]]; e = 3 is lag 4,
            // element (1, 1), -1/2.
            s = make_entry(bk::lag, 1, 1 + e, e / 2, e % 2, constant_kernel(1.0), e % 2 ? -0.5 : 1.5);
            r.block_entries.push_back(s);
        }
        block_entry s = make_entry(bk::start_coupling, 1, 0, 0, 0, constant_kernel(1.0), -5.0 / 27);
        s.ulps = 2;
        r.block_entries.push_back(s);
        r.block_entries.push_back(make_entry(bk::start_coupling, 1, 0, 1, 0, constant_kernel(1.0), 0.0));
        // Each step's node values are five times the last: 5/3 and 5 from y0 = 1, then 25/3 and
        // 25, then 125/3 and 125. Only sample 0 is checked among outputs.
        solve_case w = make_solve("continuous, K = 1, g = 0, y0 = 1: node values (5/3, 5), (25/3, 25), (125/3, 125)", 1,
                                  28, 0.25, true, constant_kernel(1.0), constant_forcing(0.0), status_ok);
        w.y0 = {1.0};
        w.unknowns = {{0, 5.0 / 3}, {1, 5}, {2, 25.0 / 3}, {3, 25}, {4, 125.0 / 3}, {5, 125}};
        w.y_out = {{0, 1.0}};
        w.tolerance = 1e-10;
        r.solves.push_back(w);
        // With b = 2 the outputs at odd indices 1, 3, ..., 55 are 1 to within 1e-11.
        w = make_solve("identity kernel, g = t: the solution 1", 2, 28, 0.125, false, identity_kernel(),
                       forcing_ramp(0.125), status_ok);
        for (int i = 0; i < 28; ++i) w.y_out.push_back({i * 2 + 1, 1.0});
        w.coefficients = {{0, 1.0}, {2, 0.0}};
        w.tolerance = 1e-11;
        r.solves.push_back(w);
        r.notes = "the continuous solution grows by a factor 5 per step; the block fractions hold to two units";
        rows.push_back(r);
    }
    return rows;
}

}  // namespace kestrane_test::vie1
