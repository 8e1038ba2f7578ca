// The first-kind collocation exports as a host calls them: singular step systems with the
// caller's memory untouched, the known solves of the setting (1; 1), the scalar form against the
// system form with one component, and the start value read only in the continuous space. The
// contract shared with the other exports is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kestrane.h"

namespace {

constexpr double sentinel = -12345.0;
constexpr int count_sentinel = -77;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

bool same(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!(bits(x[i]) == bits(y[i]) || (std::isnan(x[i]) && std::isnan(y[i])))) return false;
    return true;
}

struct setting_row {
    int d;
    std::vector<int> k;
};

// One export call with its inputs, and outputs pre-filled with sentinels. The arrays hold exactly
// the element counts of the call, so a read or write beyond them shows up under a sanitizer.
struct vie1_call {
    int a = 1, b = 1, d = 1;
    std::vector<int> k{1};
    double fine_step = 0.5;
    int write_coefficients = 1, continuous = 0;
    bool with_coefficients = true;
    std::vector<double> g, K, y0;
    std::vector<double> y, coefficients;
    int steps = count_sentinel;
    int status = -1;

    int m() const { return static_cast<int>(k.size()); }
    std::int64_t step_total() const { return a >= 1 ? (static_cast<std::int64_t>(a) - 1) / (d * d) : 0; }

    // g(t_i) and K(t_i) as functions of the sample index.
    template <class G, class Kf>
    void fill(G gf, Kf kf) {
        g.resize(static_cast<std::size_t>(a) * b);
        K.resize(static_cast<std::size_t>(a) * b * b);
        for (int i = 0; i < a; ++i) {
            for (int r = 0; r < b; ++r) g[i * b + r] = gf(i, r);
            for (int e = 0; e < b * b; ++e) K[(i * b + e / b) * b + e % b] = kf(i, e / b, e % b);
        }
        if (y0.empty()) y0.assign(static_cast<std::size_t>(b), 0.0);
    }
    void prepare_outputs() {
        y.assign(a >= 1 ? static_cast<std::size_t>(a) * b : 0, sentinel);
        coefficients.assign(static_cast<std::size_t>((m() + 1) * b * step_total()), sentinel);
        steps = count_sentinel;
    }
    int run() {
        prepare_outputs();
        status = kestrane_solve_vie1_vec(g.data(), K.data(), a, b, y0.data(), fine_step, d, k.data(), m(),
                                         write_coefficients, continuous, y.data(),
                                         with_coefficients ? coefficients.data() : nullptr, &steps);
        return status;
    }
    int run_scalar() {
        prepare_outputs();
        status = kestrane_solve_vie1(g.data(), K.data(), a, y0.empty() ? 0.0 : y0[0], fine_step, d, k.data(), m(),
                                     write_coefficients, continuous, y.data(),
                                     with_coefficients ? coefficients.data() : nullptr, &steps);
        return status;
    }
    bool outputs_untouched() const {
        for (double v : y)
            if (v != sentinel) return false;
        for (double v : coefficients)
            if (v != sentinel) return false;
        return steps == count_sentinel;
    }
};

// A regular problem: K(t) = exp(-t) times a diagonally dominant matrix, smooth g.
void fill_regular(vie1_call& c) {
    const double h = c.fine_step;
    c.fill([h](int i, int r) { return std::sin(i * h + r) - std::sin(static_cast<double>(r)); },
           [h](int i, int u, int v) { return std::exp(-i * h) * (u == v ? 1.0 : 0.125); });
}

class Vie1Export : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

// A singular step system: status_solve_failed, and the solution, the coefficients and the step
// count keep the caller's values.
TEST_F(Vie1Export, SingularStepSystemsLeaveEveryOutputUntouched) {
    struct singular {
        const char* what;
        int d;
        std::vector<int> k;
        int b, continuous;
        double fine_step;
        bool rank_one;
    };
    const singular cases[] = {
        {"(1; 0), discontinuous, b = 1", 1, {0}, 1, 0, 0.5, false},
        {"(1; 0), discontinuous, b = 2", 1, {0}, 2, 0, 0.5, false},
        {"(1; 0), discontinuous, b = 8", 1, {0}, 8, 0, 0.5, false},
        {"(1; 0), discontinuous, b = 9", 1, {0}, 9, 0, 0.5, false},
        {"(1; 0, 1), discontinuous", 1, {0, 1}, 3, 0, 0.5, false},
        {"(3; 0, 1, 2, 3), discontinuous", 3, {0, 1, 2, 3}, 2, 0, 0.5, false},
        // A first node at the step start leaves the continuous basis undefined.
        {"(1; 0), continuous", 1, {0}, 1, 1, 0.5, false},
        {"(1; 0, 1), continuous", 1, {0, 1}, 2, 1, 0.5, false},
        {"(4; 0, 1, 2, 3, 4), continuous, b = 10", 4, {0, 1, 2, 3, 4}, 10, 1, 0.5, false},
        {"(1; 1), rank-one kernel, b = 2", 1, {1}, 2, 0, 0.5, true},
        {"(1; 1), rank-one kernel, b = 9", 1, {1}, 9, 1, 0.5, true},
        {"(2; 1, 2), zero step", 2, {1, 2}, 3, 0, 0.0, false},
    };
    for (const singular& s : cases) {
        SCOPED_TRACE(s.what);
        vie1_call c;
        c.d = s.d;
        c.k = s.k;
        c.b = s.b;
        c.a = 3 * s.d * s.d + 1;
        c.continuous = s.continuous;
        c.fine_step = s.fine_step;
        if (s.rank_one)
            c.fill([](int i, int r) { return i * 0.5 + r; }, [](int, int, int) { return 1.0; });
        else
            fill_regular(c);
        EXPECT_EQ(c.run(), status_solve_failed);
        EXPECT_TRUE(c.outputs_untouched());
    }
}

