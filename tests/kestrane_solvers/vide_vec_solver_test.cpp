// The integro-differential vector solver below the export: the known solves of rows 1-4, the
// step count and the untouched outputs on the early exits, singular steps after the first, the
// agreement of the fixed- and run-time-dimension forms, and the coefficient output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation_support.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

constexpr double sentinel = -12345.0;
constexpr double inf = std::numeric_limits<double>::infinity();

struct problem {
    int b = 1;
    std::int64_t a = 0;
    std::vector<double> f, K, A, y0;
    double h = 0.125;
};

struct solve_result {
    bool ok = false;
    std::int32_t steps = -7;
    std::vector<double> y, coefficients;
};

// A problem of a samples; f, K, A, y0 random unless zeroed by the caller.
problem random_problem(std::int64_t a, int b, std::uint64_t seed) {
    problem p;
    p.a = a;
    p.b = b;
    p.f = pseudo_random(static_cast<std::size_t>(a * b), seed);
    p.K = pseudo_random(static_cast<std::size_t>(a * b * b), seed + 1);
    p.A = pseudo_random(static_cast<std::size_t>(a * b * b), seed + 2);
    p.y0 = pseudo_random(static_cast<std::size_t>(b), seed + 3);
    return p;
}

problem zero_problem(std::int64_t a, int b, double forcing) {
    problem p;
    p.a = a;
    p.b = b;
    p.f.assign(static_cast<std::size_t>(a * b), forcing);
    p.K.assign(static_cast<std::size_t>(a * b * b), 0.0);
    p.A.assign(static_cast<std::size_t>(a * b * b), 0.0);
    p.y0 = pseudo_random(static_cast<std::size_t>(b), 77);
    return p;
}

// One solve through the row's dispatcher, or directly through the run-time-dimension form.
// Outputs start as sentinels; the coefficient view is sized for N steps.
template <int Row>
solve_result solve(const problem& p, bool any_dim = false, bool write_coefficients = true) {
    using C = ks::row_constants<Row>;
    const std::int64_t N = p.a >= 1 ? (p.a - 1) / C::dd : 0;
    solve_result r;
    r.y.assign(static_cast<std::size_t>(p.a * p.b), sentinel);
    r.coefficients.assign(static_cast<std::size_t>((C::m + 1) * p.b * N), sentinel);
    if (any_dim)
        r.ok = ks::solve_vide_vec_any_dim<ks::setting_row<Row>>(cview(p.f), cview(p.K), cview(p.A), p.b, cview(p.y0),
                                                                p.h, write_coefficients, mview(r.y),
                                                                mview(r.coefficients), &r.steps);
    else
        r.ok = ks::vide_vec_dim_dispatch<Row>(cview(p.f), cview(p.K), cview(p.A), p.b, cview(p.y0), p.h,
                                              write_coefficients, mview(r.y), mview(r.coefficients), &r.steps);
    return r;
}

bool all_sentinel(const std::vector<double>& v) {
    for (double x : v)
        if (!same_value(x, sentinel)) return false;
    return true;
}

double max_relative_difference(const std::vector<double>& x, const std::vector<double>& y) {
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double scale = std::fmax(1.0, std::fabs(y[i]));
        worst = std::fmax(worst, std::fabs(x[i] - y[i]) / scale);
    }
    return worst;
}

}  // namespace

// a <= d*d: no step. The kernel holds exactly a samples, so any read of the lag-0 samples
// (row 3 reads sample 1, row 56 up to 16) would fail its range check.
TEST(VideVecSolver, NoFullStepZeroesTheSolutionAndReadsNothing) {
    auto check = [&]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b : {1, 2, 9})
            for (std::int64_t a = 1; a <= C::dd; ++a)
                for (bool any_dim : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << b << ", a = " << a);
                    const problem p = random_problem(a, b, 5);
                    solve_result r;
                    r.y.assign(static_cast<std::size_t>(a * b), sentinel);
                    r.coefficients.assign(8, sentinel);
                    r.ok = any_dim
                               ? ks::solve_vide_vec_any_dim<ks::setting_row<Row>>(cview(p.f), cview(p.K), cview(p.A), b,
                                                                                  cview(p.y0), p.h, true, mview(r.y),
                                                                                  mview(r.coefficients), &r.steps)
                               : ks::vide_vec_dim_dispatch<Row>(cview(p.f), cview(p.K), cview(p.A), b, cview(p.y0), p.h,
                                                                true, mview(r.y), mview(r.coefficients), &r.steps);
                    EXPECT_TRUE(r.ok);
                    EXPECT_EQ(r.steps, 0);
                    for (double v : r.y) EXPECT_TRUE(same_value(v, 0.0));
                    EXPECT_TRUE(all_sentinel(r.coefficients));
                }
    };
    check.template operator()<1>();
    check.template operator()<3>();
    check.template operator()<4>();
    check.template operator()<56>();
}

