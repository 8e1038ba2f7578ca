// Integro-differential block systems: size checks, the small examples, the inline order-1 and
// order-2 eliminations with their pivot rules, random systems against a dense reference solve and
// against the expected operation order of each form, singular intervals, zero steps and views.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "block_support.hpp"
#include "kestrane.h"
#include "kestrane_function_solvers.hpp"
#include "linalg/lu.hpp"
#include "mesh_support.hpp"
#include "utility/view.hpp"

using namespace block_test;
using namespace mesh_test;
namespace kfs = kestrane_function_solvers;

namespace {

constexpr double qnan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// An integro-differential block system: K with n*(p+1) block columns, the forcing f, the
// coefficient matrix a_R of every collocation point, the local integration matrix A, the
// weights w, the step sizes h and the initial value u0 (dim values).
struct vide_system {
    int n = 0, p = 0, dim = 0;
    std::vector<double> K, f, a, A, w, h, u0;
    std::size_t order() const { return static_cast<std::size_t>(n) * p * dim; }
    std::size_t columns() const { return static_cast<std::size_t>(n) * (p + 1); }
    std::size_t mesh_values() const { return static_cast<std::size_t>(n + 1) * dim; }
    double k(std::size_t R, std::size_t C, int r, int c) const { return K[at(R, C, columns(), dim, r, c)]; }
    double& k(std::size_t R, std::size_t C, int r, int c) { return K[at(R, C, columns(), dim, r, c)]; }
    double coefficient(std::size_t R, int r, int c) const { return a[(R * dim + r) * dim + c]; }
    double& coefficient(std::size_t R, int r, int c) { return a[(R * dim + r) * dim + c]; }
};

// Entries scaled so that every local block stays close to the identity; NaN in the blocks of
// later intervals (never read). `zeros` puts signed zeros into every input but h and A.
vide_system random_vide_system(int n, int p, int dim, std::uint64_t seed, double zeros = 0.0) {
    vide_system s;
    s.n = n, s.p = p, s.dim = dim;
    random_source rs(seed, zeros);
    const std::size_t N = s.order(), Q = s.columns();
    const double M = p * dim;
    s.K.assign(N * Q * dim, qnan);
    for (std::size_t R = 0; R < static_cast<std::size_t>(n) * p; ++R) {
        const std::size_t i = R / p;
        for (std::size_t C = 0; C < (i + 1) * (p + 1); ++C) {
            const bool mesh = C % (p + 1) == static_cast<std::size_t>(p);
            for (int r = 0; r < dim; ++r)
                for (int c = 0; c < dim; ++c) s.k(R, C, r, c) = rs.value() / (mesh ? dim : M);
        }
    }
    s.f.resize(N);
    for (double& v : s.f) v = rs.value();
    s.a.resize(N * dim);
    for (double& v : s.a) v = rs.value() / dim;
    s.A.resize(static_cast<std::size_t>(p) * p);
    for (double& v : s.A) v = rs.unit() / p;
    s.w.resize(p);
    for (double& v : s.w) v = rs.unit() / p + 1.0 / p;
    s.h.resize(n);
    for (double& v : s.h) v = 0.15 + 0.1 * rs.unit();
    s.u0.resize(dim);
    for (double& v : s.u0) v = rs.value();
    return s;
}

int solve_vide(form f, const vide_system& s, double* y, double* u) {
    if (f == form::scalar)
        return function_solve_vide(s.K.data(), s.f.data(), s.a.data(), s.A.data(), s.w.data(), s.h.data(), s.u0[0], s.n,
                                   s.p, y, u);
    return function_solve_vide_vec(s.K.data(), s.f.data(), s.a.data(), s.A.data(), s.w.data(), s.h.data(), s.u0.data(),
                                   s.n, s.p, s.dim, y, u);
}

// Each form written out literally in its prescribed order, with the run-time-order elimination
// (which agrees with the inline orders and lu_solve_fixed to the bit).
int literal_solve(const vide_system& s, form f, std::vector<double>& y, std::vector<double>& u) {
    const int p = s.p, dim = s.dim, M = p * dim;
    std::vector<double> current(s.u0);
    for (int c = 0; c < dim; ++c) u[c] = s.u0[c];
    for (int i = 0; i < s.n; ++i) {
        const double hi = s.h[i];
        std::vector<double> b(M), G(static_cast<std::size_t>(M) * M);  // G column-major
        std::vector<std::int32_t> pivots(M);
        for (int j = 0; j < p; ++j)
            for (int r = 0; r < dim; ++r) {
                const std::size_t R = static_cast<std::size_t>(i) * p + j;
                const int q = j * dim + r;
                double acc;
                if (f == form::scalar) {
                    acc = (s.f[R] + s.a[R] * current[0]) + s.k(R, i * (p + 1) + p, 0, 0) * current[0];
                    for (int k = 0; k < i; ++k) {
                        acc = acc + s.k(R, k * (p + 1) + p, 0, 0) * u[k];
                        for (int l = 0; l < p; ++l) acc = acc + s.k(R, k * (p + 1) + l, 0, 0) * (s.h[k] * y[k * p + l]);
                    }
                    for (int l = 0; l < p; ++l)
                        G[static_cast<std::size_t>(l) * M + j] =
                            ((j == l ? 1.0 : 0.0) - (s.a[R] * hi) * s.A[j * p + l]) -
                            s.k(R, i * (p + 1) + l, 0, 0) * hi;
                } else {
                    acc = s.f[R * dim + r];
                    for (int c = 0; c < dim; ++c) {
                        acc = acc + s.coefficient(R, r, c) * current[c];
                        acc = acc + s.k(R, i * (p + 1) + p, r, c) * current[c];
                    }
                    for (int k = 0; k < i; ++k) {
                        double t = 0.0;
                        for (int c = 0; c < dim; ++c) t = t + s.k(R, k * (p + 1) + p, r, c) * u[k * dim + c];
                        acc = acc + t;
                        for (int l = 0; l < p; ++l) {
                            t = 0.0;
                            for (int c = 0; c < dim; ++c)
                                t = t + s.k(R, k * (p + 1) + l, r, c) * y[(k * p + l) * dim + c];
                            acc = acc + t * s.h[k];
                        }
                    }
                    for (int l = 0; l < p; ++l)
                        for (int c = 0; c < dim; ++c)
                            G[static_cast<std::size_t>(l * dim + c) * M + q] =
                                ((j == l && r == c ? 1.0 : 0.0) - s.coefficient(R, r, c) * (s.A[j * p + l] * hi)) -
                                s.k(R, i * (p + 1) + l, r, c) * hi;
                }
                b[q] = acc;
            }
        if (!kestrane_solvers::dense_lu_solve({G.size(), G.data()}, {b.size(), b.data()}, M,
                                              {pivots.size(), pivots.data()}))
            return function_solve_singular;
        for (int q = 0; q < M; ++q) y[i * M + q] = b[q];
        for (int r = 0; r < dim; ++r) {
            double sum = 0.0;
            for (int j = 0; j < p; ++j) sum = sum + s.w[j] * b[j * dim + r];
            const double next = f == form::scalar ? current[r] + hi * sum : sum * hi + current[r];
            u[(i + 1) * dim + r] = next;
            current[r] = next;
        }
    }
    return function_solve_ok;
}

}  // namespace

