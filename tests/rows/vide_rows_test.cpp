// The integro-differential solves, row by row. The system form: the constants and block entries
// of each row against the test-side reference (vide_reference.hpp), the library against that
// reference bit for bit over dimensions 1, 2, 3, 8 (fixed-dimension builds) and 9 (run-time
// dimension), short grids and grids long enough for FFT blocks in the history, the known solves of
// each row, and the samples a solve reads: with every other sample NaN the result is unchanged,
// and each sample it reads reaches the result. The scalar export: the antiderivative constants it
// holds are the reference's extended-precision recipe to the bit, and it gives the reference's
// scalar solve bit for bit on random data, from no step to grids with FFT blocks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "collocation/setting.hpp"
#include "collocation/vide_constants.hpp"
#include "kestrane.h"
#include "rows/vide_reference.hpp"
#include "rows/vide_rows.hpp"

namespace {

using vide_reference::row_constants;
using namespace vide_rows;

constexpr double sentinel = -7.25;
const double nan_value = std::nan("");

std::vector<row_case> all_rows() {
    std::vector<row_case> rows = vide_rows_05_30();
    for (row_case& r : vide_rows_31_56()) rows.push_back(std::move(r));
    return rows;
}

std::string name(const row_case& r) {
    std::ostringstream s;
    s << "row " << r.row << " (" << r.d << ";";
    for (int v : r.k) s << ' ' << v;
    s << ")";
    return s.str();
}

// Equal bits, or both NaN.
bool same(double x, double y) {
    if (std::isnan(x) && std::isnan(y)) return true;
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return a == b;
}

// Within tolerance * max(1, |expected|); a tolerance of 0 asks for the same bits.
bool agrees(double x, double expected, double tolerance) {
    if (tolerance == 0.0) return same(x, expected);
    return std::fabs(x - expected) <= tolerance * std::fmax(1.0, std::fabs(expected));
}

// First index where the two arrays differ, or -1.
long first_difference(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return 0;
    for (std::size_t e = 0; e < x.size(); ++e)
        if (!same(x[e], y[e])) return static_cast<long>(e);
    return -1;
}

std::vector<double> fill(const data& spec, std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t e = 0; e < n; ++e) v[e] = spec.base + spec.slope * static_cast<double>(e);
    for (const element& s : spec.set) v.at(static_cast<std::size_t>(s.index)) = s.value;
    return v;
}

struct random_source {
    std::uint64_t state;
    double next() {  // uniform in [-1, 1)
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
    }
    std::vector<double> values(std::size_t n, double scale = 1.0) {
        std::vector<double> v(n);
        for (double& x : v) x = scale * next();
        return v;
    }
};

struct library_result {
    int status = -1;
    int steps = -99;
    std::vector<double> y_out, coefficients;
};

int step_count(const row_case& r, int a) { return a > r.d * r.d ? (a - 1) / (r.d * r.d) : 0; }

library_result call_library(const row_case& r, const vide_reference::problem& p, bool with_coefficients = true) {
    library_result out;
    const int m = static_cast<int>(r.k.size());
    out.y_out.assign(static_cast<std::size_t>(p.a) * static_cast<std::size_t>(p.b), sentinel);
    out.coefficients.assign(static_cast<std::size_t>((m + 1) * p.b * step_count(r, p.a)), sentinel);
    std::vector<double> empty_coefficients(1, sentinel);
    double* coefficients = out.coefficients.empty() ? empty_coefficients.data() : out.coefficients.data();
    out.status = kestrane_solve_vide_vec(p.f.data(), p.K.data(), p.A.data(), p.a, p.b, p.y0.data(), p.fine_step, r.d,
                                         r.k.data(), m, p.write_coefficients ? 1 : 0, out.y_out.data(),
                                         with_coefficients ? coefficients : nullptr, &out.steps);
    return out;
}

