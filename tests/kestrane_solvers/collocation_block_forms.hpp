// The collocation blocks of one row in both dimension forms agree to the bit: the collocation
// matrix (transposed in storage), the start coupling, the lag blocks and the gathered forcing.
// Instantiated per row group in collocation_block_forms_*.cpp.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "collocation/blocks.hpp"
#include "collocation_support.hpp"

namespace collocation_block_forms {

namespace ks = kestrane_solvers;
using namespace collocation_test;

template <int Row>
void check_row() {
    using S = ks::setting_row<Row>;
    using C = ks::setting_constants<S>;
    for_each_boundary_dim([]<int B>() {
        constexpr int M = ks::block_order<S, B>;
        SCOPED_TRACE(::testing::Message() << "row " << Row << ", b = " << B);
        const std::vector<double> K = test_kernel(7 * C::dd, B, Row * 10 + B);
        const std::vector<double> F = pseudo_random(static_cast<std::size_t>(5 * C::dd * B), Row);
        std::vector<double> out(M * M + 3, 1.0);
        for (bool continuous : {false, true}) {
            const auto A = continuous ? ks::collocation_matrix<S, B, ks::basis::continuous>(cview(K))
                                      : ks::collocation_matrix<S, B, ks::basis::discontinuous>(cview(K));
            ks::collocation_matrix_any_dim<S>(cview(K), B, continuous, mview(out));
            for (int R = 0; R < M; ++R)
                for (int Cl = 0; Cl < M; ++Cl) ASSERT_TRUE(same_value(A[R * M + Cl], out[Cl * M + R]));
            for (int e = M * M; e < M * M + 3; ++e) ASSERT_EQ(bits(out[e]), 0u);
        }
        const auto coupling = ks::start_coupling_matrix<S, B>(cview(K));
        std::vector<double> coupling_out(M * B + 2, 1.0);
        ks::start_coupling_matrix_any_dim<S>(cview(K), B, mview(coupling_out));
        ASSERT_TRUE(same_values(coupling.data(), coupling_out.data(), coupling.size()));
        ASSERT_EQ(bits(coupling_out[M * B]), 0u);
        // Only the lag n - j matters.
        const auto lag = ks::kernel_lag_block<S, B>(7, 2, cview(K));
        ks::kernel_lag_block_any_dim<S>(5, 0, cview(K), B, mview(out));
        ASSERT_TRUE(same_values(lag.data(), out.data(), lag.size()));
        ASSERT_EQ(bits(out[M * M]), 0u);
        const auto rhs = ks::gather_rhs<S, B>(3, cview(F));
        std::vector<double> rhs_out(M + 1, 7.0);
        ks::gather_rhs_any_dim<S>(3, cview(F), B, mview(rhs_out));
        ASSERT_TRUE(same_values(rhs.data(), rhs_out.data(), rhs.size()));
        ASSERT_EQ(rhs_out[M], 7.0);  // nothing beyond the block
        for (int u = 0; u < B; ++u)
            for (int i = 0; i < C::m; ++i) ASSERT_EQ(rhs[u * C::m + i], F[(3 * C::dd + C::k[i] * C::d) * B + u]);
    });
}

}  // namespace collocation_block_forms
