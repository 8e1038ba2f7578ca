// First-kind block systems with mesh values: size checks, the known sign-of-zero and rounding
// cases, random systems against a dense reference solve and against the expected operation order,
// singular intervals, and the view checks of the exported template entries.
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

// A first-kind system with mesh values: K with n*(p+1) block columns, f, the weights w, rho and
// the initial mesh value u0 (dim values).
struct cont_system {
    int n = 0, p = 0, dim = 0;
    std::vector<double> K, f, w, u0;
    double rho = 0.0;
    std::size_t order() const { return static_cast<std::size_t>(n) * p * dim; }
    std::size_t columns() const { return static_cast<std::size_t>(n) * (p + 1); }
    std::size_t mesh_values() const { return static_cast<std::size_t>(n + 1) * dim; }
    double k(std::size_t R, std::size_t C, int a, int b) const { return K[at(R, C, columns(), dim, a, b)]; }
    double& k(std::size_t R, std::size_t C, int a, int b) { return K[at(R, C, columns(), dim, a, b)]; }
};

// Diagonally dominant diagonal blocks, small mesh-value and earlier blocks, NaN in the blocks
// of later intervals (never read). `zeros` puts signed zeros into f, u0 and every block entry
// off the block diagonal's diagonal.
cont_system random_cont_system(int n, int p, int dim, std::uint64_t seed, double zeros = 0.0) {
    cont_system s;
    s.n = n, s.p = p, s.dim = dim;
    random_source rs(seed, zeros);
    const std::size_t N = s.order(), Q = s.columns();
    const int order = p * dim;
    s.K.assign(N * Q * dim, qnan);
    for (std::size_t R = 0; R < static_cast<std::size_t>(n) * p; ++R) {
        const std::size_t i = R / p, j = R % p;
        for (std::size_t C = 0; C < (i + 1) * (p + 1); ++C) {
            const std::size_t k = C / (p + 1), g = C % (p + 1);
            for (int a = 0; a < dim; ++a)
                for (int b = 0; b < dim; ++b) {
                    double e;
                    if (k < i || g == static_cast<std::size_t>(p)) {
                        e = rs.value() / static_cast<double>(N);
                    } else {
                        const bool diagonal = g == j && a == b;
                        e = rs.unit() + (diagonal ? order + 2.0 : 0.0);
                        if (!diagonal) e = rs.maybe_zero(e);
                    }
                    s.k(R, C, a, b) = e;
                }
        }
    }
    s.f.resize(N);
    for (double& v : s.f) v = rs.value();
    s.w.resize(p);
    for (double& v : s.w) v = rs.unit();
    s.rho = rs.unit();
    s.u0.resize(dim);
    for (double& v : s.u0) v = rs.value();
    return s;
}

int solve_cont(form f, const cont_system& s, double* y, double* u) {
    if (f == form::scalar)
        return function_solve_vie1_cont(s.K.data(), s.f.data(), s.n, s.p, s.w.data(), s.rho, s.u0[0], y, u);
    return function_solve_vie1_cont_vec(s.K.data(), s.f.data(), s.n, s.p, s.dim, s.w.data(), s.rho, s.u0.data(), y, u);
}