TEST(VideArguments, OutOfRangeSizesReturnOneAndWriteNothing) {
    struct sizes {
        int n, p, dim;
    };
    const sizes bad[] = {{0, 1, 1},  {-1, 3, 2}, {INT_MIN, 2, 1}, {1, 0, 1},  {1, 6, 1},
                         {1, -1, 1}, {2, 1, 0},  {2, 1, 9},       {1, 5, -3}, {3, 2, INT_MAX}};
    const double u0[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const sizes& c : bad) {
        std::vector<double> y(64, untouched), u(64, untouched);
        EXPECT_EQ(function_solve_vide_vec(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u0, c.n, c.p, c.dim,
                                          y.data(), u.data()),
                  function_solve_invalid_arguments)
            << "n=" << c.n << " p=" << c.p << " dim=" << c.dim;
        if (c.n < 1 || c.p < 1 || c.p > 5) {
            EXPECT_EQ(function_solve_vide(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2.0, c.n, c.p, y.data(),
                                          u.data()),
                      function_solve_invalid_arguments)
                << "n=" << c.n << " p=" << c.p;
        }
        // Not even u_0 is written.
        for (double v : y) ASSERT_TRUE(same_bits(v, untouched));
        for (double v : u) ASSERT_TRUE(same_bits(v, untouched));
    }
}

