// Convergence of the second-kind vector solver on a system with a known solution: the error of
// setting rows 1-10 falls at the rate collocation theory gives when the step is halved, on the
// whole fine grid (order m for the discontinuous space of m points) and, where the node set
// makes it higher, at the interior step boundaries, where the output is the mean of the two
// adjacent steps' values.
//
// The system (b = 2) has the kernel matrix
//   K(t) = [[e^-t, e^-2t / 2], [-0.3 e^-t, 0.2 e^-3t]]
// and the solution y(t) = (cos t, e^-t); g = y - the integral of K(t - s) y(s) over [0, t],
// formed in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "collocation_support.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

constexpr std::array<ks::vie2_vec_dispatch_function, 10> dispatch_of_row = [] {
    std::array<ks::vie2_vec_dispatch_function, 10> t{};
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((t[I] = &ks::vie2_vec_dim_dispatch<I + 1>), ...);
    }(std::make_integer_sequence<int, 10>{});
    return t;
}();

std::array<long double, 4> kernel_at(long double t) {
    return {std::exp(-t), 0.5L * std::exp(-2 * t), -0.3L * std::exp(-t), 0.2L * std::exp(-3 * t)};
}

std::array<long double, 2> solution_at(long double t) { return {std::cos(t), std::exp(-t)}; }

std::array<long double, 2> forcing_at(long double t) {
    // The integral of e^-(t-s) cos s over [0, t].
    const long double c = (std::cos(t) + std::sin(t) - std::exp(-t)) / 2;
    return {std::cos(t) - c - 0.5L * (std::exp(-t) - std::exp(-2 * t)),
            std::exp(-t) + 0.3L * c - 0.1L * (std::exp(-t) - std::exp(-3 * t))};
}

struct errors {
    double everywhere = 0;  // largest error over the samples of the full steps
    double boundaries = 0;  // largest error at the interior step boundaries
};

// Solves row's setting on [0, T] with N steps and measures the error of y_out.
errors solve_with(int row, int d, int N, int b = 2) {
    const long double T = 2;
    const int dd = d * d, a = N * dd + 1;
    const long double h = T / (N * dd);
    std::vector<double> g(static_cast<std::size_t>(a * b)), K(static_cast<std::size_t>(a * b * b));
    for (int s = 0; s < a; ++s) {
        const auto k = kernel_at(s * h);
        const auto f = forcing_at(s * h);
        for (int e = 0; e < 4; ++e) K[static_cast<std::size_t>(s * 4 + e)] = static_cast<double>(k[e]);
        for (int r = 0; r < 2; ++r) g[static_cast<std::size_t>(s * 2 + r)] = static_cast<double>(f[r]);
    }
    std::vector<double> y(g.size());
    std::int32_t steps = 0;
    EXPECT_TRUE(dispatch_of_row[row - 1](cview(g), cview(K), b, static_cast<double>(h), false, mview(y), {}, &steps));
    EXPECT_EQ(steps, N);
    errors e;
    for (int s = 0; s < a; ++s) {
        const auto exact = solution_at(s * h);
        for (int r = 0; r < 2; ++r) {
            const double err = std::fabs(y[static_cast<std::size_t>(s * 2 + r)] - static_cast<double>(exact[r]));
            e.everywhere = std::max(e.everywhere, err);
            if (s % dd == 0 && s != 0 && s != a - 1) e.boundaries = std::max(e.boundaries, err);
        }
    }
    return e;
}

struct expected_orders {
    int row, d;
    double everywhere, boundaries;
    std::vector<int> steps;  // refinements; the order is measured between the last two
};

}  // namespace

TEST(Vie2VecConvergence, ErrorFallsAtTheCollocationOrder) {
    // Order m on the whole grid. At the step boundaries (the means of the two adjacent steps):
    // the midpoint node gives 2 (its two neighbours' errors cancel to first order), the nodes
    // (0, 1) of the trapezoidal rows 3 and 8 give 2, and Simpson's (0, 1/2, 1) gives 4, the
    // order of its quadrature.
    const expected_orders cases[] = {
        {1, 1, 1, 1, {64, 128, 256}}, {2, 1, 1, 1, {64, 128, 256}}, {3, 1, 2, 2, {32, 64, 128}},
        {4, 2, 1, 1, {64, 128, 256}}, {5, 2, 1, 2, {64, 128, 256}}, {6, 2, 1, 1, {64, 128, 256}},
        {7, 2, 2, 2, {32, 64, 128}},  {8, 2, 2, 2, {32, 64, 128}},  {9, 2, 2, 2, {32, 64, 128}},
        {10, 2, 3, 4, {16, 32, 64}},
    };
    for (const expected_orders& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row);
        std::vector<errors> e;
        for (int N : c.steps) e.push_back(solve_with(c.row, c.d, N));
        const std::size_t last = e.size() - 1;
        const double everywhere = std::log2(e[last - 1].everywhere / e[last].everywhere);
        const double boundaries = std::log2(e[last - 1].boundaries / e[last].boundaries);
        std::printf("row %2d: error %.3g (N = %d), order %.2f on the grid, %.2f at step boundaries\n", c.row,
                    e[last].everywhere, c.steps[last], everywhere, boundaries);
        EXPECT_NEAR(everywhere, c.everywhere, 0.25);
        EXPECT_GT(boundaries, c.boundaries - 0.25);
        EXPECT_LT(boundaries, c.boundaries + 0.5);
    }
}

// The run-time-dimension form converges alike: the same system as the leading 2 x 2 block of a
// b = 9 system whose other components are uncoupled zeros.
TEST(Vie2VecConvergence, RunTimeDimensionConvergesAlike) {
    const int b = 9, dd = 4;  // row 10, d = 2
    const long double T = 2;
    std::vector<double> errors_of;
    for (int N : {16, 32}) {
        const int a = N * dd + 1;
        const long double h = T / (N * dd);
        std::vector<double> g(static_cast<std::size_t>(a * b), 0.0), K(static_cast<std::size_t>(a * b * b), 0.0);
        for (int s = 0; s < a; ++s) {
            const auto k = kernel_at(s * h);
            const auto f = forcing_at(s * h);
            for (int r = 0; r < 2; ++r) {
                g[static_cast<std::size_t>(s * b + r)] = static_cast<double>(f[r]);
                for (int c = 0; c < 2; ++c)
                    K[static_cast<std::size_t>((s * b + r) * b + c)] = static_cast<double>(k[r * 2 + c]);
            }
        }
        std::vector<double> y(g.size());
        std::int32_t steps = 0;
        ASSERT_TRUE(
            ks::vie2_vec_dim_dispatch<10>(cview(g), cview(K), b, static_cast<double>(h), false, mview(y), {}, &steps));
        double error = 0;
        for (int s = 0; s < a; ++s) {
            const auto exact = solution_at(s * h);
            for (int r = 0; r < 2; ++r)
                error =
                    std::max(error, std::fabs(y[static_cast<std::size_t>(s * b + r)] - static_cast<double>(exact[r])));
            for (int r = 2; r < b; ++r) ASSERT_EQ(y[static_cast<std::size_t>(s * b + r)], 0.0);
        }
        errors_of.push_back(error);
    }
    EXPECT_NEAR(std::log2(errors_of[0] / errors_of[1]), 3.0, 0.25);
}
