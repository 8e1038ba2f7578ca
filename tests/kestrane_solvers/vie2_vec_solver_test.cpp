// The second-kind vector solver below the export: known solves of setting rows 1-8 with their
// exact outputs, rows 8-10 against their step and lag matrices written out independently, the
// lag matrices of both forms, fixed- against run-time-dimension solves to the bit, and the
// status paths (no full step, singular steps, coefficient slots).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/constants.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/lag_providers.hpp"
#include "collocation_support.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

constexpr double kept = -12345.0;  // what the caller left in an output slot
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double qnan = std::numeric_limits<double>::quiet_NaN();

using dispatch_function = ks::vie2_vec_dispatch_function;

// Dispatchers of rows 1..10, entry Row - 1.
constexpr std::array<dispatch_function, 10> dispatch_of_row = [] {
    std::array<dispatch_function, 10> t{};
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((t[I] = &ks::vie2_vec_dim_dispatch<I + 1>), ...);
    }(std::make_integer_sequence<int, 10>{});
    return t;
}();

struct row_shape {
    int d, m;
};
constexpr row_shape shape_of_row[10] = {{1, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 1}, {2, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 3}};

struct solve_result {
    bool ok = false;
    std::int32_t steps = -7;
    std::vector<double> y, coefficients;
};

// One call through row's dispatcher with outputs prefilled with `kept`; the coefficient view
// has (m+1)*b*N doubles.
solve_result run(int row, const std::vector<double>& g, const std::vector<double>& K, int b, double fine_step,
                 bool write_coefficients = true) {
    const row_shape s = shape_of_row[row - 1];
    const std::int64_t a = static_cast<std::int64_t>(K.size()) / (b * b);
    const std::int64_t N = a >= 1 ? (a - 1) / (s.d * s.d) : 0;
    solve_result r;
    r.y.assign(static_cast<std::size_t>(a * b), kept);
    r.coefficients.assign(static_cast<std::size_t>((s.m + 1) * b * N), kept);
    r.ok = dispatch_of_row[row - 1](cview(g), cview(K), b, fine_step, write_coefficients, mview(r.y),
                                    mview(r.coefficients), &r.steps);
    return r;
}

using sparse = std::vector<std::pair<int, double>>;  // (flat index, value); every other element 0

std::vector<double> filled(std::size_t n, const sparse& values) {
    std::vector<double> v(n, 0.0);
    for (const auto& [i, x] : values) v.at(static_cast<std::size_t>(i)) = x;
    return v;
}

// A known solve: the data, and either the exact outputs or (ok = false) a failure.
struct small_case {
    const char* name;
    int row, b;
    double fine_step;
    int a;
    sparse K, g;
    bool ok;
    std::vector<double> y, coefficients;  // `kept` where the caller's value stays; NaN for NaN
};

