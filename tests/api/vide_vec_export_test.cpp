// kestrane_solve_vide_vec through the shared library, as a host calls it: a singular step after
// the first, and y(t) = y0 + t for K = A = 0, f = 1. The contract shared with the other exports
// is in export_contract_test.cpp.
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

// K = A = 0, f = 1: y = y0 + t at every sample of the steps, 0 after them; the coefficients of
// step n are y_n, H and zeros (written with a flag of 7).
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