// The solve written out literally in its own order, with the run-time-order elimination
// (which agrees with the inline orders and lu_solve_fixed to the bit).
int literal_solve(const cont_system& s, form f, std::vector<double>& y, std::vector<double>& u) {
    const int S = s.p * s.dim, dim = s.dim, p = s.p;
    for (int a = 0; a < dim; ++a) u[a] = s.u0[a];
    for (int i = 0; i < s.n; ++i) {
        std::vector<double> rhs(S), A(static_cast<std::size_t>(S) * S);
        std::vector<std::int32_t> pivots(S);
        for (int j = 0; j < p; ++j)
            for (int a = 0; a < dim; ++a) {
                const std::size_t R = static_cast<std::size_t>(i) * p + j;
                const int r = j * dim + a;
                double acc = s.f[i * S + r];
                for (int c = 0; c < dim; ++c) acc = acc - s.k(R, i * (p + 1) + p, a, c) * u[i * dim + c];
                for (int k = 0; k < i; ++k)
                    for (int step = 0; step <= p; ++step) {
                        const int g = step == 0 ? p : step - 1;  // the mesh value first, then the points
                        const std::size_t C = static_cast<std::size_t>(k) * (p + 1) + g;
                        const double* v = g == p ? &u[k * dim] : &y[(k * p + g) * dim];
                        if (f == form::scalar) {
                            acc = acc - s.k(R, C, 0, 0) * v[0];
                        } else {
                            double t = 0.0;
                            for (int c = 0; c < dim; ++c) t = t + s.k(R, C, a, c) * v[c];
                            acc = acc - t;
                        }
                    }
                rhs[r] = acc;
                for (int l = 0; l < p; ++l)
                    for (int c = 0; c < dim; ++c)
                        A[static_cast<std::size_t>(l * dim + c) * S + r] = s.k(R, i * (p + 1) + l, a, c);
            }
        if (!kestrane_solvers::dense_lu_solve({A.size(), A.data()}, {rhs.size(), rhs.data()}, S,
                                              {pivots.size(), pivots.data()}))
            return function_solve_singular;
        for (int q = 0; q < S; ++q) y[i * S + q] = rhs[q];
        for (int a = 0; a < dim; ++a) {
            double m = s.rho * u[i * dim + a];
            for (int j = 0; j < p; ++j) m = m + s.w[j] * y[(i * p + j) * dim + a];
            u[(i + 1) * dim + a] = m;
        }
    }
    return function_solve_ok;
}

}  // namespace

TEST(MeshValueArguments, OutOfRangeSizesReturnOneAndWriteNothing) {
    struct sizes {
        int n, p, dim;
    };
    const sizes bad[] = {{0, 1, 1},  {-1, 3, 2}, {INT_MIN, 2, 1}, {1, 0, 1},  {1, 6, 1},
                         {1, -1, 1}, {2, 1, 0},  {2, 1, 9},       {1, 5, -3}, {3, 2, INT_MAX}};
    const double u0[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const sizes& c : bad) {
        std::vector<double> y(64, untouched), u(64, untouched);
        EXPECT_EQ(function_solve_vie1_cont_vec(nullptr, nullptr, c.n, c.p, c.dim, nullptr, 1.0, u0, y.data(), u.data()),
                  function_solve_invalid_arguments)
            << "n=" << c.n << " p=" << c.p << " dim=" << c.dim;
        if (c.n < 1 || c.p < 1 || c.p > 5) {
            EXPECT_EQ(function_solve_vie1_cont(nullptr, nullptr, c.n, c.p, nullptr, 1.0, 2.0, y.data(), u.data()),
                      function_solve_invalid_arguments)
                << "n=" << c.n << " p=" << c.p;
        }
        // Not even u_0 is written.
        for (double v : y) ASSERT_TRUE(same_bits(v, untouched));
        for (double v : u) ASSERT_TRUE(same_bits(v, untouched));
    }
}

// The template entries write u_0 before they look at n; nothing else is read or written.
TEST(MeshValueEntries, NoIntervalsWriteOnlyTheInitialValue) {
    for (int n : {0, -1, INT_MIN}) {
        std::vector<double> y(4, untouched), u(4, untouched);
        EXPECT_TRUE(kfs::function_solve_vie1_cont_impl<3>({}, {}, n, {}, 2.0, -0.0, {y.size(), y.data()},
                                                          {u.size(), u.data()}));
        expect_prefix_written(u, {-0.0, 0, 0, 0}, 1, "u");
        expect_prefix_written(y, {0, 0, 0, 0}, 0, "y");

        const double u0[3] = {1.5, -2.5, 3.5};
        std::fill(u.begin(), u.end(), untouched);
        EXPECT_TRUE((kfs::function_solve_vie1_cont_vec_impl<2, 3>({}, {}, n, {}, 2.0, {3, u0}, {y.size(), y.data()},
                                                                  {u.size(), u.data()})));
        expect_prefix_written(u, {1.5, -2.5, 3.5, 0}, 3, "u");
        expect_prefix_written(y, {0, 0, 0, 0}, 0, "y");
    }
}