const std::vector<small_case>& small_cases() {
    static const std::vector<small_case> cases = {
        // One node, d = 1: row 1 at the step start (A = I), row 2 at the step end.
        {"row 1 rectangle",
         1,
         1,
         0.5,
         3,
         {{0, 7}, {1, 2}, {2, 9}},
         {{0, 1}, {1, 2}, {2, 5}},
         true,
         {1, 2, 3},
         {1, kept, 3, kept}},
        {"row 1 NaN at lag 0",
         1,
         1,
         0.5,
         3,
         {{0, qnan}, {1, 2}},
         {{0, 1}, {1, 2}},
         true,
         {qnan, qnan, qnan},
         {qnan, kept, qnan, kept}},
        {"row 2 implicit",
         2,
         1,
         0.5,
         3,
         {{0, 1}, {1, 2}, {2, 9}},
         {{0, 5}, {1, 1}, {2, 2}},
         true,
         {2, 5, 8},
         {2, kept, 8, kept}},
        {"row 2 singular", 2, 1, 0.5, 3, {{0, 2}}, {{1, 1}}, false, {}, {}},
        // b = 2 with a row exchange: A = ((0.5, 0), (-2, 0.5)); sample 1 of K and sample 0 of g unread.
        {"row 2 pivoting",
         2,
         2,
         1.0,
         2,
         {{0, 0.5}, {2, 2}, {3, 0.5}, {4, qnan}, {5, qnan}, {6, qnan}, {7, qnan}},
         {{0, qnan}, {1, qnan}, {2, 1}, {3, 2}},
         true,
         {2, 12, 2, 12},
         {2, 12, kept, kept}},
        // Trapezoid: the second pivot is 1 - (H/2) K_0, or (that) / 2 after the exchange forced by K_1 = 4.
        {"row 3 singular", 3, 1, 1.0, 2, {{0, 2}}, {{0, 1}, {1, 1}}, false, {}, {}},
        {"row 3 half step", 3, 1, 0.5, 2, {{0, 2}}, {{0, 1}, {1, 1}}, true, {1, 2}, {1, 1, kept}},
        {"row 3 pivot 2^-51", 3, 1, 1.0, 2, {{0, 2 * (1 - 0x1p-51)}}, {{0, 1}, {1, 1}}, false, {}, {}},
        {"row 3 pivot 2^-50",
         3,
         1,
         1.0,
         2,
         {{0, 2 * (1 - 0x1p-50)}},
         {{0, 1}, {1, 1}},
         true,
         {1, 0x1p50},
         {1, 0x1p50 - 1, kept}},
        {"row 3 exchanged 2^-49", 3, 1, 1.0, 2, {{0, 2 * (1 - 0x1p-49)}, {1, 4}}, {{0, 1}}, false, {}, {}},
        {"row 3 exchanged 2^-48",
         3,
         1,
         1.0,
         2,
         {{0, 2 * (1 - 0x1p-48)}, {1, 4}},
         {{0, 1}},
         true,
         {1, 2 * 0x1p48},
         {1, 2 * 0x1p48 - 1, kept}},
        // Row 4: rectangle on the step grid; samples after 4N stay 0.
        {"row 4 one step", 4, 1, 0.25, 5, {{0, 5}, {4, 7}}, {{0, 3}, {4, 100}}, true, {3, 3, 3, 3, 3}, {3, kept}},
        {"row 4 two steps",
         4,
         1,
         0.25,
         10,
         {{0, 5}, {4, 2}},
         {{0, 3}, {4, 1}, {9, 50}},
         true,
         {3, 3, 3, 3, 5, 7, 7, 7, 7, 0},
         {3, kept, 7, kept}},
        // Rows 5 and 6: singular, infinite and NaN pivots.
        {"row 5 singular", 5, 1, 0.25, 5, {{1, 2}}, {{2, 1}}, false, {}, {}},
        {"row 5 infinite pivot", 5, 1, 0.25, 5, {{1, inf}}, {{2, 1}}, false, {}, {}},
        {"row 6 singular", 6, 1, 0.25, 5, {{0, 1}}, {{4, 1}}, false, {}, {}},
        {"row 6 NaN pivot",
         6,
         1,
         0.25,
         9,
         {{0, qnan}},
         {{4, 1}},
         true,
         {qnan, qnan, qnan, qnan, qnan, qnan, qnan, qnan, qnan},
         {qnan, kept, qnan, kept}},
        {"row 6 b = 2 zero pivot", 6, 2, 0.25, 5, {{0, 1}}, {{8, 1}}, false, {}, {}},
        {"row 5 b = 3 singular", 5, 3, 0.25, 5, {{9, 2}, {13, 2}, {17, 2}}, {{6, 1}}, false, {}, {}},
        // Rows 7 and 8, H = 1.
        {"row 8 one step",
         8,
         1,
         0.25,
         5,
         {{0, 1}, {4, 2}},
         {{0, 1}, {4, 1}},
         true,
         {1, 1.75, 2.5, 3.25, 4},
         {1, 3, kept}},
        {"row 7 one step", 7, 1, 0.25, 5, {{1, 2}}, {{0, 1}, {2, 1}}, true, {1, 2, 3, 4, 5}, {1, 4, kept}},
        {"row 8 two steps",
         8,
         1,
         0.25,
         9,
         {{0, 1}, {4, 2}, {8, 4}},
         {{0, 1}, {4, 1}, {8, 1}},
         true,
         {1, 1.75, 2.5, 3.25, 4, 8.5, 13, 17.5, 22},
         {1, 3, kept, 4, 18, kept}},
        {"row 7 two steps",
         7,
         1,
         0.25,
         10,
         {{1, 2}, {2, 1}, {4, 2}},
         {{0, 1}, {2, 1}, {4, 1}, {6, 1}},
         true,
         {1, 2, 3, 4, 4.5, 11, 18, 25, 32, 0},
         {1, 4, kept, 4, 28, kept}},
        {"row 8 exchanged",
         8,
         1,
         0.25,
         5,
         {{0, 1}, {4, 4}},
         {{0, 1}, {4, 1}},
         true,
         {1, 2.25, 3.5, 4.75, 6},
         {1, 5, kept}},
        {"row 7 singular", 7, 1, 0.25, 5, {{1, 4}}, {{0, 1}, {2, 1}}, false, {}, {}},
        {"row 8 singular", 8, 1, 0.25, 5, {{0, 2}}, {{0, 1}, {4, 1}}, false, {}, {}},
        {"row 8 b = 2 singular", 8, 2, 0.25, 5, {{0, 2}, {3, 2}}, {{0, 1}}, false, {}, {}},
        {"row 8 b = 9 singular",
         8,
         9,
         0.25,
         5,
         {{0, 2}, {10, 2}, {20, 2}, {30, 2}, {40, 2}, {50, 2}, {60, 2}, {70, 2}, {80, 2}},
         {{0, 1}},
         false,
         {},
         {}},
        // Non-finite samples: NaN where a zero weight or basis value meets them, failure where they
        // become the first pivot, no effect where no block reads them.
        {"row 7 infinite K_0",
         7,
         1,
         0.25,
         5,
         {{0, inf}, {1, 2}},
         {{0, 1}, {2, 1}},
         true,
         {qnan, qnan, qnan, qnan, qnan},
         {qnan, qnan, kept}},
        {"row 7 infinite K_2",
         7,
         1,
         0.25,
         5,
         {{2, inf}, {1, 2}},
         {{0, 1}, {2, 1}},
         true,
         {qnan, qnan, qnan, qnan, qnan},
         {qnan, qnan, kept}},
        {"row 7 infinite K_3",
         7,
         1,
         0.25,
         5,
         {{3, inf}, {1, 2}},
         {{0, 1}, {2, 1}},
         true,
         {1, 2, 3, 4, 5},
         {1, 4, kept}},
        {"row 7 infinite K_1", 7, 1, 0.25, 5, {{1, inf}}, {{0, 1}, {2, 1}}, false, {}, {}},
        {"row 8 infinite K_0",
         8,
         1,
         0.25,
         5,
         {{0, inf}, {4, 2}},
         {{0, 1}, {4, 1}},
         true,
         {qnan, qnan, qnan, qnan, qnan},
         {qnan, qnan, kept}},
        {"row 8 infinite K_4", 8, 1, 0.25, 5, {{0, 1}, {4, inf}}, {{0, 1}, {4, 1}}, false, {}, {}},
        {"row 8 infinite K_1",
         8,
         1,
         0.25,
         5,
         {{0, 1}, {1, inf}, {4, 2}},
         {{0, 1}, {4, 1}},
         true,
         {1, 1.75, 2.5, 3.25, 4},
         {1, 3, kept}},
    };
    return cases;
}

}  // namespace

