/*
 * Checks dense_lu_solve, which factors a column-major n x n matrix in place with partial pivoting.
 * It records each step's chosen row in pivots, overwrites the right-hand side with the solution,
 * and returns false when a pivot fails the singularity rule. Known systems pin results, pivots and
 * the arrays left after failure to the bit. lu_solve_fixed<N> for every order in fixed_lu_orders,
 * and the inline solve_order1 and solve_order2, must match dense_lu_solve in verdict and, when
 * solved, in every bit.
 */
#include "linalg/lu.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using kestrane_solvers::dense_lu_solve;
using kestrane_solvers::fixed_lu_orders;
using kestrane_solvers::lu_solve_fixed;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Its reciprocal overflows to +inf, and F times it rounds to zero.
constexpr double tiny = std::numeric_limits<double>::denorm_min();  // 5e-324
// Fill value for pivots that shows which entries a call wrote; no row index is negative.
constexpr std::int32_t untouched = -7;

// Equal bits, signed zeros told apart; any NaN matches any NaN (payloads are left open).
bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

template <class A, class B>
::testing::AssertionResult bits_equal(const A& got, const B& want) {
    // Works for std::array and std::vector alike through std::size. Sizes must match before any
    // element is compared.
    bool ok = std::size(got) == std::size(want);
    for (std::size_t i = 0; ok && i < std::size(got); ++i) ok = same_bits(got[i], want[i]);
    if (ok) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << std::setprecision(17) << "got";
    for (double x : got) failure << ' ' << x;
    failure << "; want";
    for (double x : want) failure << ' ' << x;
    return failure;
}

// One dense_lu_solve call on a system given by rows; keeps every array for inspection.
struct dense_run {
    bool ok = false;
    std::vector<double> matrix;  // column-major
    std::vector<double> rhs;
    std::vector<std::int32_t> pivots;
};

// Entry (r, c) of the row list goes to c * n + r, the layout dense_lu_solve reads.
std::vector<double> column_major(const std::vector<std::vector<double>>& rows) {
    const std::size_t n = rows.size();
    std::vector<double> a(n * n);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c) a[c * n + r] = rows[r][c];
    return a;
}

// The order comes from the rhs length, so matrix must hold n * n values. Pivots start as untouched
// so the tests can see which steps wrote them.
dense_run dense(std::vector<double> matrix, std::vector<double> rhs) {
    dense_run run{false, std::move(matrix), std::move(rhs), {}};
    const int n = static_cast<int>(run.rhs.size());
    run.pivots.assign(run.rhs.size(), untouched);
    run.ok = dense_lu_solve(utility::view<double>(run.matrix.size(), run.matrix.data()),
                            utility::view<double>(run.rhs.size(), run.rhs.data()), n,
                            utility::view<std::int32_t>(run.pivots.size(), run.pivots.data()));
    return run;
}

dense_run dense_rows(const std::vector<std::vector<double>>& rows, std::vector<double> rhs) {
    return dense(column_major(rows), std::move(rhs));
}

std::vector<std::vector<double>> diagonal(std::vector<double> d) {
    std::vector<std::vector<double>> rows(d.size(), std::vector<double>(d.size(), 0.0));
    for (std::size_t i = 0; i < d.size(); ++i) rows[i][i] = d[i];
    return rows;
}

// ---------------------------------------------------------------------------------------------
// dense_lu_solve: the known systems.

TEST(DenseLuSolve, NonPositiveOrderTouchesNothing) {
    // Zero, negative and the most negative int all return true without reading or writing any
    // array.
    for (int n : {0, -1, -2147483647 - 1}) {
        std::vector<double> matrix{1, 2, 3, 4}, rhs{5, 6};
        std::vector<std::int32_t> pivots{untouched, untouched};
        EXPECT_TRUE(dense_lu_solve(utility::view<double>(4, matrix.data()), utility::view<double>(2, rhs.data()), n,
                                   utility::view<std::int32_t>(2, pivots.data())));
        EXPECT_EQ(matrix, (std::vector<double>{1, 2, 3, 4}));
        EXPECT_EQ(rhs, (std::vector<double>{5, 6}));
        EXPECT_EQ(pivots, (std::vector<std::int32_t>{untouched, untouched}));
        // Empty views are fine too: nothing is read.
        EXPECT_TRUE(dense_lu_solve({}, {}, n, {}));
    }
}

