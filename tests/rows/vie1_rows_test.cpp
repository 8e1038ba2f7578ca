// The first-kind row table against the library: per row, the constants and blocks against the
// reference built from the node list and against the library's build-time ones, the samples a
// step reads, every export call of a grid of (b, a, space) against the reference bit for bit, and
// the row's known solves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kestrane.h"
#include "rows/vie1_library.hpp"
#include "rows/vie1_reference.hpp"
#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {
namespace {

// NaN and infinity are the non-finite inputs that the start-node test feeds in as a step length or
// as kernel element (0, 0) of sample 0.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Every output buffer is filled with this value before a call, so any entry the call does not
// write still holds it and can be detected afterwards.
constexpr double sentinel = -12345.0;
// The step count passed back through a pointer starts at this value, so a call that never writes
// it, as on refusal or failure, leaves it unchanged.
constexpr int count_sentinel = -77;

// The raw representation is copied out with memcpy, so comparisons can tell +0 from -0 and two
// NaNs from each other, which == cannot.
std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Equal bits, or both NaN (the payload of a NaN is not part of the contract).
bool same(double x, double y) { return bits(x) == bits(y) || (std::isnan(x) && std::isnan(y)); }

// Bit equality, or within `ulps` units in the last place of the expected value, or `tolerance`.
bool near(double x, double expected, int ulps, double tolerance) {
    // This also covers two equal infinities and two NaNs. Anything non-finite that is not the same
    // value is rejected on the next line, before any difference is formed.
    if (same(x, expected)) return true;
    if (!std::isfinite(x) || !std::isfinite(expected)) return false;
    const double diff = std::fabs(x - expected);
    if (tolerance > 0.0 && diff <= tolerance) return true;
    // One unit is the gap from |expected| up to the next double. For expected 1.0 that is 2^-52,
    // so ulps = 2 accepts a difference of up to 2^-51.
    if (ulps > 0) {
        const double unit =
            std::nextafter(std::fabs(expected), std::numeric_limits<double>::infinity()) - std::fabs(expected);
        return diff <= ulps * unit;
    }
    return false;
}

// Seventeen significant digits are enough to tell any two doubles apart in a failure message, and
// zeros get a sign label.
std::string show(double x) {
    std::ostringstream s;
    s.precision(17);
    s << x;
    if (x == 0.0) s << (std::signbit(x) ? " (-0)" : " (+0)");
    return s.str();
}

// The first index at which two arrays differ, or -1.
long first_difference(const std::vector<double>& x, const std::vector<double>& y) {
    // Arrays of different lengths report index 0, so the check fails. The macro then prints a
    // value only where that index lies inside each array.
    if (x.size() != y.size()) return 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same(x[i], y[i])) return static_cast<long>(i);
    return -1;
}

// The do/while(0) wrapper makes the macro a single statement. It evaluates the first differing
// index once, prints both expressions as written, and prints the two values only when the index is
// in range for each array.
#define EXPECT_SAME_ARRAY(x, y, context)                                                                               \
    do {                                                                                                               \
        const long at_ = first_difference((x), (y));                                                                   \
        EXPECT_EQ(at_, -1) << (context) << ": " #x " vs " #y " differ at " << at_ << " ("                              \
                           << (at_ >= 0 && static_cast<std::size_t>(at_) < (x).size() ? show((x)[at_]) : "") << " vs " \
                           << (at_ >= 0 && static_cast<std::size_t>(at_) < (y).size() ? show((y)[at_]) : "") << ")";   \
    } while (0)

// Builds a trace label, for example "row 3 (2; 1, 2)" for row 3 with d = 2 and k = {1, 2}. The
// first node is preceded by a space and the others by ", ".
std::string name(const row_case& r) {
    std::ostringstream s;
    s << "row " << r.row << " (" << r.d << ";";
    for (std::size_t j = 0; j < r.k.size(); ++j) s << (j ? ", " : " ") << r.k[j];
    s << ")";
    return s.str();
}

// ---- Sample data -----------------------------------------------------------------------------

// A smooth, diagonally dominant kernel and a smooth forcing, so that the step systems of every
// row are regular and the values stay moderate.
double smooth_kernel(int i, int r, int c, double h) {
    // The diagonal stays near 1 for small t, while off-diagonal terms are of order 1/16 or less.
    // For example, r = 0, c = 1 at t = 0 gives 0.0625 / 3, about 0.021. The division is done in
    // double because 0.0625 * (r + 1) is evaluated first.
    const double t = i * h;
    return r == c ? 1.0 + 0.5 * t - 0.125 * t * t : 0.0625 * (r + 1) / (c + 2) - 0.03125 * t * (r - c);
}
// Every term carries a factor of t, so the forcing is zero at sample 0 for each component r.
double smooth_forcing(int i, int r, double h) {
    const double t = i * h;
    return t * (1.0 + 0.25 * r) + 0.375 * t * t - 0.0625 * r * t * t * t;
}

// The layout is sample-major, then row, then column: entry (i, r, c) sits at (i*b + r)*b + c. With
// b = 2, entry (1, 0, 1) is at 5.
std::vector<double> kernel_samples(const kernel_function& K, int a, int b) {
    std::vector<double> v(static_cast<std::size_t>(a) * b * b);
    for (int i = 0; i < a; ++i)
        for (int r = 0; r < b; ++r)
            for (int c = 0; c < b; ++c) v[(static_cast<std::size_t>(i) * b + r) * b + c] = K(i, r, c);
    return v;
}
// The layout is sample-major: component r of sample i sits at i*b + r.
std::vector<double> forcing_samples(const forcing_function& g, int a, int b) {
    std::vector<double> v(static_cast<std::size_t>(a) * b);
    for (int i = 0; i < a; ++i)
        for (int r = 0; r < b; ++r) v[static_cast<std::size_t>(i) * b + r] = g(i, r);
    return v;
}

