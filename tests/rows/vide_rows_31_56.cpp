// Integro-differential vector cases of setting rows 31 to 56 (d = 4, m = 2 to 5).
//
// Fractions are written as quotients of exact doubles, so each is the double nearest the
// fraction; values that come out elsewhere (a sum of rounded weights, a product that rounds) are
// written as the doubles themselves. Rows 42 and 44 hold their one zero antiderivative value as
// 2^-64, the residue of the extended-precision build rule, so a coefficient sample of 2^64 at that
// point gives the entry 1 and an infinite one gives an infinite entry, not NaN. Row 49 holds its
// zero, beta_3(3/4), as an exact +0.0: there an infinite sample gives NaN.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "kestrane.h"
#include "rows/vide_rows.hpp"

namespace vide_rows {

namespace {

using ck = constant_kind;
using bk = block_kind;

// Infinite samples show where a zero factor meets a non-finite value. The expected entries treat
// inf * 0 as NaN, so an infinite sample that reaches an exact zero weight, beta value or c_i
// appears as NaN rather than vanishing. Row 54 pairs the two outcomes: C_n gets NaN where
// beta_2(1) = 0, while S_n at the same sample stays inf.
constexpr double inf = std::numeric_limits<double>::infinity();
const double nan_value = std::nan("");
constexpr double residue = 0x1p-64;
// The weight sums of rows 52 and 54, taken left to right, give this value. Their unit-kernel Y
// entries, and their start values scaled by H c_i, are expected as below_one or a power-of-two
// multiple of it.
constexpr double below_one = 0x1.fffffffffffffp-1;  // 1 - 2^-53
// This is the sample spacing of every run case below. Sample s lies at t = s/16, so a step of H =
// 1 spans samples 16n to 16n + 16, and a node k/4 of step n sits at sample 16n + 4k.
constexpr double h16 = 1.0 / 16;                    // fine step of H = 1

// Every sample reads v. A data value is read as base + second field times the index, which is the
// rule the -0.0 note below relies on, and set entries give single indices their own values. With b
// > 1 those indices count doubles, not samples, as A2 in row 31 shows.
data constant_data(double v) { return {v, 0.0, {}}; }
data ones() { return constant_data(1.0); }
data zeros() { return constant_data(0.0); }
// Each index reads as itself (0 + 1 * e), so a lag entry shows which kernel samples it read. In
// row 31 the lag-1 Z row of node 0 is (16 * -1) * 0 + (12 * 2) * 0.125 = 3, built from samples 16
// and 12.
data ramp() { return {0.0, 1.0, {}}; }
// Zero everywhere except one index, so an entry isolates the terms that read that sample. With an
// inf or NaN value it shows which products involve the sample, even through a zero factor.
data only(int index, double value) { return {0.0, 0.0, {{index, value}}}; }
// A base value plus per-index overrides, with no slope. with(1.0, {{3, inf}}) is a unit kernel
// whose sample 3 alone is infinite, used to see which entries a single sample reaches.
data with(double base, std::vector<element> set) { return {base, 0.0, std::move(set)}; }
// -0.0 at samples 0..count-1 (b = 1); a base of -0.0 would come out +0.0 (-0.0 + 0 * e).
data negative_zeros(int count) {
    data d;
    for (int s = 0; s < count; ++s) d.set.push_back({s, -0.0});
    return d;
}

// One row R of a block, entries for the columns 0, 1, ...
std::vector<block_entry> entries(bk kind, int b, int n, double H, const data& K, const data& A, int R,
                                 std::initializer_list<double> row) {
    // Emits one block_entry per listed value, with columns 0, 1, 2, ... in order. A list shorter
    // than the block covers only the leading columns, as row 41's one-value lag rows for m = 3
    // show; at() places a lone entry further right.
    std::vector<block_entry> out;
    int C = 0;
    for (double v : row) out.push_back({kind, b, n, H, K, A, R, C++, v});
    return out;
}
// Local-weight (lag-0) entries depend on b, K and the row only; step n, H and A are passed as 0,
// 0.0 and an empty data. For b = 1, entry (i, j) sums over q, starting from 0.0, (K(k_i (4 - k_q))
// * c_i w_q) * beta_j(c_i c_q). Row 43 spells this sum out.
std::vector<block_entry> lw(int b, const data& K, int R, std::initializer_list<double> row) {
    return entries(bk::local_weights, b, 0, 0.0, K, {}, R, row);
}
// Coefficient-matrix entries need the step n and A only. For b = 1, entry (i, j) is A at sample
// 16n + 4k_i times beta_j(c_i). Row 49 with A = 1 expects exactly its at_node values, and a node
// at c = 0 gives a zero row for any finite A.
std::vector<block_entry> cm(int b, int n, const data& A, int R, std::initializer_list<double> row) {
    return entries(bk::coefficient_matrix, b, n, 0.0, {}, A, R, row);
}
// Start-value entries need K, A, H and n. For b = 1, S_n at node i is A(16n + 4k_i) + (H c_i) *
// the sum over q of w_q K(k_i (4 - k_q)). In row 43, with K(e) = 1 + e, node 1's sum is -5/6 +
// 32/9 + 5/18 = 3, so its entry is 0.25 * 3.
std::vector<block_entry> sv(int b, int n, double H, const data& K, const data& A, int R,
                            std::initializer_list<double> row) {
    return entries(bk::start_value, b, n, H, K, A, R, row);
}
// Lag blocks pass the lag in block_entry's step slot. For lag 1 and b = 1, Z entry (i, j) sums
// over q, from 0.0, (K(16 + 4(k_i - k_q)) * w_q) * beta_j(c_q). In row 41 a kernel that is 1 at
// sample 8 only leaves node 0's q = 2 term: 5/3 times beta_j(1/2) = 1/12, 1/3, 1/12.
std::vector<block_entry> lz(int b, int lag, const data& K, int R, std::initializer_list<double> row) {
    return entries(bk::lag_z, b, lag, 0.0, K, {}, R, row);
}
// The matching Y entry drops beta: it is the sum of K(16 + 4(k_i - k_q)) * w_q. With a kernel of
// ones it is the weights summed left to right, which rows 45, 46, 52 and 54 expect to fall just
// below 1.
std::vector<block_entry> ly(int b, int lag, const data& K, int R, std::initializer_list<double> row) {
    return entries(bk::lag_y, b, lag, 0.0, K, {}, R, row);
}
// Row R of the history's lag matrix, [(H*H) Z | H Y].
std::vector<block_entry> history_row(int b, int lag, double H, const data& K, int R,
                                     std::initializer_list<double> row) {
    // Lag-row entries carry H. Columns 0..m-1 are H*H times the lag Z row, and column m is H times
    // its Y entry. Row 38, with H = 2 and a kernel of ones, turns Z = (1, -0.5) and Y = 1 into 4,
    // -2 and 2.
    return entries(bk::lag_row, b, lag, H, K, {}, R, row);
}
// A single entry at (R, C).
block_entry at(bk kind, int b, int n, double H, const data& K, const data& A, int R, int C, double v) {
    // Builds one expected entry at an explicit column. It is used where only a column other than 0
    // matters, or where the value is spelled out as the exact sum the entry is expected to equal.
    return {kind, b, n, H, K, A, R, C, v};
}

// Concatenates the parts in order into one flat list per row. The same kind, b, n and position can
// therefore appear more than once with different K or A.
std::vector<block_entry> join(std::initializer_list<std::vector<block_entry>> parts) {
    std::vector<block_entry> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Constants of one kind for consecutive last indices.
std::vector<constant> weights(std::initializer_list<double> w) {
    // A constant's fields are its kind, two indices, the basis index j, and the value; weights
    // fill only j and leave both other indices 0. Row 31's weights -1 and 2 are the integrals over
    // [0, 1] of L_0 = 1 - 4t and L_1 = 4t.
    std::vector<constant> out;
    int j = 0;
    for (double v : w) out.push_back({ck::weight, 0, 0, j++, v});
    return out;
}
// Gives beta_j(c_i) for one node i, the integral of L_j from 0 to c_i. With row 31's c_1 = 1/4,
// beta_0 = t - 2t^2 and beta_1 = 2t^2 both give 1/8.
std::vector<constant> at_node(int i, std::initializer_list<double> row) {  // beta_j(c_i), j = 0..
    std::vector<constant> out;
    int j = 0;
    for (double v : row) out.push_back({ck::beta_at_node, i, 0, j++, v});
    return out;
}
// Gives beta_j at the product c_i c_q, the points the lag-0 quadrature reaches. Row 42 lists (1,
// 2) and (2, 1) with equal values. Row 31's (1, 1) is beta at 1/16: 1/16 - 2/256 = 7/128 and 2/256
// = 1/128.
std::vector<constant> at_product(int i, int q, std::initializer_list<double> row) {  // beta_j(c_i c_q)
    std::vector<constant> out;
    int j = 0;
    for (double v : row) out.push_back({ck::beta_at_product, i, q, j++, v});
    return out;
}
// Gives c_i times w_q, the factor applied to each kernel sample in the lag-0 weights. The basis
// slot stays 0 and q runs over the nodes. Row 38, with c = 1/2, 3/4 and w = 1, 0, gives (0.5, 0)
// and (0.75, 0).
std::vector<constant> factors(int i, std::initializer_list<double> row) {  // c_i * w_q, q = 0..
    std::vector<constant> out;
    int q = 0;
    for (double v : row) out.push_back({ck::lag0_factor, i, q++, 0, v});
    return out;
}
// Gives the coefficients of L_j in ascending powers of t from t^0, kept under the power index q.
// Row 31's lagrange(0, {1, -4}) is 1 - 4t, which is 1 at c_0 = 0 and 0 at c_1 = 1/4.
std::vector<constant> lagrange(int j, std::initializer_list<double> row) {  // L_j, ascending powers
    std::vector<constant> out;
    int q = 0;
    for (double v : row) out.push_back({ck::lagrange, 0, q++, j, v});
    return out;
}
// Gives the coefficients of beta_j from t^1 upward, with no constant term since beta_j(0) = 0. Row
// 47's beta_0 = 3t - 5t^2 + (8/3)t^3 gives 3 - 5 + 8/3 = 2/3 at t = 1, the weight w_0. There
// beta_1(3/4) = -9/4 + 9/2 - 9/4 = 0, matching the exact zero in at_node(2).
std::vector<constant> antiderivative(int j, std::initializer_list<double> row) {  // beta_j, powers 1..
    std::vector<constant> out;
    int q = 1;
    for (double v : row) out.push_back({ck::antiderivative, 0, q++, j, v});
    return out;
}
// Gives beta_j evaluated at point/16, keyed by the sample offset. runtime_beta(16) is beta_j(1)
// and is expected to match the weights, except for one unit in row 33. In row 31, runtime_beta(4)
// and runtime_beta(1) repeat at_node(1) and at_product(1, 1).
std::vector<constant> runtime_beta(int point, std::initializer_list<double> row) {  // beta_j(point/16)
    std::vector<constant> out;
    int j = 0;
    for (double v : row) out.push_back({ck::runtime_beta, point, 0, j++, v});
    return out;
}
std::vector<constant> join(std::initializer_list<std::vector<constant>> parts) {
    std::vector<constant> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Solution samples first..last (stride in doubles) with the values value(s).
template <class F>
std::vector<element> samples(int first, int last, int stride, int offset, F value) {
    // Gives expected solution values for samples first to last inclusive, at double index s *
    // stride + offset. Stride b and offset c select component c of a b-component solution, as
    // samples(0, 32, 2, 1, ...) does for row 52's second component. An empty range yields nothing.
    std::vector<element> out;
    for (int s = first; s <= last; ++s) out.push_back({s * stride + offset, value(s)});
    return out;
}
// Takes a by value and appends b, so nested calls build one list without changing their arguments.
// The order follows the calls, and repeated indices are kept.
std::vector<element> concat(std::vector<element> a, const std::vector<element>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The scalar forcing t^3 at the samples 0..a-1 of fine step 1/16.
data cubic_forcing(int a) {
    data f;
    for (int s = 0; s < a; ++s) {
        // s * h16 and both products are exact for the counts used here. (s/16)^3 = s^3 / 4096
        // needs about 17 significant bits at s = 48, well inside 53, so each forcing sample is t^3
        // exactly.
        const double t = s * h16;
        f.set.push_back({s, t * t * t});
    }
    return f;
}

// b = 9: A(0, 1) = 1 at every sample, everything else 0.
data coupling_01(int a) {
    data A;
    // b = 9 makes each A sample a 9 x 9 block of 81 doubles, so sample s starts at index 81s.
    // Offset 1 is the entry the comment calls A(0, 1); no other double is listed.
    for (int s = 0; s < a; ++s) A.set.push_back({s * 81 + 1, 1.0});
    return A;
}

}  // namespace

// Builds rows 31 to 56. Each row is the row number, 4, the node numerators k (with c = k/4),
// constants, expected block entries and run cases. After the label, a run case holds the sample
// count, b, the sample step, f, K, A, y0, the expected status, the expected (index, value) samples
// and slots, and an optional tolerance. Boundary flags and sample reads are attached by row number
// after every push.
std::vector<row_case> vide_rows_31_56() {
    // Rows are pushed in ascending order. The closing loops find them by number, not by position,
    // so a row must be pushed before those loops run.
    std::vector<row_case> rows;

    // ---- m = 2, first node at the step start ----------------------------------------------
    {
        // b = 2, step 0, H = 1: A(0), A(4), K(0), K(3), K(4) of the small example.
        const data K2 = with(
            0.0,
            {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {12, 1}, {13, 2}, {14, 3}, {15, 4}, {16, 2}, {17, 2}, {18, 2}, {19, 2}});
        // With b = 2 each sample holds a 2 x 2 matrix of four doubles, so sample 4 is indices 16
        // to 19; block rows and columns run component-major. C row 1 (component 0, node 1) is
        // A(4)'s first row, 8 and 16, times beta_j(1/4) = 0.125, giving 1, 1, 2, 2. S row 1 adds
        // 0.25 * (-K(4) + 2 K(3)), giving 8 + 0.25 * (-2 + 2) = 8 and 16 + 0.25 * (-2 + 4) = 16.5.
        const data A2 = with(0.0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {16, 8}, {17, 16}, {18, 24}, {19, 32}});
        // Nodes 0 and 1/4. L_0 = 1 - 4t and L_1 = 4t integrate to -1 and 2, and at sample 1 (t =
        // 1/16) their antiderivatives give 7/128 and 1/128. The b = 1 ramp lag rows read samples
        // 16 and 12 for node 0, so Z is 0 + (12 * 2) * 0.125 = 3 in both columns. For node 1 they
        // read 20 and 16, so Y is -20 + 32 = 12. The run case holds 40 samples, more than the 33
        // of two steps.
        rows.push_back(
            {31,
             4,
             {0, 1},
             join({weights({-1.0, 2.0}), factors(0, {-0.0, 0.0}), factors(1, {-0.25, 0.5}),
                   at_product(1, 1, {7.0 / 128, 1.0 / 128}), at_product(1, 0, {0.0, 0.0}), at_node(0, {0.0, 0.0}),
                   at_node(1, {0.125, 0.125}), lagrange(0, {1.0, -4.0}), lagrange(1, {0.0, 4.0}),
                   runtime_beta(16, {-1.0, 2.0}), runtime_beta(4, {0.125, 0.125}),
                   runtime_beta(1, {7.0 / 128, 1.0 / 128}), runtime_beta(0, {0.0, 0.0})}),
             join({cm(2, 0, A2, 0, {0.0, 0.0, 0.0, 0.0}),
                   cm(2, 0, A2, 1, {1.0, 1.0, 2.0, 2.0}),
                   cm(2, 0, A2, 2, {0.0, 0.0, 0.0, 0.0}),
                   cm(2, 0, A2, 3, {3.0, 3.0, 4.0, 4.0}),
                   sv(2, 0, 1.0, K2, A2, 0, {1.0, 2.0}),
                   sv(2, 0, 1.0, K2, A2, 1, {8.0, 16.5}),
                   sv(2, 0, 1.0, K2, A2, 2, {3.0, 4.0}),
                   sv(2, 0, 1.0, K2, A2, 3, {25.0, 33.5}),
                   {at(bk::local_weights, 2, 0, 0.0, K2, {}, 1, 2, 0.0546875)},
                   lw(2, K2, 0, {0.0, 0.0, 0.0, 0.0}),
                   // b = 1: the node-1 row of C_n is A(16n) * 0; an infinite sample makes it NaN.
                   cm(1, 1, only(16, inf), 0, {nan_value, nan_value}),
                   cm(1, 1, only(20, 8.0), 1, {1.0, 1.0}),
                   // S_n(node 1) = A(16n) + (H * 0) * sigma: NaN for an infinite K(0).
                   sv(1, 0, 1.0, only(0, inf), constant_data(3.0), 0, {nan_value}),
                   sv(1, 0, 1.0, with(0.0, {{3, 1.0}, {4, 1.0}}), constant_data(3.0), 1, {3.0 + 0.25 * (-1.0 + 2.0)}),
                   lz(1, 1, ramp(), 0,
                      {(0.0 + (16.0 * -1.0) * 0.0) + (12.0 * 2.0) * 0.125,
                       (0.0 + (16.0 * -1.0) * 0.0) + (12.0 * 2.0) * 0.125}),
                   ly(1, 1, ramp(), 1, {(0.0 + 20.0 * -1.0) + 16.0 * 2.0})}),
             {{"a = 40: two steps, the samples after the last step hold 0",
               40,
               1,
               h16,
               {0.5, 0.01, {}},
               {0.1, 0.001, {}},
               constant_data(-0.2),
               {1.0},
               status_ok,
               samples(33, 39, 1, 0, [](int) { return 0.0; }),
               {}}}});
    }
    // Nodes 0 and 1/2, with w_0 = 0 and w_1 = 1. Node 1's lag-0 row reads K(8) with factor 0 and
    // K(4) with factor 0.5, so the ramp gives (0.5 * 4) * beta_j(1/4) = 0.375 and 0.125. Lag 1
    // reads 16 and 8 for node 0, and 24 and 16 for node 1. Only the w_1 terms survive for finite
    // data, 8 * 0.25 = 2 and 16 * 0.25 = 4, but an infinite sample at 16 or 24 still meets w_0 = 0
    // and gives NaN.
    rows.push_back(
        {32,
         4,
         {0, 2},
         join({weights({0.0, 1.0}), factors(0, {0.0, 0.0}), factors(1, {0.0, 0.5}),
               at_product(1, 1, {3.0 / 16, 1.0 / 16}), at_node(1, {0.25, 0.25}), runtime_beta(16, {0.0, 1.0}),
               runtime_beta(8, {0.25, 0.25})}),
         join({lw(1, ramp(), 0, {0.0, 0.0}), lw(1, ramp(), 1, {(0.5 * 4.0) * 0.1875, (0.5 * 4.0) * 0.0625}),
               lz(1, 1, ramp(), 0, {0.25 * 8.0, 0.25 * 8.0}), lz(1, 1, ramp(), 1, {0.25 * 16.0, 0.25 * 16.0}),
               ly(1, 1, ramp(), 0, {8.0}), ly(1, 1, ramp(), 1, {16.0}),
               // zero weight b_1: an infinite K(8) still reaches S_n of node 2
               sv(1, 0, 1.0, only(8, inf), zeros(), 1, {nan_value}), lz(1, 1, only(16, inf), 0, {nan_value, nan_value}),
               ly(1, 1, only(24, inf), 1, {nan_value})}),
         {}});
    // Nodes 0 and 3/4, where L_0 = 1 - 4t/3 and L_1 = 4t/3 give weights 1/3 and 2/3. At t = 9/16
    // the antiderivatives are 9/16 - 27/128 = 45/128 and 27/128. The ramp lag rows read samples 16
    // and 4 for node 0, and 28 and 16 for node 1.
    rows.push_back({33,
                    4,
                    {0, 3},
                    join({weights({0.3333333333333333, 0.6666666666666666}), factors(1, {0.25, 0.5}),
                          at_product(1, 1, {45.0 / 128, 27.0 / 128}), at_node(1, {0.375, 0.375}),
                          lagrange(0, {1.0, -1.3333333333333333}), lagrange(1, {0.0, 1.3333333333333333}),
                          antiderivative(0, {1.0, -0.6666666666666666}), antiderivative(1, {0.0, 0.6666666666666666}),
                          // the output's beta_1(1) is one unit above the weight b_1
                          runtime_beta(16, {0.33333333333333337, 0.6666666666666666}), runtime_beta(12, {0.375, 0.375}),
                          runtime_beta(9, {45.0 / 128, 27.0 / 128})}),
                    join({ly(1, 1, ramp(), 0, {(0.0 + 0.3333333333333333 * 16.0) + 0.6666666666666666 * 4.0}),
                          ly(1, 1, ramp(), 1, {(0.0 + 0.3333333333333333 * 28.0) + 0.6666666666666666 * 16.0}),
                          lz(1, 1, ramp(), 0,
                             {(0.0 + (0.3333333333333333 * 16.0) * 0.0) + (0.6666666666666666 * 4.0) * 0.375,
                              (0.0 + (0.3333333333333333 * 16.0) * 0.0) + (0.6666666666666666 * 4.0) * 0.375})}),
                    {}});
    // Nodes 0 and 1, the two step ends, with weights 1/2 and 1/2. Under a kernel of ones, node 1's
    // lag-0 row reads sample 16 (factor 0.5, beta at 0) and sample 0 (factor 0.5, beta_j(1) =
    // 0.5), giving 0.25 per column. Because c_1 = 1, this equals the unit-kernel lag-1 Z row, 0.5
    // * 0 + 0.5 * 0.5.
    rows.push_back({34,
                    4,
                    {0, 4},
                    join({weights({0.5, 0.5}), at_node(1, {0.5, 0.5}), at_product(1, 1, {0.5, 0.5}),
                          runtime_beta(16, {0.5, 0.5})}),
                    join({lw(1, ones(), 1, {0.25, 0.25}),
                          // lag 1 reads sample 0 (node 1, q = 2) and sample 32 (node 2, q = 1)
                          lz(1, 1, only(0, 1.0), 0, {0.25, 0.25}), ly(1, 1, only(0, 1.0), 0, {0.5}),
                          lz(1, 1, only(32, 1.0), 1, {0.0, 0.0}), ly(1, 1, only(32, 1.0), 1, {0.5}),
                          // the node-2 collocation point of step n is sample 16n + 16
                          cm(1, 1, only(32, 2.0), 1, {1.0, 1.0})}),
                    {}});

    // ---- m = 2, first node inside the step --------------------------------------------------
    rows.push_back({35,
                    4,
                    {1, 2},
                    join({weights({0.0, 1.0}), factors(0, {0.0, 0.25}), factors(1, {0.0, 0.5}),
                          at_product(0, 0, {15.0 / 128, -7.0 / 128}), at_product(0, 1, {7.0 / 32, -3.0 / 32}),
                          at_product(1, 1, {3.0 / 8, -1.0 / 8}), at_node(0, {3.0 / 8, -1.0 / 8}),
                          at_node(1, {0.5, 0.0}), lagrange(0, {2.0, -4.0}), lagrange(1, {-1.0, 4.0})}),
                    join({lw(1, ones(), 0, {7.0 / 128, -3.0 / 128}), lw(1, ones(), 1, {3.0 / 16, -1.0 / 16}),
                          lz(1, 1, ones(), 0, {0.5, 0.0}), lz(1, 1, ones(), 1, {0.5, 0.0}), ly(1, 1, ones(), 0, {1.0}),
                          // samples 3 and 6 enter with weight 0 only, yet a non-finite value there is NaN
                          lw(1, with(1.0, {{3, inf}}), 0, {nan_value, nan_value}),
                          lw(1, with(1.0, {{3, inf}}), 1, {3.0 / 16, -1.0 / 16}),
                          sv(1, 0, 1.0, with(1.0, {{3, inf}}), zeros(), 0, {nan_value}),
                          lw(1, with(1.0, {{6, nan_value}}), 1, {nan_value, nan_value}),
                          sv(1, 0, 1.0, with(1.0, {{6, nan_value}}), zeros(), 1, {nan_value}),
                          // C_n(node 2, basis 2) = A(16n + 8) * 0 keeps the sign of A; infinite A gives NaN
                          cm(1, 0, constant_data(-1.0), 1, {-0.5, -0.0}), cm(1, 0, only(8, inf), 1, {inf, nan_value}),
                          // a kernel of zeros of either sign: +0 everywhere, and S_n's -0 of A becomes +0
                          lw(1, negative_zeros(12), 0, {0.0, 0.0}),
                          sv(1, 0, 1.0, negative_zeros(12), negative_zeros(12), 0, {0.0})}),
                    {{"known output: y0 = 1, Z_0 = (1, 1), H = 1",
                      17,
                      1,
                      h16,
                      ones(),
                      zeros(),
                      zeros(),
                      {1.0},
                      status_ok,
                      samples(0, 16, 1, 0, [](int p) { return 1.0 + p / 16.0; }),
                      {{0, 1.0}, {1, 1.0}, {2, 0.0}}}}});
    // Nodes 1/4 and 3/4 with weights 1/2 and 1/2. Under a kernel of ones, the lag-1 Z row is the
    // sum of w_q beta_j(c_q) for every row: 0.5 * 5/16 + 0.5 * 9/16 = 0.4375 and 0.5 * (-1/16) +
    // 0.5 * 3/16 = 0.0625. Y is 1.
    rows.push_back({36,
                    4,
                    {1, 3},
                    join({weights({0.5, 0.5}), factors(0, {0.125, 0.125}), factors(1, {0.375, 0.375}),
                          at_product(0, 0, {23.0 / 256, -7.0 / 256}), at_product(1, 1, {135.0 / 256, 9.0 / 256}),
                          at_node(0, {5.0 / 16, -1.0 / 16}), at_node(1, {9.0 / 16, 3.0 / 16})}),
                    join({lw(1, ones(), 0, {43.0 / 1024, -11.0 / 1024}), lw(1, ones(), 1, {297.0 / 1024, -9.0 / 1024}),
                          lz(1, 1, ones(), 0, {0.4375, 0.0625}), ly(1, 1, ones(), 1, {1.0})}),
                    {}});
    // Nodes 1/4 and 1. With K = 7 and A = 0, the start values are H c_i times 7 summed against the
    // rounded weights 2/3 and 1/3, and each lands one unit below 7/4 and 7. The lag-1 rows for K =
    // 7 repeat node 1's lag-0 row because c_1 = 1.
    rows.push_back({37,
                    4,
                    {1, 4},
                    join({weights({0.6666666666666666, 0.3333333333333333}),
                          factors(0, {0.16666666666666666, 0.08333333333333333}),
                          factors(1, {0.6666666666666666, 0.3333333333333333}),
                          at_product(0, 0, {0.08072916666666667, -0.018229166666666668}),
                          at_product(0, 1, {0.2916666666666667, -0.041666666666666664}),
                          at_node(1, {0.6666666666666666, 0.3333333333333333}),
                          lagrange(0, {1.3333333333333333, -1.3333333333333333}),
                          lagrange(1, {-0.3333333333333333, 1.3333333333333333})}),
                    join({// a kernel of 7s: the sample times c_i w_q first, then times beta (not the folded product)
                          lw(1, constant_data(7.0), 0, {0.26432291666666663, -0.04557291666666666}),
                          lw(1, constant_data(7.0), 1, {2.916666666666666, 0.5833333333333333}),
                          sv(1, 0, 1.0, constant_data(7.0), zeros(), 0, {1.7499999999999998}),
                          sv(1, 0, 1.0, constant_data(7.0), zeros(), 1, {6.999999999999999}),
                          lz(1, 1, ones(), 0, {0.41666666666666663, 0.08333333333333333}), ly(1, 1, ones(), 0, {1.0}),
                          lz(1, 1, constant_data(7.0), 1, {2.916666666666666, 0.5833333333333333}),
                          ly(1, 1, constant_data(7.0), 1, {6.999999999999999})}),
                    {}});
    // Nodes 1/2 and 3/4 with weights 1 and 0. With H = 2, K = 1 and A = 0, S_n is H c_i (1 + 0),
    // giving 1 and 1.5. The lag rows scale Z = (1, -0.5) by H * H = 4 and Y = 1 by H = 2. The run
    // case sets A = 1 at sample 8, the first node, and nowhere else, and expects the solve to
    // fail.
    rows.push_back(
        {38,
         4,
         {2, 3},
         join({weights({1.0, 0.0}), factors(0, {0.5, 0.0}), factors(1, {0.75, 0.0}),
               at_product(0, 0, {5.0 / 8, -3.0 / 8}), at_product(0, 1, {27.0 / 32, -15.0 / 32}),
               at_product(1, 1, {135.0 / 128, -63.0 / 128}), at_node(0, {1.0, -0.5}), at_node(1, {9.0 / 8, -3.0 / 8})}),
         join({lw(1, ones(), 0, {5.0 / 16, -3.0 / 16}), lw(1, ones(), 1, {81.0 / 128, -45.0 / 128}),
               lz(1, 1, ones(), 0, {1.0, -0.5}), lz(1, 2, ones(), 1, {1.0, -0.5}), ly(1, 3, ones(), 1, {1.0}),
               sv(1, 0, 2.0, ones(), zeros(), 0, {1.0}), sv(1, 0, 2.0, ones(), zeros(), 1, {1.5}),
               cm(1, 0, negative_zeros(16), 0, {-0.0, 0.0}), history_row(1, 1, 2.0, ones(), 0, {4.0, -2.0, 2.0}),
               history_row(1, 2, 2.0, ones(), 1, {4.0, -2.0, 2.0})}),
         {{"singular step 0: M_0 = [[0, 0.5], [0, 1]]",
           17,
           1,
           h16,
           zeros(),
           zeros(),
           only(8, 1.0),
           {1.0},
           status_solve_failed,
           {},
           {}}}});
    // Nodes 1/2 and 1 with weights 1 and 0. A kernel nonzero at sample 0 only reaches the lag-0
    // terms through q = 1, since c_1 = 1 makes k_i (4 - 4) = 0, and their factor c_i w_1 is 0.
    // That is why lw and the K part of S_n vanish exactly. In the third run case this zero weight
    // meets a NaN K(0), and every sample is expected NaN.
    rows.push_back(
        {39,
         4,
         {2, 4},
         join({weights({1.0, 0.0}), factors(0, {0.5, 0.0}), factors(1, {1.0, 0.0}),
               at_product(0, 0, {7.0 / 16, -3.0 / 16}), at_node(0, {0.75, -0.25}), at_node(1, {1.0, 0.0})}),
         join({lw(1, ones(), 0, {7.0 / 32, -3.0 / 32}), lw(1, ones(), 1, {0.75, -0.25}),
               lz(1, 1, ones(), 0, {0.75, -0.25}), lz(1, 1, ones(), 1, {0.75, -0.25}), ly(1, 1, ones(), 1, {1.0}),
               sv(1, 0, 2.0, ones(), zeros(), 0, {1.0}), sv(1, 0, 2.0, ones(), zeros(), 1, {2.0}),
               cm(1, 0, ones(), 0, {0.75, -0.25}), cm(1, 0, ones(), 1, {1.0, 0.0}),
               // a kernel that is finite at sample 0 only: L0 is exactly 0 and S_n is A exactly
               lw(1, only(0, 5.0), 0, {0.0, 0.0}), lw(1, only(0, 5.0), 1, {0.0, 0.0}),
               sv(1, 0, 1.0, only(0, 5.0), with(0.0, {{8, 3.5}, {16, -2.25}}), 0, {3.5}),
               sv(1, 0, 1.0, only(0, 5.0), with(0.0, {{8, 3.5}, {16, -2.25}}), 1, {-2.25}),
               history_row(1, 1, 2.0, ones(), 0, {3.0, -1.0, 2.0}),
               history_row(1, 1, 2.0, ones(), 1, {3.0, -1.0, 2.0})}),
         {{"K = A = 0, f = 1, H = 1: y(t) = t and slots (n, 1, 0)",
           33,
           1,
           h16,
           ones(),
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           samples(0, 32, 1, 0, [](int i) { return i / 16.0; }),
           {{0, 0.0}, {1, 1.0}, {2, 0.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}}},
          {"singular step 0 at the second pivot",
           17,
           1,
           h16,
           zeros(),
           zeros(),
           with(0.0, {{8, 2.0}, {16, 1.0}}),
           {1.0},
           status_solve_failed,
           {},
           {}},
          {"a NaN kernel sample 0 (weight 0) makes every sample NaN",
           17,
           1,
           h16,
           ones(),
           only(0, nan_value),
           zeros(),
           {1.0},
           status_ok,
           samples(0, 16, 1, 0, [](int) { return std::nan(""); }),
           {}}}});
    // Nodes 3/4 and 1 with weights 2 and -1. A kernel of 1 at sample 0 only reaches each node
    // through q = 1. Node 0 gets factor 0.75 * -1 = -0.75 times beta_j(3/4) = 15/8, -9/8, giving
    // -45/32 and 27/32. Its S_n is H c_0 w_1 = 2 * 0.75 * -1 = -1.5, and node 1's is 2 * 1 * -1 =
    // -2.
    rows.push_back({40,
                    4,
                    {3, 4},
                    join({weights({2.0, -1.0}), factors(0, {1.5, -0.75}), factors(1, {2.0, -1.0}),
                          at_product(0, 0, {207.0 / 128, -135.0 / 128}), at_node(0, {15.0 / 8, -9.0 / 8}),
                          at_node(1, {2.0, -1.0}), lagrange(0, {4.0, -4.0}), lagrange(1, {-3.0, 4.0}),
                          runtime_beta(16, {2.0, -1.0}), runtime_beta(12, {15.0 / 8, -9.0 / 8})}),
                    join({lw(1, ones(), 0, {261.0 / 256, -189.0 / 256}), lw(1, ones(), 1, {7.0 / 4, -5.0 / 4}),
                          lz(1, 1, ones(), 0, {7.0 / 4, -5.0 / 4}), lz(1, 1, ones(), 1, {7.0 / 4, -5.0 / 4}),
                          ly(1, 1, ones(), 0, {1.0}), sv(1, 0, 2.0, ones(), zeros(), 0, {1.5}),
                          sv(1, 0, 2.0, ones(), zeros(), 1, {2.0}), cm(1, 0, ones(), 0, {15.0 / 8, -9.0 / 8}),
                          cm(1, 0, ones(), 1, {2.0, -1.0}), lw(1, only(0, 1.0), 0, {-45.0 / 32, 27.0 / 32}),
                          lw(1, only(0, 1.0), 1, {-2.0, 1.0}), sv(1, 0, 2.0, only(0, 1.0), zeros(), 0, {-1.5}),
                          sv(1, 0, 2.0, only(0, 1.0), zeros(), 1, {-2.0}),
                          // B_n(node 2, basis 2) is the negated sample: +0 gives -0
                          cm(1, 0, zeros(), 1, {0.0, -0.0}), history_row(1, 1, 2.0, ones(), 0, {7.0, -5.0, 2.0}),
                          history_row(1, 1, 2.0, ones(), 1, {7.0, -5.0, 2.0})}),
                    {{"K = A = 0, f = 1, H = 1: y(t) = t and slots (n, 1, 0)",
                      33,
                      1,
                      h16,
                      ones(),
                      zeros(),
                      zeros(),
                      {0.0},
                      status_ok,
                      samples(0, 32, 1, 0, [](int i) { return i / 16.0; }),
                      {{0, 0.0}, {1, 1.0}, {2, 0.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}}}}});

    // ---- m = 3 ----------------------------------------------------------------------------
    rows.push_back(
        {41,
         4,
         {0, 1, 2},
         join({weights({0.6666666666666666, -1.3333333333333333, 1.6666666666666667}), factors(0, {0.0, -0.0, 0.0}),
               factors(1, {1.0 / 6, -1.0 / 3, 5.0 / 12}), factors(2, {1.0 / 3, -2.0 / 3, 5.0 / 6}),
               at_product(1, 1, {79.0 / 1536, 11.0 / 768, -5.0 / 1536}),
               at_product(1, 2, {1.0 / 12, 5.0 / 96, -1.0 / 96}), at_product(2, 2, {5.0 / 48, 1.0 / 6, -1.0 / 48}),
               at_node(0, {0.0, 0.0, 0.0}), at_node(1, {5.0 / 48, 1.0 / 6, -1.0 / 48}),
               at_node(2, {1.0 / 12, 1.0 / 3, 1.0 / 12}), lagrange(0, {1.0, -6.0, 8.0}),
               lagrange(1, {-0.0, 8.0, -16.0}), lagrange(2, {0.0, -2.0, 8.0}), antiderivative(0, {1.0, -3.0, 8.0 / 3}),
               antiderivative(1, {-0.0, 4.0, -16.0 / 3}), antiderivative(2, {0.0, -1.0, 8.0 / 3})}),
         join({lw(1, ones(), 0, {0.0, 0.0, 0.0}), lz(1, 1, ones(), 0, {0.0}), lz(1, 2, ones(), 2, {0.0}),
               ly(1, 1, ones(), 0, {1.0}), ly(1, 1, ones(), 2, {1.0}), sv(1, 0, 1.0, ones(), zeros(), 0, {0.0}),
               sv(1, 0, 1.0, ones(), zeros(), 1, {0.25}), sv(1, 0, 1.0, ones(), zeros(), 2, {0.5}),
               // a kernel that is 1 at sample 8 only
               lw(1, only(8, 1.0), 2, {0.0, 0.0, 0.0}), lz(1, 1, only(8, 1.0), 0, {5.0 / 36, 5.0 / 9, 5.0 / 36}),
               lz(1, 1, only(8, 1.0), 1, {0.0, 0.0, 0.0}), lz(1, 1, only(8, 1.0), 2, {0.0, 0.0, 0.0}),
               ly(1, 1, only(8, 1.0), 0, {5.0 / 3}), ly(1, 1, only(8, 1.0), 1, {0.0}), ly(1, 2, only(8, 1.0), 0, {0.0}),
               sv(1, 0, 1.0, only(8, 1.0), zeros(), 2, {1.0 / 3}),
               // a kernel that is 1 at sample 16 only
               lz(1, 1, only(16, 1.0), 0, {0.0, 0.0, 0.0}), ly(1, 1, only(16, 1.0), 0, {2.0 / 3}),
               lz(1, 1, only(16, 1.0), 1, {-5.0 / 36, -2.0 / 9, 1.0 / 36}), ly(1, 1, only(16, 1.0), 1, {-4.0 / 3}),
               lz(1, 1, only(16, 1.0), 2, {5.0 / 36, 5.0 / 9, 5.0 / 36}), ly(1, 1, only(16, 1.0), 2, {5.0 / 3}),
               // sample 0 enters zero-factor terms only; a non-finite one is NaN there
               lw(1, only(0, nan_value), 0, {nan_value, nan_value, nan_value}),
               lw(1, only(0, nan_value), 1, {0.0, 0.0, 0.0}), sv(1, 0, 1.0, only(0, inf), zeros(), 0, {nan_value}),
               cm(1, 0, only(0, inf), 0, {nan_value, nan_value, nan_value}),
               lz(1, 1, only(24, nan_value), 2, {nan_value, nan_value, nan_value}),
               ly(1, 1, only(24, nan_value), 2, {nan_value}), sv(1, 0, inf, ones(), zeros(), 0, {nan_value})}),
         {{"K = A = 0, f = 1, H = 1, b = 1: samples 1, 2 and 4 one unit off i/16",
           17,
           1,
           h16,
           ones(),
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           concat(concat(samples(0, 0, 1, 0, [](int) { return 0.0; }), samples(3, 3, 1, 0, [](int) { return 0.1875; })),
                  concat(samples(5, 16, 1, 0, [](int i) { return i / 16.0; }),
                         {{1, 0.06249999999999999}, {2, 0.12499999999999999}, {4, 0.25000000000000006}})),
           {{0, 0.0}, {1, 1.0}, {2, 0.0}, {3, 0.0}}},
          {"the same with b = 2",
           17,
           2,
           h16,
           ones(),
           zeros(),
           zeros(),
           {0.0, 0.0},
           status_ok,
           {{2, 0.06249999999999999},
            {3, 0.06249999999999999},
            {8, 0.25000000000000006},
            {9, 0.25000000000000006},
            {32, 1.0},
            {33, 1.0},
            {6, 0.1875}},
           {{0, 0.0}, {1, 0.0}, {2, 1.0}, {3, 1.0}, {4, 0.0}, {6, 0.0}, {7, 0.0}}},
          {"y_1 = ((0 + 2/3) - 4/3) + 5/3 is 1 exactly",
           33,
           1,
           h16,
           ones(),
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           {},
           {{4, 1.0}, {5, 1.0}}},
          {"singular step 0: A(4) = 6 makes column 2 of M_0 zero",
           17,
           1,
           h16,
           ones(),
           zeros(),
           only(4, 6.0),
           {0.0},
           status_solve_failed,
           {},
           {}},
          {"A(0) infinite: a NaN pivot is not singular, every value NaN",
           17,
           1,
           h16,
           ones(),
           zeros(),
           only(0, inf),
           {1.0},
           status_ok,
           samples(0, 16, 1, 0, [](int) { return std::nan(""); }),
           {{0, nan_value}, {1, nan_value}, {2, nan_value}, {3, nan_value}}}}});
    // Nodes 0, 1/4, 3/4. With b = 2 a kernel sample spans four doubles, so the ramp reads 64, 48
    // and 16 for samples 16, 12 and 4, the lag-1 points of node 0. Y is 64/9 + 16 + 80/9, summed
    // in that order. The second run case expects y0 on component 0 through sample 32 and zeros on
    // component 1 of samples 33 to 39.
    rows.push_back(
        {42,
         4,
         {0, 1, 3},
         join({weights({1.0 / 9, 1.0 / 3, 5.0 / 9}), factors(1, {1.0 / 36, 1.0 / 12, 5.0 / 36}),
               factors(2, {1.0 / 12, 1.0 / 4, 5.0 / 12}), at_node(1, {1.0 / 9, 7.0 / 48, -1.0 / 144}),
               at_node(2, {residue, 9.0 / 16, 3.0 / 16}), at_product(1, 1, {121.0 / 2304, 17.0 / 1536, -5.0 / 4608}),
               at_product(1, 2, {27.0 / 256, 45.0 / 512, -3.0 / 512}),
               at_product(2, 1, {27.0 / 256, 45.0 / 512, -3.0 / 512}),
               at_product(2, 2, {9.0 / 256, 243.0 / 512, 27.0 / 512}),
               lagrange(0, {1.0, -5.333333333333333, 5.333333333333333}), lagrange(1, {-0.0, 6.0, -8.0}),
               lagrange(2, {0.0, -0.6666666666666666, 2.6666666666666665})}),
         join({// beta_1(3/4) held as 2^-64: A = 2^64 gives 1, an infinite A gives infinity
               cm(1, 0, only(12, 0x1p64), 2, {1.0, 0x1p64 * (9.0 / 16), 0x1p64 * (3.0 / 16)}),
               cm(1, 0, only(12, inf), 2, {inf, inf, inf}),
               {at(bk::lag_z, 2, 1, 0.0, ramp(), {}, 0, 0,
                   ((0.0 + (64.0 * (1.0 / 9)) * 0.0) + (48.0 * (1.0 / 3)) * (1.0 / 9)) + (16.0 * (5.0 / 9)) * residue)},
               ly(2, 1, ramp(), 0, {((0.0 + 64.0 * (1.0 / 9)) + 48.0 * (1.0 / 3)) + 16.0 * (5.0 / 9)}),
               lw(1, ones(), 0, {0.0, 0.0, 0.0}),
               sv(1, 0, 1.0, ones(), constant_data(-2.5), 0, {-2.5})}),
         {{"A = 1/2, K = f = 0, H = 1: each step multiplies by R(1/2)",
           33,
           1,
           h16,
           zeros(),
           zeros(),
           constant_data(0.5),
           {1.0},
           status_ok,
           {{16, (1.0 + 1.0 / 3 + 19.0 / 384 + 1.0 / 256) / (1.0 - 1.0 / 6 + 1.0 / 128)}},
           {{0, 1.0}, {4, (1.0 + 1.0 / 3 + 19.0 / 384 + 1.0 / 256) / (1.0 - 1.0 / 6 + 1.0 / 128)}},
           1e-14},
          {"f = g = K = A = 0: every sample is y0",
           40,
           2,
           h16,
           zeros(),
           zeros(),
           zeros(),
           {0.75, -1.25},
           status_ok,
           concat(samples(0, 32, 2, 0, [](int) { return 0.75; }), samples(33, 39, 2, 1, [](int) { return 0.0; })),
           {{0, 0.75}, {1, -1.25}, {2, 0.0}, {7, 0.0}}}}});
    // Nodes 0, 1/4, 1. The spelled-out lag-0 entry uses K(e) = 1 + e. Node 1 reads samples 4, 3
    // and 0 (values 5, 4, 1) with factors c_1 w_q and beta_0 at 0, 1/16 and 1/4. The start value
    // from the same samples is 0.25 * 3. The last run case forces f = t^3 over the three steps of
    // 49 samples.
    rows.push_back(
        {43,
         4,
         {0, 1, 4},
         join({weights({-0.16666666666666666, 0.8888888888888888, 0.2777777777777778}), factors(0, {-0.0, 0.0, 0.0}),
               factors(1, {-1.0 / 24, 2.0 / 9, 5.0 / 72}), factors(2, {-1.0 / 6, 8.0 / 9, 5.0 / 18}),
               at_node(1, {11.0 / 96, 5.0 / 36, -1.0 / 288}), at_node(2, {-1.0 / 6, 8.0 / 9, 5.0 / 18}),
               at_product(1, 1, {163.0 / 3072, 23.0 / 2304, -5.0 / 9216}),
               at_product(1, 2, {11.0 / 96, 5.0 / 36, -1.0 / 288}), at_product(2, 2, {-1.0 / 6, 8.0 / 9, 5.0 / 18}),
               lagrange(0, {1.0, -5.0, 4.0}), lagrange(1, {-0.0, 5.333333333333333, -5.333333333333333}),
               lagrange(2, {0.0, -0.3333333333333333, 1.3333333333333333})}),
         join({lw(1, ones(), 0, {0.0, 0.0, 0.0}),
               {at(bk::local_weights, 1, 0, 0.0, {1.0, 1.0, {}}, {}, 1, 0,
                   ((0.0 + (5.0 * (-1.0 / 24)) * 0.0) + (4.0 * (2.0 / 9)) * (163.0 / 3072)) +
                       (1.0 * (5.0 / 72)) * (11.0 / 96))},
               sv(1, 0, 1.0, {1.0, 1.0, {}}, zeros(), 1,
                  {(0.25 * 1.0) * (((0.0 + (-1.0 / 6) * 5.0) + (8.0 / 9) * 4.0) + (5.0 / 18) * 1.0)}),
               // sample 16k + 4 is read by node 2 with q = 1 only (factor beta(0) = 0)
               lz(1, 1, with(1.0, {{20, inf}}), 1, {nan_value, nan_value, nan_value}),
               ly(1, 1, with(1.0, {{20, inf}}), 1, {-inf})}),
         {{"A = 4, H = 1: the step matrix is singular (z = 4)",
           17,
           1,
           h16,
           zeros(),
           zeros(),
           constant_data(4.0),
           {1.0},
           status_solve_failed,
           {},
           {}},
          {"A = 6, H = 1: the step matrix is singular (z = 6)",
           17,
           1,
           h16,
           zeros(),
           zeros(),
           constant_data(6.0),
           {1.0},
           status_solve_failed,
           {},
           {}},
          {"A = 1/2, K = f = 0, H = 1: each step multiplies by R(1/2)",
           33,
           1,
           h16,
           zeros(),
           zeros(),
           constant_data(0.5),
           {1.0},
           status_ok,
           {},
           {{4, (1.0 + 7.0 / 24 + 1.0 / 32) / ((1.0 - 1.0 / 8) * (1.0 - 1.0 / 12))}},
           1e-14},
          {"f = t^3: y_n exceeds t_n^4 / 4 by n H^4 / 24",
           49,
           1,
           h16,
           cubic_forcing(49),
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           {},
           {{4, 0.25 + 1.0 / 24}, {8, 4.0 + 2.0 / 24}},
           1e-14}}});
    // Nodes 0, 1/2, 3/4, with beta_2(3/4) held as residue. With b = 2, node 0's ramp lag-1 reads
    // are 64, 32 and 16 (samples 16, 8, 4). Column 0 pairs them with beta_0 at c_q = 0, 1/2, 3/4,
    // and column 2 pairs them with beta_2, where the last term multiplies residue and stays a
    // small positive addend.
    rows.push_back({44,
                    4,
                    {0, 2, 3},
                    join({weights({2.0 / 9, 1.0 / 3, 4.0 / 9}), at_node(1, {7.0 / 36, 5.0 / 12, -1.0 / 9}),
                          at_node(2, {3.0 / 16, 9.0 / 16, residue})}),
                    join({cm(1, 0, only(12, 0x1p64), 2, {0x1p64 * (3.0 / 16), 0x1p64 * (9.0 / 16), 1.0}),
                          cm(1, 0, only(12, inf), 2, {inf, inf, inf}),
                          {at(bk::lag_z, 2, 1, 0.0, ramp(), {}, 0, 0,
                              ((0.0 + (64.0 * (2.0 / 9)) * 0.0) + (32.0 * (1.0 / 3)) * (7.0 / 36)) +
                                  (16.0 * (4.0 / 9)) * (3.0 / 16))},
                          {at(bk::lag_z, 2, 1, 0.0, ramp(), {}, 0, 2,
                              ((0.0 + (64.0 * (2.0 / 9)) * 0.0) + (32.0 * (1.0 / 3)) * (-1.0 / 9)) +
                                  (16.0 * (4.0 / 9)) * residue)},
                          ly(2, 1, ramp(), 0, {((0.0 + 64.0 * (2.0 / 9)) + 32.0 * (1.0 / 3)) + 16.0 * (4.0 / 9)})}),
                    {{"A = 1/2, K = f = 0, H = 1: each step multiplies by R(1/2)",
                      33,
                      1,
                      h16,
                      zeros(),
                      zeros(),
                      constant_data(0.5),
                      {1.0},
                      status_ok,
                      {},
                      {{4, (1.0 + 7.0 / 24 + 7.0 / 192 + 1.0 / 384) / (1.0 - 5.0 / 24 + 1.0 / 64)}},
                      1e-14}}});
    // Nodes 0, 1/2, 1. With b = 2 and A of ones, C row 1 (component 0, node 1) is beta_j(1/2)
    // repeated for both column components, and row 5 (component 1, node 2) repeats beta_j(1),
    // which equals the weights. With H = 0.5 and a unit kernel, S_n is H c_i times the weight sum
    // 0.9999999999999999, giving 0.24999999999999997 and 0.49999999999999994.
    rows.push_back(
        {45,
         4,
         {0, 2, 4},
         join({weights({1.0 / 6, 2.0 / 3, 1.0 / 6}), factors(1, {1.0 / 12, 1.0 / 3, 1.0 / 12}),
               factors(2, {1.0 / 6, 2.0 / 3, 1.0 / 6}), at_node(1, {5.0 / 24, 1.0 / 3, -1.0 / 24}),
               at_node(2, {1.0 / 6, 2.0 / 3, 1.0 / 6}), at_product(1, 1, {1.0 / 6, 5.0 / 48, -1.0 / 48})}),
         join(
             {lw(1, ones(), 0, {0.0, 0.0, 0.0}), lw(1, ones(), 1, {0.07291666666666666, 0.0625, -0.010416666666666666}),
              lw(1, ones(), 2, {0.16666666666666669, 0.3333333333333333, 0.0}),
              lz(1, 1, ones(), 0, {0.16666666666666669, 0.3333333333333333, 0.0}),
              lz(1, 2, ones(), 2, {0.16666666666666669, 0.3333333333333333, 0.0}),
              ly(1, 1, ones(), 1, {0.9999999999999999}), sv(1, 0, 0.5, ones(), zeros(), 0, {0.0}),
              sv(1, 0, 0.5, ones(), zeros(), 1, {0.24999999999999997}),
              sv(1, 0, 0.5, ones(), zeros(), 2, {0.49999999999999994}),
              cm(2, 0, ones(), 1,
                 {0.20833333333333334, 0.3333333333333333, -0.041666666666666664, 0.20833333333333334,
                  0.3333333333333333, -0.041666666666666664}),
              cm(2, 0, ones(), 5, {1.0 / 6, 2.0 / 3, 1.0 / 6, 1.0 / 6, 2.0 / 3, 1.0 / 6}),
              cm(1, 0, constant_data(-1.0), 0, {-0.0, -0.0, -0.0}),
              lw(1, with(1.0, {{16, inf}}), 2, {nan_value, nan_value, nan_value}),
              lw(1, with(1.0, {{16, inf}}), 1, {0.07291666666666666, 0.0625, -0.010416666666666666}),
              lz(1, 1, with(1.0, {{32, nan_value}}), 2, {nan_value, nan_value, nan_value}),
              sv(1, 0, inf, ones(), zeros(), 0, {nan_value}),
              history_row(1, 1, 0.5, ones(), 2, {0.04166666666666667, 0.08333333333333333, 0.0, 0.49999999999999994})}),
         {{"A = 1/2, K = f = 0, H = 1: the (2, 2) Pade factor R(1/2)",
           33,
           1,
           h16,
           zeros(),
           zeros(),
           constant_data(0.5),
           {1.0},
           status_ok,
           {},
           {{4, (1.0 + 0.25 + 1.0 / 48) / (1.0 - 0.25 + 1.0 / 48)}},
           1e-14}}});
    // Nodes 0, 3/4, 1. Under a unit kernel, column 0 of node 1's lag-0 row is 0 + (2/3) * 279/1024
    // + (-1/8) * 9/32 = 150/1024 = 0.146484375. With H = 0.5, its start value is 0.5 * 0.75 times
    // the weight sum just below 1.
    rows.push_back(
        {46,
         4,
         {0, 3, 4},
         join({weights({5.0 / 18, 8.0 / 9, -1.0 / 6}), factors(0, {0.0, 0.0, -0.0}),
               factors(1, {5.0 / 24, 2.0 / 3, -1.0 / 8}), factors(2, {5.0 / 18, 8.0 / 9, -1.0 / 6}),
               at_product(1, 1, {279.0 / 1024, 135.0 / 256, -243.0 / 1024}),
               at_product(1, 2, {9.0 / 32, 3.0 / 4, -9.0 / 32}), at_node(1, {9.0 / 32, 3.0 / 4, -9.0 / 32}),
               lagrange(1, {-0.0, 5.333333333333333, -5.333333333333333})}),
         join({lw(1, ones(), 0, {0.0, 0.0, 0.0}), lw(1, ones(), 1, {0.146484375, 0.2578125, -0.123046875}),
               lw(1, ones(), 2, {0.20370370370370372, 0.5185185185185185, -0.2222222222222222}),
               lz(1, 1, ones(), 1, {0.20370370370370372, 0.5185185185185185, -0.2222222222222222}),
               ly(1, 1, ones(), 0, {0.9999999999999999}), sv(1, 0, 0.5, ones(), zeros(), 1, {0.37499999999999994}),
               sv(1, 0, 0.5, ones(), zeros(), 2, {0.49999999999999994}),
               cm(2, 0, ones(), 1, {0.28125, 0.75, -0.28125, 0.28125, 0.75, -0.28125}),
               cm(2, 0, ones(), 2,
                  {0.2777777777777778, 0.8888888888888888, -0.16666666666666666, 0.2777777777777778, 0.8888888888888888,
                   -0.16666666666666666}),
               lw(1, only(0, inf), 0, {nan_value, nan_value, nan_value}),
               cm(1, 0, only(0, inf), 0, {nan_value, nan_value, nan_value}),
               lz(1, 1, only(16, inf), 0, {nan_value, nan_value, nan_value}),
               history_row(1, 1, 0.5, ones(), 1,
                           {0.05092592592592593, 0.12962962962962962, -0.05555555555555555, 0.49999999999999994})}),
         {}});
    // Nodes 1/4, 1/2, 3/4. The start value at step 1 reads A at 16 + 4 * 2 = 24, which the ramp
    // turns into 24 while K = 0. Under a unit kernel, S_n at nodes 0 and 2 is H c_i times the
    // weight sum 2/3 - 1/3 + 2/3 = 1, giving 0.25 and 0.75.
    rows.push_back(
        {47,
         4,
         {1, 2, 3},
         join({weights({0.6666666666666666, -0.3333333333333333, 0.6666666666666666}),
               at_node(2, {0.5625, 0.0, 0.1875}), antiderivative(0, {3.0, -5.0, 8.0 / 3}),
               antiderivative(1, {-3.0, 8.0, -16.0 / 3}), antiderivative(2, {1.0, -3.0, 8.0 / 3})}),
         join({ly(1, 1, ones(), 0, {1.0}), ly(1, 1, ones(), 2, {1.0}),
               lz(1, 1, ones(), 0, {0.5, -0.16666666666666666, 0.16666666666666669}),
               lz(1, 1, ones(), 2, {0.5, -0.16666666666666666, 0.16666666666666669}),
               lw(1, ones(), 0, {0.0703125, -0.05729166666666667, 0.018229166666666664}),
               lw(1, ones(), 1, {0.20833333333333331, -0.125, 0.041666666666666664}),
               lw(1, ones(), 2, {0.3515625, -0.140625, 0.0703125}), sv(1, 0, 1.0, ones(), zeros(), 0, {0.25}),
               sv(1, 0, 1.0, ones(), zeros(), 2, {0.75}), sv(1, 1, 1.0, zeros(), ramp(), 1, {24.0}),
               // beta_2(3/4) = 0 still multiplies: infinite samples give NaN there
               lz(1, 1, only(8, inf), 0, {inf, nan_value, inf}), cm(1, 0, only(12, inf), 2, {inf, nan_value, inf})}),
         {}});
    // Nodes 1/4, 1/2, 1. Because the last node is at c = 1, its lag-0 factors c_2 w_q equal w_q
    // and its beta points c_2 c_q equal c_q. Under a unit kernel, lag-0 row 2 therefore equals the
    // lag-1 Z rows: 13/27, -1/18, 2/27.
    rows.push_back(
        {48,
         4,
         {1, 2, 4},
         weights({4.0 / 9, 1.0 / 3, 2.0 / 9}),
         join({ly(1, 1, ones(), 1, {0.9999999999999999}), lz(1, 1, ones(), 0, {13.0 / 27, -1.0 / 18, 2.0 / 27}),
               lz(1, 1, ones(), 2, {13.0 / 27, -1.0 / 18, 2.0 / 27}),
               lw(1, ones(), 2, {13.0 / 27, -1.0 / 18, 2.0 / 27})}),
         {}});
    // Nodes 1/4, 3/4, 1. With A = 1, each C row is beta_j(c_i) itself, and S_n with K = 0 is A =
    // 1. The b = 9 cases scale the single-component indices: f holds 9 doubles per sample and K
    // holds 81, hence 16 * 9 and 8 * 81, and slots 5, 6, 7 of b = 1 become 45, 54, 63.
    rows.push_back(
        {49,
         4,
         {1, 3, 4},
         join({weights({5.0 / 9, 1.0 / 3, 1.0 / 9}), at_node(0, {53.0 / 144, -11.0 / 48, 1.0 / 9}),
               at_node(1, {9.0 / 16, 3.0 / 16, 0.0}), at_node(2, {5.0 / 9, 1.0 / 3, 1.0 / 9}),
               at_product(0, 0, {535.0 / 4608, -163.0 / 1536, 121.0 / 2304}),
               at_product(0, 1, {153.0 / 512, -111.0 / 512, 27.0 / 256}),
               at_product(1, 1, {279.0 / 512, -9.0 / 512, 9.0 / 256}), at_product(1, 2, {9.0 / 16, 3.0 / 16, 0.0}),
               at_product(2, 1, {9.0 / 16, 3.0 / 16, 0.0}), at_product(2, 2, {5.0 / 9, 1.0 / 3, 1.0 / 9}),
               factors(0, {5.0 / 36, 1.0 / 12, 1.0 / 36}), factors(1, {5.0 / 12, 1.0 / 4, 1.0 / 12}),
               factors(2, {5.0 / 9, 1.0 / 3, 1.0 / 9})}),
         join({cm(1, 0, ones(), 0, {53.0 / 144, -11.0 / 48, 1.0 / 9}), cm(1, 0, ones(), 1, {9.0 / 16, 3.0 / 16, 0.0}),
               cm(1, 0, ones(), 2, {5.0 / 9, 1.0 / 3, 1.0 / 9}), sv(1, 0, 1.0, zeros(), ones(), 0, {1.0}),
               sv(1, 0, 1.0, zeros(), ones(), 2, {1.0}),
               // beta_3(3/4) = 0 exactly: the kernel at sample 0 only (lag 0) and at sample 16 only
               // (lag 1) leave node 2, basis 3 at +0.0
               lw(1, only(0, 1.0), 1, {3.0 / 64, 1.0 / 64, 0.0}), lz(1, 1, only(16, 1.0), 1, {3.0 / 16, 1.0 / 16, 0.0}),
               // and an infinite sample times that zero is NaN: C_n (node 2, basis 3), the lag-0
               // terms (node 2, quadrature node 3) and (node 3, quadrature node 2), and the q = 2
               // term of the lag block Z in column 3
               cm(1, 0, only(12, inf), 1, {inf, inf, nan_value}), lw(1, only(0, inf), 1, {inf, inf, nan_value}),
               lw(1, only(4, inf), 2, {inf, inf, nan_value}), lz(1, 1, only(8, inf), 0, {inf, inf, nan_value})}),
         {{"exact zero: Z_0 = (0, 0, 2^64) reaches step 1 only through K(8) * b_2 * beta_3(3/4) = 0",
           33,
           1,
           h16,
           only(16, 0x1p64),
           only(8, 3.0),
           zeros(),
           {0.0},
           status_ok,
           {},
           {{5, 0.0}, {6, 0.0}, {7, 0.0}}},
          {"exact zero, run-time dimension: component 0 as for b = 1",
           33,
           9,
           h16,
           only(16 * 9, 0x1p64),
           only(8 * 81, 3.0),
           zeros(),
           std::vector<double>(9, 0.0),
           status_ok,
           {},
           {{45, 0.0}, {54, 0.0}, {63, 0.0}}},
          {"f = A = K = 0, y0 = 1: every sample 1, slots (1, 0, 0, 0)",
           33,
           1,
           h16,
           zeros(),
           zeros(),
           zeros(),
           {1.0},
           status_ok,
           samples(0, 32, 1, 0, [](int) { return 1.0; }),
           {{0, 1.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 1.0}, {7, 0.0}}},
          {"b = 9, A(0, 1) = 1: the run-time step matrix is oriented column-major",
           17,
           9,
           h16,
           zeros(),
           zeros(),
           coupling_01(17),
           {0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
           status_ok,
           concat(concat(samples(0, 16, 9, 0, [](int s) { return s / 16.0; }),
                         samples(0, 16, 9, 1, [](int) { return 1.0; })),
                  samples(0, 16, 9, 2, [](int) { return 0.0; })),
           {},
           1e-14}}});
    // Nodes 1/2, 3/4, 1, with a kernel of 1 at sample 3 only. Node 1 (k = 3) reads 6, 3 and 0, so
    // only q = 1 hits it, with factor 0.75 * -4/3 = -1 times beta_j(9/16), which negates the
    // at_product(1, 1) row. Node 0 reads 4, 2, 0 and node 2 reads 8, 4, 0, so their rows are zero.
    rows.push_back(
        {50,
         4,
         {2, 3, 4},
         join({weights({1.6666666666666667, -1.3333333333333333, 0.6666666666666666}),
               factors(0, {5.0 / 6, -2.0 / 3, 1.0 / 3}), factors(1, {5.0 / 4, -1.0, 0.5}),
               factors(2, {5.0 / 3, -4.0 / 3, 2.0 / 3}), at_product(1, 1, {837.0 / 512, -423.0 / 256, 297.0 / 512})}),
         join({lw(1, only(3, 1.0), 1, {-837.0 / 512, 423.0 / 256, -297.0 / 512}),
               lw(1, only(3, 1.0), 0, {0.0, 0.0, 0.0}), lw(1, only(3, 1.0), 2, {0.0, 0.0, 0.0})}),
         {{"f = A = K = 0, y0 = 1: every sample 1, slots (1, 0, 0, 0)",
           33,
           1,
           h16,
           zeros(),
           zeros(),
           zeros(),
           {1.0},
           status_ok,
           samples(0, 32, 1, 0, [](int) { return 1.0; }),
           {{0, 1.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}}}}});

    // ---- m = 4 and 5 ---------------------------------------------------------------------------
    const data step_starts = with(0.0, {{0, 1.0}, {16, 1.0}, {32, 1.0}});
    // Nodes 0, 1/4, 1/2, 3/4 with w_0 = 0. C row 0 is zero because every beta_j(0) is 0, and with
    // K = 0 and A = 1, S_n is 1. Both run cases force 1 at samples 0, 16 and 32 only, the step
    // starts, where the node at c = 0 reads f.
    rows.push_back(
        {51,
         4,
         {0, 1, 2, 3},
         join({weights({0.0, 0.6666666666666666, -0.3333333333333333, 0.6666666666666666}),
               factors(0, {0.0, 0.0, -0.0, 0.0}), factors(1, {0.0, 1.0 / 6, -1.0 / 12, 1.0 / 6}),
               factors(3, {0.0, 0.5, -0.25, 0.5}),
               at_product(1, 1, {405.0 / 8192, 499.0 / 24576, -227.0 / 24576, 49.0 / 24576}),
               at_product(3, 3, {693.0 / 8192, 2673.0 / 8192, 1215.0 / 8192, 27.0 / 8192}),
               at_node(1, {3.0 / 32, 19.0 / 96, -5.0 / 96, 1.0 / 96}), at_node(2, {1.0 / 12, 1.0 / 3, 1.0 / 12, 0.0}),
               at_node(3, {3.0 / 32, 9.0 / 32, 9.0 / 32, 3.0 / 32}),
               lagrange(0, {1.0, -7.333333333333333, 16.0, -10.666666666666666}),
               lagrange(2, {-0.0, -6.0, 32.0, -32.0}), antiderivative(0, {1.0, -11.0 / 3, 16.0 / 3, -8.0 / 3}),
               // -40 times the double nearest 1/3 is one unit closer to 0 than the double nearest -40/3
               antiderivative(1, {0.0, 6.0, -13.333333333333332, 8.0}), antiderivative(2, {-0.0, -3.0, 32.0 / 3, -8.0}),
               antiderivative(3, {0.0, 2.0 / 3, -8.0 / 3, 8.0 / 3}), runtime_beta(16, {0.0})}),
         join({cm(1, 0, ones(), 0, {0.0, 0.0, 0.0, 0.0}),
               cm(1, 0, ones(), 1, {3.0 / 32, 19.0 / 96, -5.0 / 96, 1.0 / 96}),
               cm(1, 0, ones(), 2, {1.0 / 12, 1.0 / 3, 1.0 / 12, 0.0}),
               cm(1, 0, ones(), 3, {3.0 / 32, 9.0 / 32, 9.0 / 32, 3.0 / 32}), sv(1, 0, 1.0, zeros(), ones(), 0, {1.0}),
               sv(1, 0, 1.0, zeros(), ones(), 3, {1.0}),
               // samples 0, 8 and 12 enter the lag-0 blocks with zero factors only
               lw(1, only(8, 1.0), 2, {0.0, 0.0, 0.0, 0.0}), lw(1, only(12, 1.0), 3, {0.0, 0.0, 0.0, 0.0}),
               lw(1, only(0, 1.0), 0, {0.0, 0.0, 0.0, 0.0}), sv(1, 0, 1.0, only(12, 1.0), zeros(), 3, {0.0}),
               sv(1, 0, 1.0, only(0, 1.0), zeros(), 0, {0.0}),
               lw(1, only(0, inf), 0, {nan_value, nan_value, nan_value, nan_value}),
               sv(1, 0, 1.0, only(0, inf), zeros(), 0, {nan_value})}),
         {{"forcing 1 at the step starts only: the samples 16n are y0 exactly",
           33,
           1,
           h16,
           step_starts,
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           {{0, 0.0}, {16, 0.0}, {32, 0.0}},
           {{0, 0.0}, {1, 1.0}, {5, 0.0}, {6, 1.0}}},
          {"the same: slots (0, H, -11H/3, 16H/3, -8H/3) and samples 3H/32, H/12, 3H/32",
           33,
           1,
           h16,
           step_starts,
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           {{4, 3.0 / 32}, {8, 1.0 / 12}, {12, 3.0 / 32}, {20, 3.0 / 32}},
           {{2, -11.0 / 3}, {3, 16.0 / 3}, {4, -8.0 / 3}, {7, -11.0 / 3}},
           1e-14}}});
    // Nodes 0, 1/4, 1/2, 1 with w_1 = 0. A unit kernel sums the weights to below_one, and S_n at H
    // = 1 is c_i times that sum: 0, 0.25 and 0.5 times below_one, then below_one itself. The run
    // case uses b = 2, so its samples interleave y0's two components.
    rows.push_back(
        {52,
         4,
         {0, 1, 2, 4},
         join({weights({1.0 / 6, 0.0, 2.0 / 3, 1.0 / 6}), lagrange(2, {-0.0, -4.0, 20.0, -16.0})}),
         join({ly(1, 1, ones(), 0, {below_one}),
               ly(1, 2, ones(), 3, {below_one}),
               sv(1, 0, 1.0, ones(), zeros(), 0, {0.0}),
               sv(1, 0, 1.0, ones(), zeros(), 1, {0.25 * below_one}),
               sv(1, 0, 1.0, ones(), zeros(), 2, {0.5 * below_one}),
               sv(1, 0, 1.0, ones(), zeros(), 3, {below_one}),
               cm(1, 0, ones(), 0, {0.0, 0.0, 0.0, 0.0}),
               {at(bk::coefficient_matrix, 1, 0, 0.0, {}, ones(), 3, 1, 0.0)},
               {at(bk::coefficient_matrix, 1, 0, 0.0, {}, ones(), 2, 3, 0.0)},
               lw(1, ones(), 0, {0.0, 0.0, 0.0, 0.0})}),
         {{"f = A = K = 0: y0 everywhere, slots (y0, 0, 0, 0, 0); b = 2 layout",
           40,
           2,
           h16,
           zeros(),
           zeros(),
           zeros(),
           {1.5, -0.5},
           status_ok,
           concat(concat(samples(0, 32, 2, 0, [](int) { return 1.5; }), samples(0, 32, 2, 1, [](int) { return -0.5; })),
                  samples(33, 39, 2, 0, [](int) { return 0.0; })),
           {{0, 1.5}, {1, -0.5}, {2, 0.0}, {9, 0.0}, {10, 1.5}, {11, -0.5}}}}});
    // Nodes 0, 1/4, 3/4, 1. Here the weights sum to exactly 1 from left to right, so the
    // unit-kernel Y entries are 1.0. S_n with K = 1 and A = 0 is just c_i: 0, 0.25, 0.75, 1.
    rows.push_back(
        {53,
         4,
         {0, 1, 3, 4},
         join({weights({1.0 / 18, 4.0 / 9, 4.0 / 9, 1.0 / 18}),
               factors(1, {1.0 / 72, 1.0 / 9, 1.0 / 9, 1.0 / 72}),
               factors(2, {1.0 / 24, 1.0 / 3, 1.0 / 3, 1.0 / 24}),
               factors(3, {1.0 / 18, 4.0 / 9, 4.0 / 9, 1.0 / 18}),
               {{ck::beta_at_product, 1, 1, 0, 0.05097791883680555},
                {ck::beta_at_product, 1, 2, 0, 0.09796142578125},
                {ck::beta_at_product, 1, 3, 0, 0.10243055555555555},
                {ck::beta_at_product, 2, 2, 1, 0.4251708984375},
                {ck::beta_at_product, 2, 2, 3, -0.02471923828125}}}),
         join({ly(1, 1, ones(), 0, {1.0}), ly(1, 1, ones(), 3, {1.0}), sv(1, 0, 1.0, ones(), zeros(), 0, {0.0}),
               sv(1, 0, 1.0, ones(), zeros(), 1, {0.25}), sv(1, 0, 1.0, ones(), zeros(), 2, {0.75}),
               sv(1, 0, 1.0, ones(), zeros(), 3, {1.0}), lw(1, ones(), 0, {0.0, 0.0, 0.0, 0.0})}),
         {{"f = 1, K = A = 0, y0 = 2, H = 1: y_1 = 3 and y_2 = 4 exactly, slot 1 = 1",
           49,
           1,
           h16,
           ones(),
           zeros(),
           zeros(),
           {2.0},
           status_ok,
           {{0, 2.0}},
           {{0, 2.0}, {1, 1.0}, {5, 3.0}, {6, 1.0}, {10, 4.0}, {11, 1.0}}},
          {"f(t) = t: slot 1 of step n is H f(t_n) exactly",
           33,
           1,
           h16,
           {0.0, 1.0 / 16, {}},
           zeros(),
           zeros(),
           {0.0},
           status_ok,
           {},
           {{1, 0.0}, {6, 1.0}}}}});
    // Nodes 0, 1/2, 3/4, 1 with w_2 = 0. With H = 0.25 and K = A = 1, S_n is 1 + 0.25 c_i times
    // below_one, and adding 1 rounds away the shortfall: 1.125, 1.1875, 1.25. C row 3, the node at
    // c = 1, is A(16) times the weights, so an infinite A(16) gives NaN in column 2 only, while
    // S_n there stays inf.
    rows.push_back({54,
                    4,
                    {0, 2, 3, 4},
                    join({weights({1.0 / 6, 2.0 / 3, 0.0, 1.0 / 6}),
                          lagrange(2, {-0.0, -10.666666666666666, 32.0, -21.333333333333332})}),
                    join({ly(1, 1, ones(), 0, {below_one}),
                          ly(1, 1, ones(), 2, {below_one}),
                          sv(1, 0, 0.25, ones(), ones(), 0,
                             {
                                 1.0,
                             }),
                          sv(1, 0, 0.25, ones(), ones(), 1, {1.125}),
                          sv(1, 0, 0.25, ones(), ones(), 2, {1.1875}),
                          sv(1, 0, 0.25, ones(), ones(), 3, {1.25}),
                          cm(1, 0, ones(), 0, {0.0, 0.0, 0.0, 0.0}),
                          {at(bk::coefficient_matrix, 1, 0, 0.0, {}, ones(), 3, 2, 0.0)},
                          cm(1, 0, only(16, inf), 3, {inf, inf, nan_value, inf}),
                          sv(1, 0, 1.0, ones(), only(16, inf), 3, {inf}),
                          cm(1, 0, only(0, inf), 0, {nan_value, nan_value, nan_value, nan_value}),
                          sv(1, 0, 1.0, ones(), only(0, inf), 0, {inf}),
                          lw(1, with(1.0, {{2, nan_value}}), 1, {nan_value, nan_value, nan_value, nan_value}),
                          sv(1, 0, 1.0, with(1.0, {{2, nan_value}}), zeros(), 1, {nan_value}),
                          lz(1, 1, with(1.0, {{4, inf}}), 0, {nan_value, nan_value, nan_value, nan_value}),
                          ly(1, 1, with(1.0, {{4, inf}}), 0, {nan_value})}),
                    {{"f = 1, K = A = 0, y0 = 2, H = 1: y_1, y_2 just below 3 and 4, slot 1 = 1",
                      49,
                      1,
                      h16,
                      ones(),
                      zeros(),
                      zeros(),
                      {2.0},
                      status_ok,
                      {},
                      {{0, 2.0}, {1, 1.0}, {5, 2.9999999999999996}, {6, 1.0}, {10, 3.999999999999999}, {11, 1.0}}},
                     {"a NaN forcing at 16n + 12 (weight 0) reaches y_(n+1) and every later sample",
                      40,
                      1,
                      h16,
                      with(1.0, {{12, nan_value}}),
                      zeros(),
                      zeros(),
                      {2.0},
                      status_ok,
                      concat(samples(0, 32, 1, 0, [](int) { return std::nan(""); }),
                             samples(33, 39, 1, 0, [](int) { return 0.0; })),
                      {}}}});
    // Nodes 1/4, 1/2, 3/4, 1 with w_3 = 0. With H = 0.25 and K = A = 1, S_n at node 0 is 1 + 0.25
    // * 0.25 * 1 = 1.0625. C row 3 is A(16) times the weights 2/3, -1/3, 2/3, 0, so an infinite
    // A(16) gives inf, -inf, inf, NaN.
    rows.push_back({55,
                    4,
                    {1, 2, 3, 4},
                    join({weights({0.6666666666666666, -0.3333333333333333, 0.6666666666666666, 0.0}),
                          at_product(1, 2, {333.0 / 512, -279.0 / 512, 183.0 / 512, -45.0 / 512}),
                          {{ck::beta_at_product, 0, 0, 0, 0.21805826822916666},
                           {ck::beta_at_product, 2, 2, 1, -0.3592529296875}}}),
                    join({ly(1, 1, ones(), 0, {1.0}),
                          ly(1, 3, ones(), 3, {1.0}),
                          lz(1, 1, ones(), 0, {43.0 / 72, -11.0 / 24, 11.0 / 24, -7.0 / 72}),
                          lz(1, 1, ones(), 3, {43.0 / 72, -11.0 / 24, 11.0 / 24, -7.0 / 72}),
                          lw(1, ones(), 3, {43.0 / 72, -11.0 / 24, 11.0 / 24, -7.0 / 72}),
                          sv(1, 0, 0.25, ones(), ones(), 0, {1.0625}),
                          sv(1, 0, 0.25, ones(), ones(), 1, {1.125}),
                          sv(1, 0, 0.25, ones(), ones(), 2, {1.1875}),
                          sv(1, 0, 0.25, ones(), ones(), 3, {1.25}),
                          {at(bk::coefficient_matrix, 1, 0, 0.0, {}, ones(), 3, 3, 0.0)},
                          cm(1, 0, only(16, inf), 3, {inf, -inf, inf, nan_value}),
                          sv(1, 0, 1.0, ones(), only(16, inf), 3, {inf}),
                          lw(1, with(1.0, {{0, nan_value}}), 0, {nan_value, nan_value, nan_value, nan_value}),
                          lw(1, with(1.0, {{0, nan_value}}), 2, {nan_value, nan_value, nan_value, nan_value}),
                          sv(1, 0, 1.0, with(1.0, {{0, nan_value}}), zeros(), 1, {nan_value}),
                          lz(1, 1, with(1.0, {{4, inf}}), 0, {nan_value, nan_value, nan_value, nan_value}),
                          ly(1, 1, with(1.0, {{4, inf}}), 0, {nan_value})}),
                    {{"every A sample infinite, b = 1: the first pivot is infinite, singular",
                      17,
                      1,
                      h16,
                      ones(),
                      zeros(),
                      constant_data(inf),
                      {1.0},
                      status_solve_failed,
                      {},
                      {}},
                     {"every A sample infinite, b = 9 (run-time dimension): singular",
                      17,
                      9,
                      h16,
                      ones(),
                      zeros(),
                      constant_data(inf),
                      std::vector<double>(9, 1.0),
                      status_solve_failed,
                      {},
                      {}}}});
    // Nodes 0, 1/4, 1/2, 3/4, 1, where beta_j(1) equals the weights. An infinite K(0) reaches node
    // 0's start value through H c_0 = 0, giving NaN. Node 2, whose lag-0 points are 8, 6, 4, 2, 0,
    // meets it through w_4 = 7/90 and H c_2 = 0.5, giving inf. At node 4 the lag-1 read of K(32)
    // meets beta_j(c_0) = 0, so Z is NaN while Y stays inf.
    rows.push_back({56,
                    4,
                    {0, 1, 2, 3, 4},
                    join({weights({7.0 / 90, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90}),
                          at_node(1, {251.0 / 2880, 323.0 / 1440, -11.0 / 120, 53.0 / 1440, -19.0 / 2880}),
                          at_node(2, {29.0 / 360, 31.0 / 90, 1.0 / 15, 1.0 / 90, -1.0 / 360}),
                          at_node(3, {27.0 / 320, 51.0 / 160, 9.0 / 40, 21.0 / 160, -3.0 / 320}),
                          at_node(4, {7.0 / 90, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90}), lagrange(1, {-0.0, 16.0}),
                          lagrange(3, {-0.0, 5.333333333333333})}),
                    join({lw(1, with(1.0, {{0, inf}}), 0, {nan_value, nan_value, nan_value, nan_value, nan_value}),
                          sv(1, 0, 1.0, with(1.0, {{0, inf}}), zeros(), 0, {nan_value}),
                          sv(1, 0, 1.0, with(1.0, {{0, inf}}), zeros(), 2, {inf}),
                          cm(1, 0, only(0, inf), 0, {nan_value, nan_value, nan_value, nan_value, nan_value}),
                          sv(1, 0, 1.0, zeros(), only(0, inf), 0, {inf}),
                          lz(1, 1, with(1.0, {{32, inf}}), 4, {nan_value, nan_value, nan_value, nan_value, nan_value}),
                          ly(1, 1, with(1.0, {{32, inf}}), 4, {inf}),
                          lz(1, 1, with(1.0, {{0, inf}}), 0, {inf, inf, inf, inf, inf}),
                          ly(1, 1, with(1.0, {{0, inf}}), 0, {inf})}),
                    {{"every A sample infinite, b = 9: a NaN pivot is not singular, NaN results",
                      17,
                      9,
                      h16,
                      ones(),
                      zeros(),
                      constant_data(inf),
                      std::vector<double>(9, 1.0),
                      status_ok,
                      {{0, nan_value}, {8, nan_value}, {16 * 9, nan_value}},
                      {{0, nan_value}, {53, nan_value}}},
                     {"every A sample infinite, b = 1: likewise true with NaN",
                      17,
                      1,
                      h16,
                      ones(),
                      zeros(),
                      constant_data(inf),
                      {1.0},
                      status_ok,
                      {{0, nan_value}, {16, nan_value}},
                      {{0, nan_value}}}}});

    // Rows whose step end, formed from the run-time antiderivatives, is the next start value bit
    // for bit (finite data), so that the interior boundaries hold y_n.
    for (int row : {31, 32, 34, 39, 40})
        for (row_case& r : rows)
            if (r.row == row) r.boundaries_hold_start_values = true;

    // The samples a one-component solve of a samples reads: forcing and A at the collocation
    // points; the kernel at the lag-0 points k_i (4 - k_p) and, for lag 1, at 16 + 4 (k_i - k_q).
    const struct {
        int row;
        // Each read holds the sample count a, then the f and A sample indices, then the kernel
        // sample indices. For row 38 (k = 2, 3) the collocation reads are 8, 12 and 24, 28. Its
        // kernel reads are the lag-0 points 4, 2, 6, 3 and the lag-1 points 16, 12, 20, 16, merged
        // into 2, 3, 4, 6, 12, 16, 20.
        samples_read read;
    } expected_reads[] = {
        {31, {33, {0, 4, 16, 20}, {0, 3, 4, 12, 16, 20}}},
        {32, {33, {0, 8, 16, 24}, {0, 4, 8, 16, 24}}},
        {33, {33, {0, 12, 16, 28}, {0, 3, 4, 12, 16, 28}}},
        {34, {17, {0, 16}, {0, 16}}},
        {34, {33, {0, 16, 32}, {0, 16, 32}}},
        {35, {33, {4, 8, 20, 24}, {2, 3, 4, 6, 12, 16, 20}}},
        {36, {33, {4, 12, 20, 28}, {1, 3, 8, 9, 16, 24}}},
        {37, {33, {4, 16, 20, 32}, {0, 3, 4, 12, 16, 28}}},
        {38, {33, {8, 12, 24, 28}, {2, 3, 4, 6, 12, 16, 20}}},
        {39, {33, {8, 16, 24, 32}, {0, 4, 8, 16, 24}}},
        {40, {33, {12, 16, 28, 32}, {0, 3, 4, 12, 16, 20}}},
        {41, {33, {0, 4, 8, 16, 20, 24}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24}}},
        {42, {33, {0, 4, 12, 16, 20, 28}, {0, 1, 3, 4, 8, 9, 12, 16, 20, 24, 28}}},
        {43, {33, {0, 4, 16, 20, 32}, {0, 3, 4, 12, 16, 20, 28, 32}}},
        {44, {33, {0, 8, 12, 16, 24, 28}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24, 28}}},
        {45, {33, {0, 8, 16, 24, 32}, {0, 4, 8, 16, 24, 32}}},
        {46, {33, {0, 12, 16, 28, 32}, {0, 3, 4, 12, 16, 20, 28, 32}}},
        {47, {33, {4, 8, 12, 20, 24, 28}, {1, 2, 3, 4, 6, 8, 9, 12, 16, 20, 24}}},
        {48, {33, {4, 8, 16, 20, 24, 32}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24, 28}}},
        {49, {33, {4, 12, 16, 20, 28, 32}, {0, 1, 3, 4, 8, 9, 12, 16, 20, 24, 28}}},
        {50, {33, {8, 12, 16, 24, 28, 32}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24}}},
        {51, {33, {0, 4, 8, 12, 16, 20, 24, 28}, {0, 1, 2, 3, 4, 6, 8, 9, 12, 16, 20, 24, 28}}},
        {52, {33, {0, 4, 8, 16, 20, 24, 32}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24, 28, 32}}},
        {53, {33, {0, 4, 12, 16, 20, 28, 32}, {0, 1, 3, 4, 8, 9, 12, 16, 20, 24, 28, 32}}},
        {54, {33, {0, 8, 12, 16, 24, 28, 32}, {0, 2, 3, 4, 6, 8, 12, 16, 20, 24, 28, 32}}},
        {55, {33, {4, 8, 12, 16, 20, 24, 28, 32}, {0, 1, 2, 3, 4, 6, 8, 9, 12, 16, 20, 24, 28}}},
        {56, {33, {0, 4, 8, 12, 16, 20, 24, 28, 32}, {0, 1, 2, 3, 4, 6, 8, 9, 12, 16, 20, 24, 28, 32}}},
    };
    // Appends each expected read to the row with that number. Rows 31 to 56 appear once each, so
    // every entry lands on one row, and row 34 gets two. With a = 17 there is one step and no
    // lag-1 term, so both of that entry's lists are 0 and 16.
    for (const auto& s : expected_reads)
        for (row_case& r : rows)
            if (r.row == s.row) r.reads.push_back(s.read);
    return rows;
}

}  // namespace vide_rows