TEST(DenseLuSolve, SmallSystemsSolveToTheBit) {
    {
        // Step 0 keeps row 0 since |4| > |1|, and stores the multiplier 0.25 and U = 3 - 0.25 * 2
        // = 2.5. Forward substitution gives 2 - 0.25 * 1 = 1.75, so y = 0.7 and x = (1 - 2 * 0.7)
        // / 4, which rounds to -0.09999999999999998.
        const auto run = dense({4, 1, 2, 3}, {1, 2});  // rows (4, 2), (1, 3)
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{0, 1}));
        EXPECT_TRUE(bits_equal(run.matrix, std::vector<double>{4, 0.25, 2, 2.5}));
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{-0.09999999999999998, 0.7}));
    }
    {
        const auto run = dense({1, 3, 2, 4}, {5, 6});  // rows (1, 2), (3, 4)
        EXPECT_TRUE(run.ok);
        // |3| > |1| exchanges the rows at step 0, so pivots[0] = 1. Step 1 has only row 1 left,
        // and pivots holds the row index itself, so it records 1 again.
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{1, 1}));
        EXPECT_TRUE(bits_equal(run.matrix, std::vector<double>{3, 0.3333333333333333, 4, 0.6666666666666667}));
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{-3.9999999999999987, 4.499999999999999}));
    }
    {
        const auto run = dense_rows({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}, {5, -2, 9});
        EXPECT_TRUE(run.ok);
        // Each step takes the largest magnitude in its column: 4, in row 1, at step 0.
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{1, 1, 2}));
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{1, 1, 2}));
    }
    {
        const auto run = dense_rows({{1, 2}, {-1, 2}}, {3, 1});  // a tie keeps the upper row
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{0, 1}));
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{1, 1}));
    }
}

TEST(DenseLuSolve, FailureLeavesTheStateOfTheFailingStep) {
    {
        // A zero first column fails at step 0, before anything but pivots[0] is written.
        const auto run = dense_rows({{0, 1}, {0, 1}}, {3, 4});
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{0, untouched}));
        // The matrix is unchanged, still in its column-major layout.
        EXPECT_TRUE(bits_equal(run.matrix, std::vector<double>{0, 0, 1, 1}));
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{3, 4}));
    }
    {
        // Exchange at step 0, column 0 eliminated, zero pivot at step 1.
        const auto run = dense_rows({{1, 2, 3}, {2, 4, 6}, {0, 0, 1}}, {7, 8, 9});
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.pivots, (std::vector<std::int32_t>{1, 1, untouched}));
        // Only the step-0 exchange reached the rhs; nothing was eliminated from it. Row 1 became
        // (1, 2, 3) - 0.5 * (2, 4, 6), all zeros, so column 1 has no pivot at step 1.
        EXPECT_TRUE(bits_equal(run.rhs, std::vector<double>{8, 7, 9}));
        EXPECT_TRUE(bits_equal(run.matrix, std::vector<double>{2, 0.5, 0, 4, 0, 0, 6, 0, 1}));
    }
}

