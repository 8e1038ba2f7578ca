// The integro-differential vector solver on a system with a known solution: the error on the
// fine grid falls at the rate collocation theory gives for m points (order m at least) as the
// steps are halved, for fixed dimensions and the run-time form.
//
// y_r(t) = cos(t + phi_r), A constant, K(t) = exp(-t) K0, and
//   f_r(t) = -sin(t + phi_r) - sum_c A_rc cos(t + phi_c) - sum_c K0_rc I_c(t),
//   I_c(t) = integral over [0, t] of exp(-(t - s)) cos(s + phi_c) ds
//          = (cos(t + phi_c) + sin(t + phi_c) - exp(-t) (cos phi_c + sin phi_c)) / 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation_support.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

double phase(int r) { return 0.7 * r; }

// Largest error over the fine samples of N steps on [0, 1].
template <int Row>
double solve_error(int b, int N) {
    using C = ks::row_constants<Row>;
    const std::int64_t a = static_cast<std::int64_t>(N) * C::dd + 1;
    const double h = 1.0 / (static_cast<double>(N) * C::dd);
    const std::vector<double> A0 = pseudo_random(static_cast<std::size_t>(b * b), 17);
    std::vector<double> K0 = pseudo_random(static_cast<std::size_t>(b * b), 18);
    std::vector<double> f(static_cast<std::size_t>(a * b)), K(static_cast<std::size_t>(a * b * b)),
        A(static_cast<std::size_t>(a * b * b)), y0(static_cast<std::size_t>(b)), y(static_cast<std::size_t>(a * b));
    for (int r = 0; r < b; ++r) y0[r] = std::cos(phase(r));
    for (std::int64_t i = 0; i < a; ++i) {
        const double t = static_cast<double>(i) * h;
        for (int r = 0; r < b; ++r) {
            double value = -std::sin(t + phase(r));
            for (int c = 0; c < b; ++c) {
                const double p = phase(c);
                const double integral =
                    (std::cos(t + p) + std::sin(t + p) - std::exp(-t) * (std::cos(p) + std::sin(p))) / 2;
                value -= A0[r * b + c] * std::cos(t + p) + K0[r * b + c] * integral;
                K[static_cast<std::size_t>((i * b + r) * b + c)] = std::exp(-t) * K0[r * b + c];
                A[static_cast<std::size_t>((i * b + r) * b + c)] = A0[r * b + c];
            }
            f[static_cast<std::size_t>(i * b + r)] = value;
        }
    }
    std::int32_t steps = 0;
    const bool ok = ks::vide_vec_dim_dispatch<Row>(cview(f), cview(K), cview(A), b, cview(y0), h, false, mview(y),
                                                   utility::view<double>(), &steps);
    EXPECT_TRUE(ok);
    EXPECT_EQ(steps, N);
    double worst = 0.0;
    for (std::int64_t i = 0; i < a; ++i)
        for (int r = 0; r < b; ++r)
            worst = std::fmax(worst, std::fabs(y[static_cast<std::size_t>(i * b + r)] -
                                               std::cos(static_cast<double>(i) * h + phase(r))));
    return worst;
}

}  // namespace

TEST(VideVecConvergence, ErrorFallsAtTheCollocationOrder) {
    auto check = [&]<int Row>(int first_steps) {
        using C = ks::row_constants<Row>;
        for (int b : {2, 9}) {
            const double coarse = solve_error<Row>(b, first_steps);
            const double middle = solve_error<Row>(b, 2 * first_steps);
            const double fine = solve_error<Row>(b, 4 * first_steps);
            const double order = std::log2(middle / fine);
            SCOPED_TRACE(::testing::Message()
                         << "row " << Row << ", b = " << b << ", errors " << coarse << ", " << middle << ", " << fine);
            EXPECT_GT(std::log2(coarse / middle), C::m - 0.5);  // still approaching the asymptotic rate
            EXPECT_GT(order, C::m - 0.25);
        }
    };
    check.template operator()<1>(16);
    check.template operator()<2>(16);
    check.template operator()<3>(16);
    check.template operator()<4>(16);
    check.template operator()<10>(8);
    check.template operator()<21>(4);
    check.template operator()<25>(4);
    check.template operator()<56>(4);
}
