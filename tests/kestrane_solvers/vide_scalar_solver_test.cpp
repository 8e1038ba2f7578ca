// The scalar integro-differential solver end to end, called as the export calls it: convergence
// on an analytic problem for every row, exact solutions, node groups that must agree to the bit,
// the short-input exit, singular steps and non-finite data.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "collocation/setting.hpp"
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

namespace {

using namespace kestrane_solvers;
using vide_scalar::solve_vide_scalar;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Sampled data of one call and the outputs, pre-filled with a marker so untouched slots show.
struct problem {
    std::vector<double> f, K, A;
    double y0 = 0.0;
    double fine_step = 0.0;
};

constexpr double marker = -12345.5;

struct result {
    bool ok = false;
    std::int32_t steps = -7;
    std::vector<double> y, coefficients;
};

template <int Row>
result run(const problem& p, bool write_coefficients = true) {
    using S = setting_row<Row>;
    const auto a = p.K.size();
    const std::int64_t N =
        a > static_cast<std::size_t>(S::d * S::d) ? (static_cast<std::int64_t>(a) - 1) / (S::d * S::d) : 0;
    result r;
    r.y.assign(a, marker);
    r.coefficients.assign(static_cast<std::size_t>(N) * (S::m + 1), marker);
    r.ok = solve_vide_scalar<S>(utility::view<const double>(p.f.size(), p.f.data()),
                                utility::view<const double>(a, p.K.data()),
                                utility::view<const double>(p.A.size(), p.A.data()), p.y0, p.fine_step,
                                write_coefficients, utility::view<double>(a, r.y.data()),
                                utility::view<double>(r.coefficients.size(), r.coefficients.data()), &r.steps);
    return r;
}

template <class F>
std::vector<double> sampled(std::size_t a, double h, F&& fn) {
    std::vector<double> v(a);
    for (std::size_t i = 0; i < a; ++i) v[i] = fn(static_cast<double>(i) * h);
    return v;
}

// y' = f + A y + int_0^t exp(-(t - s)) y(s) ds with y = cos t and A = t/2 - 1:
// the memory integral is (cos t + sin t)/2 - exp(-t)/2.
double exact_y(double t) { return std::cos(t); }
problem analytic_problem(std::size_t a, double h) {
    problem p;
    p.fine_step = h;
    p.y0 = 1.0;
    p.K = sampled(a, h, [](double t) { return std::exp(-t); });
    p.A = sampled(a, h, [](double t) { return 0.5 * t - 1.0; });
    p.f = sampled(a, h, [](double t) {
        const double memory = 0.5 * (std::cos(t) + std::sin(t)) - 0.5 * std::exp(-t);
        return -std::sin(t) - (0.5 * t - 1.0) * std::cos(t) - memory;
    });
    return p;
}

// Largest error over all fine samples on [0, 1] with N steps.
template <int Row>
double analytic_error(std::int32_t N) {
    using S = setting_row<Row>;
    const std::size_t a = static_cast<std::size_t>(N) * S::d * S::d + 1;
    const double h = 1.0 / static_cast<double>(a - 1);
    const result r = run<Row>(analytic_problem(a, h));
    if (!r.ok || r.steps != N) return inf;
    double worst = 0.0;
    for (std::size_t i = 0; i < a; ++i)
        worst = std::fmax(worst, std::fabs(r.y[i] - exact_y(static_cast<double>(i) * h)));
    return worst;
}

// The piecewise polynomial has degree m and its derivative is collocated at m points, so the
// error falls at least like H^m; the finest grid is checked against a bound as well, so an
// order that only looks right on errors that do not shrink cannot pass.
TEST(VideScalarSolver, ConvergesAtTheCollocationOrderOnEveryRow) {
    std::printf("row  setting           m   errors at N = 4, 8, 16, 32                       observed orders\n");
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        double e[4];
        for (int r = 0; r < 4; ++r) e[r] = analytic_error<Row>(4 << r);
        double order[3];
        for (int r = 0; r < 3; ++r) order[r] = std::log2(e[r] / e[r + 1]);
        char setting[32];
        int used = std::snprintf(setting, sizeof setting, "(%d;", S::d);
        for (int j = 0; j < S::m; ++j) used += std::snprintf(setting + used, sizeof setting - used, " %d", S::k[j]);
        std::snprintf(setting + used, sizeof setting - used, ")");
        std::printf("%3d  %-16s %2d   %9.2e %9.2e %9.2e %9.2e   %5.2f %5.2f %5.2f\n", Row, setting, S::m, e[0], e[1],
                    e[2], e[3], order[0], order[1], order[2]);
        EXPECT_GT(order[2], S::m - 0.3) << "row " << Row;
        EXPECT_LT(e[3], 0.5 * std::pow(1.0 / 32.0, S::m)) << "row " << Row;
    });
}