// The template entries write u_0 before they look at n; nothing else is read or written.
TEST(VideEntries, NoIntervalsWriteOnlyTheInitialValue) {
    for (int n : {0, -1, INT_MIN}) {
        std::vector<double> y(4, untouched), u(4, untouched);
        EXPECT_TRUE(kfs::function_solve_vide_impl<4>({}, {}, {}, {}, {}, {}, -0.0, n, {y.size(), y.data()},
                                                     {u.size(), u.data()}));
        expect_prefix_written(u, {-0.0, 0, 0, 0}, 1, "u");
        expect_prefix_written(y, {0, 0, 0, 0}, 0, "y");

        const double u0[2] = {1.5, -2.5};
        std::fill(u.begin(), u.end(), untouched);
        EXPECT_TRUE((kfs::function_solve_vide_vec_impl<5, 2>({}, {}, {}, {}, {}, {}, {2, u0}, n, {y.size(), y.data()},
                                                             {u.size(), u.data()})));
        expect_prefix_written(u, {1.5, -2.5, 0, 0}, 2, "u");
        expect_prefix_written(y, {0, 0, 0, 0}, 0, "y");
    }
}

namespace {

struct small_example {
    const char* what;
    int n, p, dim;
    std::vector<double> K, f, a, A, w, h, u0, y, u;
};

void run_small_example(const small_example& e, form f) {
    SCOPED_TRACE(std::string(e.what) + ", " + name(f));
    std::vector<double> y(e.y.size(), untouched), u(e.u.size(), untouched);
    const int status = f == form::scalar
                           ? function_solve_vide(e.K.data(), e.f.data(), e.a.data(), e.A.data(), e.w.data(), e.h.data(),
                                                 e.u0[0], e.n, e.p, y.data(), u.data())
                           : function_solve_vide_vec(e.K.data(), e.f.data(), e.a.data(), e.A.data(), e.w.data(),
                                                     e.h.data(), e.u0.data(), e.n, e.p, e.dim, y.data(), u.data());
    EXPECT_EQ(status, function_solve_ok);
    EXPECT_TRUE(same_bits(y, e.y));
    EXPECT_TRUE(same_bits(u, e.u));
}

}  // namespace

// Small examples whose every intermediate value is exact, so both forms give them.
TEST(VideSmallSystems, ScalarAndSystemSolutionsToTheBit) {
    const small_example scalar[] = {
        // b = (1 + 2*1) + 0.25*1 = 3.25, G = (1 - (2*0.5)*0.5) - 0.5*0.5 = 0.25.
        {"one point", 1, 1, 1, {0.5, 0.25}, {1}, {2}, {0.5}, {1}, {0.5}, {1}, {13}, {1, 7.5}},
        // G = ((1, 2), (4, 3)): row 1 becomes the pivot row, multiplier 0.25, reduced entry 1.25.
        {"two points with a row exchange",
         1,
         2,
         1,
         {0, -2, 0, -4, -2, 0},
         {5, 10},
         {0, 0},
         {0, 0, 0, 0},
         {0.5, 0.5},
         {1},
         {0},
         {1, 2},
         {0, 1.5}},
    };
    for (const small_example& e : scalar) {
        run_small_example(e, form::scalar);
        run_small_example(e, form::system);
    }

    // dim = 2: the y-block ((0.5, 0), (0, 0)), the mesh block ((0, 0.25), (0.25, 0)).
    const small_example one_interval = {"system, one interval",
                                        1,
                                        1,
                                        2,
                                        {0.5, 0, 0, 0, 0, 0.25, 0.25, 0},
                                        {1, 0},
                                        {1, 0, 0, 2},
                                        {0.5},
                                        {1},
                                        {0.5},
                                        {1, 2},
                                        {5, 8.5},
                                        {1, 2, 3.5, 6.25}};
    run_small_example(one_interval, form::system);
    // Interval 1 adds the memory term {0.5 + 2.5, 1.0 + 0} to b = {3, 2}.
    const small_example two_intervals = {"system, two intervals",
                                         2,
                                         1,
                                         2,
                                         {0.5, 0, 0, 0, 0,   0.25, 0.25, 0,   0, 0, 0, 0, 0, 0, 0, 0,   // block row 0
                                          1,   0, 0, 0, 0.5, 0,    0,    0.5, 1, 0, 0, 1, 0, 0, 0, 0},  // block row 1
                                         {1, 0, 0, 1},
                                         {1, 0, 0, 2, 0, 0, 0, 0},
                                         {0.5},
                                         {1},
                                         {0.5, 0.5},
                                         {1, 2},
                                         {5, 8.5, 6, 4},
                                         {1, 2, 3.5, 6.25, 6.5, 8.25}};
    run_small_example(two_intervals, form::system);
}