vide_reference::outcome call_reference(const row_case& r, const row_constants& rc, const vide_reference::problem& p) {
    const int m = static_cast<int>(r.k.size());
    return vide_reference::solve(
        rc, p, vide_reference::grouping_for(p.b), std::vector<double>(static_cast<std::size_t>(p.a) * p.b, sentinel),
        std::vector<double>(static_cast<std::size_t>((m + 1) * p.b * step_count(r, p.a)), sentinel));
}

// Library and reference agree: status, step count, every solution and coefficient bit.
void expect_agreement(const row_case& r, const row_constants& rc, const vide_reference::problem& p,
                      const std::string& what) {
    const library_result lib = call_library(r, p);
    const vide_reference::outcome ref = call_reference(r, rc, p);
    const int expected_status = ref.ok ? status_ok : status_solve_failed;
    EXPECT_EQ(lib.status, expected_status) << what;
    if (lib.status == status_ok) {
        EXPECT_EQ(lib.steps, ref.steps) << what;
    } else {
        EXPECT_EQ(lib.steps, -99) << what << ": step count written on failure";
    }
    const long y = first_difference(lib.y_out, ref.y_out);
    EXPECT_EQ(y, -1) << what << ": y_out[" << y << "] library "
                     << (y >= 0 ? lib.y_out[static_cast<std::size_t>(y)] : 0.0) << " reference "
                     << (y >= 0 ? ref.y_out[static_cast<std::size_t>(y)] : 0.0);
    const long c = first_difference(lib.coefficients, ref.coefficients);
    EXPECT_EQ(c, -1) << what << ": coefficients[" << c << "]";
}

vide_reference::problem random_problem(const row_case& r, int a, int b, std::uint64_t seed) {
    random_source random{seed};
    vide_reference::problem p;
    p.a = a;
    p.b = b;
    const std::size_t samples = static_cast<std::size_t>(a);
    p.f = random.values(samples * b);
    p.K = random.values(samples * b * b, 1.0 / b);
    p.A = random.values(samples * b * b, 1.0 / b);
    p.y0 = random.values(static_cast<std::size_t>(b));
    p.fine_step = 0.05 / (r.d * r.d);
    return p;
}

std::vector<double> reference_constant_values(const row_constants& rc, const constant& c) {
    const int m = rc.m;
    switch (c.kind) {
        case constant_kind::weight:
            return {rc.w.at(static_cast<std::size_t>(c.j))};
        case constant_kind::beta_at_node:
            return {rc.beta_at_nodes.at(static_cast<std::size_t>(c.i * m + c.j))};
        case constant_kind::beta_at_product:
            return {rc.beta_at_products.at(static_cast<std::size_t>((c.i * m + c.q) * m + c.j))};
        case constant_kind::lag0_factor:
            return {rc.cw.at(static_cast<std::size_t>(c.i * m + c.q))};
        case constant_kind::lagrange:
            return {vide_reference::lagrange_coefficients(rc.d, rc.k, c.j).at(static_cast<std::size_t>(c.q))};
        case constant_kind::antiderivative:
            return {rc.alpha.at(static_cast<std::size_t>(c.j)).at(static_cast<std::size_t>(c.q))};
        case constant_kind::runtime_beta: {
            // sum from +0 over ascending powers of alpha_(j,q) * tau^q, tau^q by the C library
            const double tau = static_cast<double>(c.i) / static_cast<double>(rc.d * rc.d);
            double s = 0.0;
            for (std::size_t q = 0; q < rc.alpha.at(static_cast<std::size_t>(c.j)).size(); ++q)
                s = s + rc.alpha[static_cast<std::size_t>(c.j)][q] * std::pow(tau, static_cast<double>(q));
            return {s};
        }
    }
    return {};
}

