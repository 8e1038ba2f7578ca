// Random well-conditioned block systems for every p = 1..5 and dim = 1..8, both kinds and both
// forms: the solution matches a dense reference solve of the whole system, and every value is the
// one the expected operation order gives, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "block_support.hpp"
#include "linalg/lu.hpp"

using namespace block_test;

namespace {

struct shape {
    kind k;
    form f;
    int p, dim;
};

std::vector<shape> all_shapes() {
    std::vector<shape> shapes;
    for (kind k : {kind::first, kind::second})
        for (int p = 1; p <= 5; ++p) {
            shapes.push_back({k, form::scalar, p, 1});
            for (int dim = 1; dim <= 8; ++dim) shapes.push_back({k, form::system, p, dim});
        }
    return shapes;
}

std::string shape_name(const ::testing::TestParamInfo<shape>& info) {
    const shape& s = info.param;
    return std::string(name(s.k)) + "_" + name(s.f) + "_p" + std::to_string(s.p) + "_dim" + std::to_string(s.dim);
}

std::uint64_t seed_of(const shape& s) {
    return 1000u * static_cast<std::uint64_t>(s.k) + 100u * static_cast<std::uint64_t>(s.f) + 10u * s.p + s.dim;
}

class RandomBlockSystems : public ::testing::TestWithParam<shape> {};

// The whole system as a dense matrix: K itself (first kind) or I - K (second kind), zero above
// the block diagonal.
dense_system dense_of(const block_system& sys, kind k) {
    const std::size_t columns = sys.columns();
    dense_system dense(static_cast<int>(sys.order()));
    dense.rhs = sys.f;
    for (std::size_t R = 0; R < columns; ++R)
        for (std::size_t C = 0; C < (R / sys.p + 1) * sys.p; ++C)
            for (int a = 0; a < sys.dim; ++a)
                for (int b = 0; b < sys.dim; ++b) {
                    const int row = static_cast<int>(R) * sys.dim + a, column = static_cast<int>(C) * sys.dim + b;
                    const double e = sys.K[at(R, C, columns, sys.dim, a, b)];
                    dense.add(row, column, k == kind::first ? e : (row == column ? 1.0 : 0.0) - e);
                }
    return dense;
}

TEST_P(RandomBlockSystems, MatchDenseReferenceSolve) {
    const shape s = GetParam();
    const int n = 6;
    const block_system sys = random_system(s.k, n, s.p, s.dim, seed_of(s));
    const int N = static_cast<int>(sys.order());
    std::vector<double> y(N, untouched);
    ASSERT_EQ(solve(s.k, s.f, sys.K.data(), sys.f.data(), n, s.p, s.dim, y.data()), function_solve_ok);

    const std::vector<double> reference = reference_solve(dense_of(sys, s.k));
    ASSERT_EQ(reference.size(), sys.order());
    double error = 0.0, size = 0.0;
    for (int q = 0; q < N; ++q) {
        error = std::max(error, std::fabs(y[q] - reference[q]));
        size = std::max(size, std::fabs(reference[q]));
    }
    EXPECT_LE(error, 1e-12 * size) << "largest difference " << error << " against " << size;
}

// The solve written out literally in its own order: interval by interval, each row's
// memory sum over the earlier block columns in ascending order (each product added or
// subtracted directly in the scalar form, each block's product summed from +0.0 in the system
// form), then the local system by the run-time-order elimination, which agrees with the inline
// orders 1 and 2 and with lu_solve_fixed to the bit.
int literal_solve(const block_system& sys, kind k, form f, std::vector<double>& y) {
    const int s = sys.p * sys.dim;
    const std::size_t columns = sys.columns();
    for (int i = 0; i < sys.n; ++i) {
        std::vector<double> rhs(s), A(static_cast<std::size_t>(s) * s);
        std::vector<std::int32_t> pivots(s);
        for (int j = 0; j < sys.p; ++j)
            for (int a = 0; a < sys.dim; ++a) {
                const std::size_t R = static_cast<std::size_t>(i) * sys.p + j;
                const int r = j * sys.dim + a;
                double acc = sys.f[i * s + r];
                for (std::size_t C = 0; C < static_cast<std::size_t>(i) * sys.p; ++C) {
                    if (f == form::scalar) {
                        const double product = sys.K[at(R, C, columns, 1, 0, 0)] * y[C];
                        acc = k == kind::first ? acc - product : acc + product;
                    } else {
                        double t = 0.0;
                        for (int b = 0; b < sys.dim; ++b)
                            t = t + sys.K[at(R, C, columns, sys.dim, a, b)] * y[C * sys.dim + b];
                        acc = k == kind::first ? acc - t : acc + t;
                    }
                }
                rhs[r] = acc;
                for (int l = 0; l < sys.p; ++l)
                    for (int b = 0; b < sys.dim; ++b) {
                        const int q = l * sys.dim + b;
                        const double e = sys.K[at(R, static_cast<std::size_t>(i) * sys.p + l, columns, sys.dim, a, b)];
                        A[static_cast<std::size_t>(q) * s + r] = k == kind::first ? e : (r == q ? 1.0 : 0.0) - e;
                    }
            }
        if (!kestrane_solvers::dense_lu_solve({A.size(), A.data()}, {rhs.size(), rhs.data()}, s,
                                              {pivots.size(), pivots.data()}))
            return function_solve_singular;
        for (int q = 0; q < s; ++q) y[i * s + q] = rhs[q];
    }
    return function_solve_ok;
}

TEST_P(RandomBlockSystems, FollowTheOperationOrderToTheBit) {
    const shape s = GetParam();
    const int n = 5;
    // Signed zeros in f and in the earlier blocks make the sign rules of the sums visible.
    const block_system sys = random_system(s.k, n, s.p, s.dim, seed_of(s) + 77, 0.25);
    std::vector<double> y(sys.order(), untouched), expected(sys.order(), untouched);
    ASSERT_EQ(literal_solve(sys, s.k, s.f, expected), function_solve_ok);
    ASSERT_EQ(solve(s.k, s.f, sys.K.data(), sys.f.data(), n, s.p, s.dim, y.data()), function_solve_ok);
    EXPECT_TRUE(same_bits(y, expected));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, RandomBlockSystems, ::testing::ValuesIn(all_shapes()), shape_name);

// At dim = 1 the scalar and the system forms do the same arithmetic apart from the sign of a
// zero, so without zeros in the data they agree to the bit.
TEST(ProductForms, ScalarAndSystemFormAgreeAtDimensionOne) {
    for (kind k : {kind::first, kind::second})
        for (int p = 1; p <= 5; ++p) {
            const block_system sys = random_system(k, 7, p, 1, 40 + p);
            std::vector<double> scalar(sys.order()), system(sys.order());
            ASSERT_EQ(solve(k, form::scalar, sys.K.data(), sys.f.data(), sys.n, p, 1, scalar.data()), 0);
            ASSERT_EQ(solve(k, form::system, sys.K.data(), sys.f.data(), sys.n, p, 1, system.data()), 0);
            EXPECT_TRUE(same_bits(scalar, system)) << name(k) << " p=" << p;
        }
}

}  // namespace