TEST(Vie2VecSolver, SmallSolvesByHand) {
    for (const small_case& c : small_cases()) {
        SCOPED_TRACE(c.name);
        const row_shape s = shape_of_row[c.row - 1];
        const std::vector<double> K = filled(static_cast<std::size_t>(c.a * c.b * c.b), c.K);
        const std::vector<double> g = filled(static_cast<std::size_t>(c.a * c.b), c.g);
        const solve_result r = run(c.row, g, K, c.b, c.fine_step);
        ASSERT_EQ(r.steps, (c.a - 1) / (s.d * s.d));  // written on every path
        ASSERT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_TRUE(std::all_of(r.y.begin(), r.y.end(), [](double v) { return v == kept; }));
            EXPECT_TRUE(std::all_of(r.coefficients.begin(), r.coefficients.end(), [](double v) { return v == kept; }));
            continue;
        }
        ASSERT_EQ(r.y.size(), c.y.size());
        EXPECT_TRUE(same_values(r.y.data(), c.y.data(), c.y.size()));
        ASSERT_EQ(r.coefficients.size(), c.coefficients.size());
        EXPECT_TRUE(same_values(r.coefficients.data(), c.coefficients.data(), c.coefficients.size()));
    }
}

// Fractions that do not come out exact: the values within an ulp or two, and rows 5 and 6 (with
// the data that makes their equations the same) equal to the bit.
TEST(Vie2VecSolver, MidpointAndEndPointRowsAgree) {
    const std::vector<double> K6 = filled(9, {{0, 0.25}, {4, 0.5}}), g6 = filled(9, {{4, 1}, {8, 2}});
    const std::vector<double> K5 = filled(9, {{1, 0.5}, {4, 0.5}}), g5 = filled(9, {{2, 1}, {6, 2}});
    const solve_result r6 = run(6, g6, K6, 1, 0.25), r5 = run(5, g5, K5, 1, 0.25);
    ASSERT_TRUE(r6.ok && r5.ok);
    const double expected[9] = {4.0 / 3, 4.0 / 3, 4.0 / 3, 4.0 / 3, 22.0 / 9, 32.0 / 9, 32.0 / 9, 32.0 / 9, 32.0 / 9};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(r6.y[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(r6.coefficients[0], 4.0 / 3);
    EXPECT_EQ(r6.coefficients[1], kept);
    EXPECT_DOUBLE_EQ(r6.coefficients[2], 32.0 / 9);
    EXPECT_EQ(r6.coefficients[3], kept);
    EXPECT_TRUE(same_values(r5.y.data(), r6.y.data(), 9));
    EXPECT_TRUE(same_values(r5.coefficients.data(), r6.coefficients.data(), 4));

    // The same per component with b = 2: K_0 = I/4, K_4 = I/2, g_4 = (1, 3), g_8 = (2, 0).
    const std::vector<double> K = filled(36, {{0, 0.25}, {3, 0.25}, {16, 0.5}, {19, 0.5}});
    const std::vector<double> g = filled(18, {{8, 1}, {9, 3}, {16, 2}});
    const solve_result r = run(6, g, K, 2, 0.25);
    ASSERT_TRUE(r.ok);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(same_value(r.y[2 * i], r6.y[i])) << i;
    EXPECT_EQ(r.y[1], 4.0);
    EXPECT_DOUBLE_EQ(r.y[9], 10.0 / 3);
    EXPECT_DOUBLE_EQ(r.y[17], 8.0 / 3);
    const double coefficients[8] = {r6.coefficients[0], 4, kept, kept, r6.coefficients[2], r.y[17], kept, kept};
    EXPECT_TRUE(same_values(r.coefficients.data(), coefficients, 8));
}

namespace {

// Rows 8-10 written out from their step matrices and lag blocks in exact arithmetic, solved in
// extended precision: (I - H B0) U_n = G_n + sum_j W_(n-j) U_j, with the fine-grid values and
// monomial coefficients of the step polynomials.
struct reference_row {
    int m;
    std::vector<int> k;
    std::vector<long double> w;
    std::vector<std::vector<long double>> basis_at_fine;  // [p][j], p = 0..4
    std::vector<std::vector<long double>> monomials;      // [j][q]
};

reference_row reference_of(int row) {
    switch (row) {
        case 8:
            return {2,
                    {0, 2},
                    {0.5L, 0.5L},
                    {{1, 0}, {0.75L, 0.25L}, {0.5L, 0.5L}, {0.25L, 0.75L}, {0, 1}},
                    {{1, -1}, {0, 1}}};
        case 9:
            return {2, {1, 2}, {1, 0}, {{2, -1}, {1.5L, -0.5L}, {1, 0}, {0.5L, 0.5L}, {0, 1}}, {{2, -2}, {-1, 2}}};
        default:
            return {3,
                    {0, 1, 2},
                    {1.0L / 6, 2.0L / 3, 1.0L / 6},
                    {{1, 0, 0}, {0.375L, 0.75L, -0.125L}, {0, 1, 0}, {-0.125L, 0.75L, 0.375L}, {0, 0, 1}},
                    {{1, -3, 2}, {0, 4, -4}, {0, -1, 2}}};
    }
}

// B0 (equation node i, unknown node q) for the component pair whose kernel element is kr(s).
template <class Kr>
long double lag0_entry(int row, int i, int q, Kr kr) {
    if (row == 8) {
        if (i == 0) return 0;
        return q == 0 ? kr(4) / 2 : kr(0) / 2;
    }
    if (row == 9) {
        if (i == 0) return q == 0 ? 0.75L * kr(1) : -0.25L * kr(1);
        return q == 0 ? kr(2) : 0;
    }
    if (i == 0) return 0;
    if (i == 1) return q == 0 ? kr(2) / 12 + kr(1) / 8 : q == 1 ? kr(1) / 4 + kr(0) / 12 : -kr(1) / 24;
    return q == 0 ? kr(4) / 6 : q == 1 ? 2 * kr(2) / 3 : kr(0) / 6;
}

std::vector<long double> solve_dense(std::vector<long double> A, std::vector<long double> x, int n) {
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A[r * n + c]) > std::fabs(A[p * n + c])) p = r;
        for (int j = 0; j < n; ++j) std::swap(A[c * n + j], A[p * n + j]);
        std::swap(x[c], x[p]);
        for (int r = c + 1; r < n; ++r) {
            const long double l = A[r * n + c] / A[c * n + c];
            for (int j = c; j < n; ++j) A[r * n + j] -= l * A[c * n + j];
            x[r] -= l * x[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        for (int j = r + 1; j < n; ++j) x[r] -= A[r * n + j] * x[j];
        x[r] /= A[r * n + r];
    }
    return x;
}

struct reference_solution {
    std::vector<long double> y, coefficients;
};

reference_solution reference_solve(int row, const std::vector<double>& g, const std::vector<double>& K, int b,
                                   double fine_step) {
    const reference_row R = reference_of(row);
    const int m = R.m, M = m * b;
    const int a = static_cast<int>(g.size()) / b, N = (a - 1) / 4;
    const long double H = 4.0L * fine_step;
    auto kernel = [&](int s, int r, int c) -> long double {
        return K.at(static_cast<std::size_t>((s * b + r) * b + c));
    };
    std::vector<long double> A(static_cast<std::size_t>(M * M));
    for (int r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (int c = 0; c < b; ++c)
                for (int q = 0; q < m; ++q)
                    A[(r * m + i) * M + c * m + q] = (r * m + i == c * m + q ? 1.0L : 0.0L) -
                                                     H * lag0_entry(row, i, q, [&](int s) { return kernel(s, r, c); });
    std::vector<std::vector<long double>> U;
    for (int n = 0; n < N; ++n) {
        std::vector<long double> rhs(static_cast<std::size_t>(M));
        for (int r = 0; r < b; ++r)
            for (int i = 0; i < m; ++i) {
                long double v = g.at(static_cast<std::size_t>((4 * n + 2 * R.k[i]) * b + r));
                for (int j = 0; j < n; ++j)
                    for (int c = 0; c < b; ++c)
                        for (int q = 0; q < m; ++q)
                            v += H * R.w[q] * kernel(4 * (n - j) + 2 * (R.k[i] - R.k[q]), r, c) * U[j][c * m + q];
                rhs[r * m + i] = v;
            }
        U.push_back(solve_dense(A, rhs, M));
    }
    reference_solution out;
    out.y.assign(static_cast<std::size_t>(a * b), 0.0L);
    for (int n = 0; n < N; ++n)
        for (int p = 0; p <= 4; ++p)
            for (int r = 0; r < b; ++r) {
                long double v = 0;
                for (int j = 0; j < m; ++j) v += U[n][r * m + j] * R.basis_at_fine[p][j];
                out.y[(4 * n + p) * b + r] += v;
            }
    for (int n = 1; n < N; ++n)
        for (int r = 0; r < b; ++r) out.y[4 * n * b + r] *= 0.5L;
    out.coefficients.assign(static_cast<std::size_t>((m + 1) * b * N), kept);
    for (int n = 0; n < N; ++n)
        for (int r = 0; r < b; ++r)
            for (int q = 0; q < m; ++q) {
                long double v = 0;
                for (int j = 0; j < m; ++j) v += U[n][r * m + j] * R.monomials[j][q];
                out.coefficients[(n * (m + 1) + q) * b + r] = v;
            }
    return out;
}

}  // namespace

TEST(Vie2VecSolver, RowsEightToTenFollowTheirStepAndLagMatrices) {
    for (int row = 8; row <= 10; ++row)
        for (int b : {1, 2, 3, 9}) {
            SCOPED_TRACE(::testing::Message() << "row " << row << ", b = " << b);
            const int a = 4 * 5 + 3;  // five steps and a tail of two samples
            const std::vector<double> K = pseudo_random(static_cast<std::size_t>(a * b * b), 17 * row + b);
            const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * b), 5 * row + b);
            const double fine_step = 0.03125;
            const solve_result r = run(row, g, K, b, fine_step);
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.steps, 5);
            const reference_solution e = reference_solve(row, g, K, b, fine_step);
            for (std::size_t i = 0; i < e.y.size(); ++i)
                EXPECT_NEAR(r.y[i], static_cast<double>(e.y[i]), 1e-13) << "sample value " << i;
            for (std::size_t i = 20 * b + b; i < e.y.size(); ++i) EXPECT_EQ(r.y[i], 0.0);  // the tail
            for (std::size_t i = 0; i < e.coefficients.size(); ++i) {
                if (e.coefficients[i] == kept) {
                    EXPECT_EQ(r.coefficients[i], kept) << "coefficient " << i;
                } else {
                    EXPECT_NEAR(r.coefficients[i], static_cast<double>(e.coefficients[i]), 1e-13)
                        << "coefficient " << i;
                }
            }
        }
}