std::vector<double> reference_block(const row_constants& rc, const block_entry& e, std::size_t samples) {
    const std::size_t bb = static_cast<std::size_t>(e.b) * e.b;
    const std::vector<double> K = fill(e.K, samples * bb), A = fill(e.A, samples * bb);
    switch (e.kind) {
        case block_kind::local_weights:
            return vide_reference::local_weights(rc, e.b, K);
        case block_kind::coefficient_matrix:
            return vide_reference::coefficient_matrix(rc, e.b, e.n, A);
        case block_kind::start_value:
            return vide_reference::start_value_coefficients(rc, e.b, e.n, K, A, e.H);
        case block_kind::lag_z:
            return vide_reference::lag_block_z(rc, e.b, e.n, K);
        case block_kind::lag_y:
            return vide_reference::lag_block_y(rc, e.b, e.n, K);
        case block_kind::lag_row: {
            const std::vector<double> Z = vide_reference::lag_block_z(rc, e.b, e.n, K);
            const std::vector<double> Y = vide_reference::lag_block_y(rc, e.b, e.n, K);
            const std::size_t md = static_cast<std::size_t>(rc.m * e.b), b = static_cast<std::size_t>(e.b);
            std::vector<double> rows(md * (md + b));
            for (std::size_t R = 0; R < md; ++R) {
                for (std::size_t C = 0; C < md; ++C) rows[R * (md + b) + C] = (e.H * e.H) * Z[R * md + C];
                for (std::size_t c = 0; c < b; ++c) rows[R * (md + b) + md + c] = e.H * Y[R * b + c];
            }
            return rows;
        }
    }
    return {};
}

// ---- The scalar export ------------------------------------------------------------------

// The constants one row of the scalar solver holds, by address.
struct held_row {
    int row, d, m;
    const int* k;
    const double* w;                   // w_j
    const double* cw;                  // c_i * w_p at [i*m + p]
    const double* beta_at_quadrature;  // beta_j(c_i * c_p) at [(i*m + p)*m + j]
    const double* beta_at_nodes;       // beta_j(c_q) at [q*m + j]
};

constexpr std::array<held_row, kestrane_solvers::num_settings> held_rows = [] {
    std::array<held_row, kestrane_solvers::num_settings> rows{};
    kestrane_solvers::for_each_row([&]<int Row>() {
        using C = kestrane_solvers::vide_scalar::vide_row_constants<Row>;
        rows[Row - 1] = {Row,
                         C::d,
                         C::m,
                         C::k.data(),
                         C::w.data(),
                         C::cw.data(),
                         C::beta_at_quadrature.data(),
                         C::beta_at_nodes.data()};
    });
    return rows;
}();

std::string name(const held_row& r) {
    std::string s = "row " + std::to_string(r.row) + " (" + std::to_string(r.d) + ";";
    for (int i = 0; i < r.m; ++i) s += " " + std::to_string(r.k[i]);
    return s + ")";
}

std::vector<int> nodes(const held_row& r) { return std::vector<int>(r.k, r.k + r.m); }

