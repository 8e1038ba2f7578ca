// Block-system solvers of the first and second kind: size checks, the inline local
// eliminations with their singularity rule, singular intervals, the sign rules of the two
// product forms and the view checks of the exported template entries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "block_support.hpp"
#include "kestrane.h"
#include "kestrane_function_solvers.hpp"
#include "utility/view.hpp"

using namespace block_test;
namespace kfs = kestrane_function_solvers;

namespace {

constexpr double qnan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

constexpr kind kinds[] = {kind::first, kind::second};
constexpr form forms[] = {form::scalar, form::system};

// Expected output of one entry of y: the status-0 value, compared bit for bit (a NaN matches
// any NaN), or `untouched`.
void expect_value(double got, double want, const char* what) {
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
    else
        EXPECT_TRUE(same_bits(got, want)) << what << ": got " << got << ", want " << want;
}

}  // namespace

TEST(BlockSystemArguments, OutOfRangeSizesReturnOneAndWriteNothing) {
    struct sizes {
        int n, p, dim;
    };
    const sizes bad[] = {{0, 1, 1},  {-1, 3, 2}, {INT_MIN, 2, 1}, {1, 0, 1},  {1, 6, 1},
                         {1, -1, 1}, {2, 1, 0},  {2, 1, 9},       {1, 5, -3}, {3, 2, INT_MAX}};
    for (kind k : kinds)
        for (form f : forms)
            for (const sizes& c : bad) {
                // The scalar entries have no dim: only their n and p can be wrong.
                if (f == form::scalar && c.n >= 1 && c.p >= 1 && c.p <= 5) continue;
                std::vector<double> y(64, untouched);
                EXPECT_EQ(solve(k, f, nullptr, nullptr, c.n, c.p, c.dim, y.data()), function_solve_invalid_arguments)
                    << name(k) << ' ' << name(f) << " n=" << c.n << " p=" << c.p << " dim=" << c.dim;
                for (double v : y) ASSERT_TRUE(same_bits(v, untouched));
                // Nothing is read or written, so a null y is harmless too.
                EXPECT_EQ(solve(k, f, nullptr, nullptr, c.n, c.p, c.dim, nullptr), function_solve_invalid_arguments);
            }
}

TEST(BlockSystemArguments, LargestDimensionIsEight) {
    EXPECT_EQ(function_solve_max_d(), 8);
    EXPECT_EQ(function_solve_max_d(), 8);
}

// Order 1: singular exactly for a zero or infinite pivot, however small a finite one is; a
// NaN pivot is no failure. For the second kind the pivot is 1 - K.
TEST(LocalElimination, OrderOne) {
    struct order1_case {
        kind k;
        double K, f;
        int status;
        double y;
    };
    const order1_case cases[] = {
        {kind::first, 0.0, 1.0, 2, untouched},
        {kind::first, -0.0, 1.0, 2, untouched},
        {kind::first, inf, 1.0, 2, untouched},
        {kind::first, -inf, 1.0, 2, untouched},
        {kind::first, qnan, 1.0, 0, qnan},
        {kind::first, 1e-300, 1.0, 0, 9.999999999999999e+299},
        {kind::second, 2.0, 3.0, 0, -3.0},
        {kind::second, 1.0, 3.0, 2, untouched},
        {kind::second, 1.0 - 0x1p-52, 3.0, 0, 3.0 * 0x1p52},
        {kind::second, qnan, 3.0, 0, qnan},
        {kind::second, inf, 3.0, 2, untouched},
        {kind::second, -inf, 3.0, 2, untouched},
    };
    for (const order1_case& c : cases)
        for (form f : forms) {
            double y = untouched;
            EXPECT_EQ(solve(c.k, f, &c.K, &c.f, 1, 1, 1, &y), c.status) << name(c.k) << " K=" << c.K;
            expect_value(y, c.y, name(f));
        }
}