// ---- One export call and its reference -------------------------------------------------------

struct call {
    // A call pairs the row's setting (d and its node list k) with the problem that is handed both
    // to the library and to the reference solve.
    int d;
    std::vector<int> k;
    problem p;
};

// The defaults are not results the library produces (status -1, steps at the sentinel), so a field
// the call leaves unset shows up in the comparisons.
struct call_result {
    int status = -1;
    int steps = count_sentinel;
    std::vector<double> y_out, coefficients;
};

// The sample count a is recovered from the kernel's size, because the problem stores only the flat
// arrays.
int steps_of(const call& c) {
    const int a = static_cast<int>(c.p.K.size() / (static_cast<std::size_t>(c.p.b) * c.p.b));
    // Each step spans d*d samples after sample 0. For d = 2, a = 9 gives 2 steps, and a = 10 also
    // gives 2 steps with one trailing sample. Fewer than one sample gives 0.
    return a < 1 ? 0 : (a - 1) / (c.d * c.d);
}

// Builds a full problem from sampling functions. When no y0 is given it defaults to 0.5 + 0.25*i.
// Every output is sized and filled with the sentinel, and coefficient writing is switched on.
call make_call(const row_case& r, int b, int a, double h, bool continuous, const kernel_function& K,
               const forcing_function& g, std::vector<double> y0 = {}) {
    call c{r.d, r.k, {}};
    c.p.b = b;
    c.p.K = kernel_samples(K, a, b);
    c.p.g = forcing_samples(g, a, b);
    if (y0.empty())
        for (int i = 0; i < b; ++i) y0.push_back(0.5 + 0.25 * i);
    c.p.y0 = y0;
    c.p.fine_step = h;
    c.p.continuous = continuous;
    // Sizes b = 1 through 8 take the row's fixed output form and any other b takes the run-time
    // one, so b = 9 in the loops below exercises the run-time form.
    const output_form& form = b >= 1 && b <= 8 ? r.fixed_output : r.run_time_output;
    c.p.node_terms_by_continuous_basis = form.node_terms_by_continuous_basis;
    c.p.sums_from_zero = form.sums_from_zero;
    c.p.write_coefficients = true;
    c.p.y_out.assign(static_cast<std::size_t>(a) * b, sentinel);
    const int N = steps_of(c);
    // The buffer holds m + 1 groups of b coefficients per step, where m is the number of nodes.
    // For m = 2, b = 3 and N = 4 that is 36 entries. With no step it is empty.
    c.p.coefficients.assign(static_cast<std::size_t>(r.k.size() + 1) * b * (N > 0 ? N : 0), sentinel);
    return c;
}

// The outputs are copied, so the call's own sentinel-filled buffers stay intact for checking that
// a refused call wrote nothing.
call_result run_library(const call& c) {
    call_result out;
    out.y_out = c.p.y_out;
    out.coefficients = c.p.coefficients;
    const int a = static_cast<int>(c.p.K.size() / (static_cast<std::size_t>(c.p.b) * c.p.b));
    // Only the continuous space receives the start vector. The discontinuous call gets a null
    // pointer.
    const double* y0 = c.p.continuous ? c.p.y0.data() : nullptr;
    out.status = kestrane_solve_vie1_vec(c.p.g.data(), c.p.K.data(), a, c.p.b, y0, c.p.fine_step, c.d, c.k.data(),
                                         static_cast<int>(c.k.size()), c.p.write_coefficients ? 1 : 0,
                                         c.p.continuous ? 1 : 0, out.y_out.data(),
                                         out.coefficients.empty() ? nullptr : out.coefficients.data(), &out.steps);
    return out;
}

// The scalar export with b = 1 gives the same bits as the system form.
void expect_scalar_form_agrees(const call& c, const call_result& vec, const std::string& context) {
    // Only systems of size 1 have a scalar counterpart. Its call takes the start value as a plain
    // double, y0[0] or 0.0, instead of a pointer.
    if (c.p.b != 1) return;
    call_result s;
    s.y_out = c.p.y_out;
    s.coefficients = c.p.coefficients;
    // With b = 1 the kernel holds one value per sample, so its size is the sample count.
    const int a = static_cast<int>(c.p.K.size());
    s.status = kestrane_solve_vie1(c.p.g.data(), c.p.K.data(), a, c.p.continuous ? c.p.y0[0] : 0.0, c.p.fine_step, c.d,
                                   c.k.data(), static_cast<int>(c.k.size()), c.p.write_coefficients ? 1 : 0,
                                   c.p.continuous ? 1 : 0, s.y_out.data(),
                                   s.coefficients.empty() ? nullptr : s.coefficients.data(), &s.steps);
    EXPECT_EQ(s.status, vec.status) << context << ": scalar form";
    EXPECT_EQ(s.steps, vec.steps) << context << ": scalar form";
    EXPECT_SAME_ARRAY(s.y_out, vec.y_out, context + ": scalar form");
    EXPECT_SAME_ARRAY(s.coefficients, vec.coefficients, context + ": scalar form");
}