// Row (1; 1) on three steps with dyadic data, so that every operation is exact and the history's
// order of additions cannot matter: the step matrix is 1 - (K[0] H + A[n+1]) H = 1/2, the
// start-value factor A[n+1] + K[0] H = 1, the memory term sum over r < n of
// H^2 K[n-r] Z_r + H K[n-r] y_r; known by hand in rationals.
TEST(VideScalarSolver, ThreeStepsOfTheImplicitOneNodeRowByHand) {
    problem p;
    p.fine_step = 0.5;
    p.y0 = 1.0;
    p.K = {0.5, 0.25, 0.125, -0.5};
    p.A = {5.0, 0.75, 0.75, 0.75};
    p.f = {7.0, 1.0, 0.5, -1.5};
    const result r = run<2>(p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.steps, 3);
    // Z = (4, 31/4, 411/32), y = (1, 3, 55/8, 851/64); the coefficients are (y_n, Z_n H).
    EXPECT_EQ(r.y, (std::vector<double>{1.0, 3.0, 6.875, 13.296875}));
    EXPECT_EQ(r.coefficients, (std::vector<double>{1.0, 2.0, 3.0, 3.875, 6.875, 6.421875}));
}

// With the node 0 alone the step matrix is exactly 1 (W0 and B_n carry the factor c = 0), so
// every step is explicit: Z_n = f(t_n) + S_n + A(t_n) y_n, and y_(n+1) = y_n + (Z_n H) * 1.
TEST(VideScalarSolver, TheNodeZeroRowIsExplicit) {
    problem p;
    p.fine_step = 0.25;  // d = 2, row 4 (2; 0): H = 1
    p.y0 = 2.0;
    p.K = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    p.A = {0.5, nan, nan, nan, -1.0, nan, nan, nan, nan};
    p.f = {1.0, nan, nan, nan, 3.0, nan, nan, nan, nan};
    const result r = run<4>(p);
    ASSERT_TRUE(r.ok);
    // Z_0 = 1 + 0.5*2 = 2, y_1 = 4; Z_1 = 3 - 4 = -1, y_2 = 3. Samples in step: y_n + Z_n tau.
    EXPECT_EQ(r.y, (std::vector<double>{2.0, 2.5, 3.0, 3.5, 4.0, 3.75, 3.5, 3.25, 3.0}));
}

// y' = 1 with A = K = 0: y = y0 + t on every row, and the step coefficients are (y_n, H, 0..).
TEST(VideScalarSolver, ZeroCoefficientAndKernelGiveAStraightLine) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        constexpr int dd = S::d * S::d;
        const std::size_t a = 6 * dd;  // five steps and, for d > 1, a tail
        const double h = 0.0625;
        problem p;
        p.fine_step = h;
        p.y0 = 0.75;
        p.K.assign(a, 0.0);
        p.A.assign(a, 0.0);
        p.f.assign(a, 1.0);
        const result r = run<Row>(p);
        ASSERT_TRUE(r.ok) << "row " << Row;
        ASSERT_EQ(r.steps, 5);
        for (std::size_t i = 0; i < a; ++i) {
            const double want = i <= 5 * dd ? 0.75 + static_cast<double>(i) * h : 0.0;
            EXPECT_NEAR(r.y[i], want, 1e-14 * (1.0 + want)) << "row " << Row << " sample " << i;
        }
        const double H = h * dd;
        for (int n = 0; n < 5; ++n)
            for (int q = 0; q <= S::m; ++q)
                EXPECT_NEAR(r.coefficients[n * (S::m + 1) + q],
                            q == 0   ? 0.75 + n * H
                            : q == 1 ? H
                                     : 0.0,
                            1e-14)
                    << "row " << Row << " step " << n << " power " << q;
    });
}

// With finite data the solution is continuous to the bit: sample 0 is y0, and every step
// boundary, the mean of the two steps' values there, equals the next step's constant
// coefficient, its start value.
TEST(VideScalarSolver, StepBoundariesHoldTheStartValues) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        constexpr int dd = S::d * S::d;
        const std::size_t a = 6 * dd + 1;
        problem p = analytic_problem(a, 0.5 / static_cast<double>(a - 1));
        p.y0 = 0.3;
        const result r = run<Row>(p);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.y[0], 0.3) << "row " << Row;
        for (int n = 1; n < 6; ++n)
            EXPECT_TRUE(same_bits(r.y[n * dd], r.coefficients[n * (S::m + 1)])) << "row " << Row << " boundary " << n;
    });
}