TEST(DenseLuSolve, SingularityRuleBoundaries) {
    struct boundary_case {
        std::vector<double> diag;
        bool ok;
    };
    // F for orders 3 and 4, equal to 3 * 2^-52 and 4 * 2^-52. With earlier pivots of 1, these are
    // the exact failing bounds.
    const double f3 = 6.661338147750939e-16, f4 = 8.881784197001252e-16;
    // As these cases show, F times a tiny earlier pivot rounds to zero, so repeated subnormal
    // pivots pass.
    const boundary_case cases[] = {
        // The threshold F * P >= p is inclusive.
        {{1, 1, f3}, false},
        {{1, 1, 6.66133814775094e-16}, true},
        {{1, 1, 1e-20}, false},
        {{1, 1, tiny}, false},
        {{1, 1, 1, f4}, false},
        {{1, 1, 1, std::nextafter(f4, 1.0)}, true},
        // Only earlier (larger) pivots count against a small one.
        {{1e-300, 1, 1}, true},
        {{1, 1, 1e-300}, false},
        // Zero and infinite pivots always fail, NaN never does.
        {{0}, false},
        {{inf}, false},
        {{-inf}, false},
        {{1, inf}, false},
        {{nan}, true},
        {{tiny}, true},
        {{tiny, tiny, tiny}, true},
    };
    for (const auto& c : cases) {
        // Each diagonal system gets a right-hand side of ones; only the verdict is compared.
        const auto run = dense_rows(diagonal(c.diag), std::vector<double>(c.diag.size(), 1.0));
        EXPECT_EQ(run.ok, c.ok) << "order " << c.diag.size() << ", last " << c.diag.back();
    }
}

TEST(DenseLuSolve, NonFiniteValuesFlowThrough) {
    // 1 / 5e-324 overflows to +inf.
    EXPECT_TRUE(bits_equal(dense({tiny}, {1}).rhs, std::vector<double>{inf}));
    // A NaN pivot passes the rule, and 1 / NaN is NaN.
    EXPECT_TRUE(std::isnan(dense({nan}, {1}).rhs[0]));
    // The last component overflows; the others multiply the stored zeros above the diagonal by it.
    EXPECT_TRUE(
        bits_equal(dense_rows(diagonal({tiny, tiny, tiny}), {1, 1, 1}).rhs, std::vector<double>{nan, nan, inf}));
    // A NaN pivot at step 0 poisons every component.
    const auto run = dense_rows({{nan, 1, 2}, {3, 4, 5}, {6, 7, 9}}, {1, 2, 3});
    EXPECT_TRUE(run.ok);
    for (double x : run.rhs) EXPECT_TRUE(std::isnan(x));
}

TEST(DenseLuSolve, ShortArraysAreRefusedBeforeAnyWrite) {
    std::vector<double> matrix(8, 1.0), rhs(3, 2.0);
    std::vector<std::int32_t> pivots(3, untouched);
    // Each call gives one array a size one short of what order 3 needs (9, 3, 3).
    auto call = [&](std::uint64_t m, std::uint64_t r, std::uint64_t p) {
        return dense_lu_solve(utility::view<double>(m, matrix.data()), utility::view<double>(r, rhs.data()), 3,
                              utility::view<std::int32_t>(p, pivots.data()));
    };
    EXPECT_THROW(call(8, 3, 3), utility::precondition_failure);
    EXPECT_THROW(call(9, 2, 3), utility::precondition_failure);
    EXPECT_THROW(call(9, 3, 2), utility::precondition_failure);
    // A refused call wrote nothing to any array.
    EXPECT_EQ(matrix, std::vector<double>(8, 1.0));
    EXPECT_EQ(rhs, std::vector<double>(3, 2.0));
    EXPECT_EQ(pivots, std::vector<std::int32_t>(3, untouched));
}

// ---------------------------------------------------------------------------------------------
// lu_solve_fixed: the known systems.

