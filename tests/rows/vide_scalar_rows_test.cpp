// The scalar integro-differential export, row by row, against the scalar recipe of the test-side
// reference (vide_reference.hpp): the antiderivative constants the solver holds are the
// extended-precision recipe's to the bit, and kestrane_solve_vide gives the reference's status,
// step count, solution and coefficients bit for bit on random data, on grids from none and one
// step to grids long enough for FFT blocks in the history.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "collocation/setting.hpp"
#include "collocation/vide_constants.hpp"
#include "kestrane.h"
#include "rows/vide_reference.hpp"

namespace {

using vide_reference::row_constants;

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

// Equal bits, or both NaN.
bool same(double x, double y) {
    if (std::isnan(x) && std::isnan(y)) return true;
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return a == b;
}

// First index where the two arrays differ, or -1.
long first_difference(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return 0;
    for (std::size_t e = 0; e < x.size(); ++e)
        if (!same(x[e], y[e])) return static_cast<long>(e);
    return -1;
}

constexpr double sentinel = -7.25;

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

struct library_result {
    int status = -1;
    int steps = -99;
    std::vector<double> y_out, coefficients;
};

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

struct random_source {
    std::uint64_t state;
    double next() {  // uniform in [-1, 1)
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
    }
    std::vector<double> values(std::size_t n, double scale) {
        std::vector<double> v(n);
        for (double& x : v) x = scale * next();
        return v;
    }
};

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