// Rows with the same nodes at different d, run with fine steps in the inverse ratio of d*d (the
// same H) on samples of the same functions, agree to the bit wherever both grids hold a sample,
// and in their coefficients.
template <int RowA, int RowB>
void expect_same_solution() {
    constexpr int ddA = setting_row<RowA>::d * setting_row<RowA>::d;
    constexpr int ddB = setting_row<RowB>::d * setting_row<RowB>::d;
    const double H = 0.5625;  // 9/16: H/(d*d) is exact for d = 1..4
    const int N = 40;         // long enough for the history's FFT blocks
    auto make = [&](int dd) {
        const std::size_t a = static_cast<std::size_t>(N) * dd + 1;
        const double h = H / dd;
        problem p;
        p.fine_step = h;
        p.y0 = -0.5;
        // Functions of the sample's time, formed from the time alone.
        p.K = sampled(a, h, [](double t) { return 1.0 / (1.0 + t); });
        p.A = sampled(a, h, [](double t) { return -0.25 - t / (2.0 + t); });
        p.f = sampled(a, h, [](double t) { return t * t - 1.0; });
        return p;
    };
    const result ra = run<RowA>(make(ddA));
    const result rb = run<RowB>(make(ddB));
    ASSERT_TRUE(ra.ok && rb.ok);
    EXPECT_EQ(ra.coefficients.size(), rb.coefficients.size());
    for (std::size_t i = 0; i < ra.coefficients.size(); ++i)
        ASSERT_TRUE(same_bits(ra.coefficients[i], rb.coefficients[i])) << RowA << " vs " << RowB << " slot " << i;
    // Sample i of the coarser grid is sample i * (ddB / ddA) of the finer one when ddA divides
    // ddB, and the step boundaries are common to every pair.
    if (ddB % ddA == 0) {
        for (std::size_t i = 0; i < ra.y.size(); ++i)
            ASSERT_TRUE(same_bits(ra.y[i], rb.y[i * (ddB / ddA)])) << RowA << " vs " << RowB << " sample " << i;
    } else {
        for (int n = 0; n <= N; ++n)
            ASSERT_TRUE(same_bits(ra.y[n * ddA], rb.y[n * ddB])) << RowA << " vs " << RowB << " step " << n;
    }
}

TEST(VideScalarSolver, RowsOfOneNodeSetAgreeToTheBit) {
    expect_same_solution<1, 4>();  // node 0
    expect_same_solution<4, 26>();
    expect_same_solution<1, 11>();
    expect_same_solution<2, 6>();  // node 1
    expect_same_solution<6, 30>();
    expect_same_solution<2, 14>();
    expect_same_solution<5, 28>();  // node 1/2
    expect_same_solution<3, 8>();   // nodes 0, 1
    expect_same_solution<8, 34>();
    expect_same_solution<3, 17>();
    expect_same_solution<7, 32>();   // nodes 0, 1/2
    expect_same_solution<9, 39>();   // nodes 1/2, 1
    expect_same_solution<10, 45>();  // nodes 0, 1/2, 1
}

// Fewer samples than one step: 0 steps, every sample 0.0, coefficients untouched, and no input
// is read (all of them NaN here).
TEST(VideScalarSolver, ShortInputSolvesNothing) {
    for_each_row([]<int Row>() {
        constexpr int dd = setting_row<Row>::d * setting_row<Row>::d;
        for (std::size_t a : {std::size_t{0}, std::size_t{1}, static_cast<std::size_t>(dd)}) {
            problem p;
            p.fine_step = 0.1;
            p.y0 = nan;
            p.f.assign(a, nan);
            p.K.assign(a, nan);
            p.A.assign(a, nan);
            std::vector<double> y(a, marker), c(4, marker);
            std::int32_t steps = -7;
            EXPECT_TRUE(solve_vide_scalar<setting_row<Row>>(
                utility::view<const double>(a, p.f.data()), utility::view<const double>(a, p.K.data()),
                utility::view<const double>(a, p.A.data()), p.y0, p.fine_step, true, utility::view<double>(a, y.data()),
                utility::view<double>(c.size(), c.data()), &steps));
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(y, std::vector<double>(a, 0.0)) << "row " << Row << " a = " << a;
            EXPECT_EQ(c, std::vector<double>(4, marker));
        }
    });
}

