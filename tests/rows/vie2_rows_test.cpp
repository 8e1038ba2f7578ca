// The second-kind collocation solves of setting rows 11-56 through the C interface, against a
// plain reference of the method (vie2_reference) and the row tables of vie2_rows_11_56.cpp:
// the system solve for b = 1, 2, 3, 8 (fixed dimensions) and 9 (run-time dimension), the
// scalar solve for b = 1, the row constants, known solves, the samples a solve reads, and the
// two b = 1 forms on non-finite data.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "collocation/constants.hpp"
#include "kestrane.h"
#include "rows/vie2_reference.hpp"
#include "rows/vie2_rows.hpp"

namespace {

using vie2_reference::constants;
using vie2_reference::row_setting;

constexpr double sentinel = -7.25;
constexpr int first_row = 11, last_row = 56;

bool same_bits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

// Deterministic values in [-1, 1).
struct numbers {
    std::uint64_t state;
    explicit numbers(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
    }
};

struct call_result {
    int status = -1;
    int steps = -1;
    std::vector<double> y, coefficients;
};

enum class export_form { system, scalar };

// One export call with output arrays pre-filled with the sentinel.
call_result call_export(export_form form, const row_setting& s, const std::vector<double>& g,
                        const std::vector<double>& K, int a, int b, double fine_step, bool write_coefficients) {
    const int m = static_cast<int>(s.k.size());
    const int N = a < 1 ? 0 : (a - 1) / (s.d * s.d);
    call_result r;
    r.y.assign(static_cast<std::size_t>(std::max(a, 0)) * b, sentinel);
    r.coefficients.assign(static_cast<std::size_t>(m + 1) * b * N + 1, sentinel);  // one past the last slot
    if (form == export_form::system)
        r.status = kestrane_solve_vie2_vec(g.data(), K.data(), a, b, fine_step, s.d, s.k.data(), m,
                                           write_coefficients ? 1 : 0, r.y.data(), r.coefficients.data(), &r.steps);
    else
        r.status = kestrane_solve_vie2(g.data(), K.data(), a, fine_step, s.d, s.k.data(), m, write_coefficients ? 1 : 0,
                                       r.y.data(), r.coefficients.data(), &r.steps);
    return r;
}

std::string exact(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// Empty when the library's outputs equal the reference's bit for bit, else the first difference.
std::string difference(const call_result& got, const vie2_reference::result& want) {
    if (got.status != (want.solved ? status_ok : status_solve_failed)) return "status " + std::to_string(got.status);
    if (want.solved && got.steps != want.steps) return "step count " + std::to_string(got.steps);
    for (std::size_t i = 0; i < want.y.size(); ++i)
        if (!same_bits(got.y[i], want.y[i]))
            return "y[" + std::to_string(i) + "] " + exact(got.y[i]) + " want " + exact(want.y[i]);
    for (std::size_t i = 0; i < want.coefficients.size(); ++i)
        if (!same_bits(got.coefficients[i], want.coefficients[i]))
            return "coefficient[" + std::to_string(i) + "] " + exact(got.coefficients[i]) + " want " +
                   exact(want.coefficients[i]);
    if (got.coefficients.back() != sentinel) return "write past the coefficients";
    return {};
}

struct random_problem {
    std::vector<double> g, K;
};

// Forcing in [-1, 1), kernel in [-0.5, 0.5): every step system well conditioned for H <= 0.16.
random_problem random_data(int a, int b, std::uint64_t seed) {
    numbers r(seed);
    random_problem p;
    p.g.resize(static_cast<std::size_t>(a) * b);
    p.K.resize(static_cast<std::size_t>(a) * b * b);
    for (double& v : p.g) v = r.next();
    for (double& v : p.K) v = 0.5 * r.next();
    return p;
}

// The library's build-time tables of each row, for the constant checks.
struct library_row {
    std::vector<double> w, at_quadrature;
};
std::vector<library_row> library_constants() {
    std::vector<library_row> rows(57);
    kestrane_solvers::for_each_row([&]<int Row>() {
        using C = kestrane_solvers::row_constants<Row>;
        rows[Row].w.assign(C::w.begin(), C::w.end());
        rows[Row].at_quadrature.assign(C::discontinuous_at_quadrature.begin(), C::discontinuous_at_quadrature.end());
    });
    return rows;
}

class Vie2Rows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

TEST_F(Vie2Rows, SolvesMatchTheReferenceBitForBit) {
    // Grids of 0, 1, 2, 5 (with two trailing samples) and 40 steps: every block of the history
    // takes its direct path, whose sums the reference forms in the same order. A fine step of
    // 0.01 keeps the step matrix near the identity; 1.0 makes H*B0 dominate, so that the
    // eliminations exchange rows.
    for (int row = first_row; row <= last_row; ++row) {
        const row_setting s = vie2_reference::row(row);
        const constants k = vie2_reference::make_constants(s);
        for (int b : {1, 2, 3, 8, 9}) {
            for (int steps : {0, 1, 2, 5, 40}) {
                if (steps == 40 && b > 2) continue;
                const int a = steps == 0 ? k.dd : steps * k.dd + 1 + (steps == 5 ? 2 : 0);
                const random_problem p = random_data(a, b, static_cast<std::uint64_t>(row * 100 + b * 10 + steps));
                for (double fine_step : {0.01, 1.0}) {
                    if (fine_step > 0.1 && steps > 5) continue;
                    for (bool write : {true, false}) {
                        const auto want =
                            vie2_reference::solve(k, p.g, p.K, a, b, fine_step, write, sentinel, sentinel);
                        const call_result got = call_export(export_form::system, s, p.g, p.K, a, b, fine_step, write);
                        EXPECT_EQ(difference(got, want), "")
                            << s.name() << " b = " << b << ", a = " << a << ", fine step " << fine_step;
                        if (b != 1) continue;
                        const call_result got_scalar =
                            call_export(export_form::scalar, s, p.g, p.K, a, 1, fine_step, write);
                        EXPECT_EQ(difference(got_scalar, want), "")
                            << "scalar " << s.name() << ", a = " << a << ", fine step " << fine_step;
                    }
                }
            }
        }
    }
}

TEST_F(Vie2Rows, LongGridsMatchTheReferenceBitForBit) {
    // 70 steps: the history adds the block of steps 0..31 to rows 32..63 by transform products
    // and the rest by dot products; the reference sums its memory terms in the same schedule.
    const int steps = 70;
    for (int row = first_row; row <= last_row; ++row) {
        const row_setting s = vie2_reference::row(row);
        const constants k = vie2_reference::make_constants(s);
        for (int b : {1, 2, 9}) {
            const int a = steps * k.dd + 1;
            const random_problem p = random_data(a, b, static_cast<std::uint64_t>(7000 + row * 10 + b));
            const auto want = vie2_reference::solve(k, p.g, p.K, a, b, 0.01, true, sentinel, sentinel);
            for (export_form form : {export_form::system, export_form::scalar}) {
                if (form == export_form::scalar && b != 1) continue;
                const call_result got = call_export(form, s, p.g, p.K, a, b, 0.01, true);
                EXPECT_EQ(difference(got, want), "")
                    << (form == export_form::scalar ? "scalar " : "") << s.name() << " b = " << b;
            }
        }
    }
}

TEST_F(Vie2Rows, RowConstantsHoldTheValuesTheirRulesGive) {
    const std::vector<library_row> library = library_constants();
    for (const vie2_rows::constant_case& c : vie2_rows::vie2_constants_11_56) {
        const row_setting s = vie2_reference::row(c.row);
        const constants k = vie2_reference::make_constants(s);
        const int m = k.m;
        SCOPED_TRACE(s.name() + " i = " + std::to_string(c.i) + " p = " + std::to_string(c.p) +
                     " j = " + std::to_string(c.j));
        switch (c.what) {
            case vie2_rows::quantity::weight:
                EXPECT_TRUE(same_bits(k.w[c.i], c.value)) << k.w[c.i];
                EXPECT_TRUE(same_bits(library[c.row].w[c.i], c.value)) << library[c.row].w[c.i];
                break;
            case vie2_rows::quantity::quadrature_basis: {
                const double x = k.c[c.i] * k.c[c.p];
                EXPECT_TRUE(same_bits(k.basis(c.j, x), c.value)) << k.basis(c.j, x);
                const double held = library[c.row].at_quadrature[(c.i * m + c.p) * m + c.j];
                EXPECT_TRUE(same_bits(held, c.value)) << held;
                break;
            }
            case vie2_rows::quantity::fine_basis:
            case vie2_rows::quantity::scalar_fine_basis:
            case vie2_rows::quantity::monomial: {
                // One step, zero kernel and a forcing that is 1 at node j only: U = e_j, so the
                // solution is L_j on the fine grid and the coefficients those of L_j. Every other
                // term adds a zero, which may change only the sign of a zero result.
                const bool scalar = c.what == vie2_rows::quantity::scalar_fine_basis;
                const int b = scalar ? 1 : 2;
                const int a = k.dd + 1;
                std::vector<double> g(static_cast<std::size_t>(a) * b, 0.0),
                    K(static_cast<std::size_t>(a) * b * b, 0.0);
                for (int r = 0; r < b; ++r) g[static_cast<std::size_t>(k.k[c.j] * k.d) * b + r] = 1.0;
                const call_result got =
                    call_export(scalar ? export_form::scalar : export_form::system, s, g, K, a, b, 0.01, true);
                ASSERT_EQ(got.status, status_ok);
                for (int r = 0; r < b; ++r) {
                    if (c.what == vie2_rows::quantity::monomial) {
                        EXPECT_EQ(got.coefficients[static_cast<std::size_t>(c.p) * b + r], c.value);
                        EXPECT_TRUE(same_bits(k.monomial(c.j)[c.p], c.value)) << k.monomial(c.j)[c.p];
                    } else {
                        EXPECT_EQ(got.y[static_cast<std::size_t>(c.i) * b + r], c.value);
                    }
                }
                if (c.what != vie2_rows::quantity::monomial) {
                    const double tau = k.tau(c.i);
                    const double rule = k.basis(c.j, tau);
                    EXPECT_TRUE(same_bits(rule, c.value)) << rule;
                }
                break;
            }
        }
    }
}

TEST_F(Vie2Rows, ReferenceWeightsAreTheNearestDoublesOfTheExactRule) {
    // Every weight of every row is the double nearest its exact rational value, except the
    // middle weight of (3; 1, 2, 3), exactly 0, held as the 2^-62 that the building rule leaves.
    for (const row_setting& s : vie2_reference::supported_rows()) {
        const constants k = vie2_reference::make_constants(s);
        for (int j = 0; j < k.m; ++j) {
            const vie2_reference::fraction f = vie2_reference::exact_weight(s, j);
            const double nearest = static_cast<double>(f.num) / static_cast<double>(f.den);
            const double expected = s.row == 24 && j == 1 ? 0x1p-62 : nearest;
            EXPECT_TRUE(same_bits(k.w[j], expected)) << s.name() << " node " << j << ": " << k.w[j];
        }
    }
}

TEST_F(Vie2Rows, SmallSolvesGiveTheirExactNumbers) {
    for (const vie2_rows::small_case& w : vie2_rows::vie2_small_cases_11_56) {
        const row_setting s = vie2_reference::row(w.row);
        const constants k = vie2_reference::make_constants(s);
        const int b = w.b, a = w.a, N = (a - 1) / k.dd;
        std::vector<double> g(static_cast<std::size_t>(a) * b), K(static_cast<std::size_t>(a) * b * b, 0.0);
        for (int i = 0; i < a; ++i)
            for (int r = 0; r < b; ++r) g[static_cast<std::size_t>(i) * b + r] = w.ramp ? i : w.forcing_fill;
        for (const auto& f : w.forcing)
            for (int r = 0; r < b; ++r) g[static_cast<std::size_t>(f.sample) * b + r] = f.value;
        for (int i = 0; i < a; ++i)
            for (int r = 0; r < b; ++r) K[(static_cast<std::size_t>(i) * b + r) * b + r] = w.kernel_fill;
        for (const auto& e : w.kernel)
            for (int r = 0; r < b; ++r) K[(static_cast<std::size_t>(e.sample) * b + r) * b + r] = e.value;
        const auto want = vie2_reference::solve(k, g, K, a, b, w.fine_step, true, sentinel, sentinel);
        for (export_form form : {export_form::system, export_form::scalar}) {
            if (form == export_form::scalar && b != 1) continue;
            SCOPED_TRACE(std::string(form == export_form::system ? "system " : "scalar ") + s.name() +
                         " a = " + std::to_string(a) + " b = " + std::to_string(b));
            const call_result got = call_export(form, s, g, K, a, b, w.fine_step, true);
            ASSERT_EQ(got.status, w.status);
            EXPECT_EQ(difference(got, want), "");
            if (w.status != status_ok) {
                EXPECT_EQ(got.steps, -1);
                EXPECT_TRUE(std::all_of(got.y.begin(), got.y.end(), [](double v) { return v == sentinel; }));
                EXPECT_TRUE(std::all_of(got.coefficients.begin(), got.coefficients.end(),
                                        [](double v) { return v == sentinel; }));
                continue;
            }
            for (const auto& e : w.y) {
                const double v = got.y[static_cast<std::size_t>(e.sample) * b];
                if (std::isnan(e.value))
                    EXPECT_TRUE(std::isnan(v)) << "y[" << e.sample << "]";
                else
                    EXPECT_TRUE(v == e.value && std::signbit(v) == std::signbit(e.value))
                        << "y[" << e.sample << "] " << v;
            }
            for (const auto& e : w.coefficients) {
                const double v = got.coefficients[static_cast<std::size_t>(e.sample)];
                if (std::isnan(e.value))
                    EXPECT_TRUE(std::isnan(v)) << "coefficient " << e.sample;
                else
                    EXPECT_TRUE(v == e.value && std::signbit(v) == std::signbit(e.value))
                        << "coefficient " << e.sample << " " << v;
            }
            if (w.y_is_sample_index) {
                for (int i = 0; i <= N * k.dd; ++i)
                    for (int r = 0; r < b; ++r)
                        EXPECT_EQ(got.y[static_cast<std::size_t>(i) * b + r], i) << "y[" << i << "]";
            }
            for (int i = 0; i <= w.finite_until; ++i)
                for (int r = 0; r < b; ++r) EXPECT_TRUE(std::isfinite(got.y[static_cast<std::size_t>(i) * b + r])) << i;
        }
    }
}

TEST_F(Vie2Rows, ASolveReadsOnlyItsCollocationAndLagSamples) {
    // Three steps and two trailing samples. Every sample outside the reference's read sets is
    // NaN: the outputs stay finite and equal to the reference's. Then each sample of the sets in
    // turn is made NaN alone, and some output sample must become NaN.
    const int steps = 3;
    for (int row = first_row; row <= last_row; ++row) {
        const row_setting s = vie2_reference::row(row);
        const constants k = vie2_reference::make_constants(s);
        const std::vector<int> kernel_read = vie2_reference::kernel_samples_read(k, steps);
        const std::vector<int> forcing_read = vie2_reference::forcing_samples_read(k, steps);
        const int a = steps * k.dd + 3;
        for (int b : {1, 2}) {
            const random_problem p = random_data(a, b, static_cast<std::uint64_t>(900 + row * 3 + b));
            std::vector<double> g(p.g.size(), vie2_rows::nan), K(p.K.size(), vie2_rows::nan);
            for (int i : kernel_read)
                for (int e = 0; e < b * b; ++e)
                    K[static_cast<std::size_t>(i) * b * b + e] = p.K[static_cast<std::size_t>(i) * b * b + e];
            for (int i : forcing_read)
                for (int r = 0; r < b; ++r)
                    g[static_cast<std::size_t>(i) * b + r] = p.g[static_cast<std::size_t>(i) * b + r];
            const auto want = vie2_reference::solve(k, g, K, a, b, 0.01, true, sentinel, sentinel);
            for (export_form form : {export_form::system, export_form::scalar}) {
                if (form == export_form::scalar && b != 1) continue;
                const call_result got = call_export(form, s, g, K, a, b, 0.01, true);
                ASSERT_EQ(got.status, status_ok) << s.name();
                EXPECT_TRUE(std::all_of(got.y.begin(), got.y.end(), [](double v) { return std::isfinite(v); }))
                    << s.name() << " b = " << b;
                EXPECT_EQ(difference(got, want), "") << s.name() << " b = " << b;
            }
            if (b != 1) continue;
            auto reaches_output = [&](std::vector<double> gg, std::vector<double> KK) {
                const call_result got = call_export(export_form::system, s, gg, KK, a, 1, 0.01, false);
                return got.status == status_ok &&
                       std::any_of(got.y.begin(), got.y.end(), [](double v) { return std::isnan(v); });
            };
            for (int i : kernel_read) {
                std::vector<double> KK = p.K;
                KK[static_cast<std::size_t>(i)] = vie2_rows::nan;
                EXPECT_TRUE(reaches_output(p.g, KK)) << s.name() << " kernel sample " << i;
            }
            for (int i : forcing_read) {
                std::vector<double> gg = p.g;
                gg[static_cast<std::size_t>(i)] = vie2_rows::nan;
                EXPECT_TRUE(reaches_output(gg, p.K)) << s.name() << " forcing sample " << i;
            }
        }
    }
}

TEST_F(Vie2Rows, NonFiniteDataGiveTheReferenceNaNsInBothForms) {
    // The two b = 1 forms add their terms in different operand orders and the compiler may
    // commute them further, so a NaN's sign may differ; which outputs are NaN, and every other
    // bit, agree.
    numbers r(77);
    int nan_sign_differences = 0;
    for (int call = 0; call < 2000; ++call) {
        const int row = first_row + static_cast<int>((r.next() + 1.0) * 23.0) % (last_row - first_row + 1);
        const row_setting s = vie2_reference::row(row);
        const int dd = s.d * s.d;
        const int a = 1 + static_cast<int>((r.next() + 1.0) * 2.5 * dd);
        std::vector<double> g(static_cast<std::size_t>(a)), K(static_cast<std::size_t>(a));
        for (double& v : g) v = r.next();
        for (double& v : K) v = 0.5 * r.next();
        const double specials[] = {vie2_rows::nan, vie2_rows::inf, -vie2_rows::inf};
        for (int t = 0; t < 2; ++t) {
            const auto i = static_cast<std::size_t>((r.next() + 1.0) * 0.5 * a) % static_cast<std::size_t>(a);
            const double v = specials[static_cast<int>((r.next() + 1.0) * 1.5) % 3];
            (r.next() < 0 ? g : K)[i] = v;
        }
        const call_result scalar = call_export(export_form::scalar, s, g, K, a, 1, 0.01, true);
        const call_result system = call_export(export_form::system, s, g, K, a, 1, 0.01, true);
        ASSERT_EQ(scalar.status, system.status) << s.name();
        ASSERT_EQ(scalar.steps, system.steps);
        auto agree = [&](const std::vector<double>& x, const std::vector<double>& y, const char* what) {
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (std::isnan(x[i]) || std::isnan(y[i])) {
                    EXPECT_TRUE(std::isnan(x[i]) && std::isnan(y[i])) << s.name() << " " << what << " " << i;
                    nan_sign_differences += !same_bits(x[i], y[i]);
                } else {
                    EXPECT_TRUE(same_bits(x[i], y[i])) << s.name() << " " << what << " " << i;
                }
            }
        };
        // Both against the reference: the same NaN positions, the same bits elsewhere.
        const constants k = vie2_reference::make_constants(s);
        const auto want = vie2_reference::solve(k, g, K, a, 1, 0.01, true, sentinel, sentinel);
        ASSERT_EQ(system.status, want.solved ? status_ok : status_solve_failed) << s.name();
        if (system.status != status_ok) continue;
        agree(want.y, system.y, "reference y");
        agree(want.coefficients, std::vector<double>(system.coefficients.begin(), system.coefficients.end() - 1),
              "reference coefficient");
        agree(want.y, scalar.y, "reference scalar y");
        agree(scalar.y, system.y, "y");
        // The system form writes m + 1 slots per step; the scalar form's m are the same.
        agree(scalar.coefficients, system.coefficients, "coefficient");
    }
    // Systems: an infinite or NaN value in one component reaches the others through the
    // elimination's products with 0; the NaN positions are the reference's.
    for (int call = 0; call < 300; ++call) {
        const int row = first_row + call % (last_row - first_row + 1);
        const int b = call % 2 ? 2 : 9;
        const row_setting s = vie2_reference::row(row);
        const constants k = vie2_reference::make_constants(s);
        const int a = 3 * k.dd + 1;
        random_problem p = random_data(a, b, static_cast<std::uint64_t>(call + 31));
        const double specials[] = {vie2_rows::nan, vie2_rows::inf, -vie2_rows::inf};
        const auto g_at = static_cast<std::size_t>((r.next() + 1.0) * 0.5 * a * b) % p.g.size();
        const auto k_at = static_cast<std::size_t>((r.next() + 1.0) * 0.5 * a * b * b) % p.K.size();
        p.g[g_at] = specials[call % 3];
        if (call % 4 == 0) p.K[k_at] = specials[(call / 4) % 3];
        const call_result got = call_export(export_form::system, s, p.g, p.K, a, b, 0.01, true);
        const auto want = vie2_reference::solve(k, p.g, p.K, a, b, 0.01, true, sentinel, sentinel);
        ASSERT_EQ(got.status, want.solved ? status_ok : status_solve_failed) << s.name();
        for (std::size_t i = 0; i < want.y.size(); ++i) {
            if (std::isnan(want.y[i]))
                EXPECT_TRUE(std::isnan(got.y[i])) << s.name() << " b = " << b << " y " << i;
            else
                EXPECT_TRUE(same_bits(want.y[i], got.y[i])) << s.name() << " b = " << b << " y " << i;
        }
    }
    RecordProperty("nan_sign_differences", nan_sign_differences);
}

// The two forms at b = 1 agree bit for bit on finite data for every row: the same fine-grid basis
// (the ascending product, also for (4; 1, 2, 3, 4), whose L_0 rounds differently in another factor
// order at 3/16 and 15/16), the same coefficients. Grids of one, three and 70 steps (the last
// with transform products in the history), with trailing samples.
TEST_F(Vie2Rows, TheTwoFormsAgreeBitForBitAtOneComponent) {
    for (const row_setting& s : vie2_reference::supported_rows()) {
        const int dd = s.d * s.d;
        for (int a : {dd + 1, 3 * dd + 2, 70 * dd + 1}) {
            const random_problem p = random_data(a, 1, static_cast<std::uint64_t>(4242 + s.row * 7 + a));
            const call_result scalar = call_export(export_form::scalar, s, p.g, p.K, a, 1, 0.01, true);
            const call_result system = call_export(export_form::system, s, p.g, p.K, a, 1, 0.01, true);
            ASSERT_EQ(scalar.status, status_ok) << s.name();
            ASSERT_EQ(system.status, status_ok) << s.name();
            EXPECT_EQ(scalar.steps, system.steps) << s.name();
            for (std::size_t i = 0; i < scalar.y.size(); ++i)
                EXPECT_TRUE(same_bits(scalar.y[i], system.y[i])) << s.name() << " a = " << a << " y[" << i << "] "
                                                                 << exact(scalar.y[i]) << " and " << exact(system.y[i]);
            for (std::size_t i = 0; i < scalar.coefficients.size(); ++i)
                EXPECT_TRUE(same_bits(scalar.coefficients[i], system.coefficients[i]))
                    << s.name() << " a = " << a << " coefficient " << i;
        }
    }
}

}  // namespace
