// First-kind rows 37 to 56: the settings (4; k) with two nodes of which the first is at least 1,
// and every setting (4; k) with three to five nodes.
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "kestrane.h"
#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

namespace {

// Quiet NaN is used both as a kernel sample fed in and as an expected value; under IEEE arithmetic
// NaN times anything, a zero weight included, stays NaN, which several blocks below rely on.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Infinity is used as input and as expected value: inf times a nonzero factor keeps or flips its
// sign (a weight of −1 gives −inf), while inf times 0 is NaN.
constexpr double inf = std::numeric_limits<double>::infinity();
// Row 40 expects this value in the third coefficient slot of each step, a slot that its two-node
// discontinuous solve leaves as the walk set it.
constexpr double sentinel = -12345.0;  // what the walk puts into the caller's arrays before a call

using ck = constant_kind;
using bk = block_kind;

// Every element of kernel sample i is i.
kernel_function ramp_kernel() {
    // Both element indices are ignored, so every element of sample i equals i. K(0) is therefore
    // 0, and any term that reads sample 0 through a finite factor contributes nothing.
    return [](int i, int, int) { return static_cast<double>(i); };
}
// Every element of kernel sample i is i + 1: the samples of a block stay apart, none is 0.
kernel_function shifted_ramp_kernel() {
    // With K(t) = t + 1 each lag entry w_j · K(16 · step + lag offset) can be checked by hand. For
    // example, row 37 gives 2/3 · K(16) = 2/3 · 17 = 34/3.
    return [](int i, int, int) { return i + 1.0; };
}
// `value` at the listed samples, `other` elsewhere, every element alike.
kernel_function kernel_with(std::vector<int> at, double value, double other = 1.0) {
    // The [=] capture copies `at` into the lambda, so the kernel outlives the caller's vector. A
    // linear scan returns `value` on the first match, so a duplicate sample changes nothing and an
    // empty list yields `other` for every sample.
    return [=](int i, int, int) {
        for (int s : at)
            if (i == s) return value;
        return other;
    };
}

// A fine-point table of one function as exact fractions over `den`, s = 0..16.
void add_fractions(row_case& r, ck kind, int j, std::int64_t den, const std::vector<std::int64_t>& numerators) {
    // The table length sets the range of s: 17 numerators cover s = 0..16. The start-function kind
    // is indexed by s alone and ignores j; every other kind is indexed by {s, j}.
    for (int s = 0; s < static_cast<int>(numerators.size()); ++s)
        r.constants.push_back(exact(kind, kind == ck::start_at_fine ? std::vector<int>{s} : std::vector<int>{s, j},
                                    numerators[static_cast<std::size_t>(s)], den));
}

// The entries of a b = 1 block, row by row (a coupling or gather block has one column).
void add_block(row_case& r, bk kind, int step, const kernel_function& K, const std::vector<std::vector<double>>& rows,
               int ulps = 0) {
    // Rows may differ in length, and each row's own size bounds j, so a coupling or gather block
    // passes one-element rows. Entries are pushed row by row; row 42 depends on this when it
    // patches one entry by its position.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int j = 0; j < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++j) {
            // The second argument is the block dimension b, fixed at 1 here. Row 56 calls
            // make_entry directly to get a b = 2 entry.
            block_entry e =
                make_entry(kind, 1, step, i, j, K, rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
            // The same ulps allowance goes on every entry of the block; the default 0 grants none.
            e.ulps = ulps;
            r.block_entries.push_back(e);
        }
}

// The calls that solve nothing: a <= 16.
void add_no_full_step(row_case& r) {
    // a = 1, 12 and 16 all stay within the first 16 fine steps, so no step completes. Each is
    // tried with b = 3 in both spaces and expects status_ok. a = 17 is the first length that gives
    // one full step (samples 0..16), as the one-step solves below use.
    for (int a : {1, 12, 16})
        for (bool continuous : {false, true})
            r.solves.push_back(
                make_solve("no full step", 3, a, 0.5, continuous, constant_kernel(1.0), forcing_ramp(0.5), status_ok));
}

// The settings (4; k) of three or more nodes write a continuous node term as u * Lc(tau).
void continuous_basis_node_terms(row_case& r) {
    // Each member is a pair of flags, one pair for the fixed-dimension instances and one for the
    // run-time instance. Setting both pairs true marks every instance as writing the continuous
    // node term the same way; row 50 sets them itself because there the two differ.
    r.fixed_output = {true, true};
    r.run_time_output = {true, true};
}

// A first node at the step start: with finite data the discontinuous solve is singular; the
// continuous space is refused as singular; a non-finite kernel sample 0 passes with NaN.
void add_start_node_outcomes(row_case& r) {
    // b runs over 1, 3, 8 and 9 with a = 17 (one step). K(0) = 2 and every other sample is 1, so
    // all data are finite, and each call expects status_solve_failed.
    for (int b : {1, 3, 8, 9})
        r.solves.push_back(make_solve("first node 0, discontinuous, finite data: singular", b, 17, 0.25, false,
                                      kernel_with({0}, 2.0), forcing_ramp(0.25), status_solve_failed));
    // a = 20 with b = 2: one full step plus three samples past it.
    solve_case w = make_solve("first node 0, continuous, a = 20, b = 2: refused as singular", 2, 20, 0.25, true,
                              constant_kernel(1.0), forcing_ramp(0.25), status_solve_failed);
    // The solve under test must fail, while the reference computation for the same call finishes
    // with status_ok; reference_status records that split.
    w.reference_status = status_ok;  // NaN values throughout
    r.solves.push_back(w);
    // Assigning a fresh make_solve result replaces every field set on the previous case before the
    // NaN case is configured.
    w = make_solve("first node 0, discontinuous, NaN kernel sample 0: the NaN pivot passes", 1, 40, 0.25, false,
                   kernel_with({0}, nan), forcing_ramp(0.25), status_ok);
    // A NaN at sample 0 is not caught at pivoting, so the call returns status_ok and every written
    // output is expected to be NaN. a = 40 gives two full steps, since (40 − 1)/16 rounds down to
    // 2.
    w.all_written_nan = true;
    r.solves.push_back(w);
}

}  // namespace

