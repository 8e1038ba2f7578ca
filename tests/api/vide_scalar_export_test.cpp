// kestrane_solve_vide through the shared library, as a host calls it: every status, with the
// caller's memory checked inside and around each array; the short-input and no-sample calls;
// coefficients without an array; a step system that turns singular late; running out of memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "kestrane.h"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#define KESTRANE_TEST_ADDRESS_LIMIT 1
#endif

namespace {

constexpr double sentinel = -7.25;
constexpr int count_sentinel = -99;
constexpr int guard = 4;

// The caller's arrays of one call, each output inside a guard band of sentinels.
struct call {
    int a = 0;
    std::vector<double> f, K, A, y, coefficients;
    int step_count = count_sentinel;

    call(int samples, int slots) : a(samples) {
        const auto n = static_cast<std::size_t>(samples > 0 ? samples : 0);
        f.resize(n);
        K.resize(n);
        A.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = 0.01 * static_cast<double>(i);
            f[i] = std::cos(t);
            K[i] = std::exp(-t);
            A[i] = -0.5 + t;
        }
        y.assign(n + 2 * guard, sentinel);
        coefficients.assign(static_cast<std::size_t>(slots) + 2 * guard, sentinel);
    }

    int solve(int d, std::vector<int> k, int write = 1, bool with_coefficients = true, double fine_step = 0.01,
              double y0 = 1.0) {
        return kestrane_solve_vide(f.data(), K.data(), A.data(), a, y0, fine_step, d, k.data(),
                                   static_cast<int>(k.size()), write, y.data() + guard,
                                   with_coefficients ? coefficients.data() + guard : nullptr, &step_count);
    }

    bool untouched() const {
        for (double v : y)
            if (v != sentinel) return false;
        for (double v : coefficients)
            if (v != sentinel) return false;
        return step_count == count_sentinel;
    }
    bool guards_intact() const {
        for (int i = 0; i < guard; ++i)
            if (y[i] != sentinel || y[y.size() - 1 - i] != sentinel || coefficients[i] != sentinel ||
                coefficients[coefficients.size() - 1 - i] != sentinel)
                return false;
        return true;
    }
    double sample(int i) const { return y[static_cast<std::size_t>(guard + i)]; }
    double slot(int i) const { return coefficients[static_cast<std::size_t>(guard + i)]; }
};

class VideScalarApi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

// d = 0, a d outside 1..4, an m outside 1..5 or a k-list that is no row: status 1, nothing written.
TEST_F(VideScalarApi, UnsupportedSettingsWriteNothing) {
    struct setting_case {
        int d;
        std::vector<int> k;
    };
    const setting_case cases[] = {{0, {0}}, {5, {0}}, {-1, {0}}, {2, {1, 0}}, {2, {0, 0}}, {3, {4}},
                                  {4, {0, 1, 2, 3, 4, 4}}, {1, {}}};
    for (const auto& c : cases) {
        call x(40, 20);
        EXPECT_EQ(x.solve(c.d, c.k), status_unsupported_setting) << "d = " << c.d << ", m = " << c.k.size();
        EXPECT_TRUE(x.untouched());
    }
}

// The size tests, on their bounds: (m+1)*N and (m+1)^2 against 2147483647. No array is read
// before they fire, so null arrays do.
TEST_F(VideScalarApi, SizeTestsOnTheirBounds) {
    int steps = count_sentinel;
    const int k1[] = {1}, k5[] = {5};
    // d = 1, m = 1: a = 2^30 gives 2*(2^30 - 1), which passes (the setting (1; 5) is then no row);
    // a = 2^30 + 1 gives 2^31, which fails.
    EXPECT_EQ(kestrane_solve_vide(nullptr, nullptr, nullptr, 1 << 30, 0.0, 1.0, 1, k5, 1, 1, nullptr, nullptr, &steps),
              status_unsupported_setting);
    EXPECT_EQ(kestrane_solve_vide(nullptr, nullptr, nullptr, (1 << 30) + 1, 0.0, 1.0, 1, k1, 1, 1, nullptr, nullptr,
                                  &steps),
              status_too_large);
    // (m+1)^2: 46340^2 = 2147395600 passes, 46341^2 fails, before the lookup.
    std::vector<int> k(46341, 0);
    EXPECT_EQ(kestrane_solve_vide(nullptr, nullptr, nullptr, 1, 0.0, 1.0, 2, k.data(), 46339, 1, nullptr, nullptr, &steps),
              status_unsupported_setting);
    EXPECT_EQ(kestrane_solve_vide(nullptr, nullptr, nullptr, 1, 0.0, 1.0, 2, k.data(), 46340, 1, nullptr, nullptr, &steps),
              status_too_large);
    EXPECT_EQ(kestrane_solve_vide(nullptr, nullptr, nullptr, 1, 0.0, 1.0, 7, k.data(), 46340, 1, nullptr, nullptr, &steps),
              status_too_large);
    EXPECT_EQ(steps, count_sentinel);
}

// a < 1 holds no sample: status_ok, 0 steps, nothing else written (also for d = 1, where
// (a - 1) / (d*d) is negative).
TEST_F(VideScalarApi, NoSamplesIsNoStep) {
    for (int a : {0, -1, -5, std::numeric_limits<int>::min()})
        for (int d : {1, 2, 4}) {
            call x(a, 4);
            EXPECT_EQ(x.solve(d, {0}), status_ok);
            EXPECT_EQ(x.step_count, 0);
            x.step_count = count_sentinel;
            EXPECT_TRUE(x.untouched()) << "a = " << a << ", d = " << d;
        }
}