std::string hex(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

int step_count(const held_row& r, int a) { return a > r.d * r.d ? (a - 1) / (r.d * r.d) : 0; }

// Output arrays as the caller passes them: a samples and (m+1)*N slots of sentinels, at least one
// of each so that no pointer is null.
std::vector<double> caller_solution(int a) {
    return std::vector<double>(static_cast<std::size_t>(a > 1 ? a : 1), sentinel);
}
std::vector<double> caller_coefficients(const held_row& r, int a) {
    const int slots = (r.m + 1) * step_count(r, a);
    return std::vector<double>(static_cast<std::size_t>(slots > 1 ? slots : 1), sentinel);
}

library_result call_library(const held_row& r, const vide_reference::problem& p) {
    library_result out;
    out.y_out = caller_solution(p.a);
    out.coefficients = caller_coefficients(r, p.a);
    const std::vector<int> k = nodes(r);
    out.status =
        kestrane_solve_vide(p.f.data(), p.K.data(), p.A.data(), p.a, p.y0[0], p.fine_step, r.d, k.data(), r.m,
                            p.write_coefficients ? 1 : 0, out.y_out.data(), out.coefficients.data(), &out.steps);
    return out;
}

// How random data is scaled: the coarse step H, and the ranges of K and A (f and y0 in [-1, 1)).
struct scaling {
    double H, K, A;
};

// Random data of a samples (at least one, so that no pointer is null).
vide_reference::problem random_problem(const held_row& r, int a, scaling s, std::uint64_t seed) {
    random_source random{seed};
    const std::size_t samples = static_cast<std::size_t>(a > 1 ? a : 1);
    vide_reference::problem p;
    p.a = a;
    p.b = 1;
    p.f = random.values(samples, 1.0);
    p.K = random.values(samples, s.K);
    p.A = random.values(samples, s.A);
    p.y0 = random.values(1, 1.0);
    p.fine_step = s.H / (r.d * r.d);
    return p;
}

void expect_agreement(const held_row& r, const row_constants& rc, const vide_reference::problem& p,
                      const std::string& what) {
    const library_result lib = call_library(r, p);
    const vide_reference::outcome ref =
        vide_reference::solve_scalar(rc, p, caller_solution(p.a), caller_coefficients(r, p.a));
    EXPECT_EQ(lib.status, ref.ok ? status_ok : status_solve_failed) << what;
    if (lib.status == status_ok)
        EXPECT_EQ(lib.steps, ref.steps) << what;
    else
        EXPECT_EQ(lib.steps, -99) << what << ": step count written on failure";
    const long y = first_difference(lib.y_out, ref.y_out);
    EXPECT_EQ(y, -1) << what << ": y_out[" << y << "] library "
                     << (y >= 0 ? hex(lib.y_out[static_cast<std::size_t>(y)]) : "") << " reference "
                     << (y >= 0 ? hex(ref.y_out[static_cast<std::size_t>(y)]) : "");
    const long c = first_difference(lib.coefficients, ref.coefficients);
    EXPECT_EQ(c, -1) << what << ": coefficients[" << c << "] library "
                     << (c >= 0 ? hex(lib.coefficients[static_cast<std::size_t>(c)]) : "") << " reference "
                     << (c >= 0 ? hex(ref.coefficients[static_cast<std::size_t>(c)]) : "");
    // Data that overflowed would compare NaN with NaN and show nothing.
    for (double v : lib.y_out) ASSERT_TRUE(std::isfinite(v)) << what << ": the data let the solution overflow";
}

}  // namespace

// The constants each row states (weights, antiderivatives at the nodes and at the lag-0 points,
// lag-0 factors, run-time Lagrange coefficients) are the ones the build rule gives, bit for bit,
// and the expected block entries are what the blocks form from them.
TEST(VideRows, ConstantsAndBlockEntriesHoldTheirValues) {
    for (const row_case& r : all_rows()) {
        const row_constants rc = vide_reference::make_constants(r.d, r.k);
        for (const constant& c : r.constants) {
            const double held = reference_constant_values(rc, c).at(0);
            EXPECT_TRUE(same(held, c.value))
                << name(r) << ": constant kind " << static_cast<int>(c.kind) << " (" << c.i << ", " << c.q << ", "
                << c.j << ") is " << held << ", expected " << c.value;
        }
        for (const block_entry& e : r.blocks) {
            const std::size_t samples = static_cast<std::size_t>((e.n + 2) * r.d * r.d + 1);
            const std::vector<double> block = reference_block(rc, e, samples);
            const std::size_t m = r.k.size(), b = static_cast<std::size_t>(e.b);
            const std::size_t cols = e.kind == block_kind::start_value || e.kind == block_kind::lag_y ? b
                                     : e.kind == block_kind::lag_row                                  ? (m + 1) * b
                                                                                                      : m * b;
            const double value = block.at(static_cast<std::size_t>(e.R) * cols + static_cast<std::size_t>(e.C));
            EXPECT_TRUE(same(value, e.value)) << name(r) << ": block " << static_cast<int>(e.kind) << " entry (" << e.R
                                              << ", " << e.C << ") is " << value << ", expected " << e.value;
        }
    }
}