// Bit-exact cases: the own mesh-value product is subtracted directly in both forms, earlier
// blocks are subtracted product by product (scalar) or as a sum from +0.0 (system), and the
// update adds the weighted unknowns one at a time onto rho*u_i.
TEST(MeshValueSmallSystems, SignsOfZeroAndUpdateOrder) {
    struct example {
        const char* what;
        int n, p;
        std::vector<double> K, f, w;
        double rho, u0;
        std::vector<double> y_scalar, y_system, u;
    };
    const double big = 0x1p53;
    const example examples[] = {
        {"earlier product -0.0 against a -0.0 right-hand side",
         2,
         1,
         {1, 0, qnan, qnan, 1, 1, 1, 0},
         {-0.0, -0.0},
         {1},
         1.0,
         0.0,
         {-0.0, 0.0},
         {-0.0, -0.0},
         {0.0, 0.0, 0.0}},
        {"own mesh product subtracted directly", 1, 1, {1, 1}, {-0.0}, {1}, 1.0, -0.0, {0.0}, {0.0}, {-0.0, 0.0}},
        {"update starts from rho*u0", 1, 1, {1, 0}, {-0.0}, {1}, -1.0, 0.0, {-0.0}, {-0.0}, {0.0, -0.0}},
        {"weighted terms added one at a time",
         1,
         2,
         {1, 0, 0, 0, 1, 0},
         {1, 1},
         {1, 1},
         1.0,
         big,
         {1, 1},
         {1, 1},
         {big, big}},
    };
    for (const example& e : examples) {
        for (form f : {form::scalar, form::system}) {
            std::vector<double> y(e.f.size(), untouched), u(e.n + 1, untouched);
            const int status = f == form::scalar
                                   ? function_solve_vie1_cont(e.K.data(), e.f.data(), e.n, e.p, e.w.data(), e.rho, e.u0,
                                                              y.data(), u.data())
                                   : function_solve_vie1_cont_vec(e.K.data(), e.f.data(), e.n, e.p, 1, e.w.data(),
                                                                  e.rho, &e.u0, y.data(), u.data());
            EXPECT_EQ(status, function_solve_ok) << e.what;
            EXPECT_TRUE(same_bits(y, f == form::scalar ? e.y_scalar : e.y_system)) << e.what << ", " << name(f);
            EXPECT_TRUE(same_bits(u, e.u)) << e.what << ", " << name(f);
        }
    }
}