// 1 <= a <= d*d: status_ok, 0 steps, all a samples 0.0, coefficients untouched, also when they
// are requested without an array.
TEST_F(VideScalarApi, ShortInputZeroesTheSolution) {
    for (int a : {1, 9}) {
        call x(a, 4);
        EXPECT_EQ(x.solve(3, {0, 1, 2, 3}), status_ok);
        EXPECT_EQ(x.step_count, 0);
        for (int i = 0; i < a; ++i) EXPECT_EQ(x.sample(i), 0.0);
        EXPECT_TRUE(x.guards_intact());
        for (double v : x.coefficients) EXPECT_EQ(v, sentinel);
        call z(a, 0);
        EXPECT_EQ(z.solve(3, {0, 1, 2, 3}, 1, false), status_ok);
        EXPECT_EQ(z.sample(0), 0.0);
    }
}

// A full solve writes exactly a samples and (m+1)*N slots; the rows that the first-kind exports
// refuse, (3; 1), (4; 1) and (4; 1, 2), are solved here like any other.
TEST_F(VideScalarApi, SolvesWriteExactlyTheirArrays) {
    const struct {
        int d;
        std::vector<int> k;
    } cases[] = {{3, {1}}, {4, {1}}, {4, {1, 2}}, {1, {0, 1}}, {4, {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        const int dd = c.d * c.d, m = static_cast<int>(c.k.size());
        const int a = 5 * dd + 1 + (dd - 1) / 2;
        const int N = (a - 1) / dd;
        call x(a, N * (m + 1));
        ASSERT_EQ(x.solve(c.d, c.k), status_ok);
        EXPECT_EQ(x.step_count, N);
        EXPECT_TRUE(x.guards_intact());
        for (int i = 0; i < N * (m + 1); ++i) EXPECT_NE(x.slot(i), sentinel);
        for (int i = 0; i < a; ++i) EXPECT_EQ(x.sample(i) == 0.0, i > N * dd) << i;
        EXPECT_EQ(x.sample(0), 1.0);  // y0
    }
}

// Coefficients requested without an array: none are written and the solve is otherwise the same.
// With an array and the flag clear, the array is untouched; any non-zero flag means true.
TEST_F(VideScalarApi, CoefficientArrayAndFlag) {
    const int a = 16 * 6 + 1;
    call with(a, 6 * 4), without(a, 0), clear(a, 6 * 4), seven(a, 6 * 4);
    ASSERT_EQ(with.solve(4, {0, 2, 4}), status_ok);
    ASSERT_EQ(without.solve(4, {0, 2, 4}, 1, false), status_ok);
    ASSERT_EQ(clear.solve(4, {0, 2, 4}, 0), status_ok);
    ASSERT_EQ(seven.solve(4, {0, 2, 4}, 7), status_ok);
    EXPECT_EQ(without.y, with.y);
    EXPECT_EQ(clear.y, with.y);
    EXPECT_EQ(without.step_count, 6);
    for (double v : clear.coefficients) EXPECT_EQ(v, sentinel);
    EXPECT_EQ(seven.coefficients, with.coefficients);
}

// A step system that is regular at first and singular at step 4 (an infinite A at a collocation
// point; or, for (1; 1) with K = 0, A = 1/H exactly): status 2, every output as the caller left it.
TEST_F(VideScalarApi, LateSingularStepLeavesEverythingUntouched) {
    {
        call x(16 * 8 + 1, 8 * 6);
        x.A[16 * 4 + 16] = std::numeric_limits<double>::infinity();
        EXPECT_EQ(x.solve(4, {0, 1, 2, 3, 4}), status_solve_failed);
        EXPECT_TRUE(x.untouched());
    }
    {
        call x(9, 8 * 2);
        std::fill(x.K.begin(), x.K.end(), 0.0);
        x.A[5] = 4.0;  // step 4 of (1; 1), H = 0.25: 1 - (0*H + 4)*H = 0
        EXPECT_EQ(x.solve(1, {1}, 1, true, 0.25), status_solve_failed);
        EXPECT_TRUE(x.untouched());
        x.A[5] = 3.0;
        EXPECT_EQ(x.solve(1, {1}, 1, true, 0.25), status_ok);
        EXPECT_EQ(x.step_count, 8);
    }
}

// Out of memory: status_too_large with every output untouched. The address space is capped so
// that the solve's first work array cannot be had; the inputs are not read before it.
TEST_F(VideScalarApi, OutOfMemoryIsTooLarge) {
#ifdef KESTRANE_TEST_ADDRESS_LIMIT
    long vm_kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmSize:", 7) == 0) vm_kb = std::strtol(line + 7, nullptr, 10);
        std::fclose(status);
    }
    ASSERT_GT(vm_kb, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit capped = old;
    capped.rlim_cur = static_cast<rlim_t>(vm_kb + 512 * 1024) * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    // (4; 0, 1, 2, 3, 4) on 2^31 - 1 samples: 134217727 steps, 5.4 GB of derivative values.
    std::vector<double> small(32, 0.5);
    std::vector<double> y(32, sentinel), c(32, sentinel);
    const int k[] = {0, 1, 2, 3, 4};
    int steps = count_sentinel;
    const int status = kestrane_solve_vide(small.data(), small.data(), small.data(), std::numeric_limits<int>::max(), 1.0,
                                           1e-9, 4, k, 5, 1, y.data(), c.data(), &steps);
    setrlimit(RLIMIT_AS, &old);
    EXPECT_EQ(status, status_too_large);
    EXPECT_EQ(steps, count_sentinel);
    EXPECT_EQ(y, std::vector<double>(32, sentinel));
    EXPECT_EQ(c, std::vector<double>(32, sentinel));
#else
    GTEST_SKIP() << "capping the address space needs Linux without the address sanitizer";
#endif
}

}  // namespace