// Builds a failure label: the row name, b, a, and which space the call uses.
std::string describe(const row_case& r, const call& c, int a) {
    std::ostringstream s;
    s << name(r) << ", b = " << c.p.b << ", a = " << a << (c.p.continuous ? ", continuous" : ", discontinuous");
    return s.str();
}

// The library's outcome against the reference's. The continuous space of a row whose first node
// is 0 is the one deliberate difference: the reference carries the repeated start node's NaN
// values through to a solved call, the library refuses the call with every output untouched.
void expect_library_matches_reference(const row_case& r, const call& c, const std::string& context) {
    // The scalar form is checked first on every path, including refused rows, so b = 1 agreement
    // is tested even where no reference comparison follows.
    const call_result lib = run_library(c);
    expect_scalar_form_agrees(c, lib, context);
    // A refused row is expected to report an unsupported setting, and no reference solve is
    // attempted.
    if (r.refused) {
        EXPECT_EQ(lib.status, status_unsupported_setting) << context;
        return;
    }
    const setting_numbers s = make_setting_numbers(r.d, r.k);
    const outcome ref = solve(s, c.p);
    // The exception applies only when at least one step exists. A call with too few samples for a
    // step is compared normally even in the continuous space.
    const bool refused_space = c.p.continuous && r.k[0] == 0 && ref.steps >= 1;
    if (refused_space) {
        EXPECT_EQ(lib.status, status_solve_failed) << context;
        EXPECT_EQ(lib.steps, count_sentinel) << context;
        EXPECT_SAME_ARRAY(lib.y_out, c.p.y_out, context);
        EXPECT_SAME_ARRAY(lib.coefficients, c.p.coefficients, context);
        return;
    }
    // On failure the step count must stay at the sentinel and the outputs must match the
    // reference's, which are themselves compared bit for bit.
    EXPECT_EQ(lib.status, ref.solved ? status_ok : status_solve_failed) << context;
    EXPECT_EQ(lib.steps, ref.solved ? ref.steps : count_sentinel) << context;
    EXPECT_SAME_ARRAY(lib.y_out, ref.y_out, context);
    EXPECT_SAME_ARRAY(lib.coefficients, ref.coefficients, context);
}

// ---- Constants -------------------------------------------------------------------------------

const std::vector<double>* table_of(const setting_numbers& s, constant_kind kind) {
    // Maps each kind stored as a vector of doubles to its table. Kinds held as integer lists or as
    // a single value fall to the default and yield null.
    switch (kind) {
        case constant_kind::node:
            return &s.c;
        case constant_kind::weight:
            return &s.w;
        case constant_kind::node_times_weight:
            return &s.cw;
        case constant_kind::discontinuous_at_quadrature:
            return &s.discontinuous_at_quadrature;
        case constant_kind::continuous_at_quadrature:
            return &s.continuous_at_quadrature;
        case constant_kind::start_at_quadrature:
            return &s.start_at_quadrature;
        case constant_kind::discontinuous_at_fine:
            return &s.discontinuous_at_fine;
        case constant_kind::tau_over_c:
            return &s.tau_over_c;
        case constant_kind::start_at_fine:
            return &s.start_at_fine;
        case constant_kind::continuous_at_fine:
            return &s.continuous_at_fine;
        case constant_kind::continuous_at_end:
            return &s.continuous_at_end;
        case constant_kind::discontinuous_monomial:
            return &s.discontinuous_monomial;
        case constant_kind::continuous_monomial:
            return &s.continuous_monomial;
        default:
            return nullptr;
    }
}

// Position of a row constant in its table, from its index list.
std::size_t position_of(const setting_numbers& s, const row_constant& c) {
    // Flattens the index list with m columns per index. For m = 3, the triple {1, 2, 0} maps to
    // (1*3 + 2)*3 + 0 = 15. Continuous monomials use m + 1 columns, so {1, 2} maps to 6. An index
    // list that is too short throws through at().
    const int m = s.m;
    const auto& x = c.index;
    switch (c.kind) {
        case constant_kind::discontinuous_at_quadrature:
        case constant_kind::continuous_at_quadrature:
            return static_cast<std::size_t>((x.at(0) * m + x.at(1)) * m + x.at(2));
        case constant_kind::node_times_weight:
        case constant_kind::lag0_sample:
        case constant_kind::lag_offset:
        case constant_kind::start_at_quadrature:
        case constant_kind::discontinuous_at_fine:
        case constant_kind::tau_over_c:
        case constant_kind::continuous_at_fine:
        case constant_kind::discontinuous_monomial:
            return static_cast<std::size_t>(x.at(0) * m + x.at(1));
        case constant_kind::continuous_monomial:
            return static_cast<std::size_t>(x.at(0) * (m + 1) + x.at(1));
        case constant_kind::start_at_end:
            return 0;
        default:
            return static_cast<std::size_t>(x.at(0));
    }
}

// The value of a row constant in a set of numbers; false when that set does not hold it.
bool value_of(const setting_numbers& s, const row_constant& c, double& value) {
    // The integer and scalar kinds are read directly and always count as held. Integer entries are
    // converted to double.
    const std::size_t at = position_of(s, c);
    switch (c.kind) {
        case constant_kind::lag0_sample:
            value = s.lag0_sample.at(at);
            return true;
        case constant_kind::lag_offset:
            value = s.lag_offset.at(at);
            return true;
        case constant_kind::point_offset:
            value = s.point_offset.at(at);
            return true;
        case constant_kind::start_at_end:
            value = s.start_at_end;
            return true;
        default:
            break;
    }
    const std::vector<double>* table = table_of(s, c.kind);
    // A missing or empty table means this set of numbers does not carry the constant. The
    // library's set may lack some tables, and those constants are then skipped for it.
    if (table == nullptr || table->empty()) return false;
    value = table->at(at);
    return true;
}