// Builds rows 37..56 in that order and returns them. Each braced block fills one row_case and
// copies it into `rows` at its end.
std::vector<row_case> vie1_rows_37_56() {
    std::vector<row_case> rows;

    // ---- Two nodes ------------------------------------------------------------------------------
    {
        // The node list {1, 4} reads as c = k/4, that is 1/4 and 1; the forcing offsets 16 · c = 4
        // and 16 below bear this out.
        row_case r = make_row(37, 4, {1, 4});
        // Exactness for 1 and s gives w_0 + w_1 = 1 and w_0/4 + w_1 = 1/2, so w_0 = 2/3 and w_1 =
        // 1/3. node_times_weight {i, j} is c_i · w_j, e.g. {0, 1} = 1/4 · 1/3 = 1/12.
        r.constants = {exact(ck::node, {0}, 1, 4),
                       exact(ck::node, {1}, 1, 1),
                       exact(ck::weight, {0}, 2, 3),
                       exact(ck::weight, {1}, 1, 3),
                       exact(ck::node_times_weight, {0, 0}, 1, 6),
                       exact(ck::node_times_weight, {0, 1}, 1, 12),
                       exact(ck::node_times_weight, {1, 0}, 2, 3),
                       exact(ck::node_times_weight, {1, 1}, 1, 3),
                       value(ck::lag0_sample, {0, 0}, 3),
                       value(ck::lag0_sample, {0, 1}, 0),
                       value(ck::lag0_sample, {1, 0}, 12),
                       value(ck::lag0_sample, {1, 1}, 0),
                       value(ck::lag_offset, {0, 1}, -12),
                       value(ck::lag_offset, {1, 0}, 12),
                       value(ck::point_offset, {0}, 4),
                       value(ck::point_offset, {1}, 16),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 5, 4),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -1, 4),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 5, 16),
                       exact(ck::continuous_at_quadrature, {0, 0, 1}, -1, 64),
                       exact(ck::start_at_quadrature, {0, 0}, 45, 64),
                       exact(ck::start_at_quadrature, {0, 1}, 0, 1),
                       exact(ck::start_at_end, {}, 0, 1),
                       value(ck::continuous_at_end, {0}, -0.0),
                       value(ck::continuous_at_end, {1}, 1.0),
                       exact(ck::discontinuous_monomial, {0, 0}, 4, 3),
                       exact(ck::discontinuous_monomial, {0, 1}, -4, 3),
                       exact(ck::discontinuous_monomial, {1, 0}, -1, 3),
                       exact(ck::discontinuous_monomial, {1, 1}, 4, 3),
                       exact(ck::continuous_monomial, {0, 0}, 1, 1),
                       exact(ck::continuous_monomial, {0, 1}, -5, 1),
                       exact(ck::continuous_monomial, {0, 2}, 4, 1),
                       exact(ck::continuous_monomial, {1, 0}, 0, 1),
                       exact(ck::continuous_monomial, {1, 1}, 16, 3),
                       exact(ck::continuous_monomial, {1, 2}, -16, 3),
                       exact(ck::continuous_monomial, {2, 1}, -1, 3),
                       exact(ck::continuous_monomial, {2, 2}, 4, 3)};
        // L_1(t/16) = (16 - t)/12, L_2(t/16) = (t - 4)/12, l_0(t/16) = (t - 4)(t - 16)/64.
        add_fractions(r, ck::discontinuous_at_fine, 0, 12, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        // At each fine point the two numerators sum to the denominator 12: at s = 0, 16 + (−4),
        // and at s = 16, 0 + 12. This follows because the two Lagrange functions add up to one.
        add_fractions(r, ck::discontinuous_at_fine, 1, 12, {-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // Over 64 the start function is 1 at t = 0. At t = 1 it is (1 − 4)(1 − 16) = 45, and it
        // vanishes at the nodes t = 4 and 16.
        add_fractions(r, ck::start_at_fine, 0, 64,
                      {64, 45, 28, 13, 0, -11, -20, -27, -32, -35, -36, -35, -32, -27, -20, -11, 0});
        // Fine point 3 over node 0: (3/16) / (1/4) = 3/4.
        r.constants.push_back(exact(ck::tau_over_c, {3, 0}, 3, 4));
        // Each listed sample is 16 · c_i · (1 − c_j) over the node pairs: 16 · 1/4 · 3/4 = 3, 16 ·
        // 1 · 3/4 = 12, and 0 wherever c_j = 1.
        r.within_step_samples = {0, 3, 12};
        // The lag offsets are 16 · (c_i − c_j): 16 · (1/4 − 1) = −12, 0 on the diagonal, and +12.
        r.lag_offsets = {-12, 0, 12};
        // The forcing offsets are 16 · c_i, the fine index of each node within a step.
        r.forcing_offsets = {4, 16};
        // K(t) = t + 1: K(0) = 1, K(3) = 4, K(12) = 13.
        add_block(r, bk::collocation_discontinuous, 0, shifted_ramp_kernel(),
                  {{11.0 / 12, -1.0 / 6}, {26.0 / 3, 1.0 / 3}}, 1);
        // The discontinuous block just added follows row i = c_i · Σ_j w_j · K(16 c_i (1 − c_j)) ·
        // L(c_i c_j). Row 0 is 1/4 · [2/3 · K(3) · (15/12, −3/12) + 1/3 · K(0) · (1, 0)] = 1/4 ·
        // (11/3, −2/3) = (11/12, −1/6).
        add_block(r, bk::collocation_continuous, 0, shifted_ramp_kernel(), {{7.0 / 24, -1.0 / 96}, {26.0 / 3, 1.0 / 3}},
                  1);
        // Only the point 1/4 couples to the start value (−15/32); the point c = 1 row is 0.0.
        add_block(r, bk::start_coupling, 0, shifted_ramp_kernel(), {{-15.0 / 32}, {0.0}});
        // Each lag entry is w_j · K(16 · step + lag offset): (0,0) = 2/3 · K(16) = 34/3, (0,1) =
        // 1/3 · K(4) = 5/3, (1,0) = 2/3 · K(28) = 58/3, and (1,1) = 1/3 · K(16) = 17/3.
        add_block(r, bk::lag, 1, shifted_ramp_kernel(), {{34.0 / 3, 5.0 / 3}, {58.0 / 3, 17.0 / 3}}, 1);
        // With no kernel, the gather entries come out as 16 · step plus each forcing offset: 16 +
        // 4 = 20 and 16 + 16 = 32.
        add_block(r, bk::gather, 1, {}, {{20}, {32}});
        // An infinite K(0): infinite where its basis factor is 1, NaN where it is 0.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, inf), {{inf, nan}, {nan, inf}});
        // The continuous block shows the same pattern, since inf · 1 = inf and inf · 0 = NaN:
        // infinite on the diagonal, NaN off it.
        add_block(r, bk::collocation_continuous, 0, kernel_with({0}, inf), {{inf, nan}, {nan, inf}});
        // Both coupling entries turn NaN, including the point c = 1 entry that is exactly 0.0 with
        // a finite kernel.
        add_block(r, bk::start_coupling, 0, kernel_with({0}, inf), {{nan}, {nan}});
        add_no_full_step(r);
        // Zeroing all three within-step samples (0, 3 and 12) leaves a step matrix of zeros, so
        // elimination stops at its first pivot. a = 17 gives one step.
        r.solves.push_back(make_solve("K(0) = K(3) = K(12) = 0: the first pivot is 0", 1, 17, 0.25, false,
                                      kernel_with({0, 3, 12}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // Keeping K(3) = 1 lets the first pivot through, but the second still vanishes, so the
        // call must fail as well.
        r.solves.push_back(make_solve("K(0) = K(12) = 0, K(3) = 1: the second pivot is 0", 1, 17, 0.25, false,
                                      kernel_with({0, 12}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // A one-step continuous solve in which only sample 0 is checked; it must equal the given
        // start value.
        solve_case w = make_solve("continuous, a = 17: sample 0 is y0", 1, 17, 0.25, true, shifted_ramp_kernel(),
                                  forcing_ramp(0.25), status_ok);
        // One start value per component; b = 1 here.
        w.y0 = {0.75};
        // Expected outputs are (sample index, value) pairs.
        w.y_out = {{0, 0.75}};
        r.solves.push_back(w);
        r.notes = "c_2 = 1: the node-2 rows of both bases agree and have no start coupling";
        rows.push_back(r);
    }
    {
        // Nodes 1/2 and 3/4.
        row_case r = make_row(38, 4, {2, 3});
        // w_0 + w_1 = 1 and w_0/2 + 3w_1/4 = 1/2 give w_1 = 0 and w_0 = 1. The products with that
        // zero weight are checked as the value 0.0 rather than as fractions.
        r.constants = {exact(ck::weight, {0}, 1, 1),
                       exact(ck::weight, {1}, 0, 1),
                       exact(ck::node_times_weight, {0, 0}, 1, 2),
                       value(ck::node_times_weight, {0, 1}, 0.0),
                       exact(ck::node_times_weight, {1, 0}, 3, 4),
                       value(ck::node_times_weight, {1, 1}, 0.0),
                       value(ck::lag0_sample, {0, 0}, 4),
                       value(ck::lag0_sample, {0, 1}, 2),
                       value(ck::lag0_sample, {1, 0}, 6),
                       value(ck::lag0_sample, {1, 1}, 3),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 2, 1),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -1, 1),
                       exact(ck::discontinuous_at_quadrature, {0, 1, 0}, 3, 2),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 1, 4),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 1, 1),
                       exact(ck::continuous_at_quadrature, {0, 0, 1}, -1, 3),
                       exact(ck::continuous_at_quadrature, {1, 1, 0}, 27, 32),
                       exact(ck::continuous_at_quadrature, {1, 1, 1}, 3, 16),
                       exact(ck::start_at_quadrature, {0, 0}, 1, 3),
                       exact(ck::start_at_quadrature, {0, 1}, 1, 8),
                       exact(ck::start_at_quadrature, {1, 1}, -1, 32),
                       value(ck::start_at_end, {}, 0.3333333333333333),
                       value(ck::continuous_at_end, {0}, -2.0),
                       value(ck::continuous_at_end, {1}, 2.6666666666666665),
                       exact(ck::discontinuous_monomial, {0, 0}, 3, 1),
                       exact(ck::discontinuous_monomial, {0, 1}, -4, 1),
                       exact(ck::discontinuous_monomial, {1, 0}, -2, 1),
                       exact(ck::discontinuous_monomial, {1, 1}, 4, 1),
                       exact(ck::continuous_monomial, {0, 1}, -10, 3),
                       exact(ck::continuous_monomial, {0, 2}, 8, 3),
                       exact(ck::continuous_monomial, {1, 1}, 6, 1),
                       exact(ck::continuous_monomial, {1, 2}, -8, 1),
                       exact(ck::continuous_monomial, {2, 1}, -8, 3),
                       exact(ck::continuous_monomial, {2, 2}, 16, 3)};
        // L_1 = (12 - t)/4, L_2 = (t - 8)/4; phi_0 = (t - 8)(t - 12)/96, except where the
        // division by -0.75 rounds away from the nearest double (t = 1 and 13).
        add_fractions(r, ck::discontinuous_at_fine, 0, 4, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4});
        // The two numerators at each fine point sum to 4, e.g. 12 + (−8) at t = 0.
        add_fractions(r, ck::discontinuous_at_fine, 1, 4, {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8});
        // The exact loop covers every t except 1 and 13. At those, (1 − 8)(1 − 12) = 77 and (13 −
        // 8)(13 − 12) = 5 over 96 are checked by the doubles listed next.
        for (int t : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16})
            r.constants.push_back(exact(ck::start_at_fine, {t}, (t - 8) * (t - 12), 96));
        r.constants.push_back(value(ck::start_at_fine, {1}, 0.80208333333333326));
        // These two doubles are the values expected at t = 1 and t = 13, in place of 77/96 and
        // 5/96.
        r.constants.push_back(value(ck::start_at_fine, {13}, 0.052083333333333329));
        // 16 · c_i · (1 − c_j): 16 · 1/2 · 1/2 = 4, 16 · 1/2 · 1/4 = 2, 16 · 3/4 · 1/2 = 6 and 16
        // · 3/4 · 1/4 = 3.
        r.within_step_samples = {2, 3, 4, 6};
        // 16 · (1/2 − 3/4) = −4.
        r.lag_offsets = {-4, 0, 4};
        r.forcing_offsets = {8, 12};
        // With the ramp, each row scales with the sample its weight-1 node reads. The point 3/4
        // row reads K(6) = 6, so the NaN-kernel block below, with K(6) = 1, holds that row divided
        // by 6: 27/4 becomes 1.125 and −9/4 becomes −0.375.
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(), {{4, -2}, {27.0 / 4, -9.0 / 4}});
        // The point 1/2 row reads K(4) = 4. In the infinite-K(3) block below K(4) is 1, so 2
        // becomes 0.5 and −2/3 becomes −1/6.
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(), {{2, -0.66666666666666663}, {81.0 / 16, -9.0 / 8}});
        // With K(4) = 4 the coupling at the point 1/2 is −2/3; the block below, with K(4) = 1,
        // expects a quarter of that, −1/6.
        add_block(r, bk::start_coupling, 0, ramp_kernel(), {{-0.66666666666666663}, {-9.0 / 16}});
        // w_j · K(16 · step + lag offset): (0,0) = 1 · K(16) = 16 and (1,0) = 1 · K(20) = 20. The
        // weight-0 node 3/4 makes the second column 0.
        add_block(r, bk::lag, 1, ramp_kernel(), {{16, 0}, {20, 0}});
        // Step 2 starts at sample 32: 32 + 8 = 40 and 32 + 12 = 44.
        add_block(r, bk::gather, 2, {}, {{40}, {44}});
        // A NaN K(2) reaches the node-1 rows, an infinite K(3) the node-2 rows, through zero weights.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({2}, nan), {{nan, nan}, {1.125, -0.375}});
        // Samples 2 = 16 · 1/2 · 1/4 and 3 = 16 · 3/4 · 1/4 each pair one point with the weight-0
        // node 3/4, so each taints only that point's row.
        add_block(r, bk::collocation_continuous, 0, kernel_with({3}, inf), {{0.5, -0.16666666666666666}, {nan, nan}});
        // The point 1/2 coupling reads K(4) = 1 and stays finite at −1/6.
        add_block(r, bk::start_coupling, 0, kernel_with({3}, inf), {{-0.16666666666666666}, {nan}});
        add_no_full_step(r);
        // Samples 4 and 6 are 16 · c_i · 1/2, what the only weighted node (1/2) reads for the
        // points 1/2 and 3/4. Zeroing either one empties that point's row in both spaces.
        for (int s : {4, 6})
            for (bool continuous : {false, true})
                r.solves.push_back(make_solve("a singular kernel sample 4 or 6: singular step", 1, 17, 0.25, continuous,
                                              kernel_with({s}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // An infinite K(2) enters the point 1/2 row as inf · 0 = NaN. The NaN pivots pass, so the
        // call over two steps (a = 33) returns status_ok with every written value NaN.
        solve_case w = make_solve("infinite K(2): the node-1 row is NaN, NaN pivots pass", 1, 33, 0.25, false,
                                  kernel_with({2}, inf), forcing_ramp(0.25), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.notes = "midpoint rule: the node 3/4 carries weight 0, its terms are K * 0";
        rows.push_back(r);
    }
    {
        // Nodes 1/2 and 1.
        row_case r = make_row(39, 4, {2, 4});
        // w_0 + w_1 = 1 and w_0/2 + w_1 = 1/2 give w_1 = 0 and w_0 = 1, so node_times_weight {1,
        // 0} is 1 · 1 = 1.
        r.constants = {exact(ck::weight, {0}, 1, 1),
                       exact(ck::weight, {1}, 0, 1),
                       exact(ck::node_times_weight, {1, 0}, 1, 1),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 3, 2),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -1, 2),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 3, 4),
                       exact(ck::continuous_at_quadrature, {0, 0, 1}, -1, 8),
                       exact(ck::start_at_quadrature, {0, 0}, 3, 8),
                       value(ck::discontinuous_at_quadrature, {1, 1, 0}, -0.0),
                       exact(ck::start_at_end, {}, 0, 1),
                       value(ck::continuous_at_end, {0}, -0.0),
                       value(ck::continuous_at_end, {1}, 1.0),
                       exact(ck::continuous_monomial, {0, 1}, -3, 1),
                       exact(ck::continuous_monomial, {1, 1}, 4, 1),
                       exact(ck::continuous_monomial, {2, 2}, 2, 1)};
        // L_1 = (16 - t)/8, L_2 = (t - 8)/8, P_0 = (t - 8)(t - 16)/128, P_1 = t(16 - t)/64,
        // P_2 = t(t - 8)/128: every value exact.
        add_fractions(r, ck::discontinuous_at_fine, 0, 8, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        // The numerators at each fine point sum to 8: 16 + (−8), 8 + 0, 0 + 8.
        add_fractions(r, ck::discontinuous_at_fine, 1, 8, {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8});
        // P_0 over 128 at t = 1 is (1 − 8)(1 − 16) = 105.
        add_fractions(r, ck::start_at_fine, 0, 128,
                      {128, 105, 84, 65, 48, 33, 20, 9, 0, -7, -12, -15, -16, -15, -12, -7, 0});
        // At each fine point the start and continuous tables sum to one. At t = 1: 105/128 + 15/64
        // − 7/128 = 128/128.
        add_fractions(r, ck::continuous_at_fine, 0, 64,
                      {0, 15, 28, 39, 48, 55, 60, 63, 64, 63, 60, 55, 48, 39, 28, 15, 0});
        add_fractions(r, ck::continuous_at_fine, 1, 128,
                      {0, -7, -12, -15, -16, -15, -12, -7, 0, 9, 20, 33, 48, 65, 84, 105, 128});
        // 16 · c_i · (1 − c_j): 16 · 1/2 · 1/2 = 4, 16 · 1 · 1/2 = 8, and 0 where c_j = 1.
        r.within_step_samples = {0, 4, 8};
        r.lag_offsets = {-8, 0, 8};
        r.forcing_offsets = {8, 16};
        // Row 0 is c_0 · w_0 · K(4) · (L_1, L_2)(1/4) = 1/2 · 1 · 4 · (3/2, −1/2) = (3, −1). Row 1
        // is 1 · 1 · K(8) · (1, 0) = (8, 0). The weight-0 node adds nothing.
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(), {{3, -1}, {8, 0}});
        // The same factor 1/2 · 4 applies to the continuous functions at t = 4: 48/64 gives 1.5
        // and −16/128 gives −0.25. The start function 48/128 gives 0.75, which the coupling block
        // holds as −0.75.
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(), {{1.5, -0.25}, {8, 0}});
        add_block(r, bk::start_coupling, 0, ramp_kernel(), {{-0.75}, {0}});
        // 1 · K(16 + 0) = 16 and 1 · K(16 + 8) = 24; the weight-0 column is 0.
        add_block(r, bk::lag, 1, ramp_kernel(), {{16, 0}, {24, 0}});
        // Sample 0 is read by the weight-0 node 1 for both points (16 · c_i · 0), and NaN · 0 is
        // NaN, so every entry is NaN.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, nan), {{nan, nan}, {nan, nan}});
        // The point c = 1 row reads K(8) against a start function that is 0 there, hence NaN. Row
        // 0 now reads K(4) = 1 instead of 4, giving −0.75/4 = −0.1875.
        add_block(r, bk::start_coupling, 0, kernel_with({8}, inf), {{-0.1875}, {nan}});
        add_no_full_step(r);
        // K(4) is the only weighted read of the point 1/2, so zeroing it empties row 0.
        r.solves.push_back(make_solve("K(4) = 0: singular", 1, 17, 0.25, false, kernel_with({4}, 0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        // K(8) is the only weighted read of the point 1, so zeroing it empties row 1.
        r.solves.push_back(make_solve("K(8) = 0: singular", 1, 17, 0.25, false, kernel_with({8}, 0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        // With K(4) = 4 and K(8) = 3, the first column of the collocation block is 1/2 · 4 · 3/2 =
        // 3 in row 0 and 3 · 1 = 3 in row 1. These equal magnitudes are the tie in the case name.
        r.solves.push_back(make_solve(
            "K(4) = 4, K(8) = 3: |A_21| = |A_11|, row 1 stays the pivot row", 1, 33, 0.25, false,
            [](int i, int, int) { return i == 4 ? 4.0 : (i == 8 ? 3.0 : 1.0); }, forcing_ramp(0.25), status_ok));
        // K(0) is read through the zero weight in every row, so the whole step matrix is NaN, as
        // in the block above.
        solve_case w = make_solve("NaN K(0): NaN step matrix, NaN pivots pass", 1, 33, 0.25, false,
                                  kernel_with({0}, nan), forcing_ramp(0.25), status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        r.notes = "midpoint rule on {1/2, 1}; the node 1 carries weight 0";
        rows.push_back(r);
    }
    {
        // Nodes 3/4 and 1.
        row_case r = make_row(40, 4, {3, 4});
        // w_0 + w_1 = 1 and 3w_0/4 + w_1 = 1/2 give w_0 = 2 and w_1 = −1, so node_times_weight {0,
        // 1} is 3/4 · (−1) = −3/4.
        r.constants = {exact(ck::weight, {0}, 2, 1),
                       exact(ck::weight, {1}, -1, 1),
                       exact(ck::node_times_weight, {0, 0}, 3, 2),
                       exact(ck::node_times_weight, {0, 1}, -3, 4),
                       exact(ck::node_times_weight, {1, 0}, 2, 1),
                       exact(ck::node_times_weight, {1, 1}, -1, 1),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 7, 4),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -3, 4),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 21, 16),
                       exact(ck::continuous_at_quadrature, {0, 0, 1}, -27, 64),
                       exact(ck::start_at_quadrature, {0, 0}, 7, 64),
                       exact(ck::start_at_end, {}, 0, 1),
                       value(ck::continuous_at_end, {0}, -0.0),
                       value(ck::continuous_at_end, {1}, 1.0),
                       exact(ck::continuous_monomial, {0, 1}, -7, 3),
                       exact(ck::continuous_monomial, {0, 2}, 4, 3),
                       exact(ck::continuous_monomial, {1, 1}, 16, 3),
                       exact(ck::continuous_monomial, {2, 1}, -3, 1)};
        add_fractions(r, ck::discontinuous_at_fine, 0, 4, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        // The numerators at each fine point sum to 4: 16 + (−12), 4 + 0, 0 + 4.
        add_fractions(r, ck::discontinuous_at_fine, 1, 4,
                      {-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4});
        // P_0 = (t - 12)(t - 16)/192: the quotient by 0.75 is exact when 3 divides t.
        for (int t : {0, 3, 6, 9, 12, 15})
            r.constants.push_back(exact(ck::start_at_fine, {t}, (t - 12) * (t - 16), 192));
        // 16 · 3/4 · 1/4 = 3, 16 · 1 · 1/4 = 4, and 0 where c_j = 1.
        r.within_step_samples = {0, 3, 4};
        // 16 · (3/4 − 1) = −4.
        r.lag_offsets = {-4, 0, 4};
        r.forcing_offsets = {12, 16};
        // With the ramp, K(0) = 0 silences node 1. Row 0 is 3/4 · 2 · K(3) · (L_1, L_2)(t = 9) =
        // 9/2 · (7/4, −3/4) = (63/8, −27/8), and row 1 is 2 · K(4) · (1, 0) = (8, 0).
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(), {{63.0 / 8, -27.0 / 8}, {8, 0}});
        // The same factor 9/2 times the listed quadrature constants: 9/2 · 21/16 = 189/32 and 9/2
        // · (−27/64) = −243/128. For the coupling, 9/2 · 7/64 = 63/128 with a minus sign.
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(), {{189.0 / 32, -243.0 / 128}, {8, 0}});
        add_block(r, bk::start_coupling, 0, ramp_kernel(), {{-63.0 / 128}, {0}});
        // 2 · K(16) = 32, −1 · K(12) = −12, 2 · K(20) = 40, −1 · K(16) = −16.
        add_block(r, bk::lag, 1, ramp_kernel(), {{32, -12}, {40, -16}});
        // K(0) is read by node 1 with weight −1 at both points. Where the basis factor is 1 this
        // gives −inf; where it is 0 it gives NaN.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, inf), {{-inf, nan}, {nan, -inf}});
        add_no_full_step(r);
        // K = 1, H = 1, g = t: the unknowns are 1 exactly.
        solve_case w = make_solve("K = 1, H = 1, g = t, a = 52: every unknown 1, samples 0..48 are 1", 1, 52, 1.0 / 16,
                                  false, constant_kernel(1.0), forcing_ramp(1.0 / 16), status_ok);
        // a = 52 covers three full steps (samples 0..48). Samples 49..51 are listed as 0.0.
        for (int i = 0; i < 52; ++i) w.y_out.push_back({i, i <= 48 ? 1.0 : 0.0});
        // Each step has three coefficient slots for two nodes: slot 0 is expected 1, slot 1 is
        // expected 0, and slot 2 keeps the sentinel. There are two unknowns per step, both 1.
        for (int n = 0; n < 3; ++n) {
            w.coefficients.push_back({3 * n, 1.0});
            w.coefficients.push_back({3 * n + 1, 0.0});
            w.coefficients.push_back({3 * n + 2, sentinel});
            w.unknowns.push_back({2 * n, 1.0});
            w.unknowns.push_back({2 * n + 1, 1.0});
        }
        r.solves.push_back(w);
        // The same grid in the continuous space, with start value 1.
        w = make_solve("continuous, K = 1, H = 1, g = t, y0 = 1: every unknown and start value 1", 1, 52, 1.0 / 16,
                       true, constant_kernel(1.0), forcing_ramp(1.0 / 16), status_ok);
        w.y0 = {1.0};
        // Only the step start and the node samples 12 and 16 of each step are checked.
        for (int n = 0; n < 3; ++n)
            for (int t : {0, 12, 16}) w.y_out.push_back({16 * n + t, 1.0});
        for (int n = 0; n < 3; ++n) {
            w.coefficients.push_back({3 * n, 1.0});
            w.unknowns.push_back({2 * n, 1.0});
            w.unknowns.push_back({2 * n + 1, 1.0});
        }
        r.solves.push_back(w);
        // All three within-step samples are zeroed.
        r.solves.push_back(make_solve("K(0) = K(3) = K(4) = 0: singular", 1, 17, 0.25, false,
                                      kernel_with({0, 3, 4}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // With K(3) = 1 the first pivot is 3/4 · 2 · 7/4 = 21/8. K(0) = K(4) = 0 empties row 1, so
        // the second pivot is 0.
        r.solves.push_back(make_solve("K(0) = K(4) = 0, K(3) = 1: singular at the second pivot", 1, 17, 0.25, false,
                                      kernel_with({0, 4}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // Row 0 vanishes and row 1 is (2, 0), so nothing remains after pivoting on 2.
        r.solves.push_back(make_solve("K(0) = K(3) = 0, K(4) = 1: singular at the second pivot", 1, 17, 0.25, false,
                                      kernel_with({0, 3}, 0.0), forcing_ramp(0.25), status_solve_failed));
        // In the discontinuous space, only K(0) = 1 contributes, through the weight −1. Row 0 is
        // 3/4 · (−1) · (1, 0) and row 1 is −1 · (0, 1), a regular diagonal.
        for (bool continuous : {false, true})
            r.solves.push_back(make_solve("K(3) = K(4) = 0, K(0) = 1: regular through the negative weight", 1, 33, 0.25,
                                          continuous, kernel_with({3, 4}, 0.0), forcing_ramp(0.25), status_ok));
        // A_11 = 3/4 · 2 · 16 · 7/4 = 42 and A_21 = 2 · 21 · 1 = 42; K(0) = 0 drops the node-1
        // terms.
        r.solves.push_back(make_solve(
            "K(0) = 0, K(3) = 16, K(4) = 21: |A_21| = |A_11|, row 1 stays the pivot row", 1, 33, 0.25, false,
            [](int i, int, int) { return i == 0 ? 0.0 : (i == 3 ? 16.0 : (i == 4 ? 21.0 : 1.0)); }, forcing_ramp(0.25),
            status_ok));
        // Row 0 now holds −inf on its diagonal. An infinite first pivot is expected to fail,
        // unlike the NaN pivots of the next case.
        r.solves.push_back(make_solve("infinite K(0): an infinite first pivot is singular", 1, 33, 0.25, false,
                                      kernel_with({0}, inf), forcing_ramp(0.25), status_solve_failed));
        w = make_solve("NaN K(0): NaN pivots pass", 1, 33, 0.25, false, kernel_with({0}, nan), forcing_ramp(0.25),
                       status_ok);
        w.all_written_nan = true;
        r.solves.push_back(w);
        // Only fine_step differs from the one-step cases above, yet status_solve_failed is
        // expected.
        r.solves.push_back(make_solve("fine_step = 0: a zero step matrix", 1, 17, 0.0, false, constant_kernel(1.0),
                                      forcing_ramp(0.25), status_solve_failed));
        r.notes = "weights 2 and -1: the node 1 carries a negative weight";
        rows.push_back(r);
    }

    // ---- Three nodes, the first at the step start ------------------------------------------------
    {
        // Nodes 0, 1/4 and 1/2.
        row_case r = make_row(41, 4, {0, 1, 2});
        continuous_basis_node_terms(r);
        // Exactness for 1, s and s² gives w_2/8 = 1/3 − 1/8, so w_2 = 5/3, w_1 = 2 − 2w_2 = −4/3
        // and w_0 = 2/3. The continuous constants tied to the start node are recorded as the
        // infinities and NaNs they evaluate to.
        r.constants = {exact(ck::weight, {0}, 2, 3),
                       exact(ck::weight, {1}, -4, 3),
                       exact(ck::weight, {2}, 5, 3),
                       value(ck::node_times_weight, {0, 1}, -0.0),
                       exact(ck::node_times_weight, {1, 2}, 5, 12),
                       exact(ck::node_times_weight, {2, 1}, -2, 3),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 21, 32),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 7, 16),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 2}, -3, 32),
                       exact(ck::continuous_at_quadrature, {1, 1, 1}, 7, 64),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -3, 256),
                       value(ck::continuous_at_quadrature, {1, 1, 0}, inf),
                       value(ck::continuous_at_quadrature, {2, 2, 0}, nan),
                       value(ck::start_at_end, {}, inf),
                       value(ck::continuous_at_end, {0}, inf),
                       value(ck::continuous_at_end, {1}, -32.0),
                       value(ck::continuous_at_end, {2}, 12.0),
                       exact(ck::discontinuous_monomial, {0, 1}, -6, 1),
                       exact(ck::discontinuous_monomial, {1, 2}, -16, 1),
                       value(ck::continuous_monomial, {0, 0}, nan),
                       value(ck::continuous_monomial, {0, 1}, inf),
                       value(ck::continuous_monomial, {0, 2}, -inf),
                       value(ck::continuous_monomial, {0, 3}, inf),
                       exact(ck::continuous_monomial, {2, 2}, 32, 1),
                       exact(ck::continuous_monomial, {3, 3}, 16, 1)};
        // For c_i = 1/4 the samples are 4, 3, 2; for c_i = 1/2 they are 8, 6, 4; c_i = 0 gives 0.
        r.within_step_samples = {0, 2, 3, 4, 6, 8};
        r.lag_offsets = {-8, -4, 0, 4, 8};
        // 16 · c_i: 0, 4, 8.
        r.forcing_offsets = {0, 4, 8};
        // With K = 1 each row sums to its c_i: 5/48 + 8/48 − 1/48 = 1/4 and 1/12 + 1/3 + 1/12 =
        // 1/2. The point 0 row is all zero.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0}, {5.0 / 48, 1.0 / 6, -1.0 / 48}, {1.0 / 12, 1.0 / 3, 1.0 / 12}}, 2);
        // With K = 1 every lag row is just the weights.
        add_block(r, bk::lag, 1, constant_kernel(1.0),
                  {{2.0 / 3, -4.0 / 3, 5.0 / 3}, {2.0 / 3, -4.0 / 3, 5.0 / 3}, {2.0 / 3, -4.0 / 3, 5.0 / 3}});
        add_start_node_outcomes(r);
        // 24 is 3 nodes times b = 8 unknowns per step, and a = 1000 gives 62 full steps.
        r.solves.push_back(make_solve("a = 1000, b = 8, discontinuous: the order-24 elimination reports it", 8, 1000,
                                      0.25, false, identity_kernel(), forcing_ramp(0.25), status_solve_failed));
        r.notes = "k_1 = 0: discontinuous singular, continuous refused; weight -4/3";
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/4 and 3/4; the weights sum to 1/9 + 3/9 + 5/9 = 1.
        row_case r = make_row(42, 4, {0, 1, 3});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 1, 9),
                       exact(ck::weight, {1}, 1, 3),
                       exact(ck::weight, {2}, 5, 9),
                       exact(ck::discontinuous_at_quadrature, {2, 2, 0}, -5, 16),
                       exact(ck::discontinuous_at_quadrature, {2, 2, 1}, 27, 32),
                       exact(ck::discontinuous_at_quadrature, {2, 2, 2}, 15, 32),
                       exact(ck::continuous_at_quadrature, {2, 2, 1}, 243, 128),
                       exact(ck::continuous_at_quadrature, {2, 2, 2}, 45, 128),
                       value(ck::continuous_at_quadrature, {2, 2, 0}, -inf),
                       value(ck::start_at_end, {}, inf),
                       value(ck::continuous_at_end, {1}, -8.0),
                       value(ck::continuous_at_end, {2}, 2.6666666666666665)};
        // For c_i = 1/4 the samples are 4, 3, 1; for c_i = 3/4 they are 12, 9, 3.
        r.within_step_samples = {0, 1, 3, 4, 9, 12};
        // 16 · (c_i − c_j) over 0, 1/4 and 3/4: ±4, ±8, ±12 and 0.
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {0, 4, 12};
        // Rows sum to c_i: 16/144 + 21/144 − 1/144 = 1/4, and 0 + 9/16 + 3/16 = 3/4.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0}, {1.0 / 9, 7.0 / 48, -1.0 / 144}, {0, 9.0 / 16, 3.0 / 16}}, 2);
        // The entry that is 0 in exact arithmetic comes out as -2^-55.
        r.block_entries[6].value = -0x1p-55;
        // Index 6 is row 2, column 0 of the block just added, three entries per row. Its allowance
        // drops from 2 to 0, so the listed −2^-55 stands on its own.
        r.block_entries[6].ulps = 0;
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/4 and 1; the weights sum to −3/18 + 16/18 + 5/18 = 1.
        row_case r = make_row(43, 4, {0, 1, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, -1, 6),
                       exact(ck::weight, {1}, 8, 9),
                       exact(ck::weight, {2}, 5, 18),
                       value(ck::node_times_weight, {0, 0}, -0.0),
                       exact(ck::node_times_weight, {1, 0}, -1, 24),
                       exact(ck::node_times_weight, {1, 2}, 5, 72),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 45, 64),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -1, 1024),
                       value(ck::continuous_at_quadrature, {1, 2, 0}, nan),
                       value(ck::start_at_end, {}, nan),
                       value(ck::continuous_at_end, {1}, -0.0),
                       value(ck::continuous_at_end, {2}, 1.0)};
        // 4 · (1, 3/4, 0) and 16 · (1, 3/4, 0) give 4, 3, 0, 16, 12.
        r.within_step_samples = {0, 3, 4, 12, 16};
        r.lag_offsets = {-16, -12, -4, 0, 4, 12, 16};
        r.forcing_offsets = {0, 4, 16};
        // Row 2 equals the weights because c = 1. The point 1/4 row sums to 33/288 + 40/288 −
        // 1/288 = 1/4.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0}, {11.0 / 96, 5.0 / 36, -1.0 / 288}, {-1.0 / 6, 8.0 / 9, 5.0 / 18}}, 2);
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/2 and 3/4; the weights sum to 2/9 + 3/9 + 4/9 = 1.
        row_case r = make_row(44, 4, {0, 2, 3});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 2, 9),
                       exact(ck::weight, {1}, 1, 3),
                       exact(ck::weight, {2}, 4, 9),
                       exact(ck::node_times_weight, {1, 0}, 1, 9),
                       exact(ck::node_times_weight, {2, 2}, 1, 3),
                       value(ck::discontinuous_at_quadrature, {0, 0, 2}, -0.0),
                       exact(ck::discontinuous_at_quadrature, {2, 2, 0}, -1, 32),
                       exact(ck::continuous_at_quadrature, {1, 1, 1}, 1, 2),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -1, 9),
                       exact(ck::continuous_at_quadrature, {2, 2, 1}, 243, 256),
                       value(ck::continuous_at_quadrature, {2, 2, 0}, -inf),
                       value(ck::start_at_quadrature, {1, 2}, inf),
                       value(ck::start_at_end, {}, inf),
                       value(ck::continuous_at_end, {0}, inf),
                       value(ck::continuous_at_end, {1}, -4.0),
                       value(ck::continuous_at_end, {2}, 3.5555555555555554)};
        r.within_step_samples = {0, 2, 3, 4, 6, 8, 12};
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {0, 8, 12};
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(),
                  {{0, 0, 0}, {7.0 / 6, 7.0 / 6, -1.0 / 3}, {69.0 / 32, 81.0 / 32, -3.0 / 16}}, 2);
        // With a node at 0, the first column of the continuous block and every coupling entry are
        // NaN.
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(),
                  {{nan, 0, 0}, {nan, 17.0 / 24, -7.0 / 54}, {nan, 567.0 / 256, -3.0 / 64}}, 2);
        add_block(r, bk::start_coupling, 0, ramp_kernel(), {{nan}, {nan}, {nan}});
        // (0,0) = 2/9 · K(16) = 32/9, (0,1) = 1/3 · K(8) = 8/3 and (0,2) = 4/9 · K(4) = 16/9.
        add_block(r, bk::lag, 1, ramp_kernel(),
                  {{32.0 / 9, 8.0 / 3, 16.0 / 9}, {16.0 / 3, 16.0 / 3, 16.0 / 3}, {56.0 / 9, 20.0 / 3, 64.0 / 9}}, 2);
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/2 and 1, with Simpson weights 1/6, 2/3 and 1/6.
        row_case r = make_row(45, 4, {0, 2, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 1, 6),
                       exact(ck::weight, {1}, 2, 3),
                       exact(ck::weight, {2}, 1, 6),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 3, 8),
                       value(ck::discontinuous_at_quadrature, {1, 2, 0}, -0.0),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -1, 32),
                       value(ck::continuous_at_quadrature, {2, 2, 1}, -0.0),
                       value(ck::start_at_end, {}, nan),
                       value(ck::continuous_at_end, {0}, nan),
                       value(ck::continuous_at_end, {1}, -0.0),
                       value(ck::continuous_at_end, {2}, 1.0)};
        // For c_i = 1/2 the samples are 8, 4, 0; for c_i = 1 they are 16, 8, 0.
        r.within_step_samples = {0, 4, 8, 16};
        r.lag_offsets = {-16, -8, 0, 8, 16};
        r.forcing_offsets = {0, 8, 16};
        // At c = 1 each node lands on its own Lagrange function: (1/6 · K(16), 2/3 · K(8), 1/6 ·
        // K(0)) = (8/3, 16/3, 0).
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(),
                  {{0, 0, 0}, {7.0 / 6, 1, -1.0 / 6}, {8.0 / 3, 16.0 / 3, 0}}, 2);
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(),
                  {{nan, 0, 0}, {nan, 0.5, -1.0 / 24}, {nan, 16.0 / 3, 0}}, 2);
        // (0,0) = 1/6 · K(16) = 8/3, (0,1) = 2/3 · K(8) = 16/3, (0,2) = 1/6 · K(0) = 0 and (2,2) =
        // 1/6 · K(16) = 8/3.
        add_block(r, bk::lag, 1, ramp_kernel(),
                  {{8.0 / 3, 16.0 / 3, 0}, {4, 32.0 / 3, 4.0 / 3}, {16.0 / 3, 16, 8.0 / 3}}, 2);
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 3/4 and 1; the weights sum to 5/18 + 16/18 − 3/18 = 1.
        row_case r = make_row(46, 4, {0, 3, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 5, 18),
                       exact(ck::weight, {1}, 8, 9),
                       exact(ck::weight, {2}, -1, 6),
                       value(ck::node_times_weight, {0, 2}, -0.0),
                       exact(ck::node_times_weight, {1, 2}, -1, 8),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 7, 64),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 2}, -27, 64),
                       exact(ck::continuous_at_quadrature, {1, 1, 1}, 63, 64),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -243, 1024),
                       value(ck::start_at_end, {}, nan),
                       value(ck::continuous_at_end, {1}, -0.0)};
        r.within_step_samples = {0, 3, 4, 12, 16};
        r.lag_offsets = {-16, -12, -4, 0, 4, 12, 16};
        r.forcing_offsets = {0, 12, 16};
        // The last row is 5/18 · K(16) = 40/9, 8/9 · K(4) = 32/9 and −1/6 · K(0) = 0.
        add_block(r, bk::collocation_discontinuous, 0, ramp_kernel(),
                  {{0, 0, 0}, {87.0 / 32, 21.0 / 8, -27.0 / 32}, {40.0 / 9, 32.0 / 9, 0}}, 2);
        // The point c = 1 row equals the discontinuous one.
        add_block(r, bk::collocation_continuous, 0, ramp_kernel(),
                  {{nan, 0, 0}, {nan, 63.0 / 32, -243.0 / 512}, {nan, 32.0 / 9, 0}}, 2);
        // -1/6 times the sample value 0 is -0.
        add_block(r, bk::lag, 1, ramp_kernel(),
                  {{40.0 / 9, 32.0 / 9, -0.0}, {70.0 / 9, 128.0 / 9, -2}, {80.0 / 9, 160.0 / 9, -8.0 / 3}}, 2);
        add_start_node_outcomes(r);
        r.notes = "weight -1/6 at the node 1";
        rows.push_back(r);
    }

    // ---- Three nodes, none at the step start ----------------------------------------------------
    {
        // Nodes 1/4, 1/2 and 3/4, none at 0 or 1.
        row_case r = make_row(47, 4, {1, 2, 3});
        continuous_basis_node_terms(r);
        // The weights 2/3, −1/3 and 2/3 integrate s² exactly: 2/48 − 4/48 + 18/48 = 1/3.
        r.constants = {exact(ck::weight, {0}, 2, 3),
                       exact(ck::weight, {1}, -1, 3),
                       exact(ck::weight, {2}, 2, 3),
                       exact(ck::node_times_weight, {2, 0}, 1, 2),
                       exact(ck::node_times_weight, {2, 1}, -1, 4),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 77, 32),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -33, 16),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 2}, 21, 32),
                       exact(ck::discontinuous_at_quadrature, {2, 2, 0}, -3, 32),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 77, 128),
                       exact(ck::continuous_at_quadrature, {0, 2, 1}, -27, 128),
                       exact(ck::continuous_at_quadrature, {2, 2, 1}, 135, 128),
                       exact(ck::start_at_quadrature, {0, 0}, 77, 128),
                       exact(ck::start_at_quadrature, {0, 1}, 5, 16),
                       exact(ck::start_at_quadrature, {0, 2}, 15, 128),
                       exact(ck::start_at_quadrature, {1, 1}, 0, 1),
                       exact(ck::start_at_quadrature, {1, 2}, -1, 16),
                       exact(ck::start_at_quadrature, {2, 2}, 5, 128),
                       value(ck::start_at_end, {}, -1.0),
                       value(ck::continuous_at_end, {0}, 4.0),
                       value(ck::continuous_at_end, {1}, -6.0),
                       value(ck::continuous_at_end, {2}, 4.0),
                       exact(ck::continuous_monomial, {0, 1}, -22, 3),
                       exact(ck::continuous_monomial, {0, 3}, -32, 3),
                       exact(ck::continuous_monomial, {3, 1}, 4, 3)};
        // Telling fine-point values; every one is a dyadic fraction and exact.
        for (auto [t, L] : std::vector<std::pair<int, std::vector<std::int64_t>>>{{1, {77 * 4, -33 * 8, 21 * 4}},
                                                                                  {2, {15 * 16, -5 * 32, 3 * 16}},
                                                                                  {6, {3 * 16, 3 * 32, -1 * 16}},
                                                                                  {15, {21 * 4, -33 * 8, 77 * 4}},
                                                                                  {16, {128, -384, 384}}})
            for (int j = 0; j < 3; ++j) r.constants.push_back(exact(ck::discontinuous_at_fine, {t, j}, L[j], 128));
        // Each discontinuous triple above sums to 128 (308 − 264 + 84). Here the start value plus
        // the three continuous numerators at each t also sum to 128, e.g. 77 + 77 − 33 + 7.
        for (auto [t, L] : std::vector<std::pair<int, std::vector<std::int64_t>>>{
                 {1, {77, 77, -33, 7}}, {2, {40, 120, -40, 8}}, {6, {-8, 72, 72, -8}}, {15, {-77, 315, -495, 385}}}) {
            // The start function is indexed by t alone; the continuous functions by {t, j}.
            r.constants.push_back(exact(ck::start_at_fine, {t}, L[0], 128));
            for (int j = 0; j < 3; ++j) r.constants.push_back(exact(ck::continuous_at_fine, {t, j}, L[j + 1], 128));
        }
        // For c_i = 1/4 the samples are 3, 2, 1; for c_i = 1/2 they are 6, 4, 2; for c_i = 3/4
        // they are 9, 6, 3.
        r.within_step_samples = {1, 2, 3, 4, 6, 9};
        r.lag_offsets = {-8, -4, 0, 4, 8};
        r.forcing_offsets = {4, 8, 12};
        // Rows sum to c_i: 23/48 − 16/48 + 5/48 = 1/4, 7/12 − 2/12 + 1/12 = 1/2, and 9/16 + 3/16 =
        // 3/4.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{23.0 / 48, -1.0 / 3, 5.0 / 48}, {7.0 / 12, -1.0 / 6, 1.0 / 12}, {9.0 / 16, 0, 3.0 / 16}}, 2);
        add_block(r, bk::collocation_continuous, 0, constant_kernel(1.0),
                  {{19.0 / 96, -5.0 / 96, 1.0 / 96}, {1.0 / 3, 1.0 / 12, 0}, {9.0 / 32, 9.0 / 32, 3.0 / 32}}, 2);
        // With no node at 1, every point couples to the start value.
        add_block(r, bk::start_coupling, 0, constant_kernel(1.0), {{-3.0 / 32}, {-1.0 / 12}, {-3.0 / 32}}, 1);
        // An infinite K(4): infinite in the node-1 column of the node-2 row (weight -1/6), NaN
        // beside it.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({4}, inf),
                  {{0.47916666666666663, -0.33333333333333337, 0.10416666666666666}, {-inf, nan, nan}});
        // Sample 4 = 16 · 1/2 · 1/2 is read only by the point 1/2 row, so only its coupling turns
        // NaN; the others keep −3/32.
        add_block(r, bk::start_coupling, 0, kernel_with({4}, inf), {{-0.09375}, {nan}, {-0.09375}});
        add_no_full_step(r);
        // With K ≡ 0 every entry of the step matrix is 0.
        r.solves.push_back(make_solve("a kernel of zeros: the first pivot is 0", 1, 33, 0.25, false,
                                      constant_kernel(0.0), forcing_ramp(0.25), status_solve_failed));
        // The start values grow by −25/3 and then (1241/9)/(−25/3) = −1241/75, about −16.5 per
        // step.
        solve_case w = make_solve("continuous, K = 1, g = 0, y0 = 1: start values 1, -25/3, 1241/9", 1, 33, 0.25, true,
                                  constant_kernel(1.0), constant_forcing(0.0), status_ok);
        w.y0 = {1.0};
        w.y_out = {{0, 1.0}, {16, -25.0 / 3}, {32, 1241.0 / 9}};
        // The comparison allows an absolute error of 1e-12.
        w.tolerance = 1e-12;
        r.solves.push_back(w);
        w = make_solve(
            "identity kernel, g = t + t^2/2 + t^3/3: y = 1 + t + t^2 at every sample", 2, 49, 1.0 / 64, false,
            identity_kernel(),
            [](int i, int) {
                // With fine step 1/64, sample i sits at t = i/64.
                const double t = i / 64.0;
                // The integral of 1 + s + s² from 0 to t is t + t²/2 + t³/3, so y = 1 + t + t² in
                // both components.
                return t + t * t / 2 + t * t * t / 3;
            },
            status_ok);
        // Samples 0..48 cover three steps of 16. Each sample holds b = 2 values at 2i and 2i + 1.
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 64.0;
            w.y_out.push_back({2 * i, 1 + t + t * t});
            w.y_out.push_back({2 * i + 1, 1 + t + t * t});
        }
        // Compared within 1e-10 over the three steps.
        w.tolerance = 1e-10;
        r.solves.push_back(w);
        r.notes = "no node at either end; the continuous space amplifies a start error about -16.6 times per step";
        rows.push_back(r);
    }
    {
        // Nodes 1/4, 1/2 and 1; the weights 4/9, 1/3 and 2/9 integrate s exactly: 2/18 + 3/18 +
        // 4/18 = 1/2.
        row_case r = make_row(48, 4, {1, 2, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 4, 9),
                       exact(ck::weight, {1}, 1, 3),
                       exact(ck::weight, {2}, 2, 9),
                       exact(ck::node_times_weight, {0, 2}, 1, 18),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 35, 16),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -45, 32),
                       exact(ck::discontinuous_at_quadrature, {0, 1, 2}, 1, 8),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 35, 64),
                       exact(ck::continuous_at_quadrature, {0, 1, 1}, -7, 32),
                       exact(ck::continuous_at_quadrature, {0, 0, 2}, 7, 512),
                       exact(ck::start_at_quadrature, {0, 0}, 315, 512),
                       exact(ck::start_at_quadrature, {0, 1}, 21, 64),
                       value(ck::start_at_end, {}, -0.0),
                       value(ck::continuous_at_end, {0}, 0.0),
                       value(ck::continuous_at_end, {1}, -0.0),
                       value(ck::continuous_at_end, {2}, 1.0)};
        // Each triple sums to 32 (70 − 45 + 7). Each start-plus-continuous quadruple below sums to
        // 512 (315 + 280 − 90 + 7).
        for (auto [t, L] : std::vector<std::pair<int, std::vector<std::int64_t>>>{{1, {70, -45, 7}}, {2, {56, -28, 4}}})
            for (int j = 0; j < 3; ++j) r.constants.push_back(exact(ck::discontinuous_at_fine, {t, j}, L[j], 32));
        r.constants.push_back(exact(ck::discontinuous_at_fine, {12, 0}, -1, 3));
        r.constants.push_back(exact(ck::discontinuous_at_fine, {12, 2}, 1, 3));
        for (auto [t, L] : std::vector<std::pair<int, std::vector<std::int64_t>>>{
                 {1, {315, 280, -90, 7}}, {2, {168, 448, -112, 8}}, {12, {128, -512, 768, 128}}}) {
            // Over 512: the start value comes first, then the three continuous values of that fine
            // point.
            r.constants.push_back(exact(ck::start_at_fine, {t}, L[0], 512));
            for (int j = 0; j < 3; ++j) r.constants.push_back(exact(ck::continuous_at_fine, {t, j}, L[j + 1], 512));
        }
        // For c_i = 1/4 the samples are 3, 2, 0; for c_i = 1/2 they are 6, 4, 0; for c_i = 1 they
        // are 12, 8, 0.
        r.within_step_samples = {0, 2, 3, 4, 6, 8, 12};
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {4, 8, 16};
        // Rows sum to c_i: 64/144 − 33/144 + 5/144 = 1/4. The point c = 1 row is the weights.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{4.0 / 9, -11.0 / 48, 5.0 / 144}, {5.0 / 9, -1.0 / 12, 1.0 / 36}, {4.0 / 9, 1.0 / 3, 2.0 / 9}}, 2);
        add_block(
            r, bk::collocation_continuous, 0, constant_kernel(1.0),
            {{109.0 / 576, -29.0 / 768, 13.0 / 4608}, {13.0 / 36, 1.0 / 16, 1.0 / 288}, {4.0 / 9, 1.0 / 3, 2.0 / 9}},
            2);
        // The point c = 1 row has no start coupling; the continuous block's last row equals the
        // discontinuous one.
        add_block(r, bk::start_coupling, 0, constant_kernel(1.0), {{-49.0 / 512}, {-7.0 / 96}, {0}}, 1);
        add_no_full_step(r);
        r.solves.push_back(make_solve("a kernel of zeros: singular", 2, 33, 0.25, false, constant_kernel(0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        for (bool continuous : {false, true}) {
            // Both spaces are tried with b = 2 over three steps; the integral of 1 is t = g, so y
            // = 1.
            solve_case w = make_solve("identity kernel, g = t: y = 1", 2, 49, 1.0 / 64, continuous, identity_kernel(),
                                      forcing_ramp(1.0 / 64), status_ok);
            w.y0 = {1.0, 1.0};
            // 98 is 49 samples times 2 components.
            for (int i = 0; i < 98; ++i) w.y_out.push_back({i, 1.0});
            // Slots per step are nodes + 1 = 4, times b = 2, so step n starts at 8n and
            // coefficient q's first component sits at 8n + 2q. Only q = 0 is 1. The discontinuous
            // space checks three slots.
            for (int n = 0; n < 3; ++n)
                for (int q = 0; q < (continuous ? 4 : 3); ++q)
                    w.coefficients.push_back({8 * n + 2 * q, q == 0 ? 1.0 : 0.0});
            w.tolerance = 1e-12;
            r.solves.push_back(w);
        }
        r.notes = "the third node is the step end";
        rows.push_back(r);
    }
    {
        // Nodes 1/4, 3/4 and 1; the weights sum to 5/9 + 3/9 + 1/9 = 1.
        row_case r = make_row(49, 4, {1, 3, 4});
        continuous_basis_node_terms(r);
        r.constants = {
            exact(ck::weight, {0}, 5, 9), exact(ck::weight, {1}, 1, 3), exact(ck::weight, {2}, 1, 9),
            exact(ck::node_times_weight, {0, 0}, 5, 36), exact(ck::node_times_weight, {1, 0}, 5, 12),
            exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 55, 32),
            exact(ck::discontinuous_at_quadrature, {0, 0, 1}, -45, 32),
            exact(ck::discontinuous_at_quadrature, {0, 0, 2}, 11, 16),
            exact(ck::continuous_at_quadrature, {0, 0, 0}, 55, 128),
            exact(ck::continuous_at_quadrature, {0, 0, 1}, -15, 128),
            exact(ck::continuous_at_quadrature, {0, 0, 2}, 11, 256), exact(ck::start_at_quadrature, {0, 0}, 165, 256),
            exact(ck::start_at_quadrature, {0, 1}, 39, 256), exact(ck::start_at_quadrature, {1, 1}, -35, 256),
            // The product rule lands one unit away from 117/128 and 63/128.
            value(ck::continuous_at_quadrature, {0, 1, 0}, 0.9140624999999999),
            value(ck::continuous_at_quadrature, {1, 0, 0}, 0.9140624999999999),
            value(ck::continuous_at_quadrature, {1, 1, 0}, 0.49218750000000006),
            value(ck::continuous_at_fine, {3, 0}, 0.9140624999999999),
            value(ck::continuous_at_fine, {9, 0}, 0.49218750000000006), value(ck::start_at_end, {}, -0.0),
            value(ck::continuous_at_end, {0}, 0.0), value(ck::continuous_at_end, {1}, -0.0),
            value(ck::continuous_at_end, {2}, 1.0)};
        // For c_i = 1/4 the samples are 3, 1, 0; for c_i = 3/4 they are 9, 3, 0; for c_i = 1 they
        // are 12, 4, 0.
        r.within_step_samples = {0, 1, 3, 4, 9, 12};
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {4, 12, 16};
        // Row 0 sums to 53/144 − 33/144 + 16/144 = 1/4, and row 1 to 9/16 + 3/16 = 3/4. The point
        // c = 1 row is the weights.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{53.0 / 144, -11.0 / 48, 1.0 / 9}, {9.0 / 16, 3.0 / 16, 0}, {5.0 / 9, 1.0 / 3, 1.0 / 9}}, 2);
        add_block(r, bk::collocation_continuous, 0, constant_kernel(1.0),
                  {{377.0 / 2304, -19.0 / 768, 41.0 / 4608},
                   {129.0 / 256, 63.0 / 256, -15.0 / 512},
                   {5.0 / 9, 1.0 / 3, 1.0 / 9}},
                  2);
        // The coupling is zero for the point at 1.
        add_block(r, bk::start_coupling, 0, constant_kernel(1.0), {{-157.0 / 1536}, {-15.0 / 512}, {0}}, 1);
        add_no_full_step(r);
        // A zero kernel is tried in the continuous space only, over one step.
        r.solves.push_back(make_solve("a kernel of zeros: singular", 1, 17, 0.25, true, constant_kernel(0.0),
                                      forcing_ramp(0.25), status_solve_failed));
        r.notes = "two continuous basis values at quadrature points are one unit off their fractions";
        rows.push_back(r);
    }
    {
        // Nodes 1/2, 3/4 and 1.
        row_case r = make_row(50, 4, {2, 3, 4});
        // The fixed-dimension instances write u * Lc(tau); the run-time one (u * (tau / c)) * L(tau),
        // with its discontinuous sums from the first term.
        r.fixed_output = {true, true};
        r.run_time_output = {false, false};
        // The weights 5/3, −4/3 and 2/3 integrate s exactly: 5/6 − 1 + 2/3 = 1/2.
        r.constants = {
            exact(ck::weight, {0}, 5, 3), exact(ck::weight, {1}, -4, 3), exact(ck::weight, {2}, 2, 3),
            exact(ck::node_times_weight, {0, 0}, 5, 6), exact(ck::node_times_weight, {1, 0}, 5, 4),
            exact(ck::node_times_weight, {1, 1}, -1, 1), exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 21, 32),
            exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 7, 16),
            exact(ck::discontinuous_at_quadrature, {1, 1, 2}, -3, 32),
            value(ck::discontinuous_at_quadrature, {0, 2, 1}, 0.0),
            value(ck::discontinuous_at_quadrature, {0, 2, 2}, -0.0),
            value(ck::discontinuous_at_quadrature, {1, 2, 0}, -0.0),
            exact(ck::continuous_at_quadrature, {0, 1, 0}, 45, 32),
            exact(ck::continuous_at_quadrature, {1, 1, 0}, 189, 256),
            exact(ck::continuous_at_quadrature, {1, 1, 1}, 21, 64),
            exact(ck::continuous_at_quadrature, {1, 1, 2}, -27, 512), exact(ck::start_at_quadrature, {0, 0}, 1, 4),
            exact(ck::start_at_quadrature, {1, 1}, -7, 512), value(ck::start_at_quadrature, {2, 2}, -0.0),
            value(ck::start_at_end, {}, -0.0), value(ck::continuous_at_end, {0}, 0.0),
            value(ck::continuous_at_end, {1}, -0.0), value(ck::continuous_at_end, {2}, 1.0),
            // The start function at 1/16 rounds below 385/512; the continuous function
            // of 3/4 at 1/16, (1/16 / 0.75) times its factors, below -35/64.
            value(ck::start_at_fine, {1}, 0.7519531249999999),
            value(ck::continuous_at_fine, {1, 1}, -0.5468749999999999),
            exact(ck::discontinuous_monomial, {0, 1}, -14, 1), exact(ck::discontinuous_monomial, {1, 2}, -16, 1),
            exact(ck::continuous_monomial, {0, 1}, -13, 3), exact(ck::continuous_monomial, {2, 1}, -32, 3),
            exact(ck::continuous_monomial, {2, 3}, -64, 3)};
        // L_0..L_2 (discontinuous) and P_0 at tau = t/16, over 512 for P_0 and over 32 for L.
        const std::int64_t L0[] = {192, 165, 140, 117, 96, 77, 60, 45, 32, 21, 12, 5, 0, -3, -4, -3, 0};
        // At every t the three L numerators sum to 32: 192 − 256 + 96 at t = 0, and 0 + 0 + 32 at
        // t = 16.
        const std::int64_t L1[] = {-256, -210, -168, -130, -96, -66, -40, -18, 0, 14, 24, 30, 32, 30, 24, 14, 0};
        const std::int64_t L2[] = {96, 77, 60, 45, 32, 21, 12, 5, 0, -3, -4, -3, 0, 5, 12, 21, 32};
        // P0 vanishes at the node samples 8, 12 and 16.
        const std::int64_t P0[] = {512, 385, 280, 195, 128, 77, 40, 15, 0, -7, -8, -5, 0, 5, 8, 7, 0};
        for (int t = 0; t <= 16; ++t) {
            r.constants.push_back(exact(ck::discontinuous_at_fine, {t, 0}, L0[t], 32));
            r.constants.push_back(exact(ck::discontinuous_at_fine, {t, 1}, L1[t], 32));
            r.constants.push_back(exact(ck::discontinuous_at_fine, {t, 2}, L2[t], 32));
            // t = 1 is left out; the start value there is listed above as a computed double.
            if (t != 1) r.constants.push_back(exact(ck::start_at_fine, {t}, P0[t], 512));
        }
        // For c_i = 1/2 the samples are 4, 2, 0; for c_i = 3/4 they are 6, 3, 0; for c_i = 1 they
        // are 8, 4, 0.
        r.within_step_samples = {0, 2, 3, 4, 6, 8};
        r.lag_offsets = {-8, -4, 0, 4, 8};
        r.forcing_offsets = {8, 12, 16};
        // Rows sum to c_i: 19/12 − 20/12 + 7/12 = 1/2 and 27/16 − 24/16 + 9/16 = 3/4.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{19.0 / 12, -5.0 / 3, 7.0 / 12}, {27.0 / 16, -3.0 / 2, 9.0 / 16}, {5.0 / 3, -4.0 / 3, 2.0 / 3}}, 1);
        add_block(
            r, bk::collocation_continuous, 0, constant_kernel(1.0),
            {{31.0 / 48, -5.0 / 12, 11.0 / 96}, {261.0 / 256, -39.0 / 64, 117.0 / 512}, {5.0 / 3, -4.0 / 3, 2.0 / 3}},
            2);
        // −0.15625 is −5/32. The point c = 1 row is 0.
        add_block(r, bk::start_coupling, 0, constant_kernel(1.0), {{-0.15625}, {-57.0 / 512}, {0}});
        // With K = t + 1: (0,0) = 5/3 · K(16) = 85/3, (0,1) = −4/3 · K(12) = −52/3 and (0,2) = 2/3
        // · K(8) = 6.
        add_block(r, bk::lag, 1, shifted_ramp_kernel(),
                  {{85.0 / 3, -52.0 / 3, 6}, {35, -68.0 / 3, 26.0 / 3}, {125.0 / 3, -28, 34.0 / 3}}, 2);
        // Every point reads sample 0 at the node 1, whose weight 2/3 is nonzero, so NaN fills the
        // block.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, nan),
                  {{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}});
        add_no_full_step(r);
        // Every within-step sample (0, 2, 3, 4, 6, 8) is at most 8, so with b = 9 the whole step
        // matrix is 0.
        r.solves.push_back(make_solve(
            "kernel samples 0..8 zero: singular", 9, 33, 0.25, false,
            [](int i, int, int) { return i <= 8 ? 0.0 : 1.0; }, forcing_ramp(0.25), status_solve_failed));
        // 1.8² = 3.24 and 1.8³ = 5.832 at the step starts 16, 32 and 48.
        solve_case w = make_solve("continuous, K = 1, g = 0, y0 = 1: y_n = (9/5)^n", 1, 49, 0.25, true,
                                  constant_kernel(1.0), constant_forcing(0.0), status_ok);
        w.y0 = {1.0};
        w.y_out = {{0, 1.0}, {16, 1.8}, {32, 3.24}, {48, 5.832}};
        w.tolerance = 1e-12;
        r.solves.push_back(w);
        // With g ≡ 0, all 49 samples are expected to be 0.
        w = make_solve("discontinuous, K = 1, g = 0: zero everywhere", 1, 49, 0.25, false, constant_kernel(1.0),
                       constant_forcing(0.0), status_ok);
        for (int i = 0; i < 49; ++i) w.y_out.push_back({i, 0.0});
        r.solves.push_back(w);
        // y = 1 solved by b = 1 (fixed instance) and by b = 9 uncoupled copies (run-time instance):
        // the same unknowns, node samples alike, other samples a unit or two apart.
        w = make_solve("identity kernel, g = t, y0 = 1, continuous, b = 1: samples of u * Lc(tau)", 1, 49, 1.0 / 16,
                       true, identity_kernel(), forcing_ramp(1.0 / 16), status_ok);
        w.y0 = {1.0};
        // Five samples between and on nodes are checked against the doubles this instance writes.
        w.y_out = {{2, 1.0000000000000002},
                   {7, 0.99999999999999989},
                   {8, 0.99999999999999956},
                   {16, 0.999999999999998},
                   {20, 1.0000000000000007}};
        r.solves.push_back(w);
        w = make_solve("identity kernel, g = t, y0 = 1, continuous, b = 9: samples of (u * (tau / c)) * L(tau)", 9, 49,
                       1.0 / 16, true, identity_kernel(), forcing_ramp(1.0 / 16), status_ok);
        // Nine start values of 1, one per component.
        w.y0 = std::vector<double>(9, 1.0);
        // The same sample positions as the b = 1 case, scaled by 9 to address component 0 of each
        // sample.
        w.y_out = {{2 * 9, 1.0000000000000004},
                   {7 * 9, 0.99999999999999967},
                   {8 * 9, 0.99999999999999956},
                   {16 * 9, 0.999999999999998},
                   {20 * 9, 1.0000000000000009}};
        r.solves.push_back(w);
        r.notes = "run-time form: its own output arithmetic, a unit or two from the fixed forms' samples";
        rows.push_back(r);
    }

    // ---- Four nodes ---------------------------------------------------------------------------------
    {
        // Nodes 0, 1/4, 1/2 and 3/4; the node 0 carries weight 0, and the others sum to 2/3 − 1/3
        // + 2/3 = 1.
        row_case r = make_row(51, 4, {0, 1, 2, 3});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 0, 1), exact(ck::weight, {1}, 2, 3), exact(ck::weight, {2}, -1, 3),
                       exact(ck::weight, {3}, 2, 3), exact(ck::continuous_at_quadrature, {1, 1, 1}, 77, 512),
                       exact(ck::continuous_at_quadrature, {1, 1, 2}, -33, 1024),
                       // The product rule gives 7/1536 one unit below its nearest double.
                       value(ck::continuous_at_quadrature, {1, 1, 3}, 0.004557291666666666),
                       exact(ck::continuous_at_quadrature, {1, 2, 3}, 1, 96),
                       value(ck::continuous_at_quadrature, {2, 3, 0}, -inf),
                       value(ck::continuous_at_quadrature, {3, 0, 0}, nan), value(ck::start_at_end, {}, -inf),
                       value(ck::continuous_at_end, {0}, -inf), value(ck::continuous_at_end, {1}, 16.0),
                       value(ck::continuous_at_end, {2}, -12.0), value(ck::continuous_at_end, {3}, 5.333333333333333)};
        // For c_i = 1/4, 1/2 and 3/4, 16 · c_i · (1 − c_j) gives 4, 3, 2, 1; 8, 6, 4, 2; and 12,
        // 9, 6, 3.
        r.within_step_samples = {0, 1, 2, 3, 4, 6, 8, 9, 12};
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {0, 4, 8, 12};
        // Rows sum to c_i: 9/96 + 19/96 − 5/96 + 1/96 = 1/4, 1/12 + 1/3 + 1/12 = 1/2, and 3/32 +
        // 9/32 + 9/32 + 3/32 = 3/4.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0, 0},
                   {3.0 / 32, 19.0 / 96, -5.0 / 96, 1.0 / 96},
                   {1.0 / 12, 1.0 / 3, 1.0 / 12, 0},
                   {3.0 / 32, 9.0 / 32, 9.0 / 32, 3.0 / 32}},
                  2);
        // Only row 0 is checked; with K = 1 it equals the weights.
        add_block(r, bk::lag, 1, constant_kernel(1.0), {{0, 2.0 / 3, -1.0 / 3, 2.0 / 3}});
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/4, 1/2 and 1: Simpson's weights with 0 at 1/4.
        row_case r = make_row(52, 4, {0, 1, 2, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 1, 6),
                       exact(ck::weight, {1}, 0, 1),
                       exact(ck::weight, {2}, 2, 3),
                       exact(ck::weight, {3}, 1, 6),
                       value(ck::start_at_end, {}, nan),
                       value(ck::continuous_at_end, {1}, 0.0),
                       value(ck::continuous_at_end, {2}, -0.0),
                       value(ck::continuous_at_end, {3}, 1.0)};
        r.within_step_samples = {0, 2, 3, 4, 6, 8, 12, 16};
        r.lag_offsets = {-16, -12, -8, -4, 0, 4, 8, 12, 16};
        r.forcing_offsets = {0, 4, 8, 16};
        // Row 2 sums to 1/2; the point c = 1 row is the weights.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0, 0},
                   {37.0 / 384, 3.0 / 16, -7.0 / 192, 1.0 / 384},
                   {1.0 / 12, 1.0 / 3, 1.0 / 12, 0},
                   {1.0 / 6, 0, 2.0 / 3, 1.0 / 6}},
                  2);
        // The node 0 makes the continuous first column NaN.
        add_block(r, bk::collocation_continuous, 0, constant_kernel(1.0),
                  {{nan, 0, 0, 0},
                   {nan, 11.0 / 96, -7.0 / 768, 1.0 / 3072},
                   {nan, 1.0 / 3, 1.0 / 12, 0},
                   {nan, 0, 2.0 / 3, 1.0 / 6}},
                  2);
        // With K = 1, lag row 0 is the weights.
        add_block(r, bk::lag, 1, constant_kernel(1.0), {{1.0 / 6, 0, 2.0 / 3, 1.0 / 6}});
        // An infinite sample 16: the zero weight of node 1/4 turns it into NaN.
        add_block(r, bk::lag, 1, kernel_with({16}, inf),
                  {{inf, 0, 2.0 / 3, 1.0 / 6}, {1.0 / 6, nan, 2.0 / 3, 1.0 / 6}});
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/4, 3/4 and 1; the weights sum to 1/18 + 8/18 + 8/18 + 1/18 = 1.
        row_case r = make_row(53, 4, {0, 1, 3, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 1, 18),
                       exact(ck::weight, {1}, 4, 9),
                       exact(ck::weight, {2}, 4, 9),
                       exact(ck::weight, {3}, 1, 18),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 165, 256),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 55, 128),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 2}, -15, 128),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 3}, 11, 256),
                       value(ck::discontinuous_at_quadrature, {1, 2, 1}, 0.9140624999999999),
                       value(ck::discontinuous_at_quadrature, {2, 2, 1}, 0.49218750000000006),
                       exact(ck::continuous_at_quadrature, {2, 2, 1}, 567, 512),
                       exact(ck::continuous_at_quadrature, {2, 2, 2}, 315, 512),
                       exact(ck::continuous_at_quadrature, {2, 2, 3}, -405, 4096)};
        // For c_i = 1/4, 3/4 and 1: 4, 3, 1, 0; 12, 9, 3, 0; and 16, 12, 4, 0.
        r.within_step_samples = {0, 1, 3, 4, 9, 12, 16};
        r.lag_offsets = {-16, -12, -8, -4, 0, 4, 8, 12, 16};
        r.forcing_offsets = {0, 4, 12, 16};
        // An infinite K(0): the node-1 term of every point multiplies it by Ld_q(c_i), which is 1
        // at the point's own node and 0 elsewhere; the point c_1 = 0 multiplies it by 0 only.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, inf),
                  {{nan, nan, nan, nan}, {nan, inf, nan, nan}, {nan, nan, inf, nan}, {nan, nan, nan, inf}});
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 0, 1/2, 3/4 and 1; the node 3/4 carries weight 0.
        row_case r = make_row(54, 4, {0, 2, 3, 4});
        continuous_basis_node_terms(r);
        r.constants = {exact(ck::weight, {0}, 1, 6), exact(ck::weight, {1}, 2, 3), exact(ck::weight, {2}, 0, 1),
                       exact(ck::weight, {3}, 1, 6), exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 1, 4),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 1}, 3, 2),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 2}, -1, 1),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 3}, 1, 4),
                       exact(ck::continuous_at_quadrature, {2, 2, 1}, 1701, 2048),
                       exact(ck::continuous_at_quadrature, {2, 2, 2}, 63, 256),
                       exact(ck::continuous_at_quadrature, {2, 2, 3}, -243, 8192),
                       // At tau = 1/16 the product rule rounds below 385/512 and -35/64.
                       value(ck::discontinuous_at_fine, {1, 0}, 0.7519531249999999),
                       exact(ck::discontinuous_at_fine, {1, 1}, 165, 256),
                       value(ck::discontinuous_at_fine, {1, 2}, -0.5468749999999999),
                       exact(ck::discontinuous_at_fine, {1, 3}, 77, 512)};
        // For c_i = 1/2, 3/4 and 1: 8, 4, 2, 0; 12, 6, 3, 0; and 16, 8, 4, 0.
        r.within_step_samples = {0, 2, 3, 4, 6, 8, 12, 16};
        r.lag_offsets = {-16, -12, -8, -4, 0, 4, 8, 12, 16};
        r.forcing_offsets = {0, 8, 12, 16};
        // The same pattern as row 53: inf on the diagonal where the basis factor is 1, NaN
        // elsewhere and in the point 0 row.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, inf),
                  {{nan, nan, nan, nan}, {nan, inf, nan, nan}, {nan, nan, inf, nan}, {nan, nan, nan, inf}});
        // Samples 2 and 3 enter only through the weight 0 of the node 3/4, in the rows of the
        // points 1/2 and 3/4.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({2}, nan), {{0, 0, 0, 0}, {nan, nan, nan, nan}});
        // Sample 3 = 16 · 3/4 · 1/4 hits only the point 3/4 row. Row 1 stays finite and sums to
        // its point: 2/12 + 7/12 − 4/12 + 1/12 = 1/2.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({3}, inf),
                  {{0, 0, 0, 0},
                   {0.16666666666666666, 0.58333333333333337, -0.33333333333333331, 0.083333333333333329},
                   {nan, nan, nan, nan}});
        // In lag 1 the sample 4 = 16 - 12 enters only (point 0, node 3/4), with weight 0.
        add_block(r, bk::lag, 1, kernel_with({4}, nan),
                  {{1.0 / 6, 2.0 / 3, nan, 1.0 / 6}, {1.0 / 6, 2.0 / 3, 0, 1.0 / 6}});
        add_start_node_outcomes(r);
        rows.push_back(r);
    }
    {
        // Nodes 1/4, 1/2, 3/4 and 1.
        row_case r = make_row(55, 4, {1, 2, 3, 4});
        continuous_basis_node_terms(r);
        // The weights 2/3, −1/3, 2/3 and 0 integrate s³ exactly: 2/192 − 8/192 + 54/192 = 1/4.
        r.constants = {exact(ck::weight, {0}, 2, 3), exact(ck::weight, {1}, -1, 3), exact(ck::weight, {2}, 2, 3),
                       exact(ck::weight, {3}, 0, 1), value(ck::node_times_weight, {2, 0}, 0.5),
                       value(ck::node_times_weight, {2, 1}, -0.25),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 0}, 385, 128),
                       exact(ck::discontinuous_at_quadrature, {0, 0, 3}, -77, 128),
                       // The product rule lands one unit away from -15/128 and -63/512.
                       value(ck::discontinuous_at_quadrature, {0, 2, 3}, -0.11718749999999999),
                       value(ck::discontinuous_at_quadrature, {2, 0, 3}, -0.11718749999999999),
                       value(ck::continuous_at_quadrature, {2, 2, 0}, -0.12304687500000001),
                       exact(ck::continuous_at_quadrature, {0, 0, 0}, 385, 512),
                       exact(ck::start_at_quadrature, {0, 0}, 1155, 2048),
                       exact(ck::start_at_quadrature, {2, 2}, 35, 2048), exact(ck::start_at_end, {}, 0, 1),
                       value(ck::continuous_at_end, {0}, -0.0), value(ck::continuous_at_end, {1}, 0.0),
                       value(ck::continuous_at_end, {2}, -0.0), value(ck::continuous_at_end, {3}, 1.0)};
        // At tau = 0 and 1/16.
        for (auto [t, den, L] : std::vector<std::tuple<int, std::int64_t, std::vector<std::int64_t>>>{
                 {0, 1, {4, -6, 4, -1}}, {1, 128, {385, -495, 315, -77}}})
            for (int j = 0; j < 4; ++j)
                r.constants.push_back(exact(ck::discontinuous_at_fine, {t, j}, L[static_cast<std::size_t>(j)], den));
        // Over 2048, the start value and the four continuous numerators at t = 1 sum to 1155 +
        // 1540 − 990 + 420 − 77 = 2048.
        r.constants.push_back(exact(ck::start_at_fine, {1}, 1155, 2048));
        for (int j = 0; j < 4; ++j) {
            const std::int64_t num[] = {1540, -990, 420, -77};
            r.constants.push_back(exact(ck::continuous_at_fine, {1, j}, num[j], 2048));
        }
        // For c_i = 1/4, 1/2, 3/4 and 1: 3, 2, 1, 0; 6, 4, 2, 0; 9, 6, 3, 0; and 12, 8, 4, 0.
        r.within_step_samples = {0, 1, 2, 3, 4, 6, 8, 9, 12};
        r.lag_offsets = {-12, -8, -4, 0, 4, 8, 12};
        r.forcing_offsets = {4, 8, 12, 16};
        // With K = 1, lag row 0 is the weights.
        add_block(r, bk::lag, 1, constant_kernel(1.0), {{2.0 / 3, -1.0 / 3, 2.0 / 3, 0}});
        // The weight-0 node 1 reads K(0) in every row: a NaN there fills the block.
        add_block(r, bk::collocation_discontinuous, 0, kernel_with({0}, nan),
                  {{nan, nan, nan, nan}, {nan, nan, nan, nan}, {nan, nan, nan, nan}, {nan, nan, nan, nan}});
        // In lag 1 the sample 16 - 12 = 4 enters only (node 1, node 4), with weight 0.
        add_block(r, bk::lag, 1, kernel_with({4}, nan),
                  {{2.0 / 3, -1.0 / 3, 2.0 / 3, nan}, {2.0 / 3, -1.0 / 3, 2.0 / 3, 0}});
        add_no_full_step(r);
        // Every within-step sample is at most 12, so the step matrix is all zero.
        r.solves.push_back(make_solve(
            "kernel samples 0..12 zero: singular", 1, 33, 0.25, false,
            [](int i, int, int) { return i <= 12 ? 0.0 : 1.0; }, forcing_ramp(0.25), status_solve_failed));
        for (bool continuous : {false, true}) {
            // Both spaces with b = 2 over three steps; the integral of 1 is t = g, so every sample
            // is 1.
            solve_case w = make_solve("identity kernel, g = t: y = 1", 2, 49, 1.0 / 64, continuous, identity_kernel(),
                                      forcing_ramp(1.0 / 64), status_ok);
            w.y0 = {1.0, 1.0};
            for (int i = 0; i < 98; ++i) w.y_out.push_back({i, 1.0});
            w.tolerance = 1e-12;
            r.solves.push_back(w);
        }
        r.notes = "the node 1 carries weight 0; its terms read K(0) in every row";
        rows.push_back(r);
    }

    // ---- Five nodes ---------------------------------------------------------------------------------
    {
        // Nodes 0, 1/4, 1/2, 3/4 and 1.
        row_case r = make_row(56, 4, {0, 1, 2, 3, 4});
        continuous_basis_node_terms(r);
        // The weights sum to 7/90 + 32/90 + 12/90 + 32/90 + 7/90 = 1.
        r.constants = {exact(ck::weight, {0}, 7, 90), exact(ck::weight, {1}, 16, 45), exact(ck::weight, {2}, 2, 15),
                       exact(ck::weight, {3}, 16, 45), exact(ck::weight, {4}, 7, 90),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 0}, 1155, 2048),
                       exact(ck::discontinuous_at_quadrature, {1, 1, 4}, -77, 2048),
                       exact(ck::discontinuous_at_quadrature, {3, 3, 2}, 945, 1024),
                       // The product rule, where the exact fraction is one unit away.
                       value(ck::discontinuous_at_quadrature, {3, 3, 1}, -0.12304687500000001),
                       value(ck::continuous_at_quadrature, {1, 1, 3}, 0.017089843749999997),
                       value(ck::continuous_at_quadrature, {1, 2, 3}, 0.03645833333333333),
                       value(ck::continuous_at_quadrature, {1, 3, 1}, 0.8569335937499999),
                       exact(ck::continuous_at_quadrature, {2, 3, 2}, 135, 256), value(ck::start_at_end, {}, nan),
                       value(ck::continuous_at_end, {1}, -0.0), value(ck::continuous_at_end, {2}, 0.0),
                       value(ck::continuous_at_end, {3}, -0.0), value(ck::continuous_at_end, {4}, 1.0)};
        // All 16 · c_i · (1 − c_j) over the five nodes.
        r.within_step_samples = {0, 1, 2, 3, 4, 6, 8, 9, 12, 16};
        r.lag_offsets = {-16, -12, -8, -4, 0, 4, 8, 12, 16};
        r.forcing_offsets = {0, 4, 8, 12, 16};
        // Row 1 sums to (251 + 646 − 264 + 106 − 19)/2880 = 720/2880 = 1/4; the point c = 1 row is
        // the weights.
        add_block(r, bk::collocation_discontinuous, 0, constant_kernel(1.0),
                  {{0, 0, 0, 0, 0},
                   {251.0 / 2880, 323.0 / 1440, -11.0 / 120, 53.0 / 1440, -19.0 / 2880},
                   {29.0 / 360, 31.0 / 90, 1.0 / 15, 1.0 / 90, -1.0 / 360},
                   {27.0 / 320, 51.0 / 160, 9.0 / 40, 21.0 / 160, -3.0 / 320},
                   {7.0 / 90, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90}},
                  4);
        // The node 0 makes the continuous first column NaN; the point 1 row matches the
        // discontinuous one.
        add_block(r, bk::collocation_continuous, 0, constant_kernel(1.0),
                  {{nan, 0, 0, 0, 0},
                   {nan, 47.0 / 360, -41.0 / 1920, 1.0 / 180, -17.0 / (45 * 512)},
                   {nan, 13.0 / 45, 13.0 / 120, -1.0 / 135, 1.0 / 1440},
                   {nan, 9.0 / 40, 189.0 / 640, 1.0 / 10, -9.0 / 2560},
                   {nan, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90}},
                  4);
        // b = 2: entry (6, 3) of lag 1 is K[34] * w_3; gather element 6 of step 1 is f[41].
        r.block_entries.push_back(
            make_entry(bk::lag, 2, 1, 6, 3, [](int i, int u, int v) { return 4.0 * i + 2 * u + v; }, 34 * (16.0 / 45)));
        {
            // With forcing 2i + u, each sample and component gives a distinct value, so 41 pins
            // the element the gather reads.
            block_entry e = make_entry(bk::gather, 2, 1, 6, 0, {}, 41.0);
            e.forcing = [](int i, int u) { return 2.0 * i + u; };
            r.block_entries.push_back(e);
        }
        add_start_node_outcomes(r);
        r.notes = "Boole's rule; k_1 = 0";
        rows.push_back(r);
    }
    // Returns all twenty rows, 37 through 56.
    return rows;
}

}  // namespace kestrane_test::vie1