// Order 2: pivot choice (ties and NaN keep the upper row), both pivot tests at factor 2^-51,
// and the solution in the unknowns' order. With n = 1 the scalar form (p = 2) and the system
// forms (p, dim) = (2, 1) and (1, 2) see the same row-major 2 x 2 matrix.
TEST(LocalElimination, OrderTwo) {
    struct order2_case {
        kind k;
        double K[4], f[2];
        int status;
        double y[2];
    };
    const order2_case cases[] = {
        // First kind: the local matrix is K.
        {kind::first, {1, 2, 3, 4}, {5, 6}, 0, {-3.9999999999999987, 4.499999999999999}},
        {kind::first, {3, 1, -3, 7}, {0.1, 0.7}, 0, {4.625929269271485e-18, 0.09999999999999999}},
        {kind::first, {0, 1, 1, 0}, {3, 4}, 0, {4, 3}},
        {kind::first, {1, 0, 0, 3e-16}, {1, 1}, 2, {untouched, untouched}},
        {kind::first, {1, 0, 0, 5e-16}, {1, 1}, 0, {1, 1.0 / 5e-16}},
        {kind::first, {1, 1, 1, 1}, {1, 1}, 2, {untouched, untouched}},
        {kind::first, {4, 2, 2, 1}, {1, 1}, 2, {untouched, untouched}},
        {kind::first, {qnan, 1, 2, 3}, {1, 1}, 0, {qnan, qnan}},
        // Second kind: the local matrix is I - K.
        {kind::second, {0, -1, -1, -0x1p-51}, {1, 2}, 2, {untouched, untouched}},
        {kind::second, {0, -1, -1, -0x1p-50}, {1, 2}, 0, {1 - 0x1p50, 0x1p50}},
        {kind::second, {0, -0.5, -1, 0}, {1, 0.1}, 0, {1.9, -1.8}},
        {kind::second, {qnan, 0, 0, 0}, {1, 2}, 0, {qnan, qnan}},
        {kind::second, {0, 0, qnan, 0}, {1, 2}, 0, {qnan, qnan}},
        {kind::second, {-inf, -3, -2, -4}, {1, 2}, 2, {untouched, untouched}},
        // Off the diagonal a zero of either sign in K gives +0.0 in I - K; -0.0 there would turn
        // x0 = -0.0 - (a01 * x1) into +0.0.
        {kind::second, {0, 0.0, 0, 0}, {-0.0, 1}, 0, {-0.0, 1}},
        {kind::second, {0, -0.0, 0, 0}, {-0.0, 1}, 0, {-0.0, 1}},
    };
    struct shape {
        form f;
        int p, dim;
    };
    const shape shapes[] = {{form::scalar, 2, 1}, {form::system, 2, 1}, {form::system, 1, 2}};
    for (const order2_case& c : cases)
        for (const shape& s : shapes) {
            double y[2] = {untouched, untouched};
            EXPECT_EQ(solve(c.k, s.f, c.K, c.f, 1, s.p, s.dim, y), c.status)
                << name(c.k) << " K=(" << c.K[0] << ", " << c.K[1] << ", " << c.K[2] << ", " << c.K[3] << ")";
            expect_value(y[0], c.y[0], "y0");
            expect_value(y[1], c.y[1], "y1");
        }
}

// A singular diagonal block stops the solve at its interval: the intervals before it are
// written exactly as in a regular solve, that interval and all later ones are untouched. The
// singular block is 0 for the first kind and I for the second (so I - K = 0); orders from 1
// to 40 cover the inline eliminations and lu_solve_fixed.
TEST(SingularBlocks, EarlierIntervalsWrittenRestUntouched) {
    struct shape {
        int p, dim;
    };
    const shape shapes[] = {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {5, 1}, {2, 3}, {4, 5}, {5, 8}};
    const int n = 4;
    for (kind k : kinds)
        for (form f : forms)
            for (const shape& sh : shapes) {
                if (f == form::scalar && sh.dim != 1) continue;
                const block_system regular = random_system(k, n, sh.p, sh.dim, 17);
                const std::size_t s = static_cast<std::size_t>(sh.p) * sh.dim, N = regular.order();
                std::vector<double> full(N, untouched);
                ASSERT_EQ(solve(k, f, regular.K.data(), regular.f.data(), n, sh.p, sh.dim, full.data()), 0);
                for (int singular : {0, 2}) {
                    block_system sys = regular;
                    for (int j = 0; j < sh.p; ++j)
                        for (int l = 0; l < sh.p; ++l)
                            for (int a = 0; a < sh.dim; ++a)
                                for (int b = 0; b < sh.dim; ++b)
                                    sys.K[at(singular * sh.p + j, singular * sh.p + l, sys.columns(), sh.dim, a, b)] =
                                        k == kind::second && j == l && a == b ? 1.0 : 0.0;
                    std::vector<double> y(N, untouched);
                    EXPECT_EQ(solve(k, f, sys.K.data(), sys.f.data(), n, sh.p, sh.dim, y.data()),
                              function_solve_singular)
                        << name(k) << ' ' << name(f) << " p=" << sh.p << " dim=" << sh.dim << " at " << singular;
                    for (std::size_t q = 0; q < N; ++q)
                        ASSERT_TRUE(same_bits(y[q], q < singular * s ? full[q] : untouched))
                            << name(k) << ' ' << name(f) << " p=" << sh.p << " dim=" << sh.dim << " singular at "
                            << singular << ", y[" << q << "]";
                }
            }
}