// Double tables are compared bit for bit. Integer lists and the node list are compared with ==.
// The step-end start value goes through same so that a NaN on both sides passes.
void expect_numbers_equal(const setting_numbers& x, const setting_numbers& y, const std::string& context) {
    EXPECT_EQ(x.k, y.k) << context;
    EXPECT_SAME_ARRAY(x.c, y.c, context);
    EXPECT_SAME_ARRAY(x.continuous_nodes, y.continuous_nodes, context);
    EXPECT_SAME_ARRAY(x.w, y.w, context);
    EXPECT_SAME_ARRAY(x.cw, y.cw, context);
    EXPECT_EQ(x.lag0_sample, y.lag0_sample) << context;
    EXPECT_EQ(x.lag_offset, y.lag_offset) << context;
    EXPECT_EQ(x.point_offset, y.point_offset) << context;
    EXPECT_SAME_ARRAY(x.discontinuous_at_quadrature, y.discontinuous_at_quadrature, context);
    EXPECT_SAME_ARRAY(x.continuous_at_quadrature, y.continuous_at_quadrature, context);
    EXPECT_SAME_ARRAY(x.start_at_quadrature, y.start_at_quadrature, context);
    EXPECT_SAME_ARRAY(x.tau, y.tau, context);
    EXPECT_SAME_ARRAY(x.discontinuous_at_fine, y.discontinuous_at_fine, context);
    EXPECT_SAME_ARRAY(x.tau_over_c, y.tau_over_c, context);
    EXPECT_SAME_ARRAY(x.start_at_fine, y.start_at_fine, context);
    EXPECT_SAME_ARRAY(x.continuous_at_fine, y.continuous_at_fine, context);
    EXPECT_TRUE(same(x.start_at_end, y.start_at_end)) << context << ": step-end value of the start function";
    EXPECT_SAME_ARRAY(x.continuous_at_end, y.continuous_at_end, context);
}

TEST(FirstKindRows, ConstantsFollowTheirRulesAndAreTheLibrarys) {
    for (const row_case& r : all_vie1_rows()) {
        SCOPED_TRACE(name(r));
        const setting_numbers ref = make_setting_numbers(r.d, r.k);
        // The library's build-time numbers for the row are compared with numbers rebuilt from the
        // node list. The row's d and k are checked first, because a mismatch there would make
        // every later comparison meaningless.
        const setting_numbers lib = library_numbers(r.row);
        ASSERT_EQ(lib.d, r.d);
        ASSERT_EQ(lib.k, r.k) << "the table's row number and node list disagree";
        expect_numbers_equal(ref, lib, name(r));
        // Both output forms are checked, fixed and run-time, against the flags recorded in the row
        // table.
        for (bool run_time : {false, true}) {
            const output_form& expected = run_time ? r.run_time_output : r.fixed_output;
            const auto [by_basis, from_zero] = library_output_form(r.row, run_time);
            EXPECT_EQ(by_basis, expected.node_terms_by_continuous_basis)
                << (run_time ? "run-time" : "fixed") << " output form";
            EXPECT_EQ(from_zero, expected.sums_from_zero) << (run_time ? "run-time" : "fixed") << " output form";
        }
        for (const row_constant& c : r.constants) {
            std::ostringstream what;
            what << "constant kind " << static_cast<int>(c.kind) << " at {";
            for (int i : c.index) what << i << ' ';
            what << "}";
            // A constant with an exact fraction is expected at that fraction rounded by nearest,
            // and the doubles are compared with ==. Otherwise its stored value is expected bit for
            // bit, NaN matching NaN.
            const double expected = c.exact.den != 0 ? nearest(c.exact) : c.value;
            double value = 0.0;
            // The reference must hold every listed constant. The library is checked only for the
            // constants it holds.
            ASSERT_TRUE(value_of(ref, c, value)) << what.str();
            if (c.exact.den != 0)
                EXPECT_EQ(value, expected) << what.str() << ": reference " << show(value);
            else
                EXPECT_TRUE(same(value, expected))
                    << what.str() << ": reference " << show(value) << ", expected " << show(expected);
            if (value_of(lib, c, value)) {
                if (c.exact.den != 0)
                    EXPECT_EQ(value, expected) << what.str() << ": library " << show(value);
                else
                    EXPECT_TRUE(same(value, expected)) << what.str() << ": library " << show(value);
            }
            if (c.kind == constant_kind::weight && c.exact.den != 0) {
                const fraction e = ref.exact_w.at(static_cast<std::size_t>(c.index.at(0)));
                // Cross-multiplying compares the fractions without requiring lowest terms. For
                // example, 1/2 against 2/4 gives 1*4 == 2*4/2, that is 4 == 4.
                EXPECT_EQ(e.num * c.exact.den, c.exact.num * e.den)
                    << what.str() << ": exact weight " << e.num << "/" << e.den;
            }
        }
    }
}

// ---- Blocks ----------------------------------------------------------------------------------

