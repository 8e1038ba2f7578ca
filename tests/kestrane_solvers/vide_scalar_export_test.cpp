// kestrane_solve_vide reaches, for every row s, the solver built for row s and hands it the
// caller's arrays unchanged: its outputs equal those of the row's solver called directly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "collocation/setting.hpp"
#include "kestrane.h"
#include "solvers/vide_scalar/solve_vide_scalar.hpp"

namespace {

using namespace kestrane_solvers;

// Compares bit patterns, so 0.0 and -0.0 differ and two NaNs match only when their bits are
// identical.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
    return true;
}

TEST(VideScalarExport, EveryRowRoutesToItsOwnSolver) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        constexpr int dd = S::d * S::d;
        // a = 7*dd + 2 gives N = 7 steps and one sample past the last boundary: for d = 2, a = 30
        // and N = 29/4 = 7.
        const int a = 7 * dd + 2;
        const int N = (a - 1) / dd;
        const double h = 0.05;
        std::vector<double> f(a), K(a), A(a);
        for (int i = 0; i < a; ++i) {
            const double t = i * h;
            f[i] = 1.0 + t * (1.0 - t);
            K[i] = 1.0 / (1.0 + t);
            A[i] = -0.5 + t / (3.0 + t);
        }
        // The export takes k as an int pointer, so the row's nodes are copied into a vector.
        std::vector<int> k(S::k.begin(), S::k.end());
        // Both calls get outputs prefilled with 9.0, so any slot that either call leaves untouched
        // must match as well.
        std::vector<double> y(a, 9.0), c(static_cast<std::size_t>(N) * (S::m + 1), 9.0);
        int steps = -1;
        // 0.25 is y0 and 1 asks for the coefficients; the direct call below passes the same values
        // with true.
        ASSERT_EQ(kestrane_solve_vide(f.data(), K.data(), A.data(), a, 0.25, h, S::d, k.data(), S::m, 1, y.data(),
                                      c.data(), &steps),
                  status_ok);
        EXPECT_EQ(steps, N);

        std::vector<double> y_direct(a, 9.0), c_direct(c.size(), 9.0);
        std::int32_t steps_direct = -1;
        ASSERT_TRUE(vide_scalar::solve_vide_scalar<S>(
            utility::view<const double>(a, f.data()), utility::view<const double>(a, K.data()),
            utility::view<const double>(a, A.data()), 0.25, h, true, utility::view<double>(a, y_direct.data()),
            utility::view<double>(c_direct.size(), c_direct.data()), &steps_direct));
        EXPECT_TRUE(same_bits(y, y_direct)) << "row " << Row;
        EXPECT_TRUE(same_bits(c, c_direct)) << "row " << Row;
    });
}

}  // namespace
