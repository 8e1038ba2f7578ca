// kestrane_solve_vie2_vec through the shared library, as a host calls it: a singular step system
// with the caller's memory checked, the routing to the row's own solver, the settings the first
// kind refuses, and agreement with the scalar kestrane_solve_vie2 at b = 1. The contract shared
// with the other exports is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kestrane.h"

namespace {

constexpr double sentinel = -7.25;
constexpr int count_sentinel = -99;

struct row_record {
    int number = 0;
    int d = 0;
    int m = 0;
    int k[5] = {};
};

std::vector<row_record> supported_rows() {
    std::vector<int> records(56 * 6);
    kestrane_get_supported_settings(records.data());
    std::vector<row_record> rows;
    for (int s = 0; s < 56; ++s) {
        row_record r;
        r.number = s + 1;
        r.d = records[6 * s];
        while (r.m < 5 && records[6 * s + 1 + r.m] >= 0) {
            r.k[r.m] = records[6 * s + 1 + r.m];
            ++r.m;
        }
        rows.push_back(r);
    }
    return rows;
}

// Caller-side arrays with a guard band around the outputs, so writes outside them are seen too.
struct call_arrays {
    static constexpr int guard = 4;
    std::vector<double> g, K, y, coefficients;
    int step_count = count_sentinel;

    call_arrays(std::int64_t a, int b, std::int64_t coefficient_slots, double g_value = 1.0, double k_value = 0.5)
        : g(static_cast<std::size_t>(std::max<std::int64_t>(a, 0) * b), g_value),
          K(static_cast<std::size_t>(std::max<std::int64_t>(a, 0) * b * b), k_value),
          y(static_cast<std::size_t>(std::max<std::int64_t>(a, 0) * b + 2 * guard), sentinel),
          coefficients(static_cast<std::size_t>(std::max<std::int64_t>(coefficient_slots, 0) + 2 * guard), sentinel) {}

    double* y_out() { return y.data() + guard; }
    double* coefficient_out() { return coefficients.data() + guard; }

    bool untouched() const {
        return step_count == count_sentinel &&
               std::all_of(y.begin(), y.end(), [](double v) { return v == sentinel; }) &&
               std::all_of(coefficients.begin(), coefficients.end(), [](double v) { return v == sentinel; });
    }
    bool guards_intact() const {
        for (int i = 0; i < guard; ++i)
            if (y[i] != sentinel || y[y.size() - 1 - i] != sentinel || coefficients[i] != sentinel ||
                coefficients[coefficients.size() - 1 - i] != sentinel)
                return false;
        return true;
    }
};

int solve(call_arrays& c, int a, int b, double fine_step, const row_record& r, int write_coefficients,
          bool with_coefficients = true) {
    return kestrane_solve_vie2_vec(c.g.data(), c.K.data(), a, b, fine_step, r.d, r.k, r.m, write_coefficients,
                                   c.y_out(), with_coefficients ? c.coefficient_out() : nullptr, &c.step_count);
}

// Distance in units in the last place between two finite doubles of the same sign, else a large number.
std::int64_t ulps_apart(double x, double y) {
    if (x == y) return 0;
    if (!std::isfinite(x) || !std::isfinite(y) || std::signbit(x) != std::signbit(y))
        return std::numeric_limits<std::int64_t>::max();
    std::int64_t ix, iy;
    std::memcpy(&ix, &x, 8);
    std::memcpy(&iy, &y, 8);
    return ix > iy ? ix - iy : iy - ix;
}

class Vie2VecExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

}  // namespace

TEST_F(Vie2VecExport, SingularStepSystemLeavesOutputsUntouched) {
    // (2; 0, 2) with H = 1 and K_0 = 2 I: the node-2 columns of I - H B0 vanish.
    const row_record row8 = supported_rows()[7];
    for (int b : {1, 3, 9}) {
        const int a = 4 * 3 + 1;
        call_arrays arrays(a, b, 3 * b * 3, 1.0, 0.0);
        for (int r = 0; r < b; ++r) arrays.K[static_cast<std::size_t>(r * b + r)] = 2.0;
        EXPECT_EQ(solve(arrays, a, b, 0.25, row8, 1), status_solve_failed) << b;
        EXPECT_TRUE(arrays.untouched()) << b;
    }
}