TEST(LuSolveFixed, SmallSystemsSolveToTheBit) {
    bool ok = false;
    // Row-major storage of the third dense case, so the solution is again 1, 1, 2.
    auto x = lu_solve_fixed<3>({2, 1, 1, 4, -6, 0, -2, 7, 2}, {5, -2, 9}, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(bits_equal(x, std::vector<double>{1, 1, 2}));

    // Singular at step 1: the result is the right-hand side with the step-0 exchange only.
    x = lu_solve_fixed<3>({1, 2, 3, 2, 4, 6, 0, 0, 1}, {7, 8, 9}, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(bits_equal(x, std::vector<double>{8, 7, 9}));

    // A tie in column 0 keeps row 0; taking row 1 would end in -1.372889305816135.
    x = lu_solve_fixed<3>({5, 0.3, 0.7, 5, 1, -0.2, 0.1, 1, 3}, {2, 0.7, -0.2}, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(bits_equal(x, std::vector<double>{0.42964352720450283, -1.3728893058161353, 0.37664165103189495}));

    // A NaN entry never fails the rule, so ok is true and the NaN reaches every component.
    x = lu_solve_fixed<3>({nan, 1, 2, 3, 4, 5, 6, 7, 9}, {1, 2, 3}, ok);
    EXPECT_TRUE(ok);
    for (double v : x) EXPECT_TRUE(std::isnan(v));

    // An infinite entry that becomes the pivot fails.
    x = lu_solve_fixed<3>({1, 2, 3, -inf, 4, 5, 6, 7, 9}, {1, 2, 3}, ok);
    EXPECT_FALSE(ok);
}

TEST(LuSolveFixed, FlagIsWrittenInEveryCall) {
    // ok starts opposite to each expected verdict, so a call that left it unset would fail the
    // check.
    bool ok = true;
    lu_solve_fixed<3>({0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3}, ok);
    EXPECT_FALSE(ok);
    lu_solve_fixed<3>({1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3}, ok);
    EXPECT_TRUE(ok);
}

// ---------------------------------------------------------------------------------------------
// Every fixed order against dense_lu_solve, bit for bit, on the same systems.

// F = n * 2^-52 as the table of fixed orders lists it.
double expected_factor(int n) {
    // Each entry is n * 2^-52; for example, 3 * 2.220446049250313e-16 = 6.661338147750939e-16. An
    // unlisted order returns NaN, which fails the ASSERT_EQ in the threshold test.
    switch (n) {
        case 3:
            return 6.661338147750939e-16;
        case 4:
            return 8.881784197001252e-16;
        case 5:
            return 1.1102230246251565e-15;
        case 6:
            return 1.3322676295501878e-15;
        case 7:
            return 1.5543122344752192e-15;
        case 8:
            return 1.7763568394002505e-15;
        case 9:
            return 1.9984014443252818e-15;
        case 10:
            return 2.220446049250313e-15;
        case 12:
            return 2.6645352591003757e-15;
        case 14:
            return 3.1086244689504383e-15;
        case 15:
            return 3.3306690738754696e-15;
        case 16:
            return 3.552713678800501e-15;
        case 18:
            return 3.9968028886505635e-15;
        case 20:
            return 4.440892098500626e-15;
        case 21:
            return 4.6629367034256575e-15;
        case 24:
            return 5.329070518200751e-15;
        case 25:
            return 5.551115123125783e-15;
        case 28:
            return 6.217248937900877e-15;
        case 30:
            return 6.661338147750939e-15;
        case 32:
            return 7.105427357601002e-15;
        case 35:
            return 7.771561172376096e-15;
        case 40:
            return 8.881784197001252e-15;
        default:
            return nan;
    }
}

enum class input { random, tied, subnormal, infinite, not_a_number, rank_deficient };

// A row-major n x n system of the given kind.
std::pair<std::vector<double>, std::vector<double>> make_system(int n, input kind, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // Draws a flat index into the n * n matrix, used to place one special entry.
    std::uniform_int_distribution<int> pick(0, n * n - 1);
    std::vector<double> a(static_cast<std::size_t>(n * n)), b(static_cast<std::size_t>(n));
    for (double& x : b) x = uniform(rng);
    switch (kind) {
        case input::tied: {
            // Few distinct magnitudes: ties in the pivot search, zeros, exact cancellations.
            std::uniform_int_distribution<int> small(-2, 2);
            for (double& x : a) x = small(rng);
            break;
        }
        case input::subnormal:
            // 2^-1060 is below the smallest normal double, 2^-1022, so every nonzero entry is
            // subnormal. b[0] is then set to the smallest subnormal.
            for (double& x : a) x = uniform(rng) * 0x1p-1060;
            break;
        default:
            for (double& x : a) x = uniform(rng);
    }
    switch (kind) {
        case input::subnormal:
            b[0] = tiny;
            break;
        case input::infinite:
            // Two separate draws: one picks the position, the other the sign.
            a[pick(rng)] = pick(rng) % 2 ? inf : -inf;
            break;
        case input::not_a_number:
            a[pick(rng)] = nan;
            break;
        case input::rank_deficient:
            // The last row becomes half of row 0, so the matrix is singular in exact arithmetic.
            // The test only requires both solvers to reach the same verdict on it.
            for (int c = 0; c < n; ++c) a[(n - 1) * n + c] = a[c] * 0.5;
            break;
        default:
            break;
    }
    return {std::move(a), std::move(b)};
}

template <int N>
void expect_same_as_dense(const std::vector<double>& row_major, const std::vector<double>& rhs, const char* what) {
    // The fixed solver takes row-major arrays. The dense one gets a transposed copy, which is the
    // same system in column-major storage.
    std::array<double, N * N> a;
    std::array<double, N> b;
    std::copy(row_major.begin(), row_major.end(), a.begin());
    std::copy(rhs.begin(), rhs.end(), b.begin());
    bool ok = false;
    const auto x = lu_solve_fixed<N>(a, b, ok);

    std::vector<double> col(N * N);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) col[c * N + r] = row_major[r * N + c];
    const auto run = dense(col, rhs);
    // On failure both hold the right-hand side with the exchanges up to the failing step.
    EXPECT_EQ(ok, run.ok) << what;
    EXPECT_TRUE(bits_equal(x, run.rhs)) << what;
}

template <class Order>
class FixedOrder : public ::testing::Test {};

template <class Sequence>
struct order_types;
template <std::size_t... I>
struct order_types<std::index_sequence<I...>> {
    using type = ::testing::Types<std::integral_constant<int, fixed_lu_orders[I]>...>;
};
using all_fixed_orders = order_types<std::make_index_sequence<std::size(fixed_lu_orders)>>::type;

struct order_name {
    template <class Order>
    static std::string GetName(int) {
        // Names each instance by its order, as in n3, so failures show which order broke.
        return "n" + std::to_string(Order::value);
    }
};
TYPED_TEST_SUITE(FixedOrder, all_fixed_orders, order_name);

TYPED_TEST(FixedOrder, AgreesWithDenseToTheBit) {
    constexpr int n = TypeParam::value;
    // The seed depends on the order, so each order draws its own reproducible systems: 6 kinds
    // times 12 repeats gives 72.
    std::mt19937_64 rng(0x5eed0000u + n);
    const std::pair<input, const char*> kinds[] = {
        {input::random, "random"},     {input::tied, "tied"},        {input::subnormal, "subnormal"},
        {input::infinite, "infinite"}, {input::not_a_number, "NaN"}, {input::rank_deficient, "rank deficient"},
    };
    for (const auto& [kind, name] : kinds) {
        for (int repeat = 0; repeat < 12; ++repeat) {
            const auto [a, b] = make_system(n, kind, rng);
            expect_same_as_dense<n>(a, b, name);
        }
    }
}

TYPED_TEST(FixedOrder, ThresholdBoundaryOfTheSingularityRule) {
    constexpr int n = TypeParam::value;
    const double f = expected_factor(n);
    ASSERT_EQ(f, n * 0x1p-52);
    // At t = f the system fails, because the threshold is inclusive with earlier pivots of 1. The
    // next double below also fails; only the next double up passes.
    for (const double t : {f, std::nextafter(f, 0.0), std::nextafter(f, 1.0)}) {
        std::vector<double> a(n * n, 0.0), b(n, 1.0);
        // The identity with its last diagonal entry set to t, so every earlier pivot is 1.
        for (int i = 0; i < n; ++i) a[i * n + i] = i == n - 1 ? t : 1.0;
        std::array<double, n * n> fa;
        std::array<double, n> fb;
        std::copy(a.begin(), a.end(), fa.begin());
        std::copy(b.begin(), b.end(), fb.begin());
        bool ok = false;
        lu_solve_fixed<n>(fa, fb, ok);
        EXPECT_EQ(ok, t > f) << "t = " << t;
        EXPECT_EQ(dense(a, b).ok, t > f) << "t = " << t;  // symmetric: same in both storages
    }
}

// ---------------------------------------------------------------------------------------------
// The inline order-1 and order-2 forms against dense_lu_solve, bit for bit.

const double special_values[] = {0.0,  -0.0,  1.0,   -1.0,   2.0, -2.0, 0.5, 3.0,     1e-300, -1e-300,
                                 tiny, -tiny, 1e300, -1e300, inf, -inf, nan, 0x1p-52, 0.1,    -7.25};

TEST(InlineOrders, OrderOneMatchesDense) {
    for (double a : special_values) {
        for (double r : special_values) {
            // Sentinel that makes a missing write visible; x is compared only when the verdict is
            // ok.
            double x = 12345.0;
            // All 400 pairs of special values, each checked against an order-1 dense solve.
            const bool ok = kestrane_solvers::solve_order1(a, r, x);
            const auto run = dense({a}, {r});
            ASSERT_EQ(ok, run.ok) << "a = " << a;
            if (ok) {
                EXPECT_TRUE(same_bits(x, run.rhs[0])) << a << ' ' << r;
            }
        }
    }
    double x = 0;
    EXPECT_FALSE(kestrane_solvers::solve_order1(0.0, 1.0, x));
    EXPECT_FALSE(kestrane_solvers::solve_order1(inf, 1.0, x));
    EXPECT_TRUE(kestrane_solvers::solve_order1(tiny, 1.0, x));
    EXPECT_EQ(x, inf);
    EXPECT_TRUE(kestrane_solvers::solve_order1(nan, 1.0, x));
    EXPECT_TRUE(std::isnan(x));
}

TEST(InlineOrders, OrderTwoMatchesDense) {
    std::mt19937_64 rng(2);
    // The bound is inclusive: index size() (1 chance in 21) draws a plain random value instead.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(special_values));
    std::uniform_real_distribution<double> uniform(-4.0, 4.0);
    // Mostly special values (ties, zeros, subnormals, infinities, NaN), some plain random ones.
    auto draw = [&] {
        const std::size_t i = pick(rng);
        return i < std::size(special_values) ? special_values[i] : uniform(rng);
    };
    int solved = 0, singular = 0;
    for (int trial = 0; trial < 200000; ++trial) {
        const double a[4] = {draw(), draw(), draw(), draw()};  // row-major
        const double r[2] = {draw(), draw()};
        double x[2] = {12345.0, 12345.0};
        const bool ok = kestrane_solvers::solve_order2(a, r, x);
        // a is row-major, so it is handed to dense reordered as a[0], a[2], a[1], a[3].
        const auto run = dense({a[0], a[2], a[1], a[3]}, {r[0], r[1]});
        ASSERT_EQ(ok, run.ok) << a[0] << ' ' << a[1] << ' ' << a[2] << ' ' << a[3];
        if (ok) {
            ASSERT_TRUE(bits_equal(x, run.rhs))
                << a[0] << ' ' << a[1] << ' ' << a[2] << ' ' << a[3] << " | " << r[0] << ' ' << r[1];
            ++solved;
        } else {
            ++singular;
        }
    }
    // Both verdicts were exercised in quantity.
    EXPECT_GT(solved, 10000);
    // With 200000 trials, a floor of 10000 on each side shows that neither branch was left
    // untested.
    EXPECT_GT(singular, 10000);
}

}  // namespace