// Every row, dimensions 1, 2, 3, 8 and 9, grids without a step, with one, two and several steps
// (the direct history path) and with 70 and 100 steps (FFT blocks from the 32nd input on, the
// second size without a cached kernel spectrum): the library
// gives the reference's status, step count, solution and coefficients bit for bit. The
// coefficient flag off leaves the array untouched.
TEST(VideRows, LibraryAgreesWithReferenceBitForBit) {
    for (const row_case& r : all_rows()) {
        const row_constants rc = vide_reference::make_constants(r.d, r.k);
        const int dd = r.d * r.d;
        for (int b : {1, 2, 3, 8, 9}) {
            std::vector<int> grids = {1, dd, dd + 1, 2 * dd + 1, 5 * dd + r.d};
            if (b == 1 || b == 2 || b == 9) grids.push_back(70 * dd + 1);
            if (b == 1) grids.push_back(100 * dd + 1);  // an FFT level beyond the spectrum cache
            for (int a : grids) {
                const vide_reference::problem p = random_problem(r, a, b, 1000u * r.row + 10u * b + a);
                expect_agreement(r, rc, p, name(r) + " b=" + std::to_string(b) + " a=" + std::to_string(a));
            }
            vide_reference::problem p = random_problem(r, 3 * dd + 1, b, 7u * r.row + b);
            p.write_coefficients = false;
            const library_result lib = call_library(r, p);
            EXPECT_EQ(lib.status, status_ok) << name(r);
            for (double v : lib.coefficients) EXPECT_EQ(v, sentinel) << name(r) << ": coefficients written";
        }
    }
}

// Finite data: the first solution sample is y0 (the antiderivatives vanish at the step start);
// where a row says so, every interior step boundary holds the start value y_n, which is
// coefficient slot 0 of step n.
TEST(VideRows, StepBoundariesHoldStartValues) {
    for (const row_case& r : all_rows()) {
        const int dd = r.d * r.d, m = static_cast<int>(r.k.size());
        for (int b : {1, 3, 9}) {
            const vide_reference::problem p = random_problem(r, 6 * dd + 1, b, 53u * r.row + b);
            const library_result lib = call_library(r, p);
            ASSERT_EQ(lib.status, status_ok) << name(r);
            for (int c = 0; c < b; ++c)
                EXPECT_TRUE(same(lib.y_out[static_cast<std::size_t>(c)], p.y0[static_cast<std::size_t>(c)])) << name(r);
            if (!r.boundaries_hold_start_values) continue;
            for (int n = 1; n < lib.steps; ++n)
                for (int c = 0; c < b; ++c)
                    EXPECT_TRUE(same(lib.y_out[static_cast<std::size_t>(n * dd * b + c)],
                                     lib.coefficients[static_cast<std::size_t>(n * (m + 1) * b + c)]))
                        << name(r) << " b=" << b << ": boundary of step " << n;
        }
    }
}

// The known solves of each row: expected status, solution samples and coefficients, and the
// reference agrees.
TEST(VideRows, KnownSolvesGiveTheirOutcomes) {
    for (const row_case& r : all_rows()) {
        const row_constants rc = vide_reference::make_constants(r.d, r.k);
        for (const known_solve& w : r.solves) {
            vide_reference::problem p;
            p.a = w.a;
            p.b = w.b;
            const std::size_t samples = static_cast<std::size_t>(w.a), bb = static_cast<std::size_t>(w.b) * w.b;
            p.f = fill(w.f, samples * w.b);
            p.K = fill(w.K, samples * bb);
            p.A = fill(w.A, samples * bb);
            p.y0 = w.y0;
            p.fine_step = w.fine_step;
            const library_result lib = call_library(r, p);
            const std::string what = name(r) + ": " + w.what;
            EXPECT_EQ(lib.status, w.status) << what;
            for (const element& e : w.y_out)
                EXPECT_TRUE(agrees(lib.y_out.at(static_cast<std::size_t>(e.index)), e.value, w.tolerance))
                    << what << ": y_out[" << e.index << "] = " << lib.y_out.at(static_cast<std::size_t>(e.index))
                    << ", expected " << e.value;
            for (const element& e : w.coefficients)
                EXPECT_TRUE(agrees(lib.coefficients.at(static_cast<std::size_t>(e.index)), e.value, w.tolerance))
                    << what << ": coefficients[" << e.index
                    << "] = " << lib.coefficients.at(static_cast<std::size_t>(e.index)) << ", expected " << e.value;
            expect_agreement(r, rc, p, what);
        }
    }
}