std::vector<double> reference_block(const setting_numbers& s, block_kind kind, const std::vector<double>& K,
                                    const std::vector<double>& g, int b, int step) {
    // Dispatches to the reference builder for each block kind. Only the lag and gather blocks
    // depend on the step.
    switch (kind) {
        case block_kind::collocation_discontinuous:
            return collocation_matrix(s, K, b, false);
        case block_kind::collocation_continuous:
            return collocation_matrix(s, K, b, true);
        case block_kind::start_coupling:
            return start_coupling_matrix(s, K, b);
        case block_kind::lag:
            return kernel_lag_block(s, K, b, step);
        case block_kind::gather:
            return gather_rhs(s, g, b, step);
    }
    return {};
}

// Mirrors the reference dispatch with the library's builders for the row. A value outside the
// enumeration returns an empty block, and the entry lookups below then throw through at().
std::vector<double> library_block(int row, block_kind kind, const std::vector<double>& K, const std::vector<double>& g,
                                  int b, int step) {
    switch (kind) {
        case block_kind::collocation_discontinuous:
            return library_collocation_matrix(row, K, b, false);
        case block_kind::collocation_continuous:
            return library_collocation_matrix(row, K, b, true);
        case block_kind::start_coupling:
            return library_start_coupling_matrix(row, K, b);
        case block_kind::lag:
            return library_kernel_lag_block(row, K, b, step);
        case block_kind::gather:
            return library_gather_rhs(row, g, b, step);
    }
    return {};
}

int block_columns(block_kind kind, int m, int b) {
    // Gives the row-major width of each block: b for start coupling, 1 for the gathered right
    // side, and m*b otherwise. For m = 3 and b = 2, entry (1, 4) of a collocation block lies at
    // 1*6 + 4 = 10.
    return kind == block_kind::start_coupling ? b : kind == block_kind::gather ? 1 : m * b;
}

TEST(FirstKindRows, BlocksMatchTheLibraryAndTheirKnownEntries) {
    const block_kind kinds[] = {block_kind::collocation_discontinuous, block_kind::collocation_continuous,
                                block_kind::start_coupling, block_kind::lag, block_kind::gather};
    for (const row_case& r : all_vie1_rows()) {
        SCOPED_TRACE(name(r));
        const setting_numbers s = make_setting_numbers(r.d, r.k);
        const int dd = r.d * r.d;
        // Every block of b = 1, 2, 3 on generic data, lags and steps 1..3.
        for (int b : {1, 2, 3}) {
            // This provides 5 steps of samples, enough for every lag and gather at steps 1 to 3.
            const int a = 5 * dd + 1;
            const auto K =
                kernel_samples([](int i, int u, int v) { return smooth_kernel(i, u, v, 0.1) + 0.001 * i * i; }, a, b);
            const auto g = forcing_samples([](int i, int u) { return smooth_forcing(i, u, 0.1); }, a, b);
            for (block_kind kind : kinds)
                for (int step : {1, 2, 3}) {
                    // The collocation and coupling blocks take no step, so they are compared once,
                    // at step 1.
                    if (step > 1 && kind != block_kind::lag && kind != block_kind::gather) continue;
                    std::ostringstream context;
                    context << name(r) << ", b = " << b << ", block " << static_cast<int>(kind) << ", step " << step;
                    EXPECT_SAME_ARRAY(reference_block(s, kind, K, g, b, step),
                                      library_block(r.row, kind, K, g, b, step), context.str());
                }
        }
        for (const block_entry& e : r.block_entries) {
            const int b = e.b;
            // The data is sized from the entry's step. The default kernel is all ones and the
            // default forcing equals the sample index, which makes the known entries simple sums.
            const int a = (e.step + 2) * dd + 1;
            const auto K = kernel_samples(e.K ? e.K : kernel_function([](int, int, int) { return 1.0; }), a, b);
            const auto g =
                forcing_samples(e.forcing ? e.forcing : forcing_function([](int i, int) { return i; }), a, b);
            const int columns = block_columns(e.kind, s.m, b);
            const std::size_t at = static_cast<std::size_t>(e.row) * columns + e.column;
            std::ostringstream context;
            context << name(r) << ", block " << static_cast<int>(e.kind) << " entry (" << e.row << ", " << e.column
                    << "), b = " << b << ", step " << e.step;
            const double ref = reference_block(s, e.kind, K, g, b, e.step).at(at);
            const double lib = library_block(r.row, e.kind, K, g, b, e.step).at(at);
            // The reference must reach the known value within the entry's ulps, with no absolute
            // tolerance. The library must then equal the reference bit for bit.
            EXPECT_TRUE(near(ref, e.value, e.ulps, 0.0))
                << context.str() << ": reference " << show(ref) << ", expected " << show(e.value);
            EXPECT_TRUE(same(lib, ref)) << context.str() << ": library " << show(lib) << ", reference " << show(ref);
        }
    }
}

// ---- Samples a step reads --------------------------------------------------------------------

// The samples whose NaN reaches a block: each sample in turn set to NaN on top of finite data.
std::vector<int> samples_read(const std::function<std::vector<double>(const std::vector<double>&)>& block, int samples,
                              int per_sample) {
    // Each sample is tested separately: all b*b (or b) of its entries become NaN while every other
    // value is 1.0. The sample counts as read when any NaN appears in the block.
    std::vector<int> read;
    for (int i = 0; i < samples; ++i) {
        std::vector<double> data(static_cast<std::size_t>(samples) * per_sample, 1.0);
        for (int e = 0; e < per_sample; ++e) data[static_cast<std::size_t>(i) * per_sample + e] = nan;
        bool reached = false;
        for (double v : block(data)) reached = reached || std::isnan(v);
        if (reached) read.push_back(i);
    }
    return read;
}