// The inline order-2 elimination of the three instances with M = 2, fed a local block
// G = I - L (a = 0, h = 1, u0 = 0, so b = f): a tie in the first column keeps row 0, the second
// pivot is measured against the first with the factor 2^-51.
TEST(VideLocalBlocks, OrderTwoPivotRules) {
    struct order_two {
        const char* what;
        double G[4], f[2];
        int status;
        double y[2];
    };
    const order_two cases[] = {
        // Row 1 as the pivot row would give y_0 = -0.0.
        {"tie keeps row 0", {3, 1, -3, 7}, {0.1, 0.7}, function_solve_ok, {4.625929269271485e-18, 0.09999999999999999}},
        {"row exchange", {1, 2, 3, 4}, {5, 6}, function_solve_ok, {-3.9999999999999987, 4.499999999999999}},
        {"second pivot 2^-52", {1, 1, 1, 1 + 0x1p-52}, {1, 2}, function_solve_singular, {untouched, untouched}},
        {"second pivot 2^-50", {1, 1, 1, 1 + 0x1p-50}, {1, 2}, function_solve_ok, {1 - 0x1p50, 0x1p50}},
        {"zero first column", {0, 1, 0, 1}, {1, 2}, function_solve_singular, {untouched, untouched}},
    };
    for (const order_two& c : cases) {
        // L = I - G exactly for these entries; G = (d - 0) - L*1 gives G back.
        const double L[4] = {1 - c.G[0], 0 - c.G[1], 0 - c.G[2], 1 - c.G[3]};
        const double zero2[2] = {0, 0}, half[2] = {0.5, 0.5}, one[1] = {1}, zeros4[4] = {0, 0, 0, 0};
        // p = 2 with dim = 1 (scalar and system form): row j is (L_j0, L_j1, mesh 0).
        const double K_points[6] = {L[0], L[1], 0, L[2], L[3], 0};
        // p = 1 with dim = 2: the y-block L, then a zero mesh block.
        const double K_components[8] = {L[0], L[1], L[2], L[3], 0, 0, 0, 0};
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<double> y(2, untouched), u(4, untouched);
            int status;
            if (variant == 0)
                status = function_solve_vide(K_points, c.f, zero2, zeros4, half, one, 0.0, 1, 2, y.data(), u.data());
            else if (variant == 1)
                status = function_solve_vide_vec(K_points, c.f, zero2, zeros4, half, one, zero2, 1, 2, 1, y.data(),
                                                 u.data());
            else
                status = function_solve_vide_vec(K_components, c.f, zeros4, one, one, one, zero2, 1, 1, 2, y.data(),
                                                 u.data());
            EXPECT_EQ(status, c.status) << c.what << ", variant " << variant;
            EXPECT_TRUE(same_bits(y, {c.y[0], c.y[1]}))
                << c.what << ", variant " << variant << ": " << y[0] << ' ' << y[1];
        }
    }
}

// Order 1: zero and infinite pivots are singular, a NaN pivot is not.
TEST(VideLocalBlocks, OrderOnePivotRules) {
    struct order_one {
        const char* what;
        double K, a;
        int status;
    };
    const order_one cases[] = {
        {"zero block", 2, 0, function_solve_singular},         // (1 - 0) - 2*0.5
        {"infinite block", -inf, 0, function_solve_singular},  // 1 + inf
        {"minus infinite block", inf, 0, function_solve_singular},
        {"NaN coefficient", 0, qnan, function_solve_ok},
        {"regular block", 0.5, 2, function_solve_ok},
    };
    for (const order_one& c : cases)
        for (form f : {form::scalar, form::system}) {
            const double K[2] = {c.K, 0.25}, rhs[1] = {1}, a[1] = {c.a}, A[1] = {0.5}, w[1] = {1}, h[1] = {0.5}, u0 = 3;
            std::vector<double> y(1, untouched), u(2, untouched);
            const int status = f == form::scalar
                                   ? function_solve_vide(K, rhs, a, A, w, h, u0, 1, 1, y.data(), u.data())
                                   : function_solve_vide_vec(K, rhs, a, A, w, h, &u0, 1, 1, 1, y.data(), u.data());
            EXPECT_EQ(status, c.status) << c.what << ", " << name(f);
            EXPECT_TRUE(same_bits(u[0], 3.0));
            if (c.status == function_solve_singular) {
                EXPECT_TRUE(same_bits(y[0], untouched) && same_bits(u[1], untouched)) << c.what;
            } else if (std::isnan(c.a)) {
                EXPECT_TRUE(std::isnan(y[0]) && std::isnan(u[1])) << c.what;
            } else {
                EXPECT_TRUE(std::isfinite(y[0]) && std::isfinite(u[1])) << c.what << ": " << y[0];
            }
        }
}