// A block with a zero column is singular at every order handed to lu_solve_fixed.
TEST(SingularBlocks, ZeroColumnAtFixedOrders) {
    for (int p = 1; p <= 5; ++p)
        for (int dim = 1; dim <= 8; ++dim) {
            const int s = p * dim;
            if (s < 3) continue;
            block_system sys = random_system(kind::first, 1, p, dim, 5);
            const int column = s / 2;
            for (int r = 0; r < s; ++r) sys.K[at(r / dim, column / dim, p, dim, r % dim, column % dim)] = 0.0;
            std::vector<double> y(s, untouched);
            EXPECT_EQ(function_solve_vie1_vec(sys.K.data(), sys.f.data(), 1, p, dim, y.data()), function_solve_singular)
                << "p=" << p << " dim=" << dim;
            for (double v : y) ASSERT_TRUE(same_bits(v, untouched));
        }
}

// The scalar forms add or subtract each product directly, the system forms subtract a block
// sum that starts from +0.0: the two differ in the sign of a zero.
TEST(ProductForms, SignOfZeroDiffersBetweenScalarAndSystemForm) {
    struct zero_case {
        kind k;
        double K[4], f[2];
        double scalar[2], system[2];
    };
    const zero_case cases[] = {
        // Second kind, K = 0: -0.0 + (0 * -0.0) keeps -0.0; -0.0 + (+0.0 + -0.0) gives +0.0.
        {kind::second, {0, 0, 0, 0}, {-0.0, -0.0}, {-0.0, -0.0}, {-0.0, 0.0}},
        // First kind: -0.0 - (1 * -0.0) gives +0.0; -0.0 - (+0.0 + -0.0) keeps -0.0.
        {kind::first, {1, 0, 1, 1}, {-0.0, -0.0}, {-0.0, 0.0}, {-0.0, -0.0}},
    };
    for (const zero_case& c : cases) {
        double y[2] = {untouched, untouched};
        ASSERT_EQ(solve(c.k, form::scalar, c.K, c.f, 2, 1, 1, y), 0);
        EXPECT_TRUE(same_bits(y[0], c.scalar[0]) && same_bits(y[1], c.scalar[1]))
            << name(c.k) << " scalar: " << y[0] << ", " << y[1];
        ASSERT_EQ(solve(c.k, form::system, c.K, c.f, 2, 1, 1, y), 0);
        EXPECT_TRUE(same_bits(y[0], c.system[0]) && same_bits(y[1], c.system[1]))
            << name(c.k) << " system: " << y[0] << ", " << y[1];
    }
}

// For every (p, dim): interval 0 solves to positive values, the blocks of interval 1 in the
// columns of interval 0 are all -0.0 and its f is -0.0. The system form subtracts +0.0 block
// sums and hands its elimination a right-hand side of -0.0 everywhere; with the local matrix
// I carrying -0.0 off the diagonal, every unknown of interval 1 comes out -0.0. The scalar form
// subtracts the products -0.0 directly and gets +0.0 everywhere.
TEST(ProductForms, BlockSumsStartFromPlusZeroAtEveryShape) {
    for (int p = 1; p <= 5; ++p)
        for (int dim = 1; dim <= 8; ++dim) {
            const int s = p * dim, n = 2;
            const std::size_t columns = static_cast<std::size_t>(n) * p, N = columns * dim;
            std::vector<double> K(N * N, qnan), f(N);
            for (int r = 0; r < s; ++r) {
                f[r] = 1.0 + r;
                f[s + r] = -0.0;
            }
            for (int j = 0; j < p; ++j)
                for (int l = 0; l < p; ++l)
                    for (int a = 0; a < dim; ++a)
                        for (int b = 0; b < dim; ++b) {
                            const bool diagonal = j == l && a == b;
                            K[at(j, l, columns, dim, a, b)] = diagonal ? 1.0 : 0.0;
                            K[at(p + j, l, columns, dim, a, b)] = -0.0;
                            K[at(p + j, p + l, columns, dim, a, b)] = diagonal ? 1.0 : -0.0;
                        }
            std::vector<double> y(N, untouched);
            ASSERT_EQ(function_solve_vie1_vec(K.data(), f.data(), n, p, dim, y.data()), 0);
            for (int r = 0; r < s; ++r) {
                EXPECT_EQ(y[r], 1.0 + r);
                EXPECT_TRUE(same_bits(y[s + r], -0.0)) << "p=" << p << " dim=" << dim << " y[" << s + r << "]";
            }
            if (dim != 1) continue;
            std::fill(y.begin(), y.end(), untouched);
            ASSERT_EQ(function_solve_vie1(K.data(), f.data(), n, p, y.data()), 0);
            for (int r = 0; r < s; ++r) EXPECT_TRUE(same_bits(y[s + r], 0.0)) << "scalar p=" << p;
        }
}