TEST(FirstKindRows, AStepReadsOnlyItsSamples) {
    for (const row_case& r : all_vie1_rows()) {
        SCOPED_TRACE(name(r));
        const setting_numbers s = make_setting_numbers(r.d, r.k);
        // With lag 3 the data spans lag + 1 steps plus one sample. For d = 2 that is 4*4 + 1 = 17
        // samples.
        const int dd = r.d * r.d, b = 2, lag = 3;
        const int samples = (lag + 1) * dd + 1;
        // Within-step: the discontinuous matrix reads every sample of the continuous one and of
        // the coupling (they share the sample list), so its read set is the row's.
        auto within = samples_read([&](const std::vector<double>& K) { return collocation_matrix(s, K, b, false); },
                                   samples, b * b);
        EXPECT_EQ(within, r.within_step_samples) << "within-step samples";
        auto lagged =
            samples_read([&](const std::vector<double>& K) { return kernel_lag_block(s, K, b, lag); }, samples, b * b);
        // The lag block's reads are shifted to offsets from the start of the lagged step. For
        // example, with dd = 4 and lag 3, sample 13 becomes offset 1.
        for (int& i : lagged) i -= lag * dd;
        EXPECT_EQ(lagged, r.lag_offsets) << "lag-block sample offsets";
        auto forced = samples_read([&](const std::vector<double>& g) { return gather_rhs(s, g, b, lag); }, samples, b);
        for (int& i : forced) i -= lag * dd;
        EXPECT_EQ(forced, r.forcing_offsets) << "forcing sample offsets";
        // Rows that are refused, or whose first node is 0, produce no solved call on finite data,
        // so the masking check would have nothing to compare.
        if (r.refused || r.k[0] == 0) continue;  // no solved call to compare

        // The library's solve is unchanged when every sample no step reads is NaN.
        for (bool continuous : {false, true}) {
            // For dd = 1 this gives 9 samples and 8 steps. For dd = 4 it gives 27 samples, 6 steps
            // and two trailing samples.
            const int a = 6 * dd + 3;
            const int N = (a - 1) / dd;
            std::set<int> kernel_read(r.within_step_samples.begin(), r.within_step_samples.end());
            // Lag l runs from 1 to N - 1, which covers every earlier step a later step can reach.
            // Each lag reads its offsets shifted by l*dd samples.
            for (int l = 1; l < N; ++l)
                for (int o : r.lag_offsets) kernel_read.insert(l * dd + o);
            // Step n reads its forcing offsets shifted by n*dd, for steps 0 through N - 1.
            std::set<int> forcing_read;
            for (int n = 0; n < N; ++n)
                for (int o : r.forcing_offsets) forcing_read.insert(n * dd + o);
            const double h = 0.05;
            call plain = make_call(
                r, b, a, h, continuous, [h](int i, int u, int v) { return smooth_kernel(i, u, v, h); },
                [h](int i, int u) { return smooth_forcing(i, u, h); });
            // The masked call replaces every sample outside the read sets with NaN. Any read
            // outside them would then spread NaN and break the bitwise match.
            call masked = make_call(
                r, b, a, h, continuous,
                [&](int i, int u, int v) { return kernel_read.count(i) ? smooth_kernel(i, u, v, h) : nan; },
                [&](int i, int u) { return forcing_read.count(i) ? smooth_forcing(i, u, h) : nan; });
            const call_result x = run_library(plain), y = run_library(masked);
            const std::string context = describe(r, plain, a) + ", unread samples NaN";
            // The unmasked solve must succeed. Otherwise the equality below could hold only
            // because both calls fail the same way.
            EXPECT_EQ(x.status, status_ok) << context;
            EXPECT_EQ(y.status, x.status) << context;
            EXPECT_SAME_ARRAY(y.y_out, x.y_out, context);
            EXPECT_SAME_ARRAY(y.coefficients, x.coefficients, context);
        }
    }
}

// ---- Solves ----------------------------------------------------------------------------------

TEST(FirstKindRows, EveryExportCallMatchesTheReferenceBitForBit) {
    for (const row_case& r : all_vie1_rows()) {
        SCOPED_TRACE(name(r));
        const int dd = r.d * r.d;
        // The size check has to come before the setting check. Null data pointers are therefore
        // acceptable here, and the step count must stay at the sentinel.
        if (r.refused) {
            // The refusal comes after the size tests: a call too large for them is too large.
            int steps = count_sentinel;
            // Here a*b*b exceeds the int range: 2147483647/81 + 1 = 26512144, and 26512144 * 81 =
            // 2147483664.
            EXPECT_EQ(kestrane_solve_vie1_vec(nullptr, nullptr, 2147483647 / 81 + 1, 9, nullptr, 1.0, r.d, r.k.data(),
                                              static_cast<int>(r.k.size()), 0, 0, nullptr, nullptr, &steps),
                      status_too_large);
            EXPECT_EQ(steps, count_sentinel);
        }
        // No step, one step, one step with trailing samples, a few steps, and 40 steps with
        // trailing samples (all on the history's direct path).
        const int sizes[] = {1, dd, dd + 1, 2 * dd + (dd > 1 ? 1 : 0), 5 * dd + 1, 40 * dd + dd / 2 + 1};
        // For dd = 4 the sizes are 1, 4, 5, 9, 21 and 163. For dd = 1 they are 1, 1, 2, 2, 6 and
        // 41. Sizes b = 1 to 8 use the fixed output form and b = 9 the run-time one.
        for (int b = 1; b <= 9; ++b)
            for (bool continuous : {false, true})
                for (int a : sizes) {
                    // Only the 40-step size exceeds 5*dd + 1, so for b ≥ 4 it is the one size
                    // skipped.
                    if (b >= 4 && a > 5 * dd + 1) continue;  // keeps the run short; every form is reached
                    const double h = 1.0 / 64;
                    const call c = make_call(
                        r, b, a, h, continuous, [h](int i, int u, int v) { return smooth_kernel(i, u, v, h); },
                        [h](int i, int u) { return smooth_forcing(i, u, h); });
                    expect_library_matches_reference(r, c, describe(r, c, a));
                }
    }
}