namespace {

class VideShapes : public ::testing::TestWithParam<shape> {};

TEST_P(VideShapes, MatchDenseReferenceSolve) {
    const shape sh = GetParam();
    const vide_system s = random_vide_system(5, sh.p, sh.dim, seed_of(sh));
    const int N = static_cast<int>(s.order()), dim = s.dim, p = s.p;
    std::vector<double> y(N, untouched), u(s.mesh_values(), untouched);
    ASSERT_EQ(solve_vide(sh.f, s, y.data(), u.data()), function_solve_ok);

    // Unknowns: y, then u_1 .. u_n; u_0 is known and goes to the right-hand side.
    dense_system d(N + s.n * dim);
    auto mesh = [&](int k, int c) { return N + (k - 1) * dim + c; };
    auto add_mesh = [&](int row, int k, int c, double v) {  // v*u_k[c] on the equation's left side
        if (k == 0)
            d.rhs[row] -= v * s.u0[c];
        else
            d.add(row, mesh(k, c), v);
    };
    for (int R = 0; R < s.n * p; ++R)
        for (int r = 0; r < dim; ++r) {
            const int row = R * dim + r, i = R / p, j = R % p;
            d.rhs[row] = s.f[row];
            d.add(row, row, 1.0);
            for (int c = 0; c < dim; ++c) {
                const double coef = s.coefficient(R, r, c);
                add_mesh(row, i, c, -coef);
                for (int l = 0; l < p; ++l) d.add(row, (i * p + l) * dim + c, -coef * s.h[i] * s.A[j * p + l]);
                for (int k = 0; k <= i; ++k) {
                    add_mesh(row, k, c, -s.k(R, k * (p + 1) + p, r, c));
                    for (int l = 0; l < p; ++l)
                        d.add(row, (k * p + l) * dim + c, -s.h[k] * s.k(R, k * (p + 1) + l, r, c));
                }
            }
        }
    for (int i = 0; i < s.n; ++i)
        for (int r = 0; r < dim; ++r) {
            const int row = N + i * dim + r;
            d.add(row, mesh(i + 1, r), 1.0);
            add_mesh(row, i, r, -1.0);
            for (int j = 0; j < p; ++j) d.add(row, (i * p + j) * dim + r, -s.h[i] * s.w[j]);
        }
    const std::vector<double> reference = reference_solution(d);
    const std::vector<double> y_ref(reference.begin(), reference.begin() + N);
    const std::vector<double> u_ref(reference.begin() + N, reference.end());
    EXPECT_LE(relative_error(y, 0, y_ref), 1e-12);
    EXPECT_LE(relative_error(u, dim, u_ref), 1e-12);
    for (int c = 0; c < dim; ++c) EXPECT_TRUE(same_bits(u[c], s.u0[c]));
}

TEST_P(VideShapes, FollowTheOperationOrderToTheBit) {
    const shape sh = GetParam();
    // Signed zeros make the sign rules of every sum visible.
    const vide_system s = random_vide_system(5, sh.p, sh.dim, seed_of(sh) + 500, 0.25);
    std::vector<double> y(s.order(), untouched), u(s.mesh_values(), untouched);
    std::vector<double> y_ref = y, u_ref = u;
    ASSERT_EQ(literal_solve(s, sh.f, y_ref, u_ref), function_solve_ok);
    ASSERT_EQ(solve_vide(sh.f, s, y.data(), u.data()), function_solve_ok);
    EXPECT_TRUE(same_bits(y, y_ref));
    EXPECT_TRUE(same_bits(u, u_ref));
}

// A block row made zero (a_R row 0, K 2 at the row's own unknown, h = 0.5) at interval 0 or at
// the last of three: status 2, the earlier intervals' derivative values and the mesh values
// u_0 .. u_i written as a regular solve gives them, the rest untouched.
TEST_P(VideShapes, SingularIntervalKeepsEarlierResults) {
    const shape sh = GetParam();
    const int n = 3, M = sh.order();
    for (int singular : {0, 2}) {
        vide_system s = random_vide_system(n, sh.p, sh.dim, seed_of(sh) + 900 + singular);
        std::vector<double> y_ok(s.order(), untouched), u_ok(s.mesh_values(), untouched);
        ASSERT_EQ(solve_vide(sh.f, s, y_ok.data(), u_ok.data()), function_solve_ok);

        const std::size_t R = static_cast<std::size_t>(singular) * sh.p + sh.p - 1;  // last point
        const int r = sh.dim - 1;                                                    // last component
        s.h[singular] = 0.5;
        for (int c = 0; c < sh.dim; ++c) {
            s.coefficient(R, r, c) = 0.0;
            for (int l = 0; l < sh.p; ++l) s.k(R, singular * (sh.p + 1) + l, r, c) = 0.0;
        }
        s.k(R, singular * (sh.p + 1) + sh.p - 1, r, r) = 2.0;
        std::vector<double> y(s.order(), untouched), u(s.mesh_values(), untouched);
        EXPECT_EQ(solve_vide(sh.f, s, y.data(), u.data()), function_solve_singular) << "interval " << singular;
        expect_prefix_written(y, y_ok, static_cast<std::size_t>(singular) * M, "y");
        expect_prefix_written(u, u_ok, static_cast<std::size_t>(singular + 1) * sh.dim, "u");
    }
}

// A zero step gives the identity block: with u0 = 0 the derivative values are the forcing and
// the mesh value does not move.
TEST_P(VideShapes, ZeroStepGivesTheIdentityBlock) {
    const shape sh = GetParam();
    vide_system s = random_vide_system(1, sh.p, sh.dim, seed_of(sh) + 1300);
    s.h[0] = 0.0;
    std::fill(s.u0.begin(), s.u0.end(), 0.0);
    std::vector<double> y(s.order(), untouched), u(s.mesh_values(), untouched);
    ASSERT_EQ(solve_vide(sh.f, s, y.data(), u.data()), function_solve_ok);
    EXPECT_TRUE(same_bits(y, s.f));
    EXPECT_TRUE(same_bits(u, std::vector<double>(u.size(), 0.0)));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, VideShapes, ::testing::ValuesIn(all_shapes()), shape_name);

}  // namespace

