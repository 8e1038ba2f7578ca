// kestrane_solve_vide_vec reaches, for every row s and dimension b, the dispatcher of row s and
// hands it the caller's arrays unchanged: its outputs equal those of the dispatcher called
// directly, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation_support.hpp"
#include "kestrane.h"
#include "solvers/vide_vec/solve_vide_vec.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

TEST(VideVecExport, EveryRowAndDimensionRoutesToItsOwnSolver) {
    ks::for_each_row([]<int Row>() {
        using C = ks::row_constants<Row>;
        for (int b : {1, 3, 9}) {
            SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << b);
            // One sample past the last full step, so the solvers must stop at a whole step. With
            // dd = 4 this gives a = 18 and N = 17 / 4 = 4. With dd = 1 it gives a = 6 and N = 5.
            const int a = 4 * C::dd + 2;
            const int N = (a - 1) / C::dd;
            const double h = 0.03;
            std::vector<double> f = pseudo_random(static_cast<std::size_t>(a * b), Row);
            std::vector<double> K = pseudo_random(static_cast<std::size_t>(a * b * b), Row + 1);
            std::vector<double> A = pseudo_random(static_cast<std::size_t>(a * b * b), Row + 2);
            std::vector<double> y0 = pseudo_random(static_cast<std::size_t>(b), Row + 3);
            std::vector<int> k(C::k.begin(), C::k.end());
            // Both outputs start filled with 9.0. The coefficient array holds m + 1 values per
            // component for each of the N steps, matching the layout the solver tests index as (n
            // * (m + 1) + q) * b + c.
            std::vector<double> y(static_cast<std::size_t>(a * b), 9.0),
                c(static_cast<std::size_t>((C::m + 1) * b * N), 9.0);
            int steps = -1;
            ASSERT_EQ(kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, b, y0.data(), h, C::d, k.data(), C::m, 1,
                                              y.data(), c.data(), &steps),
                      status_ok);
            EXPECT_EQ(steps, N);

            // The direct call starts from the same 9.0 fill, so entries that neither path writes
            // also have to match. The entries a path does write are compared bit for bit by
            // same_values.
            std::vector<double> y_direct(y.size(), 9.0), c_direct(c.size(), 9.0);
            std::int32_t steps_direct = -1;
            ASSERT_TRUE(ks::vide_vec_dim_dispatch<Row>(cview(f), cview(K), cview(A), b, cview(y0), h, true,
                                                       mview(y_direct), mview(c_direct), &steps_direct));
            EXPECT_TRUE(same_values(y.data(), y_direct.data(), y.size()));
            EXPECT_TRUE(same_values(c.data(), c_direct.data(), c.size()));
        }
    });
}