// K = A = 0 and f = 1: y(t) = y0 + t at every sample up to the last step's end, 0 after it; the
// coefficients of step n are y_n, H and zeros. Every row, fixed and run-time dimensions.
TEST(VideVecSolver, UnitForcingGivesStartPlusTime) {
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b : {1, 3, 9}) {
            SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << b);
            const std::int64_t a = 6 * C::dd + 1 + (Row % 2) * (C::dd - 1);
            const std::int64_t N = (a - 1) / C::dd;
            problem p = zero_problem(a, b, 1.0);
            p.h = 0.1;
            const solve_result r = solve<Row>(p);
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.steps, N);
            for (std::int64_t i = 0; i < a; ++i)
                for (int c = 0; c < b; ++c) {
                    const double value = r.y[static_cast<std::size_t>(i * b + c)];
                    if (i <= N * C::dd)
                        ASSERT_NEAR(value, p.y0[c] + static_cast<double>(i) * p.h, 1e-12) << "sample " << i;
                    else
                        ASSERT_TRUE(same_value(value, 0.0));
                }
            const double H = p.h * C::dd;
            for (std::int64_t n = 0; n < N; ++n)
                for (int q = 0; q <= C::m; ++q)
                    for (int c = 0; c < b; ++c) {
                        const double value = r.coefficients[static_cast<std::size_t>((n * (C::m + 1) + q) * b + c)];
                        const double expected = q == 0 ? p.y0[c] + static_cast<double>(n) * H : q == 1 ? H : 0.0;
                        ASSERT_NEAR(value, expected, 1e-11) << "step " << n << ", power " << q;
                    }
        }
    });
}

// With K = A = 0 the step matrix is the identity, Y'_n is the forcing at the collocation points,
// and rows 1, 3 and 4 follow their rules to the bit.
TEST(VideVecSolver, ZeroKernelAndCoefficientFollowTheRowRules) {
    for (int b : {1, 2, 9}) {
        SCOPED_TRACE(::testing::Message() << "b = " << b);
        {  // row 1, explicit Euler: y_(n+1) = y_n + H f_n; sample n holds y_n; f at the last sample unread
            problem p = zero_problem(12, b, 0.0);
            p.f = pseudo_random(p.f.size(), 11);
            for (int c = 0; c < b; ++c) p.f[static_cast<std::size_t>(11 * b + c)] = std::nan("");
            const solve_result r = solve<1>(p, b == 9);
            ASSERT_TRUE(r.ok);
            for (int c = 0; c < b; ++c) {
                double y = p.y0[c];
                for (int n = 0; n <= 11; ++n) {
                    ASSERT_TRUE(same_value(r.y[n * b + c], y)) << "sample " << n;
                    if (n < 11) {
                        const double H = p.h, hf = H * p.f[n * b + c];
                        ASSERT_TRUE(same_value(r.coefficients[(n * 2) * b + c], y + hf * 0.0));
                        ASSERT_TRUE(same_value(r.coefficients[(n * 2 + 1) * b + c], 0.0 + hf * 1.0));
                        y = y + hf;
                    }
                }
            }
        }
        {  // row 3, trapezoidal rule: y_(n+1) = (y_n + (H f_n) 0.5) + (H f_(n+1)) 0.5
            problem p = zero_problem(10, b, 0.0);
            p.f = pseudo_random(p.f.size(), 12);
            const solve_result r = solve<3>(p, b == 9);
            ASSERT_TRUE(r.ok);
            for (int c = 0; c < b; ++c) {
                double y = p.y0[c];
                for (int n = 0; n <= 9; ++n) {
                    ASSERT_TRUE(same_value(r.y[n * b + c], y)) << "sample " << n;
                    if (n < 9) {
                        const double h0 = p.h * p.f[n * b + c], h1 = p.h * p.f[(n + 1) * b + c];
                        const double* slots = &r.coefficients[(n * 3) * b + c];
                        ASSERT_TRUE(same_value(slots[0], (y + h0 * 0.0) + h1 * 0.0));
                        ASSERT_TRUE(same_value(slots[b], (0.0 + h0 * 1.0) + h1 * 0.0));
                        ASSERT_TRUE(same_value(slots[2 * b], (0.0 + h0 * -0.5) + h1 * 0.5));
                        y = (y + h0 * 0.5) + h1 * 0.5;
                    }
                }
            }
        }
        {  // row 4, explicit Euler on H = 4h: sample 4n + s holds y_n + (s/4)(H f_4n); the samples
           // that are no step start are never read, the ones after 4N stay 0
            problem p = zero_problem(15, b, 0.0);
            p.f = pseudo_random(p.f.size(), 13);
            for (int i : {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14})
                for (int c = 0; c < b; ++c) p.f[static_cast<std::size_t>(i * b + c)] = std::nan("");
            const solve_result r = solve<4>(p, b == 9);
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.steps, 3);
            const double H = 4.0 * p.h;
            for (int c = 0; c < b; ++c) {
                double y = p.y0[c];
                for (int n = 0; n < 3; ++n) {
                    const double hf = H * p.f[4 * n * b + c];
                    for (int s = n == 0 ? 0 : 1; s <= 4; ++s) {
                        const double expected = s == 4 && n < 2 ? y + hf : y + (0.0 + (s / 4.0) * 1.0) * hf;
                        ASSERT_TRUE(same_value(r.y[(4 * n + s) * b + c], expected)) << "sample " << 4 * n + s;
                    }
                    y = y + hf;
                }
                for (int i = 13; i < 15; ++i) ASSERT_TRUE(same_value(r.y[i * b + c], 0.0));
            }
        }
    }
}