// A setting whose first node is 0 puts a collocation equation at the step start, whose rows of
// the step matrix are d*d*fine_step times K(0) times 0. With a finite step length and kernel they
// are zero and the call fails; the continuous space fails always. A non-finite step length, or a
// non-finite element (0, 0) of kernel sample 0, makes the first pivot NaN, which passes, and the
// call succeeds with NaN results: the samples up to N*d*d and every coefficient written.
TEST(FirstKindRows, StartNodeRowsFailForFiniteDataAndPassNaNPivots) {
    // A variant gives the step length, whether kernel element (0, 0) of sample 0 is infinite, and
    // the expected outcome in the discontinuous space.
    struct variant {
        const char* what;
        double fine_step;
        bool infinite_k00;
        bool solved;  // discontinuous space
    };
    for (const row_case& r : all_vie1_rows()) {
        // Only rows whose first node is 0 are tested here, and refused rows are left to the
        // refusal check.
        if (r.k[0] != 0 || r.refused) continue;
        SCOPED_TRACE(name(r));
        const int dd = r.d * r.d;
        std::vector<variant> variants = {{"finite data", 0.25, false, false},
                                         {"fine_step 0", 0.0, false, false},
                                         {"infinite fine_step", inf, false, true},
                                         {"NaN fine_step", nan, false, true},
                                         {"infinite K_00(0)", 0.25, true, true}};
        // A finite fine_step whose step length d*d*fine_step overflows.
        variants.push_back({"d*d*fine_step overflows", 1e308, false, dd > 1});
        // The overflow variant is expected to succeed only when dd > 1. Then d*d*1e308 becomes
        // infinite and the pivot turns NaN as with an infinite step. With dd = 1 the step length
        // stays 1e308, the pivot is zero, and the call fails.
        for (const variant& v : variants)
            for (int b : {1, 2, 9})
                for (bool continuous : {false, true}) {
                    // This gives exactly three steps: for dd = 4, a = 14 and (14 - 1)/4 = 3, and
                    // for dd = 1, a = 4 and N = 3.
                    const int a = 3 * dd + 1 + (dd > 1 ? 1 : 0), N = 3;
                    const call c = make_call(
                        r, b, a, v.fine_step, continuous,
                        [&](int i, int u, int w) {
                            return v.infinite_k00 && i == 0 && u == 0 && w == 0 ? inf : smooth_kernel(i, u, w, 0.25);
                        },
                        [](int i, int u) { return smooth_forcing(i, u, 0.25); });
                    const std::string context = describe(r, c, a) + ", " + v.what;
                    const call_result lib = run_library(c);
                    expect_scalar_form_agrees(c, lib, context);
                    // The continuous space fails in every variant. A failed call must leave the
                    // step count and both outputs exactly as they were passed in.
                    if (continuous || !v.solved) {
                        EXPECT_EQ(lib.status, status_solve_failed) << context;
                        EXPECT_EQ(lib.steps, count_sentinel) << context;
                        EXPECT_SAME_ARRAY(lib.y_out, c.p.y_out, context);
                        EXPECT_SAME_ARRAY(lib.coefficients, c.p.coefficients, context);
                        continue;
                    }
                    ASSERT_EQ(lib.status, status_ok) << context;
                    EXPECT_EQ(lib.steps, N) << context;
                    // The samples up to and including the last step's end must all be NaN, and any
                    // later sample must be written as exactly +0. For dd = 4 and b = 2, the first
                    // 26 of 28 entries are NaN and the last two are +0.
                    for (int i = 0; i < a * b; ++i)
                        EXPECT_TRUE(i < (N * dd + 1) * b ? std::isnan(lib.y_out[i]) : same(lib.y_out[i], 0.0))
                            << context << ", y_out[" << i << "]";
                    const int m = static_cast<int>(r.k.size());
                    for (int n = 0; n < N; ++n)
                        for (int q = 0; q <= m; ++q)
                            for (int u = 0; u < b; ++u) {
                                // Coefficients are laid out per step as m + 1 groups of b. The
                                // groups for q < m must be NaN, while group q = m must still hold
                                // the sentinel because this path never writes it.
                                const double x = lib.coefficients[static_cast<std::size_t>((n * (m + 1) + q) * b + u)];
                                EXPECT_TRUE(q < m ? std::isnan(x) : x == sentinel) << context << ", coefficient";
                            }
                    // On success the NaN results must also agree with the reference bit for bit.
                    expect_library_matches_reference(r, c, context);
                }
    }
}

