// kestrane_solve_vide through the shared library, as a host calls it: a step system that turns
// singular late leaves the caller's memory untouched. The contract shared with the other exports
// is in export_contract_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrane.h"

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
};

class VideScalarApi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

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

}  // namespace