// Longer views than needed give the same results and keep their extra elements; a view that
// is too short stops the template entry with a range error, never an access outside it.
TEST(VideEntries, ViewLengths) {
    constexpr int P = 3, Dim = 2;
    const int n = 3;
    const vide_system s = random_vide_system(n, P, Dim, 77);
    std::vector<double> y_full(s.order(), untouched), u_full(s.mesh_values(), untouched);
    ASSERT_EQ(solve_vide(form::system, s, y_full.data(), u_full.data()), function_solve_ok);

    vide_system longer = s;
    for (auto* v : {&longer.K, &longer.f, &longer.a, &longer.A, &longer.w, &longer.h, &longer.u0}) v->push_back(qnan);
    auto view_of = [](const std::vector<double>& v) { return utility::view<const double>(v.size(), v.data()); };
    std::vector<double> y(s.order() + 2, untouched), u(s.mesh_values() + 2, untouched);
    EXPECT_TRUE((kfs::function_solve_vide_vec_impl<P, Dim>(
        view_of(longer.K), view_of(longer.f), view_of(longer.a), view_of(longer.A), view_of(longer.w),
        view_of(longer.h), view_of(longer.u0), n, {y.size(), y.data()}, {u.size(), u.data()})));
    y_full.resize(y.size(), untouched);
    u_full.resize(u.size(), untouched);
    EXPECT_TRUE(same_bits(y, y_full));
    EXPECT_TRUE(same_bits(u, u_full));

    // y one element short: the last interval stops at its last write.
    std::vector<double> y_short(s.order(), untouched), u_short(s.mesh_values(), untouched);
    EXPECT_THROW((kfs::function_solve_vide_vec_impl<P, Dim>(
                     view_of(s.K), view_of(s.f), view_of(s.a), view_of(s.A), view_of(s.w), view_of(s.h), view_of(s.u0),
                     n, {s.order() - 1, y_short.data()}, {u_short.size(), u_short.data()})),
                 utility::precondition_failure);
    expect_prefix_written(y_short, std::vector<double>(y_full.begin(), y_full.begin() + s.order()), s.order() - 1, "y");
    expect_prefix_written(u_short, std::vector<double>(u_full.begin(), u_full.begin() + s.mesh_values()),
                          static_cast<std::size_t>(n) * Dim, "u");
}