// From 64 steps on, the history adds blocks of 32 and more inputs by transforms; the reference
// follows the same schedule and arithmetic, so long grids agree bit for bit as well.
TEST(FirstKindRows, LongGridsMatchTheReferenceBitForBit) {
    for (const row_case& r : all_vie1_rows()) {
        // Refused rows and rows whose first node is 0 are skipped, because neither gives a solved
        // call to compare.
        if (r.refused || r.k[0] == 0) continue;  // no solved call to compare
        SCOPED_TRACE(name(r));
        const int dd = r.d * r.d;
        for (int b : {1, 2, 9})
            for (bool continuous : {false, true}) {
                // This gives 70 steps for b = 9 and 140 otherwise, both beyond the 64 steps at
                // which the history switches schedule.
                const int a = (b == 9 ? 70 : 140) * dd + 1;
                const double h = 1.0 / 256;
                const call c = make_call(
                    r, b, a, h, continuous, [h](int i, int u, int v) { return smooth_kernel(i, u, v, h); },
                    [h](int i, int u) { return smooth_forcing(i, u, h); });
                const std::string context = describe(r, c, a);
                const call_result lib = run_library(c);
                // The status is asserted first, so a failure cannot pass as agreement between two
                // failed outcomes.
                ASSERT_EQ(lib.status, status_ok) << context;
                expect_library_matches_reference(r, c, context);
            }
    }
}

TEST(FirstKindRows, KnownSolvesOfEachRow) {
    for (const row_case& r : all_vie1_rows()) {
        SCOPED_TRACE(name(r));
        for (const solve_case& w : r.solves) {
            // The coefficient flag is set after make_call, which has already allocated the
            // coefficient buffer. With writing off, the buffer should keep its sentinels.
            call c = make_call(r, w.b, w.a, w.fine_step, w.continuous, w.K, w.g, w.y0);
            c.p.write_coefficients = w.write_coefficients;
            const std::string context = name(r) + ": " + w.what;
            const call_result lib = run_library(c);
            expect_scalar_form_agrees(c, lib, context);
            ASSERT_EQ(lib.status, w.status) << context;
            // A failed known solve must leave every output untouched. A successful one must report
            // the step count derived from the sample count.
            if (w.status != status_ok) {
                EXPECT_EQ(lib.steps, count_sentinel) << context;
                EXPECT_SAME_ARRAY(lib.y_out, c.p.y_out, context);
                EXPECT_SAME_ARRAY(lib.coefficients, c.p.coefficients, context);
            } else {
                EXPECT_EQ(lib.steps, steps_of(c)) << context;
            }
            // The reference solve: the numbers of a refused setting are the reference's.
            const outcome ref = solve(make_setting_numbers(r.d, r.k), c.p);
            // A case may name its own expected reference status; a negative value means the
            // reference is expected to match the library's status.
            const int reference_status = w.reference_status >= 0 ? w.reference_status : w.status;
            // This is the same exception as in the grid comparison: the continuous space of a
            // first-node-0 row with a step is not compared with the reference.
            const bool reference_applies = !(w.continuous && r.k[0] == 0 && steps_of(c) >= 1);
            if (reference_applies) {
                EXPECT_EQ(ref.solved, reference_status == status_ok) << context << ": reference";
                if (ref.solved && lib.status == status_ok) {
                    EXPECT_SAME_ARRAY(lib.y_out, ref.y_out, context + ": reference");
                    EXPECT_SAME_ARRAY(lib.coefficients, ref.coefficients, context + ": reference");
                }
            }
            // When the library does not solve, the known values are checked against the
            // reference's outputs, so a refused setting still has its numbers tested.
            const std::vector<double>& y_out = lib.status == status_ok ? lib.y_out : ref.y_out;
            const std::vector<double>& coefficients = lib.status == status_ok ? lib.coefficients : ref.coefficients;
            for (auto [i, v] : w.y_out)
                EXPECT_TRUE(near(y_out.at(static_cast<std::size_t>(i)), v, w.ulps, w.tolerance))
                    << context << ": y_out[" << i << "] = " << show(y_out[i]) << ", expected " << show(v);
            for (auto [i, v] : w.coefficients)
                EXPECT_TRUE(near(coefficients.at(static_cast<std::size_t>(i)), v, w.ulps, w.tolerance))
                    << context << ": coefficient " << i << " = " << show(coefficients[i]) << ", expected " << show(v);
            // Known unknowns come only from the reference, since the library's interface does not
            // return them.
            for (auto [i, v] : w.unknowns)
                EXPECT_TRUE(near(ref.U.at(static_cast<std::size_t>(i)), v, w.ulps, w.tolerance))
                    << context << ": unknown " << i << " = " << show(ref.U[i]) << ", expected " << show(v);
            // This holds for cases whose data drives every written value to NaN. Samples up to the
            // last step's end must be NaN, trailing samples must be +0, and each coefficient must
            // be NaN or still the sentinel.
            if (w.all_written_nan) {
                const int dd = r.d * r.d, N = steps_of(c), b = w.b;
                for (std::size_t i = 0; i < lib.y_out.size(); ++i) {
                    if (static_cast<int>(i) < (N * dd + 1) * b)
                        EXPECT_TRUE(std::isnan(lib.y_out[i])) << context << ": y_out[" << i << "]";
                    else
                        EXPECT_TRUE(same(lib.y_out[i], 0.0)) << context << ": y_out[" << i << "] after the last step";
                }
                if (w.write_coefficients) {
                    for (double v : lib.coefficients) EXPECT_TRUE(std::isnan(v) || v == sentinel) << context;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kestrane_test::vie1