// A step system that turns singular only at step 3, through the A samples of that step: false,
// with the step count written and neither output touched. An infinite A at the last collocation
// point makes that row of the step matrix infinite (its antiderivatives there are not 0), an
// infinite pivot; A = 1/H with K = 0 makes the one-node row (1; 1) exactly 0.
template <int Row>
void expect_fails_at_step_3(double value) {
    using S = setting_row<Row>;
    constexpr int dd = S::d * S::d;
    const std::size_t a = 6 * dd + 1;
    problem p = analytic_problem(a, 0.125 / dd);
    if (value == 8.0) p.K.assign(a, 0.0);
    p.A[3 * dd + S::k[S::m - 1] * S::d] = value;
    const result r = run<Row>(p);
    EXPECT_FALSE(r.ok) << "row " << Row;
    EXPECT_EQ(r.steps, 6);
    EXPECT_EQ(r.y, std::vector<double>(a, marker));
    EXPECT_EQ(r.coefficients, std::vector<double>(r.coefficients.size(), marker));
    // The same data with a finite sample there is regular.
    p.A[3 * dd + S::k[S::m - 1] * S::d] = 0.0;
    EXPECT_TRUE(run<Row>(p).ok) << "row " << Row;
}

TEST(VideScalarSolver, SingularStepLaterInTheSolveFailsWithOutputsUntouched) {
    expect_fails_at_step_3<2>(8.0);  // H = 0.125: 1 - (0*H + 8)*H = 0
    expect_fails_at_step_3<2>(inf);
    expect_fails_at_step_3<3>(inf);
    expect_fails_at_step_3<10>(inf);
    expect_fails_at_step_3<24>(inf);
    expect_fails_at_step_3<25>(inf);
    expect_fails_at_step_3<40>(inf);
    expect_fails_at_step_3<56>(inf);
}

// NaN data is no failure: a NaN pivot does not count as singular. A NaN kernel makes every
// written sample NaN; a NaN y0 reaches every sample of the steps and every coefficient, while
// the tail after the last step stays 0.0.
TEST(VideScalarSolver, NaNDataPropagatesAndIsNoFailure) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        constexpr int dd = S::d * S::d;
        const std::size_t a = 4 * dd + 1 + (dd > 1 ? 1 : 0);
        {
            problem p = analytic_problem(a, 0.01);
            p.K.assign(a, nan);
            const result r = run<Row>(p);
            ASSERT_TRUE(r.ok) << "row " << Row;
            for (std::size_t i = 0; i <= 4 * dd; ++i)
                EXPECT_TRUE(std::isnan(r.y[i])) << "row " << Row << " sample " << i;
        }
        {
            problem p = analytic_problem(a, 0.01);
            p.y0 = nan;
            const result r = run<Row>(p);
            ASSERT_TRUE(r.ok) << "row " << Row;
            for (std::size_t i = 0; i < a; ++i)
                EXPECT_EQ(std::isnan(r.y[i]), i <= 4 * dd) << "row " << Row << " sample " << i;
            for (double c : r.coefficients) EXPECT_TRUE(std::isnan(c)) << "row " << Row;
        }
    });
}

// Row (1; 1) with an infinite K[0]: the step matrix 1 - (K[0] H + A) H is infinite at step 0.
TEST(VideScalarSolver, InfiniteKernelAtLagZeroIsSingularForTheNodeOne) {
    problem p = analytic_problem(5, 0.25);
    p.K[0] = inf;
    const result r = run<2>(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.steps, 4);
    EXPECT_EQ(r.y, std::vector<double>(5, marker));
}

// The flag off: the coefficient view is neither written nor checked.
TEST(VideScalarSolver, CoefficientsOnlyOnRequest) {
    problem p = analytic_problem(33, 0.03);
    const result with = run<45>(p, true);
    using S = setting_row<45>;
    std::vector<double> y(33, marker);
    std::int32_t steps = 0;
    ASSERT_TRUE(solve_vide_scalar<S>(utility::view<const double>(33, p.f.data()),
                                     utility::view<const double>(33, p.K.data()),
                                     utility::view<const double>(33, p.A.data()), p.y0, p.fine_step, false,
                                     utility::view<double>(33, y.data()), utility::view<double>(), &steps));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(y, with.y);
}

}  // namespace