// The known solve of (2; 0, 2) and the zero-kernel solves that tell the linear row 8 from the
// quadratic row 10 and the midpoint row 9: each setting reaches its own row's solver, for the
// fixed dimensions and the run-time one alike.
TEST_F(Vie2VecExport, SettingsReachTheirOwnRows) {
    const std::vector<row_record> rows = supported_rows();
    {
        call_arrays arrays(9, 1, 6, 0.0, 0.0);
        arrays.K[0] = 1, arrays.K[4] = 2, arrays.K[8] = 4;
        arrays.g[0] = arrays.g[4] = arrays.g[8] = 1;
        ASSERT_EQ(solve(arrays, 9, 1, 0.25, rows[7], 1), status_ok);
        EXPECT_EQ(arrays.step_count, 2);
        const double y[] = {1, 1.75, 2.5, 3.25, 4, 8.5, 13, 17.5, 22};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(arrays.y_out()[i], y[i]) << i;
        const double coefficients[] = {1, 3, sentinel, 4, 18, sentinel};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(arrays.coefficient_out()[i], coefficients[i]) << i;
        EXPECT_TRUE(arrays.guards_intact());
    }
    // g = t^2 at t = s/4 (H = 1), a zero kernel: the unknowns are g at the nodes, and sample 1
    // (tau = 1/4) shows the step polynomial.
    for (int row : {7, 8, 9, 10})
        for (int b : {1, 2, 9}) {
            const int a = 9;
            call_arrays arrays(a, b, 0, 0.0, 0.0);
            for (int s = 0; s < a; ++s)
                for (int r = 0; r < b; ++r) arrays.g[static_cast<std::size_t>(s * b + r)] = (s / 4.0) * (s / 4.0);
            ASSERT_EQ(solve(arrays, a, b, 0.25, rows[row - 1], 0, false), status_ok);
            const double at_quarter = arrays.y_out()[1 * b + (b - 1)];
            // Row 7: the line through g(0) = 0 and g(1/2) = 1/4; row 8: through g(0) and g(1) = 1;
            // row 9: through g(1/2) and g(1), extrapolated; row 10: the parabola itself.
            const double expected = row == 7 ? 0.125 : row == 8 ? 0.25 : row == 9 ? -0.125 : 0.0625;
            EXPECT_EQ(at_quarter, expected) << "row " << row << ", b = " << b;
        }
}

TEST_F(Vie2VecExport, SettingsTheFirstKindRefusesAreSolved) {
    const std::vector<row_record> rows = supported_rows();
    for (int row : {12, 27, 35}) {
        const row_record& r = rows[row - 1];
        const int b = 2, N = 3, a = N * r.d * r.d + 1;
        call_arrays arrays(a, b, (r.m + 1) * b * N, 1.0, 0.25);
        EXPECT_EQ(solve(arrays, a, b, 0.01, r, 1), status_ok) << row;
        EXPECT_EQ(arrays.step_count, N);
        for (int i = 0; i < a * b; ++i) EXPECT_TRUE(std::isfinite(arrays.y_out()[i]) && arrays.y_out()[i] > 0.9);
        EXPECT_TRUE(arrays.guards_intact());
    }
}

// At b = 1 the system form and the scalar solver take the same data to the same results, to a
// few units in the last place, for every row.
TEST_F(Vie2VecExport, AgreesWithTheScalarSolverAtDimensionOne) {
    std::int64_t worst = 0;
    for (const row_record& r : supported_rows()) {
        const int N = 40, a = N * r.d * r.d + 1 + (r.d > 1 ? 1 : 0), slots = (r.m + 1) * N;
        const double fine_step = 1.0 / (r.d * r.d * N);
        call_arrays vector_form(a, 1, slots), scalar_form(a, 1, slots);
        for (int s = 0; s < a; ++s) {
            const double t = s * fine_step;
            vector_form.g[s] = scalar_form.g[s] = std::cos(3 * t) + 0.5;
            vector_form.K[s] = scalar_form.K[s] = std::exp(-t) * (1 - 2 * t);
        }
        ASSERT_EQ(solve(vector_form, a, 1, fine_step, r, 1), status_ok) << "row " << r.number;
        ASSERT_EQ(kestrane_solve_vie2(scalar_form.g.data(), scalar_form.K.data(), a, fine_step, r.d, r.k, r.m, 1,
                                      scalar_form.y_out(), scalar_form.coefficient_out(), &scalar_form.step_count),
                  status_ok)
            << "row " << r.number;
        EXPECT_EQ(vector_form.step_count, scalar_form.step_count);
        std::int64_t row_worst = 0;
        for (std::size_t i = 0; i < vector_form.y.size(); ++i)
            row_worst = std::max(row_worst, ulps_apart(vector_form.y[i], scalar_form.y[i]));
        for (std::size_t i = 0; i < vector_form.coefficients.size(); ++i)
            row_worst = std::max(row_worst, ulps_apart(vector_form.coefficients[i], scalar_form.coefficients[i]));
        EXPECT_LE(row_worst, 4) << "row " << r.number;
        worst = std::max(worst, row_worst);
    }
    RecordProperty("largest_ulp_difference", static_cast<int>(std::min<std::int64_t>(worst, 1 << 30)));
}
