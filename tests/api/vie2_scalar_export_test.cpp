// kestrane_solve_vie2 through the shared library, as a host calls it: the largest step count
// that fits, a singular step system with the caller's memory checked, agreement with the system
// form, and convergence on an equation with a known solution for every supported setting. The
// contract shared with the other exports is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

std::string name_of(const row_record& r) {
    std::string s = "row " + std::to_string(r.number) + " (" + std::to_string(r.d) + ";";
    for (int j = 0; j < r.m; ++j) s += (j ? ", " : " ") + std::to_string(r.k[j]);
    return s + ")";
}

// Caller-side arrays with a guard band around each, so writes outside are seen too.
struct call_arrays {
    static constexpr int guard = 4;
    std::vector<double> g, K, y, coefficients;
    int step_count = count_sentinel;

    call_arrays(int a, int coefficient_slots, double g_value = 1.0, double k_value = 0.5)
        : g(std::max(a, 0), g_value),
          K(std::max(a, 0), k_value),
          y(std::max(a, 0) + 2 * guard, sentinel),
          coefficients(std::max(coefficient_slots, 0) + 2 * guard, sentinel) {}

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

int solve(call_arrays& c, int a, double fine_step, const row_record& r, int write_coefficients,
          bool with_coefficients = true) {
    return kestrane_solve_vie2(c.g.data(), c.K.data(), a, fine_step, r.d, r.k, r.m, write_coefficients, c.y_out(),
                               with_coefficients ? c.coefficient_out() : nullptr, &c.step_count);
}

class Vie2ScalarExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

TEST_F(Vie2ScalarExport, LargestStepCountThatFitsIsSolved) {
    // d = 1, m = 1, a = 2^30: N = 2^30 - 1 and (m+1)*N = 2^31 - 2 passes the size test. The
    // row (1; 1) with H*K[0] = 1 has the step matrix 0 and fails at step 0, after reading K[0]
    // alone, so a short array stands in for the 2^30 samples that the call announces.
    call_arrays arrays(8, 8, 1.0, 1.0);
    const int k[] = {1};
    const int status = kestrane_solve_vie2(arrays.g.data(), arrays.K.data(), 1 << 30, 1.0, 1, k, 1, 1, arrays.y_out(),
                                           arrays.coefficient_out(), &arrays.step_count);
    EXPECT_EQ(status, status_solve_failed);
    EXPECT_TRUE(arrays.untouched());
}

TEST_F(Vie2ScalarExport, SingularStepSystemLeavesOutputsUntouched) {
    // (4; 4) with fine_step 1/16 (H = 1) and K[0] = 1: the step matrix 1 - H*K[0] is 0.
    const row_record row30 = supported_rows()[29];
    const row_record row26 = supported_rows()[25];
    const int a = 16 * 5 + 1;
    call_arrays failing(a, 6 * 2, 1.0, 1.0);
    EXPECT_EQ(solve(failing, a, 1.0 / 16, row30, 1), status_solve_failed);
    EXPECT_TRUE(failing.untouched());

    // (4; 0) with the same data has the step matrix 1 and succeeds.
    call_arrays passing(a, 5 * 2, 1.0, 1.0);
    EXPECT_EQ(solve(passing, a, 1.0 / 16, row26, 1), status_ok);
    EXPECT_EQ(passing.step_count, 5);
    EXPECT_TRUE(passing.guards_intact());
}

TEST_F(Vie2ScalarExport, AgreesWithTheSystemFormOfDimensionOneForEveryRow) {
    // Same quadrature, same step solve, same history: the scalar solve and the system solve
    // with b = 1 give the same bits. 70 steps take the history past its first FFT block.
    for (const row_record& r : supported_rows()) {
        const int a = 70 * r.d * r.d + 2, N = (a - 1) / (r.d * r.d), slots = (r.m + 1) * N;
        std::vector<double> g(a), K(a);
        for (int i = 0; i < a; ++i) {
            g[i] = 1.0 / (1.0 + 0.01 * i) - 0.3;
            K[i] = 0.9 - 0.004 * i;
        }
        std::vector<double> y_scalar(a), y_system(a), c_scalar(slots, sentinel), c_system(slots, sentinel);
        int n_scalar = 0, n_system = 0;
        ASSERT_EQ(kestrane_solve_vie2(g.data(), K.data(), a, 0.01, r.d, r.k, r.m, 1, y_scalar.data(), c_scalar.data(),
                                      &n_scalar),
                  status_ok);
        ASSERT_EQ(kestrane_solve_vie2_vec(g.data(), K.data(), a, 1, 0.01, r.d, r.k, r.m, 1, y_system.data(),
                                          c_system.data(), &n_system),
                  status_ok);
        EXPECT_EQ(n_scalar, n_system);
        // (4; 1, 2, 3, 4): the system output forms L_0 with the factor of node 1 first, one ulp
        // off the ascending product at tau = 3/16 and 15/16.
        const bool own_order = r.d == 4 && r.m == 4 && r.k[0] == 1;
        for (int i = 0; i < a; ++i) {
            if (own_order && (i % 16 == 3 || i % 16 == 15)) {
                EXPECT_NEAR(y_scalar[i], y_system[i], 1e-14 * (1.0 + std::abs(y_scalar[i]))) << name_of(r) << " " << i;
                continue;
            }
            ASSERT_EQ(std::memcmp(&y_scalar[i], &y_system[i], sizeof(double)), 0)
                << name_of(r) << " sample " << i << ": " << y_scalar[i] << " " << y_system[i];
        }
        // The system form writes m + 1 slots per step; the scalar form's m are the same.
        for (int n = 0; n < N; ++n)
            for (int q = 0; q < r.m; ++q)
                ASSERT_EQ(std::memcmp(&c_scalar[n * (r.m + 1) + q], &c_system[n * (r.m + 1) + q], sizeof(double)), 0)
                    << name_of(r) << " step " << n << " slot " << q;
    }
}

// y(t) = cos t solves y(t) = g(t) + integral over [0, t] of exp(-(t - s)) y(s) ds with
// g(t) = (cos t - sin t + exp(-t)) / 2. The largest error over every fine sample of [0, 1].
double largest_error(const row_record& r, int steps) {
    const int dd = r.d * r.d;
    const int a = steps * dd + 1;
    const double fine_step = 1.0 / static_cast<double>(steps * dd);
    std::vector<double> g(a), K(a), y(a);
    for (int i = 0; i < a; ++i) {
        const double t = i * fine_step;
        g[i] = (std::cos(t) - std::sin(t) + std::exp(-t)) / 2;
        K[i] = std::exp(-t);
    }
    int count = 0;
    const int status =
        kestrane_solve_vie2(g.data(), K.data(), a, fine_step, r.d, r.k, r.m, 0, y.data(), nullptr, &count);
    EXPECT_EQ(status, status_ok);
    EXPECT_EQ(count, steps);
    double error = 0.0;
    for (int i = 0; i < a; ++i) error = std::max(error, std::abs(y[i] - std::cos(i * fine_step)));
    return error;
}

TEST_F(Vie2ScalarExport, ErrorFallsAtTheGlobalOrderForEveryRow) {
    std::string table = "row  setting            m   observed orders\n";
    for (const row_record& r : supported_rows()) {
        const int base = 8;
        double previous = largest_error(r, base);
        char line[160];
        std::snprintf(line, sizeof line, "%-4d %-18s %d  ", r.number, name_of(r).substr(name_of(r).find('(')).c_str(),
                      r.m);
        std::string orders = line;
        for (int refinement = 1; refinement <= 3; ++refinement) {
            const double error = largest_error(r, base << refinement);
            const double order = std::log2(previous / error);
            std::snprintf(line, sizeof line, " %5.2f", order);
            orders += line;
            // The observed order approaches m from below as the grid refines; the last
            // refinement must be within 0.05 of it.
            EXPECT_GE(order, r.m - (refinement == 3 ? 0.05 : 0.15))
                << name_of(r) << " refinement " << refinement << ": " << previous << " -> " << error;
            previous = error;
        }
        table += orders + "\n";
    }
    std::printf("%s", table.c_str());
}

}  // namespace