// The samples a solve reads: for the expected grids of each row, b = 1, the reference reads the
// expected forcing, A and kernel samples; for those grids and for three steps at b = 1, 2 and 9,
// with every other sample NaN the library's result is the reference's, finite; and every sample
// it reads reaches the result (a NaN there makes some output NaN), zero weights and zero nodes
// included.
TEST(VideRows, StepsReadOnlyTheirSamples) {
    for (const row_case& r : all_rows()) {
        const row_constants rc = vide_reference::make_constants(r.d, r.k);
        const int dd = r.d * r.d;
        struct grid {
            int a, b;
            const vide_rows::samples_read* expected;
        };
        std::vector<grid> grids = {{3 * dd + 1, 1, nullptr}, {3 * dd + 1, 2, nullptr}, {3 * dd + 1, 9, nullptr}};
        for (const vide_rows::samples_read& s : r.reads) grids.push_back({s.a, 1, &s});
        for (const grid& g : grids) {
            const int b = g.b;
            vide_reference::problem p = random_problem(r, g.a, b, 31u * r.row + b + g.a);
            const vide_reference::outcome first = call_reference(r, rc, p);
            ASSERT_TRUE(first.ok) << name(r);
            const std::string what = name(r) + " a=" + std::to_string(g.a) + " b=" + std::to_string(b);
            if (g.expected != nullptr) {
                auto indices = [](const std::vector<bool>& read) {
                    std::vector<int> v;
                    for (std::size_t e = 0; e < read.size(); ++e)
                        if (read[e]) v.push_back(static_cast<int>(e));
                    return v;
                };
                EXPECT_EQ(indices(first.read.f), g.expected->points) << what << ": forcing samples";
                EXPECT_EQ(indices(first.read.A), g.expected->points) << what << ": A samples";
                EXPECT_EQ(indices(first.read.K), g.expected->kernel) << what << ": kernel samples";
            }
            for (std::size_t e = 0; e < p.f.size(); ++e)
                if (!first.read.f[e]) p.f[e] = nan_value;
            for (std::size_t e = 0; e < p.K.size(); ++e)
                if (!first.read.K[e]) p.K[e] = nan_value;
            for (std::size_t e = 0; e < p.A.size(); ++e)
                if (!first.read.A[e]) p.A[e] = nan_value;
            expect_agreement(r, rc, p, what + ", unread samples NaN");
            const library_result lib = call_library(r, p);
            for (double v : lib.y_out) EXPECT_FALSE(std::isnan(v)) << what;
            if (b != 1) continue;
            auto reaches = [&](std::vector<double>& array, std::size_t e) {
                const double kept = array[e];
                array[e] = nan_value;
                const library_result poisoned = call_library(r, p);
                array[e] = kept;
                if (poisoned.status != status_ok) return true;
                for (double v : poisoned.y_out)
                    if (std::isnan(v)) return true;
                return false;
            };
            for (std::size_t e = 0; e < p.f.size(); ++e)
                if (first.read.f[e]) {
                    EXPECT_TRUE(reaches(p.f, e)) << what << ": forcing sample " << e;
                }
            for (std::size_t e = 0; e < p.K.size(); ++e)
                if (first.read.K[e]) {
                    EXPECT_TRUE(reaches(p.K, e)) << what << ": kernel sample " << e;
                }
            for (std::size_t e = 0; e < p.A.size(); ++e)
                if (first.read.A[e]) {
                    EXPECT_TRUE(reaches(p.A, e)) << what << ": coefficient sample " << e;
                }
        }
    }
}