namespace {

class MeshValueShapes : public ::testing::TestWithParam<shape> {};

TEST_P(MeshValueShapes, MatchDenseReferenceSolve) {
    const shape sh = GetParam();
    const cont_system s = random_cont_system(5, sh.p, sh.dim, seed_of(sh));
    const int N = static_cast<int>(s.order()), dim = s.dim, p = s.p;
    std::vector<double> y(N, untouched), u(s.mesh_values(), untouched);
    ASSERT_EQ(solve_cont(sh.f, s, y.data(), u.data()), function_solve_ok);

    // Unknowns: y, then u_1 .. u_n; u_0 is known and goes to the right-hand side.
    dense_system d(N + s.n * dim);
    auto mesh = [&](int k, int c) { return N + (k - 1) * dim + c; };
    for (int R = 0; R < s.n * p; ++R)
        for (int a = 0; a < dim; ++a) {
            const int row = R * dim + a, i = R / p;
            d.rhs[row] = s.f[row];
            for (int k = 0; k <= i; ++k)
                for (int g = 0; g <= p; ++g)
                    for (int c = 0; c < dim; ++c) {
                        const double e = s.k(R, k * (p + 1) + g, a, c);
                        if (g < p)
                            d.add(row, (k * p + g) * dim + c, e);
                        else if (k == 0)
                            d.rhs[row] -= e * s.u0[c];
                        else
                            d.add(row, mesh(k, c), e);
                    }
        }
    for (int i = 0; i < s.n; ++i)
        for (int a = 0; a < dim; ++a) {
            const int row = N + i * dim + a;
            d.add(row, mesh(i + 1, a), 1.0);
            if (i == 0)
                d.rhs[row] += s.rho * s.u0[a];
            else
                d.add(row, mesh(i, a), -s.rho);
            for (int j = 0; j < p; ++j) d.add(row, (i * p + j) * dim + a, -s.w[j]);
        }
    const std::vector<double> reference = reference_solution(d);
    const std::vector<double> y_ref(reference.begin(), reference.begin() + N);
    const std::vector<double> u_ref(reference.begin() + N, reference.end());
    EXPECT_LE(relative_error(y, 0, y_ref), 1e-12);
    EXPECT_LE(relative_error(u, dim, u_ref), 1e-12);
    for (int a = 0; a < dim; ++a) EXPECT_TRUE(same_bits(u[a], s.u0[a]));
}

TEST_P(MeshValueShapes, FollowTheOperationOrderToTheBit) {
    const shape sh = GetParam();
    // Signed zeros make the sign rules of every sum visible.
    const cont_system s = random_cont_system(5, sh.p, sh.dim, seed_of(sh) + 500, 0.25);
    std::vector<double> y(s.order(), untouched), u(s.mesh_values(), untouched);
    std::vector<double> y_ref = y, u_ref = u;
    ASSERT_EQ(literal_solve(s, sh.f, y_ref, u_ref), function_solve_ok);
    ASSERT_EQ(solve_cont(sh.f, s, y.data(), u.data()), function_solve_ok);
    EXPECT_TRUE(same_bits(y, y_ref));
    EXPECT_TRUE(same_bits(u, u_ref));
}

// A zero diagonal block at interval 0 or 2 of 4: status 2, the earlier intervals' unknowns and
// mesh values u_0 .. u_i written as a regular solve gives them, the rest untouched.
TEST_P(MeshValueShapes, SingularIntervalKeepsEarlierResults) {
    const shape sh = GetParam();
    const int n = 4, S = sh.order();
    for (int singular : {0, 2}) {
        cont_system s = random_cont_system(n, sh.p, sh.dim, seed_of(sh) + 900 + singular);
        std::vector<double> y_ok(s.order(), untouched), u_ok(s.mesh_values(), untouched);
        ASSERT_EQ(solve_cont(sh.f, s, y_ok.data(), u_ok.data()), function_solve_ok);

        for (int j = 0; j < sh.p; ++j)
            for (int l = 0; l < sh.p; ++l)
                for (int a = 0; a < sh.dim; ++a)
                    for (int b = 0; b < sh.dim; ++b) s.k(singular * sh.p + j, singular * (sh.p + 1) + l, a, b) = 0.0;
        std::vector<double> y(s.order(), untouched), u(s.mesh_values(), untouched);
        EXPECT_EQ(solve_cont(sh.f, s, y.data(), u.data()), function_solve_singular) << "interval " << singular;
        expect_prefix_written(y, y_ok, static_cast<std::size_t>(singular) * S, "y");
        expect_prefix_written(u, u_ok, static_cast<std::size_t>(singular + 1) * sh.dim, "u");
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshValueShapes, ::testing::ValuesIn(all_shapes()), shape_name);

}  // namespace

// Without zeros in the data the scalar and the system forms at dim = 1 do the same arithmetic.
TEST(MeshValueForms, ScalarAndSystemAgreeAtDimensionOne) {
    for (int p = 1; p <= 5; ++p) {
        const cont_system s = random_cont_system(6, p, 1, 70 + p);
        std::vector<double> ys(s.order()), us(s.mesh_values()), yv(s.order()), uv(s.mesh_values());
        ASSERT_EQ(solve_cont(form::scalar, s, ys.data(), us.data()), function_solve_ok);
        ASSERT_EQ(solve_cont(form::system, s, yv.data(), uv.data()), function_solve_ok);
        EXPECT_TRUE(same_bits(ys, yv)) << "p=" << p;
        EXPECT_TRUE(same_bits(us, uv)) << "p=" << p;
    }
}

// A view too short for the template entry ends the call at the access that misses, with the
// earlier writes kept: within an interval all reads come first, then the y writes one by one,
// then the whole of w, then the mesh value component by component.
TEST(MeshValueEntries, ShortViewsStopAtTheFirstAccessOutside) {
    constexpr int P = 2, Dim = 2, n = 2, S = P * Dim;
    const cont_system s = random_cont_system(n, P, Dim, 31);
    std::vector<double> y_full(s.order(), untouched), u_full(s.mesh_values(), untouched);
    ASSERT_EQ(solve_cont(form::system, s, y_full.data(), u_full.data()), function_solve_ok);

    struct shortfall {
        const char* view;
        std::size_t K, f, w, u0, y, u;  // view lengths
        std::size_t y_written, u_written;
    };
    const std::size_t K = s.K.size(), f = s.f.size(), y = s.order(), u = s.mesh_values();
    const shortfall cases[] = {
        {"K", K - 1, f, P, Dim, y, u, S, 2 * Dim},      // the last element belongs to interval 1
        {"f", K, f - 1, P, Dim, y, u, S, 2 * Dim},      // so does the last forcing value
        {"w", K, f, P - 1, Dim, y, u, S, Dim},          // checked after the y writes, before u_1
        {"y", K, f, P, Dim, y - 2, u, y - 2, 2 * Dim},  // interval 1 stops after two writes
        {"u", K, f, P, Dim, y, u - 1, y, u - 1},        // u_2 stops after one component
        {"u0", K, f, P, Dim - 1, y, u, 0, 1},           // u_0 stops after one component
    };
    for (const shortfall& c : cases) {
        std::vector<double> yv(y, untouched), uv(u, untouched);
        EXPECT_THROW((kfs::function_solve_vie1_cont_vec_impl<P, Dim>({c.K, s.K.data()}, {c.f, s.f.data()}, n,
                                                                     {c.w, s.w.data()}, s.rho, {c.u0, s.u0.data()},
                                                                     {c.y, yv.data()}, {c.u, uv.data()})),
                     utility::precondition_failure)
            << c.view;
        SCOPED_TRACE(c.view);
        expect_prefix_written(yv, y_full, c.y_written, "y");
        expect_prefix_written(uv, u_full, c.u_written, "u");
    }

    // Longer views change nothing and their extra elements stay as they were.
    std::vector<double> Kx = s.K, fx = s.f, wx = s.w, u0x = s.u0;
    for (auto* v : {&Kx, &fx, &wx, &u0x}) v->push_back(qnan);
    std::vector<double> yx(y + 3, untouched), ux(u + 3, untouched);
    EXPECT_TRUE((kfs::function_solve_vie1_cont_vec_impl<P, Dim>({Kx.size(), Kx.data()}, {fx.size(), fx.data()}, n,
                                                                {wx.size(), wx.data()}, s.rho, {u0x.size(), u0x.data()},
                                                                {yx.size(), yx.data()}, {ux.size(), ux.data()})));
    y_full.resize(y + 3, untouched);
    u_full.resize(u + 3, untouched);
    EXPECT_TRUE(same_bits(yx, y_full));
    EXPECT_TRUE(same_bits(ux, u_full));
}
