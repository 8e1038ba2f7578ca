// kestrane_solve_vide_vec through the shared library, as a host calls it: refusals and size
// limits with the caller's memory checked, calls without a full step, a singular step after the
// first, the coefficient flag and array, and y(t) = y0 + t for K = A = 0, f = 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kestrane.h"

namespace {

constexpr double sentinel = -7.25;
constexpr int count_sentinel = -99;

struct call_result {
    int status = -1;
    int step_count = count_sentinel;
    std::vector<double> y, coefficients;
};

// One call with K = A = 0 and f = forcing; outputs start as sentinels. The coefficient array is
// sized for the call's step count (at least 1 element) unless `with_coefficients` is false.
call_result call(int a, int b, int d, std::vector<int> k, double forcing = 1.0, bool with_coefficients = true,
                 int write_coefficients = 1, double fine_step = 0.1) {
    const int m = static_cast<int>(k.size());
    const std::int64_t samples = a > 0 ? a : 0, width = b > 0 ? b : 1;  // arrays even for refused b
    const std::int64_t steps = d != 0 && a > d * d ? (a - 1) / (d * d) : 0;
    std::vector<double> f(static_cast<std::size_t>(samples * width + 1), forcing);
    std::vector<double> K(static_cast<std::size_t>(samples * width * width + 1), 0.0), A(K.size(), 0.0);
    std::vector<double> y0(static_cast<std::size_t>(width));
    for (std::size_t r = 0; r < y0.size(); ++r) y0[r] = 0.5 + static_cast<double>(r);
    call_result r;
    r.y.assign(static_cast<std::size_t>(samples * width + 2), sentinel);
    r.coefficients.assign(static_cast<std::size_t>((m + 1) * width * steps + 2), sentinel);
    r.status = kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, b, y0.data(), fine_step, d, k.data(), m,
                                       write_coefficients, r.y.data(),
                                       with_coefficients ? r.coefficients.data() : nullptr, &r.step_count);
    return r;
}

bool untouched(const std::vector<double>& v) {
    for (double x : v)
        if (x != sentinel) return false;
    return true;
}

}  // namespace

TEST(VideVecExportApi, RefusalsWriteNothing) {
    struct refusal {
        int a, b, d;
        std::vector<int> k;
        int status;
    };
    const std::vector<refusal> cases = {
        {10, 0, 1, {0}, status_unsupported_setting},      // b < 1, before any arithmetic with it
        {10, -3, 1, {0}, status_unsupported_setting},
        {10, 2, 0, {0}, status_unsupported_setting},      // d = 0
        {10, 2, 5, {0}, status_unsupported_setting},      // no such setting
        {10, 2, 2, {1, 0}, status_unsupported_setting},   // k-list not in the table
        {10, 2, 1, {0, 1, 2, 3, 4, 5}, status_unsupported_setting},  // m = 6
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a = " << c.a << ", b = " << c.b << ", d = " << c.d);
        const call_result r = call(c.a, c.b, c.d, c.k);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.step_count, count_sentinel);
        EXPECT_TRUE(untouched(r.y));
        EXPECT_TRUE(untouched(r.coefficients));
    }
    // a*b*b = 2^31 is too large, 2^31 - 1 is not (b = 1 with a = 2^31 - 1 would need its arrays;
    // the size test alone is checked here with arrays that are never reached).
    int steps = count_sentinel;
    const int k0[] = {0};
    double y = sentinel;
    EXPECT_EQ(kestrane_solve_vide_vec(nullptr, nullptr, nullptr, 1 << 29, 2, nullptr, 0.1, 1, k0, 1, 1, &y, nullptr,
                                      &steps),
              status_too_large);
    // (m+1)*b*N beyond the limit while a*b*b is not: b = 1, d = 1, m = 2, a = 2^30 + 2.
    const int k01[] = {0, 1};
    EXPECT_EQ(kestrane_solve_vide_vec(nullptr, nullptr, nullptr, (1 << 30) + 2, 1, nullptr, 0.1, 1, k01, 2, 1, &y,
                                      nullptr, &steps),
              status_too_large);
    EXPECT_EQ(steps, count_sentinel);
    EXPECT_EQ(y, sentinel);
}