// Row 1 with A: Y'_n = (f_n + S_n) + A(t_n) y_n. Without kernel the memory term is +0 and the
// recurrence holds to the bit; with one, S_n = sum over j < n of H K((n-j)H) y_j (the left
// rectangle rule over the earlier step starts), here to rounding.
TEST(VideVecSolver, RowOneIsExplicitEuler) {
    for (bool with_kernel : {false, true})
        for (int b : {1, 2, 5, 9}) {
            SCOPED_TRACE(::testing::Message() << "b = " << b << (with_kernel ? ", with kernel" : ""));
            const std::int64_t a = 70;  // long enough for the history's FFT blocks
            problem p = random_problem(a, b, 21 + b);
            p.h = 1.0 / 64;
            if (!with_kernel) p.K.assign(p.K.size(), 0.0);
            const solve_result r = solve<1>(p);
            ASSERT_TRUE(r.ok);
            std::vector<double> y(static_cast<std::size_t>(a * b));
            for (int c = 0; c < b; ++c) y[c] = p.y0[c];
            for (std::int64_t n = 0; n + 1 < a; ++n)
                for (int r_ = 0; r_ < b; ++r_) {
                    double memory = 0.0;
                    for (std::int64_t j = 0; j < n; ++j)
                        for (int c = 0; c < b; ++c)
                            memory += p.h * p.K[static_cast<std::size_t>(((n - j) * b + r_) * b + c)] *
                                      y[static_cast<std::size_t>(j * b + c)];
                    double v = p.f[static_cast<std::size_t>(n * b + r_)] + memory;
                    for (int c = 0; c < b; ++c)
                        v = v + p.A[static_cast<std::size_t>((n * b + r_) * b + c)] *
                                    y[static_cast<std::size_t>(n * b + c)];
                    y[static_cast<std::size_t>((n + 1) * b + r_)] = y[static_cast<std::size_t>(n * b + r_)] + p.h * v;
                }
            if (with_kernel)
                EXPECT_LT(max_relative_difference(r.y, y), 1e-13);
            else
                EXPECT_TRUE(same_values(r.y.data(), y.data(), y.size()));
        }
}