// A zero kernel: the unknowns are the forcing at the collocation points, exactly, so rows 8 and
// 10 reproduce the forcing at every step boundary, and every row reproduces it at its nodes.
TEST(Vie2VecSolver, ZeroKernelInterpolatesTheForcing) {
    for (int row = 1; row <= 10; ++row)
        for (int b : {1, 4, 11}) {
            SCOPED_TRACE(::testing::Message() << "row " << row << ", b = " << b);
            const row_shape s = shape_of_row[row - 1];
            const int dd = s.d * s.d, N = 6, a = N * dd + 1;
            const std::vector<double> K(static_cast<std::size_t>(a * b * b), 0.0);
            const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * b), 31 * row + b);
            const solve_result r = run(row, g, K, b, 0.3);
            ASSERT_TRUE(r.ok);
            const int k_first[10] = {0, 1, 0, 0, 1, 2, 0, 0, 1, 0};
            const int k_last[10] = {0, 1, 1, 0, 1, 2, 1, 2, 2, 2};
            for (int n = 0; n < N; ++n)
                for (int c = 0; c < b; ++c) {
                    // Nodes inside the step (not on a boundary that is averaged) hold g exactly.
                    for (int k : {k_first[row - 1], k_last[row - 1]}) {
                        const int sample = n * dd + k * s.d;
                        if (sample % dd == 0 && sample != 0 && sample != N * dd) continue;
                        EXPECT_EQ(r.y[sample * b + c], g[sample * b + c]) << "step " << n << " sample " << sample;
                    }
                    if (row == 8 || row == 10) {
                        EXPECT_EQ(r.y[n * dd * b + c], g[n * dd * b + c]);
                    }
                }
        }
}