// a <= d*d: status_ok, step count 0, the whole solution zero, no coefficient written (also when
// asked for without an array); a < 1: status_ok, step count 0, nothing else written. The three
// settings the first kind refuses are solved here.
TEST(VideVecExportApi, CallsWithoutAFullStep) {
    const std::vector<std::vector<int>> lists = {{1}, {1, 2}, {0, 1, 2, 3, 4}};
    for (const auto& k : lists)
        for (int b : {1, 4, 11})
            for (int a = 1; a <= 16; ++a)
                for (bool with_coefficients : {true, false}) {
                    const call_result r = call(a, b, 4, k, 1.0, with_coefficients);
                    ASSERT_EQ(r.status, status_ok);
                    ASSERT_EQ(r.step_count, 0);
                    for (int i = 0; i < a * b; ++i) ASSERT_EQ(r.y[i], 0.0);
                    ASSERT_EQ(r.y[a * b], sentinel);
                    ASSERT_TRUE(untouched(r.coefficients));
                }
    const call_result r = call(0, 2, 1, {0});
    EXPECT_EQ(r.status, status_ok);
    EXPECT_EQ(r.step_count, 0);
    EXPECT_TRUE(untouched(r.y));
    const call_result rows_refused_by_first_kind = call(17, 2, 3, {1});
    EXPECT_EQ(rows_refused_by_first_kind.status, status_ok);
    EXPECT_EQ(rows_refused_by_first_kind.step_count, 1);
}

// K = A = 0, f = 1: y = y0 + t at every sample of the steps, 0 after them; the coefficients of
// step n are y_n, H and zeros. A flag of 7 acts as true; no array writes no coefficient and
// changes nothing else.
TEST(VideVecExportApi, UnitForcingGivesStartPlusTime) {
    struct setting_case {
        int d;
        std::vector<int> k;
    };
    const std::vector<setting_case> settings = {{1, {0}}, {1, {0, 1}}, {2, {0, 1, 2}}, {3, {1, 2, 3}}, {4, {1, 2}}};
    for (const auto& s : settings)
        for (int b : {1, 2, 9}) {
            SCOPED_TRACE(::testing::Message() << "d = " << s.d << ", m = " << s.k.size() << ", b = " << b);
            const int dd = s.d * s.d, m = static_cast<int>(s.k.size());
            const int a = 5 * dd + 1 + (dd - 1) / 2;
            const int N = (a - 1) / dd;
            const double h = 0.1, H = h * dd;
            const call_result r = call(a, b, s.d, s.k, 1.0, true, 7, h);
            ASSERT_EQ(r.status, status_ok);
            ASSERT_EQ(r.step_count, N);
            for (int i = 0; i < a; ++i)
                for (int c = 0; c < b; ++c) {
                    const double expected = i <= N * dd ? 0.5 + c + i * h : 0.0;
                    ASSERT_NEAR(r.y[i * b + c], expected, 1e-12) << "sample " << i;
                }
            ASSERT_EQ(r.y[a * b], sentinel);
            for (int n = 0; n < N; ++n)
                for (int q = 0; q <= m; ++q)
                    for (int c = 0; c < b; ++c) {
                        const double expected = q == 0 ? 0.5 + c + n * H : q == 1 ? H : 0.0;
                        ASSERT_NEAR(r.coefficients[(n * (m + 1) + q) * b + c], expected, 1e-12);
                    }
            ASSERT_EQ(r.coefficients[(m + 1) * b * N], sentinel);

            const call_result without = call(a, b, s.d, s.k, 1.0, false, 1, h);
            ASSERT_EQ(without.status, status_ok);
            ASSERT_EQ(without.y, r.y);
            ASSERT_TRUE(untouched(without.coefficients));
            const call_result not_asked = call(a, b, s.d, s.k, 1.0, true, 0, h);
            ASSERT_EQ(not_asked.y, r.y);
            ASSERT_TRUE(untouched(not_asked.coefficients));
        }
}

// (1; 1), fine_step 1, K = 0: step n solves (I - A(t_(n+1))) Y' = ..., singular at step 2 when
// A(t_3) = I. The status is status_solve_failed and the caller's arrays and count stay as they
// were, although steps 0 and 1 were solved.
TEST(VideVecExportApi, SingularStepAfterTheFirst) {
    for (int b : {1, 2, 5, 10}) {
        SCOPED_TRACE(::testing::Message() << "b = " << b);
        const int a = 9, k[] = {1};
        std::vector<double> f(a * b, 1.0), K(a * b * b, 0.0), A(a * b * b, 0.0), y0(b, 0.25);
        for (int r = 0; r < b; ++r) A[(3 * b + r) * b + r] = 1.0;
        std::vector<double> y(a * b, sentinel), coefficients(2 * b * 8, sentinel);
        int steps = count_sentinel;
        EXPECT_EQ(kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, b, y0.data(), 1.0, 1, k, 1, 1, y.data(),
                                          coefficients.data(), &steps),
                  status_solve_failed);
        EXPECT_EQ(steps, count_sentinel);
        EXPECT_TRUE(untouched(y));
        EXPECT_TRUE(untouched(coefficients));
        // Without the singular sample the same call succeeds.
        for (int r = 0; r < b; ++r) A[(3 * b + r) * b + r] = 0.5;
        EXPECT_EQ(kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, b, y0.data(), 1.0, 1, k, 1, 1, y.data(),
                                          coefficients.data(), &steps),
                  status_ok);
        EXPECT_EQ(steps, 8);
    }
}