// Row 2, b = 1, kernel only at lag 0: implicit Euler,
//   Y'_n = ((f_(n+1) + 0) + (H K_0 + A_(n+1)) y_n) / (1 - ((H*H) K_0 + H A_(n+1))).
TEST(VideVecSolver, RowTwoIsImplicitEuler) {
    problem p = random_problem(20, 1, 31);
    for (std::size_t i = 1; i < p.K.size(); ++i) p.K[i] = 0.0;
    p.h = 0.05;
    for (bool any_dim : {false, true}) {
        const solve_result r = solve<2>(p, any_dim);
        ASSERT_TRUE(r.ok);
        double y = p.y0[0];
        const double H = p.h;
        for (int n = 0; n < 19; ++n) {
            ASSERT_TRUE(same_value(r.y[n], y)) << "sample " << n;
            const double rhs = (p.f[n + 1] + 0.0) + (H * (0.0 + p.K[0]) + p.A[n + 1]) * y;
            const double diagonal = any_dim ? (1.0 - H * p.A[n + 1]) - (H * H) * (0.0 + p.K[0])
                                            : 1.0 - ((H * H) * (0.0 + p.K[0]) + H * p.A[n + 1]);
            y = y + H * (rhs / diagonal);
        }
        ASSERT_TRUE(same_value(r.y[19], y));
    }
    // fine_step = 0: the identity, no memory, and y stays y0.
    p.h = 0.0;
    const solve_result r = solve<2>(p);
    ASSERT_TRUE(r.ok);
    for (double v : r.y) EXPECT_TRUE(same_value(v, p.y0[0]));
}

// A singular step after the first: false, both outputs exactly as passed, the step count N.
// Row 2 with H = 1, K = 0: M_n = I - A(t_(n+1)), singular at step 2 when A(t_3) = I.
TEST(VideVecSolver, SingularStepAfterTheFirstLeavesTheOutputsUntouched) {
    for (int b : {1, 2, 3, 9})
        for (bool any_dim : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "b = " << b << (any_dim ? ", run-time form" : ""));
            problem p = zero_problem(8, b, 1.0);
            p.h = 1.0;
            for (int r = 0; r < b; ++r) p.A[static_cast<std::size_t>((3 * b + r) * b + r)] = 1.0;
            const solve_result r = solve<2>(p, any_dim);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.steps, 7);
            EXPECT_TRUE(all_sentinel(r.y));
            EXPECT_TRUE(all_sentinel(r.coefficients));
        }
    // The expected step-0 case: b = 1, h = 1, A = 0, K(0) = 1 gives M_0 = 1 - ((1*1)*(0 + 1) + 1*0) = 0.
    problem p = zero_problem(4, 1, 1.0);
    p.h = 1.0;
    p.K[0] = 1.0;
    const solve_result r = solve<2>(p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(all_sentinel(r.y));
}

// Rows 1 and 4 are never singular: an infinite A sample at a step start meets only zero factors
// in M_n and turns that step's values and everything after into NaN.
TEST(VideVecSolver, StepStartRowsCarryInfinitiesAsNaN) {
    problem p = random_problem(9, 2, 41);
    p.A[static_cast<std::size_t>(4 * 4 + 1)] = inf;  // sample 4: step 4 of row 1, step 1 of row 4
    const solve_result r1 = solve<1>(p);
    ASSERT_TRUE(r1.ok);
    // From the first sample of step 4 on: at tau = 0 the term 0 times the step's derivative
    // part is NaN as well.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 9; ++i) EXPECT_EQ(std::isnan(r1.y[i * 2 + c]), i >= 4) << "sample " << i;
    const solve_result r4 = solve<4>(p);
    ASSERT_TRUE(r4.ok);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 9; ++i) EXPECT_EQ(std::isnan(r4.y[i * 2 + c]), i >= 4) << "sample " << i;
}

// With A = 0 the two step-matrix groupings coincide, so the fixed instances and the run-time
// form give the same bits for every row and b = 1..8; with A they agree to rounding.
TEST(VideVecSolver, FixedAndRunTimeDimensionSolvesAgree) {
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b = 1; b <= 8; ++b) {
            SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << b);
            const std::int64_t a = 5 * C::dd + 1 + (Row % 3);
            problem p = random_problem(a, b, Row * 8 + b);
            p.h = 1.0 / (64 * C::dd);  // H = 1/64: diagonally dominant step matrices
            for (bool with_A : {false, true}) {
                if (!with_A) p.A.assign(p.A.size(), 0.0);
                const solve_result fixed = solve<Row>(p), any = solve<Row>(p, true);
                ASSERT_TRUE(fixed.ok);
                ASSERT_TRUE(any.ok);
                ASSERT_EQ(fixed.steps, (a - 1) / C::dd);
                ASSERT_EQ(any.steps, fixed.steps);
                if (with_A) {
                    ASSERT_LT(max_relative_difference(fixed.y, any.y), 1e-13);
                    ASSERT_LT(max_relative_difference(fixed.coefficients, any.coefficients), 1e-13);
                } else {
                    ASSERT_TRUE(same_values(fixed.y.data(), any.y.data(), fixed.y.size()));
                    ASSERT_TRUE(
                        same_values(fixed.coefficients.data(), any.coefficients.data(), fixed.coefficients.size()));
                }
            }
        }
    });
}