namespace {

// Fills lag `lag` of a fresh history through `provider` and returns the lag matrix.
std::vector<double> provided_lag(toeplitz_history::kernel_provider_function provider, void* context, int N, int M,
                                 int lag) {
    toeplitz_history::toeplitz_history history;
    history.init(N, M, M);
    provider(context, lag, history);
    const auto w = history.kernel_lag(lag);
    return std::vector<double>(w.data, w.data + w.length);
}

}  // namespace

// W_l = H * (w_q * K[l d^2 + (k_p - k_q) d]) with the weights and k-values of rows 1-10 as the
// rows state them; the fixed-dimension providers of b = 1, 2, 3, 8 and the run-time one (with a
// longer scratch, whose surplus is zeroed and whose head keeps the block before H) store the
// same bits. The kernel carries a -0.0, an infinity and a NaN, so zero weights give NaN.
TEST(Vie2VecSolver, LagMatricesOfBothFormsFollowTheRule) {
    struct row_weights {
        std::vector<int> k;
        std::vector<double> w;
    };
    const row_weights rows[10] = {
        {{0}, {1}}, {{1}, {1}},       {{0, 1}, {0.5, 0.5}}, {{0}, {1}},       {{1}, {1}},
        {{2}, {1}}, {{0, 1}, {0, 1}}, {{0, 2}, {0.5, 0.5}}, {{1, 2}, {1, 0}}, {{0, 1, 2}, {1.0 / 6, 2.0 / 3, 1.0 / 6}}};
    ks::for_each_row([&]<int Row>() {
        if constexpr (Row <= 10) {
            using S = ks::setting_row<Row>;
            using C = ks::row_constants<Row>;
            const row_weights& rw = rows[Row - 1];
            for_each_boundary_dim([&]<int B>() {
                SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << B);
                constexpr int m = C::m, M = m * B, N = 5;
                const int samples = N * C::dd + 11;  // room for the special values below
                std::vector<double> K = pseudo_random(static_cast<std::size_t>(samples * B * B), Row * 10 + B);
                K[static_cast<std::size_t>(4 * B * B)] = -0.0;
                K[static_cast<std::size_t>(6 * B * B + B * B - 1)] = inf;
                K[static_cast<std::size_t>(10 * B * B + 1 % (B * B))] = qnan;
                const double H = 0.375;
                ks::kernel_context fixed_context{K.size(), K.data(), H};
                std::vector<double> scratch(static_cast<std::size_t>(M * M + 3), 9.0);
                ks::kernel_context_any_dim any_context{K.size(), K.data(), B, scratch.size(), scratch.data(), M, H};
                for (int l = 1; l < N; ++l) {
                    const std::vector<double> fixed = provided_lag(ks::vec_lag_provider<S, B>, &fixed_context, N, M, l);
                    const std::vector<double> any =
                        provided_lag(ks::vec_lag_provider_any_dim<S>, &any_context, N, M, l);
                    std::vector<double> expected(static_cast<std::size_t>(M * M)), unscaled(expected.size());
                    for (int u = 0; u < B; ++u)
                        for (int p = 0; p < m; ++p)
                            for (int v = 0; v < B; ++v)
                                for (int q = 0; q < m; ++q) {
                                    const int s = l * C::dd + (rw.k[p] - rw.k[q]) * C::d;
                                    const double x = K[static_cast<std::size_t>((s * B + u) * B + v)] * rw.w[q];
                                    unscaled[(u * m + p) * M + v * m + q] = x;
                                    expected[(u * m + p) * M + v * m + q] = H * x;
                                }
                    ASSERT_TRUE(same_values(fixed.data(), expected.data(), expected.size())) << "lag " << l;
                    ASSERT_TRUE(same_values(any.data(), expected.data(), expected.size())) << "lag " << l;
                    ASSERT_TRUE(same_values(scratch.data(), unscaled.data(), unscaled.size())) << "lag " << l;
                    for (std::size_t e = unscaled.size(); e < scratch.size(); ++e) ASSERT_EQ(scratch[e], 0.0);
                }
            });
        }
    });
}