// Every held constant of the scalar solver, on every row (the weights, the lag-0 factors c_i*w_p,
// the antiderivatives at the lag-0 points c_i*c_p and at the nodes) is the extended-precision
// recipe's value bit for bit: a one-ulp move of any of them fails here, also on d = 3, where the
// build-time check allows 4e-16.
TEST(VideScalarRows, HeldConstantsAreTheExtendedRecipe) {
    for (const held_row& r : held_rows) {
        const row_constants rc = vide_reference::make_scalar_constants(r.d, nodes(r));
        const std::size_t m = static_cast<std::size_t>(r.m);
        struct table {
            const char* what;
            const double* held;
            const std::vector<double>& recipe;
            std::size_t size;
        };
        for (const table& t : {table{"w", r.w, rc.w, m}, table{"c_i*w_p", r.cw, rc.cw, m * m},
                               table{"beta_j(c_i*c_p)", r.beta_at_quadrature, rc.beta_at_products, m * m * m},
                               table{"beta_j(c_q)", r.beta_at_nodes, rc.beta_at_nodes, m * m}}) {
            ASSERT_EQ(t.recipe.size(), t.size) << name(r) << " " << t.what;
            for (std::size_t e = 0; e < t.size; ++e)
                EXPECT_TRUE(same(t.held[e], t.recipe[e])) << name(r) << ": " << t.what << "[" << e << "] held "
                                                          << hex(t.held[e]) << ", recipe " << hex(t.recipe[e]);
        }
    }
}

// Every row on random data, in two scalings: H = 0.05 with K and A of order 1, and H = 2 with A of
// order 1/2, where the kernel terms H*H*W0 and H*H*Z_l weigh more against the coefficient term,
// so that the last bit of a held constant reaches the result more often. Grids without a step
// (0, 1 and d*d samples), with one, two and several steps (the direct history path) and with 70
// and 100 steps (FFT blocks from the 32nd input on); in the second scaling also sixteen more
// two-step grids, since each solve forms the lag-0 weights from one draw of the kernel. The
// library gives the reference's status, step count, solution and coefficients bit for bit. With
// the coefficient flag off the solution is the same and the coefficient array is left as it was.
TEST(VideScalarRows, ExportAgreesWithReferenceBitForBit) {
    const scaling gentle{0.05, 1.0, 1.0}, kernel_heavy{2.0, 1.0, 0.5};
    for (const held_row& r : held_rows) {
        const row_constants rc = vide_reference::make_scalar_constants(r.d, nodes(r));
        const int dd = r.d * r.d;
        const auto seed = [&](int a, int draw) {
            return 10000000u * static_cast<std::uint64_t>(r.row) + 100u * static_cast<std::uint64_t>(a) +
                   static_cast<std::uint64_t>(draw);
        };
        for (int draw : {0, 1})
            for (int a : {0, 1, dd, dd + 1, 2 * dd + 1, 5 * dd + r.d, 70 * dd + 1, 100 * dd + 1}) {
                const scaling s = draw == 0 ? gentle : kernel_heavy;
                const vide_reference::problem p = random_problem(r, a, s, seed(a, draw));
                expect_agreement(r, rc, p, name(r) + " H=" + std::to_string(s.H) + " a=" + std::to_string(a));
            }
        for (int draw = 2; draw < 18; ++draw) {
            const vide_reference::problem p = random_problem(r, 2 * dd + 1, kernel_heavy, seed(2 * dd + 1, draw));
            expect_agreement(r, rc, p, name(r) + " H=2, two steps, draw " + std::to_string(draw));
        }
        vide_reference::problem p = random_problem(r, 3 * dd + 1, gentle, seed(3 * dd + 1, 0));
        p.write_coefficients = false;
        expect_agreement(r, rc, p, name(r) + ", coefficient flag off");
        const library_result lib = call_library(r, p);
        for (double v : lib.coefficients) EXPECT_EQ(v, sentinel) << name(r) << ": coefficients written";
    }
}