// The coefficients of step n evaluated at tau_p reproduce the solution at fine sample n*d*d + p
// (p < d*d; the boundaries hold means), and the switches around them behave.
TEST(VideVecSolver, CoefficientsDescribeTheSolution) {
    using C = ks::row_constants<10>;  // (2; 0, 1, 2)
    constexpr int b = 2, m = C::m;
    problem p = random_problem(4 * 6 + 3, b, 51);
    p.h = 1.0 / 32;
    const solve_result r = solve<10>(p);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.steps, 6);
    for (int n = 0; n < 6; ++n)
        for (int s = 1; s < 4; ++s)
            for (int c = 0; c < b; ++c) {
                const double tau = s / 4.0;
                double value = 0.0, power = 1.0;
                for (int q = 0; q <= m; ++q, power *= tau) value += r.coefficients[(n * (m + 1) + q) * b + c] * power;
                EXPECT_NEAR(value, r.y[(4 * n + s) * b + c], 1e-13 * (1.0 + std::fabs(value)));
            }
    for (int i = 25; i < 27; ++i) EXPECT_TRUE(same_value(r.y[i * b], 0.0));

    // No coefficients asked: the array stays as passed and the solution is the same.
    const solve_result without = solve<10>(p, false, false);
    ASSERT_TRUE(without.ok);
    EXPECT_TRUE(all_sentinel(without.coefficients));
    EXPECT_TRUE(same_values(without.y.data(), r.y.data(), r.y.size()));
    // Asked without an array (the view is empty): a normal solve that writes none.
    std::vector<double> y(r.y.size(), sentinel);
    std::int32_t steps = -1;
    ASSERT_TRUE(ks::vide_vec_dim_dispatch<10>(cview(p.f), cview(p.K), cview(p.A), b, cview(p.y0), p.h, true, mview(y),
                                              utility::view<double>(), &steps));
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(same_values(y.data(), r.y.data(), y.size()));
}

// Only the first b entries of y0 count; forcing samples that are no collocation point are never
// read; outputs too short for the solution are refused before anything is written.
TEST(VideVecSolver, ReadsAndWritesOnlyWhatItShould) {
    problem p = random_problem(4 * 5 + 1, 3, 61);
    const solve_result reference = solve<10>(p);
    ASSERT_TRUE(reference.ok);

    problem longer = p;
    longer.y0.push_back(std::nan(""));
    const solve_result r = solve<10>(longer);
    EXPECT_TRUE(same_values(r.y.data(), reference.y.data(), r.y.size()));

    problem odd = p;  // (2; 0, 1, 2): collocation points at fine samples 4n, 4n + 2, 4n + 4
    for (int i = 1; i < 21; i += 2)
        for (int c = 0; c < 3; ++c) odd.f[static_cast<std::size_t>(i * 3 + c)] = std::nan("");
    const solve_result r2 = solve<10>(odd);
    EXPECT_TRUE(same_values(r2.y.data(), reference.y.data(), r2.y.size()));

    std::vector<double> y_short(p.a * 3 - 1, sentinel), coefficients(4 * 3 * 5, sentinel);
    std::int32_t steps = -1;
    EXPECT_THROW(ks::vide_vec_dim_dispatch<10>(cview(p.f), cview(p.K), cview(p.A), 3, cview(p.y0), p.h, true,
                                               mview(y_short), mview(coefficients), &steps),
                 utility::precondition_failure);
    EXPECT_TRUE(all_sentinel(y_short));
    EXPECT_TRUE(all_sentinel(coefficients));
    std::vector<double> y(p.a * 3, sentinel);
    coefficients.pop_back();
    EXPECT_THROW(ks::vide_vec_dim_dispatch<10>(cview(p.f), cview(p.K), cview(p.A), 3, cview(p.y0), p.h, true, mview(y),
                                               mview(coefficients), &steps),
                 utility::precondition_failure);
    EXPECT_TRUE(all_sentinel(y));
    EXPECT_TRUE(all_sentinel(coefficients));
}