// The within-step block and the forcing gather of rows 1-10 in both forms, to the bit (the
// run-time block is column-major).
TEST(Vie2VecSolver, StepBlocksOfBothFormsAgree) {
    ks::for_each_row([&]<int Row>() {
        if constexpr (Row <= 10) {
            using S = ks::setting_row<Row>;
            using C = ks::row_constants<Row>;
            for_each_boundary_dim([&]<int B>() {
                SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << B);
                constexpr int M = C::m * B;
                const int a = 3 * C::dd + 1;
                std::vector<double> K = pseudo_random(static_cast<std::size_t>(a * B * B), Row + 7 * B);
                K[1] = inf;  // reaches the zero weights of the rows that read sample 0
                const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * B), Row + 3 * B);
                const auto fixed = ks::collocation_matrix<S, B, ks::basis::discontinuous>(cview(K));
                std::vector<double> any(static_cast<std::size_t>(M * M));
                ks::collocation_matrix_any_dim<S>(cview(K), B, false, mview(any));
                for (int r = 0; r < M; ++r)
                    for (int c = 0; c < M; ++c)
                        ASSERT_TRUE(same_value(fixed[r * M + c], any[c * M + r])) << r << ", " << c;
                for (int n = 0; n < 3; ++n) {
                    const auto fixed_rhs = ks::gather_rhs<S, B>(n, cview(g));
                    std::vector<double> any_rhs(static_cast<std::size_t>(M));
                    ks::gather_rhs_any_dim<S>(n, cview(g), B, mview(any_rhs));
                    ASSERT_TRUE(same_values(fixed_rhs.data(), any_rhs.data(), M)) << "step " << n;
                }
            });
        }
    });
}