// (1; 1) is the right end-point rule: with K = 1 and g(t) = t the solution 1 comes out exactly.
TEST_F(Vie1Export, RightEndPointSettingSmallSolves) {
    vie1_call c;
    c.a = 9;
    c.fill([](int i, int) { return i * 0.5; }, [](int, int, int) { return 1.0; });
    ASSERT_EQ(c.run_scalar(), status_ok);
    EXPECT_EQ(c.steps, 8);
    for (double v : c.y) EXPECT_EQ(v, 1.0);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(c.coefficients[2 * n], 1.0);
        EXPECT_EQ(c.coefficients[2 * n + 1], sentinel);  // degree 0: the tau slot is the caller's
    }

    c.continuous = 1;  // y0 = 0: sample 0 is y0, every later one 1; coefficients (0, 1), then (1, 0)
    ASSERT_EQ(c.run_scalar(), status_ok);
    EXPECT_EQ(bits(c.y[0]), 0u);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(c.y[i], 1.0);
    EXPECT_EQ(c.coefficients[0], 0.0);
    EXPECT_EQ(c.coefficients[1], 1.0);
    for (int n = 1; n < 8; ++n) {
        EXPECT_EQ(c.coefficients[2 * n], 1.0);
        EXPECT_EQ(c.coefficients[2 * n + 1], 0.0);
    }
    // A finite start value of any size leaves the unknowns alone; a NaN one poisons everything.
    const std::vector<double> with_zero = c.y;
    c.y0 = {1e300};
    ASSERT_EQ(c.run_scalar(), status_ok);
    EXPECT_EQ(c.y[0], 1e300);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(c.y[i], with_zero[i]);
    c.y0 = {nan};
    ASSERT_EQ(c.run_scalar(), status_ok);
    for (double v : c.y) EXPECT_TRUE(std::isnan(v));
    for (double v : c.coefficients) EXPECT_TRUE(std::isnan(v));

    // b = 2 with K = [[0, 1], [1, 0]]: the order-2 elimination pivots on the second row.
    vie1_call swap;
    swap.a = 5;
    swap.b = 2;
    swap.fill([](int i, int r) { return i * 0.5 * (r == 0 ? 2.0 : 1.0); },
              [](int, int u, int v) { return u == v ? 0.0 : 1.0; });
    ASSERT_EQ(swap.run(), status_ok);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(swap.y[2 * i], 1.0);
        EXPECT_EQ(swap.y[2 * i + 1], 2.0);
    }
}

// The scalar export is the system form with b = 1: the same status and the same bits.
TEST_F(Vie1Export, ScalarFormEqualsTheSystemFormWithOneComponent) {
    const setting_row settings[] = {{1, {1}},       {1, {0, 1}}, {2, {1}},       {2, {1, 2}},      {3, {1, 3}},
                                    {3, {1, 2, 3}}, {4, {1, 2}}, {4, {1, 2, 4}}, {4, {1, 2, 3, 4}}};
    for (const setting_row& s : settings)
        for (int continuous : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << "d = " << s.d << ", m = " << s.k.size() << ", continuous " << continuous);
            vie1_call c;
            c.d = s.d;
            c.k = s.k;
            c.a = 6 * s.d * s.d + 3;
            c.continuous = continuous;
            c.fine_step = 0.05;
            c.y0 = {0.75};
            fill_regular(c);
            const int vector_status = c.run();
            const auto y = c.y;
            const auto coefficients = c.coefficients;
            const int steps = c.steps;
            EXPECT_EQ(c.run_scalar(), vector_status);
            EXPECT_EQ(c.steps, steps);
            EXPECT_TRUE(same(c.y, y));
            EXPECT_TRUE(same(c.coefficients, coefficients));
        }
}

// y0 is read only in the continuous space: a null y0 serves the discontinuous one, and in the
// continuous one the call fails before any output is written.
TEST_F(Vie1Export, StartValueIsReadOnlyInTheContinuousSpace) {
    vie1_call c;
    c.d = 2;
    c.k = {1, 2};
    c.b = 3;
    c.a = 4 * 4 + 1;
    fill_regular(c);
    for (int continuous : {0, 1}) {
        c.prepare_outputs();
        const int status =
            kestrane_solve_vie1_vec(c.g.data(), c.K.data(), c.a, c.b, nullptr, c.fine_step, c.d, c.k.data(), c.m(), 1,
                                    continuous, c.y.data(), c.coefficients.data(), &c.steps);
        if (continuous) {
            EXPECT_EQ(status, status_solve_failed);
            EXPECT_TRUE(c.outputs_untouched());
        } else {
            EXPECT_EQ(status, status_ok);
            EXPECT_EQ(c.steps, 4);
        }
    }
}

}  // namespace