// Blocks of later intervals are never read: a NaN there changes nothing (the random systems
// of the other tests hold NaN above the block diagonal throughout).
TEST(BlockLayout, LaterIntervalsAreNeverRead) {
    const double regular_K[] = {0.5, qnan, 0.25, 0.5}, regular_f[] = {1, 1};
    for (form f : forms) {
        double y[2] = {untouched, untouched};
        EXPECT_EQ(solve(kind::second, f, regular_K, regular_f, 2, 1, 1, y), 0);
        EXPECT_EQ(y[0], 2.0);
        EXPECT_EQ(y[1], 3.0);
        const double singular_K[] = {0.5, qnan, 0.25, 1};
        y[0] = y[1] = untouched;
        EXPECT_EQ(solve(kind::second, f, singular_K, regular_f, 2, 1, 1, y), function_solve_singular);
        EXPECT_EQ(y[0], 2.0);
        EXPECT_TRUE(same_bits(y[1], untouched));
    }
}

// The exported template entries: n <= 0 solves nothing; otherwise they are the C entries'
// solve.
TEST(TemplateEntries, NoIntervalsTouchNothing) {
    std::vector<double> y(4, untouched);
    const utility::view<double> out(y.size(), y.data());
    EXPECT_TRUE(kfs::function_solve_vie1_impl<3>({0, nullptr}, {0, nullptr}, 0, out));
    EXPECT_TRUE(kfs::function_solve_vie1_impl<1>({0, nullptr}, {0, nullptr}, -2, out));
    EXPECT_TRUE((kfs::function_solve_vie1_vec_impl<2, 4>({0, nullptr}, {0, nullptr}, -5, out)));
    for (double v : y) EXPECT_TRUE(same_bits(v, untouched));
}

TEST(TemplateEntries, AgreeWithTheCEntries) {
    {
        const block_system sys = random_system(kind::first, 5, 4, 1, 3, 0.2);
        std::vector<double> via_c(sys.order()), direct(sys.order());
        ASSERT_EQ(function_solve_vie1(sys.K.data(), sys.f.data(), sys.n, sys.p, via_c.data()), 0);
        EXPECT_TRUE(kfs::function_solve_vie1_impl<4>({sys.K.size(), sys.K.data()}, {sys.f.size(), sys.f.data()}, sys.n,
                                                     {direct.size(), direct.data()}));
        EXPECT_TRUE(same_bits(via_c, direct));
    }
    {
        const block_system sys = random_system(kind::first, 4, 3, 5, 4, 0.2);
        std::vector<double> via_c(sys.order()), direct(sys.order());
        ASSERT_EQ(function_solve_vie1_vec(sys.K.data(), sys.f.data(), sys.n, sys.p, sys.dim, via_c.data()), 0);
        EXPECT_TRUE((kfs::function_solve_vie1_vec_impl<3, 5>({sys.K.size(), sys.K.data()}, {sys.f.size(), sys.f.data()},
                                                             sys.n, {direct.size(), direct.data()})));
        EXPECT_TRUE(same_bits(via_c, direct));
    }
}

// A view too short for the call ends it with precondition_failure at the interval that needs
// the missing element: a short f or K before anything of that interval is written, a short y
// after the writes that fit. Earlier intervals stay written.
TEST(TemplateEntries, ShortViewsStopAtTheMissingElement) {
    const int n = 3, p = 2, dim = 3, s = p * dim;
    const block_system sys = random_system(kind::first, n, p, dim, 9);
    const std::size_t N = sys.order();
    std::vector<double> full(N);
    ASSERT_EQ(function_solve_vie1_vec(sys.K.data(), sys.f.data(), n, p, dim, full.data()), 0);
    auto run = [&](std::size_t K_length, std::size_t f_length, std::size_t y_length, std::size_t written) {
        std::vector<double> y(N, untouched);
        EXPECT_THROW((kfs::function_solve_vie1_vec_impl<p, dim>({K_length, sys.K.data()}, {f_length, sys.f.data()}, n,
                                                                {y_length, y.data()})),
                     utility::precondition_failure);
        for (std::size_t q = 0; q < N; ++q)
            EXPECT_TRUE(same_bits(y[q], q < written ? full[q] : untouched)) << "y[" << q << "]";
    };
    // f covers interval 0 and part of interval 1.
    run(sys.K.size(), s + 2, N, s);
    // K ends one element before the last one interval 1 reads: block (2p - 1, 2p - 1), (dim-1, dim-1).
    run(at(2 * p - 1, 2 * p - 1, sys.columns(), dim, dim - 1, dim - 1), N, N, s);
    // y holds interval 0 and three unknowns of interval 1.
    run(sys.K.size(), N, s + 3, s + 3);
}