// Every row and b = 1..8: the fixed instance and the run-time form give the same result, step
// count, solution and coefficients, bit for bit, over enough steps for the history's FFT blocks.
TEST(Vie2VecSolver, FixedAndRunTimeDimensionSolvesAgree) {
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b = 1; b <= 8; ++b) {
            SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << b);
            const int N = Row % 4 == 0 ? 70 : 9;
            const std::int64_t a = N * C::dd + 1 + (Row % 3) % C::dd;  // a tail of samples where d > 1
            const std::vector<double> K = test_kernel(a, b, Row * 8 + b);
            const std::vector<double> g = pseudo_random(static_cast<std::size_t>(a * b), Row + 100 * b);
            const double fine_step = 0.25 / (C::dd * N);
            std::vector<double> y_fixed(static_cast<std::size_t>(a * b), kept), y_any = y_fixed;
            std::vector<double> c_fixed(static_cast<std::size_t>((C::m + 1) * b * N), kept), c_any = c_fixed;
            std::int32_t n_fixed = -1, n_any = -1;
            const bool ok_fixed = ks::vie2_vec_dim_dispatch<Row>(cview(g), cview(K), b, fine_step, true, mview(y_fixed),
                                                                 mview(c_fixed), &n_fixed);
            const bool ok_any = ks::solve_vie2_vec_any_dim<ks::setting_row<Row>>(cview(g), cview(K), b, fine_step, true,
                                                                                 mview(y_any), mview(c_any), &n_any);
            ASSERT_TRUE(ok_fixed);
            ASSERT_TRUE(ok_any);
            ASSERT_EQ(n_fixed, N);
            ASSERT_EQ(n_any, N);
            ASSERT_TRUE(same_values(y_fixed.data(), y_any.data(), y_fixed.size()));
            ASSERT_TRUE(same_values(c_fixed.data(), c_any.data(), c_fixed.size()));
            for (std::int64_t i = (static_cast<std::int64_t>(N) * C::dd + 1) * b; i < a * b; ++i)
                ASSERT_EQ(y_fixed[static_cast<std::size_t>(i)], 0.0);
        }
    });
}

// Samples that hold no full step: step count 0, y_out zeroed over its whole length, coefficients
// untouched, true, and no sample read (the kernel is exactly a*b*b doubles, so a block reaching
// beyond it would fail its range check).
TEST(Vie2VecSolver, NoFullStepReadsNothing) {
    for (int row = 1; row <= 10; ++row)
        for (int b : {1, 3, 9}) {
            const row_shape s = shape_of_row[row - 1];
            for (int a = 1; a <= s.d * s.d; ++a) {
                SCOPED_TRACE(::testing::Message() << "row " << row << ", b = " << b << ", a = " << a);
                const std::vector<double> K(static_cast<std::size_t>(a * b * b), qnan);
                const std::vector<double> g(static_cast<std::size_t>(a * b), qnan);
                std::vector<double> y(static_cast<std::size_t>(a * b), kept), coefficients(5, kept);
                std::int32_t steps = -1;
                ASSERT_TRUE(
                    dispatch_of_row[row - 1](cview(g), cview(K), b, 0.5, true, mview(y), mview(coefficients), &steps));
                EXPECT_EQ(steps, 0);
                EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == 0.0 && !std::signbit(v); }));
                EXPECT_TRUE(std::all_of(coefficients.begin(), coefficients.end(), [](double v) { return v == kept; }));
            }
        }
    // An empty kernel view is a call without samples.
    std::vector<double> y(2, kept);
    std::int32_t steps = -1;
    EXPECT_TRUE(ks::vie2_vec_dim_dispatch<3>({}, {}, 2, 0.5, true, mview(y), {}, &steps));
    EXPECT_EQ(steps, 0);
}

TEST(Vie2VecSolver, CoefficientRequestsAndDimensionsBelowOne) {
    const int a = 9, b = 2;
    const std::vector<double> K = test_kernel(a, b, 4), g = pseudo_random(a * b, 5);
    const solve_result with = run(10, g, K, b, 0.1, true), without = run(10, g, K, b, 0.1, false);
    ASSERT_TRUE(with.ok && without.ok);
    EXPECT_TRUE(same_values(with.y.data(), without.y.data(), with.y.size()));
    EXPECT_TRUE(
        std::all_of(without.coefficients.begin(), without.coefficients.end(), [](double v) { return v == kept; }));
    // Slot q = m (here tau^3) of every step and component keeps the caller's value.
    for (int n = 0; n < 2; ++n)
        for (int r = 0; r < b; ++r) {
            EXPECT_EQ(with.coefficients[(n * 4 + 3) * b + r], kept);
            EXPECT_NE(with.coefficients[(n * 4 + 0) * b + r], kept);
        }
    // Coefficients asked for without a coefficient array: none are written, the solve succeeds.
    std::vector<double> y(static_cast<std::size_t>(a * b), kept);
    std::int32_t steps = -1;
    EXPECT_TRUE(ks::vie2_vec_dim_dispatch<10>(cview(g), cview(K), b, 0.1, true, mview(y), {}, &steps));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(same_values(y.data(), with.y.data(), y.size()));
    // b < 1 reaches the run-time form, which solves nothing and reports no steps.
    for (int bad : {0, -1, -3}) {
        steps = -1;
        EXPECT_FALSE(ks::vie2_vec_dim_dispatch<10>(cview(g), cview(K), bad, 0.1, true, mview(y), {}, &steps));
        EXPECT_EQ(steps, 0);
    }
    EXPECT_TRUE(same_values(y.data(), with.y.data(), y.size()));
}
