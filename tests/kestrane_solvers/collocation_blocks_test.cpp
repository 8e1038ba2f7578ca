// Collocation blocks: fixed- and run-time-dimension forms agree to the bit for every row and
// dimension, the build-time constants match run-time arithmetic, and the known entries hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "collocation/blocks.hpp"
#include "collocation/lag_providers.hpp"
#include "collocation_support.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

// Infinity is used below to push non-finite kernel samples through the blocks and to check how NaN
// and infinities propagate.
constexpr double inf = std::numeric_limits<double>::infinity();

// Basis function of position t of a node list at x, by the ordered product, at run time.
double runtime_basis(const std::vector<double>& z, std::size_t t, double x) {
    // Multiplies (x - z[h]) / (z[t] - z[h]) over h in ascending order, rounding once per factor,
    // so the bits follow this fixed order. A repeated node gives a zero denominator and a
    // non-finite value. At another node the factor is a signed zero: nodes (0, 1), t = 0, x = 1
    // give 0 / -1 = -0.0.
    double product = 1.0;
    for (std::size_t h = 0; h < z.size(); ++h)
        if (h != t) product = product * ((x - z[h]) / (z[t] - z[h]));
    return product;
}

// The collocation entry by its definition, with nodes and basis values formed at run time.
template <class S>
double reference_entry(const std::vector<double>& K, int b, int u, int i, int v, int q, bool continuous) {
    using C = ks::setting_constants<S>;
    // c holds the nodes k[j]/d. list is the continuous node list, the same nodes after a leading 0
    // for the start, so continuous basis q sits at position q + 1.
    std::vector<double> c, list{0.0};
    for (int j = 0; j < C::m; ++j) {
        c.push_back(static_cast<double>(C::k[j]) / static_cast<double>(C::d));
        list.push_back(c.back());
    }
    double sum = 0.0;
    // Quadrature over [0, c_i]. Node p maps to x = c_i * c_p with weight c_i * w_p. The sample
    // index s = k_i * (d - k_p) is c_i - x counted in units of 1/d^2.
    for (int p = 0; p < C::m; ++p) {
        const int s = C::k[i] * (C::d - C::k[p]);
        const double x = c[i] * c[p];
        const double value = continuous ? runtime_basis(list, q + 1, x) : runtime_basis(c, q, x);
        // Terms are added from 0.0 in p order with the grouping (K * (c_i * w_p)) * value. Another
        // order or grouping could change the last bit and fail the exact comparison. K is indexed
        // by sample s, then component row u, then column v.
        sum = sum + (K[(s * b + u) * b + v] * (c[i] * C::w[p])) * value;
    }
    return sum;
}

}  // namespace

// The four row groups are each built in their own source file so that they compile in parallel.
extern const std::vector<collocation_test::row_check> collocation_block_forms_01_14;
extern const std::vector<collocation_test::row_check> collocation_block_forms_15_28;
extern const std::vector<collocation_test::row_check> collocation_block_forms_29_42;
extern const std::vector<collocation_test::row_check> collocation_block_forms_43_56;

// Walks every row of every group at run time. A failure names its row through the trace in
// run_row_checks, and its b through check_row.
TEST(CollocationBlocks, FixedAndRunTimeFormsAgreeForEveryRowAndBoundaryDimension) {
    run_row_checks({&collocation_block_forms_01_14, &collocation_block_forms_15_28, &collocation_block_forms_29_42,
                    &collocation_block_forms_43_56});
}

// The constants are evaluated when the code is built; the same rules at run time give the
// same bits, signed zeros and non-finite values included.
TEST(CollocationBlocks, BuildTimeBasisValuesMatchRunTimeArithmetic) {
    ks::for_each_row([]<int Row>() {
        using S = ks::setting_row<Row>;
        using C = ks::setting_constants<S>;
        // b = 2 is the smallest dimension where the components u and v can differ, so the
        // component layout is exercised.
        constexpr int b = 2, M = C::m * b;
        const std::vector<double> K = test_kernel(C::dd + 1, b, Row);
        for (bool continuous : {false, true}) {
            const auto A = continuous ? ks::collocation_matrix<S, b, ks::basis::continuous>(cview(K))
                                      : ks::collocation_matrix<S, b, ks::basis::discontinuous>(cview(K));
            // Rows and columns are component-major with nodes inside: row (u, i) is u * m + i and
            // column (v, q) is v * m + q.
            for (int u = 0; u < b; ++u)
                for (int i = 0; i < C::m; ++i)
                    for (int v = 0; v < b; ++v)
                        for (int q = 0; q < C::m; ++q)
                            ASSERT_TRUE(same_value(A[(u * C::m + i) * M + v * C::m + q],
                                                   reference_entry<S>(K, b, u, i, v, q, continuous)))
                                << "row " << Row << (continuous ? " continuous" : " discontinuous");
        }
    });
}

// Checks entry (i = 1, q = 0) for nodes 0, 1/3, 2/3, 1. For p = 0..3, s = 1 * (3 - k_p) reads
// K[3], K[2], K[1], K[0]. The weights c_1 * w_p are c, 0.125, 0.125, c. The node-0 basis at x = 0,
// 1/9, 2/9, 1/3 is 1, the two listed values, then -0.0.
TEST(CollocationBlocks, EntryOfTheFourNodeSettingOfDenominatorThree) {
    using S = ks::setting_row<25>;  // (3; 0, 1, 2, 3)
    std::vector<double> K(10);
    // 1 + s/16 keeps every sample exact and distinct, so each term's sample shows in the result.
    for (int s = 0; s < 10; ++s) K[s] = 1.0 + s / 16.0;
    const auto A = ks::collocation_matrix<S, 1, ks::basis::discontinuous>(cview(K));
    const double c = (1.0 / 3.0) * 0.125;
    const double expected = 0.0 + (K[3] * c) * 1.0 + (K[2] * 0.125) * 0.49382716049382713 +
                            (K[1] * 0.125) * 0.1728395061728395 + (K[0] * c) * -0.0;
    EXPECT_EQ(bits(A[1 * 4 + 0]), bits(expected));
}

// (1; 0, 1): nodes 0 and 1, weights 1/2 and 1/2; the continuous list (0, 0, 1) repeats the start.
TEST(CollocationBlocks, RowThreeEntriesForEachComponentPair) {
    using S = ks::setting_row<3>;
    constexpr int b = 2, M = 4;
    std::vector<double> K(8 * b * b), F(8 * b);
    // Distinct exact values per (sample, u, v), so a wrong index changes the result.
    for (std::size_t e = 0; e < K.size(); ++e) K[e] = 1.0 + 0.25 * static_cast<double>(e);
    for (std::size_t e = 0; e < F.size(); ++e) F[e] = 100.0 + static_cast<double>(e);
    auto k = [&](int s, int u, int v) { return K[(s * b + u) * b + v]; };
    const auto disc = ks::collocation_matrix<S, b, ks::basis::discontinuous>(cview(K));
    const auto cont = ks::collocation_matrix<S, b, ks::basis::continuous>(cview(K));
    const auto coupling = ks::start_coupling_matrix<S, b>(cview(K));
    const auto lag = ks::kernel_lag_block<S, b>(7, 2, cview(K));
    const auto rhs = ks::gather_rhs<S, b>(4, cview(F));
    for (int u = 0; u < b; ++u)
        for (int v = 0; v < b; ++v) {
            // With d = 1, s = k_i * (1 - k_p). Row i = 0 reads only K0; row i = 1 reads K1 at p =
            // 0 and K0 at p = 1.
            const double K0 = k(0, u, v), K1 = k(1, u, v);
            auto at = [&](const auto& block, int i, int q) { return block[(u * 2 + i) * M + v * 2 + q]; };
            // Node 0 collapses the subinterval, so both weights c_0 * w_p are 0 and only the signs
            // of the zero products remain.
            EXPECT_EQ(bits(at(disc, 0, 0)), bits((0.0 + (K0 * 0) * 1) + (K0 * 0) * 1));
            EXPECT_EQ(bits(at(disc, 0, 1)), bits((0.0 + (K0 * 0) * 0) + (K0 * 0) * 0));
            // The node-0 basis at x = 1 is (1 - 1) / (0 - 1) = -0.0, the last term.
            EXPECT_EQ(bits(at(disc, 1, 0)), bits((0.0 + (K1 * 0.5) * 1) + (K0 * 0.5) * -0.0));
            EXPECT_EQ(bits(at(disc, 1, 1)), bits((0.0 + (K1 * 0.5) * 0) + (K0 * 0.5) * 1));
            // In the list (0, 0, 1), the two leading functions have a zero denominator, so their
            // column q = 0 is NaN. The node-1 function is x * x, equal to x at 0 and 1, so column
            // q = 1 matches the discontinuous one bit for bit.
            EXPECT_TRUE(std::isnan(at(cont, 0, 0)) && std::isnan(at(cont, 1, 0)));
            EXPECT_EQ(bits(at(cont, 0, 1)), bits(at(disc, 0, 1)));
            EXPECT_EQ(bits(at(cont, 1, 1)), bits(at(disc, 1, 1)));
            for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isnan(coupling[(u * 2 + i) * b + v]));
            // lag 5: samples 5, 4, 6, 5 for the node pairs (1, 1), (1, 2), (2, 1), (2, 2)
            EXPECT_EQ(at(lag, 0, 0), k(5, u, v) * 0.5);
            EXPECT_EQ(at(lag, 0, 1), k(4, u, v) * 0.5);
            EXPECT_EQ(at(lag, 1, 0), k(6, u, v) * 0.5);
            EXPECT_EQ(at(lag, 1, 1), k(5, u, v) * 0.5);
        }
    // gather_rhs at step 4 reads forcing points 4 + k_i, here 4 and 5. Each point is a b-vector in
    // F, and node i of component u lands at 2 * u + i.
    for (int u = 0; u < b; ++u) {
        EXPECT_EQ(rhs[2 * u], F[4 * b + u]);
        EXPECT_EQ(rhs[2 * u + 1], F[5 * b + u]);
    }
    K[0] = inf;  // a non-finite sample reaches the zero-weight entries as NaN
    const auto disc_inf = ks::collocation_matrix<S, b, ks::basis::discontinuous>(cview(K));
    // Entries 0 and 1 are (u = 0, i = 0, v = 0, q = 0 and 1). Their terms are K0 * 0, now inf * 0.
    EXPECT_TRUE(std::isnan(disc_inf[0]) && std::isnan(disc_inf[1]));
}

// (d; d) and (d; 0): the one-node settings whose blocks read only sample 0.
TEST(CollocationBlocks, SettingsWithTheNodeAtAStepEnd) {
    // AtEnd selects the expectation. Rows 2, 6, 14, 30 put the single node at the step end; rows
    // 1, 4, 11, 26 put it at the start.
    auto check = []<int Row, bool AtEnd>() {
        using S = ks::setting_row<Row>;
        constexpr int b = 3;
        SCOPED_TRACE(Row);
        std::vector<double> K = test_kernel(ks::setting_constants<S>::dd + 1, b, Row);
        // Elements 1 and 2 are off-diagonal entries of sample 0; the diagonal 0, 4, 8 carries the
        // added 4. Setting them to -0.0 and -inf follows signed zero and infinity through the
        // blocks.
        K[1] = -0.0;
        K[2] = -inf;
        const auto disc = ks::collocation_matrix<S, b, ks::basis::discontinuous>(cview(K));
        const auto cont = ks::collocation_matrix<S, b, ks::basis::continuous>(cview(K));
        const auto coupling = ks::start_coupling_matrix<S, b>(cview(K));
        for (int e = 0; e < b * b; ++e) {
            const bool finite = std::isfinite(K[e]);
            if (AtEnd) {  // c = {1}: K_0 + 0.0 in both spaces; coupling K_0 times a zero
                // Adding 0.0 turns -0.0 into +0.0, so the bit comparison checks that the sum
                // starts from 0.0.
                EXPECT_EQ(bits(disc[e]), bits(K[e] + 0.0));
                EXPECT_EQ(bits(cont[e]), bits(K[e] + 0.0));
                EXPECT_TRUE(finite ? bits(coupling[e]) == 0u : std::isnan(coupling[e]));
            } else {  // c = {0}: K_0 * 0 + 0.0; the continuous basis is undefined
                // K_0 * 0 + 0.0 is +0.0 for every finite sample, -0.0 included, and NaN for -inf.
                EXPECT_TRUE(finite ? bits(disc[e]) == 0u : std::isnan(disc[e]));
                EXPECT_TRUE(std::isnan(cont[e]));
                EXPECT_TRUE(std::isnan(coupling[e]));
            }
        }
        // One node: the lag block is the kernel sample l*d*d itself, -0.0 kept.
        std::vector<double> L = test_kernel(2 * ks::setting_constants<S>::dd + 1, b, 1);
        // Lag 1 at step 0 reads sample dd, the block starting at dd * b * b. Its first entry is
        // set to -0.0, which an added +0.0 would erase.
        L[ks::setting_constants<S>::dd * b * b] = -0.0;
        const auto lag = ks::kernel_lag_block<S, b>(1, 0, cview(L));
        EXPECT_TRUE(same_values(lag.data(), L.data() + ks::setting_constants<S>::dd * b * b, b * b));
    };
    check.template operator()<2, true>();
    check.template operator()<6, true>();
    check.template operator()<14, true>();
    check.template operator()<30, true>();
    check.template operator()<1, false>();
    check.template operator()<4, false>();
    check.template operator()<11, false>();
    check.template operator()<26, false>();
}

// With b = 1, s = 1 * (2 - 1) reads only K[1], with weight c * w = 0.5. The discontinuous basis
// there is 1. The coupling subtracts the start term from 0.0 instead of adding it.
TEST(CollocationBlocks, MidpointNodeOfDenominatorTwo) {
    using S = ks::setting_row<5>;  // (2; 1): node 1/2, the start and node functions are 0.5 at 1/4
    const std::vector<double> K = {3.0, 1.0 / 3.0, 5.0};
    const double K1 = K[1];
    EXPECT_EQ(bits((ks::collocation_matrix<S, 1, ks::basis::continuous>(cview(K))[0])), bits(0.0 + (K1 * 0.5) * 0.5));
    EXPECT_EQ(bits((ks::collocation_matrix<S, 1, ks::basis::discontinuous>(cview(K))[0])),
              bits(0.0 + (K1 * 0.5) * 1.0));
    EXPECT_EQ(bits((ks::start_coupling_matrix<S, 1>(cview(K))[0])), bits(0.0 - (K1 * 0.5) * 0.5));
}

// (3; 1, 2, 3): the weight of node 2/3 is 2^-62, not 0, and every product with it stays.
TEST(CollocationBlocks, ResidualWeightOfTheThreeNodeEndSetting) {
    using S = ks::setting_row<24>;
    // With all samples 1, each entry is a sum of weights times basis values.
    const std::vector<double> K(40, 1.0);
    for (bool continuous : {false, true}) {
        const auto A = continuous ? ks::collocation_matrix<S, 1, ks::basis::continuous>(cview(K))
                                  : ks::collocation_matrix<S, 1, ks::basis::discontinuous>(cview(K));
        // Row i = 2 is node 1, so x = c_p lands exactly on the nodes. Each basis is 1 at its own
        // node and a signed zero at the others, so in both spaces the row is the weights w_q.
        EXPECT_EQ(A[6], 0.75);
        EXPECT_EQ(A[7], 0x1p-62);
        EXPECT_EQ(A[8], 0.25);
    }
    const auto disc = ks::collocation_matrix<S, 1, ks::basis::discontinuous>(cview(K));
    // Rows 0 and 1 use node products that round, so they are compared with the exact fractions
    // within 1e-15.
    EXPECT_NEAR(disc[0], 23.0 / 36, 1e-15);
    EXPECT_NEAR(disc[1], -4.0 / 9, 1e-15);
    EXPECT_NEAR(disc[5], 1.0 / 9, 1e-15);
    const auto coupling = ks::start_coupling_matrix<S, 1>(cview(K));
    EXPECT_NEAR(coupling[0], -10.0 / 81, 1e-15);
    EXPECT_NEAR(coupling[1], -7.0 / 81, 1e-15);
    // With unit samples, column 1 (node 2/3) of the lag block carries the residual weight in every
    // row.
    const auto lag = ks::kernel_lag_block<S, 1>(2, 0, cview(K));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lag[i * 3 + 1], 0x1p-62);

    // A zero weight still multiplies its sample: (2; 0, 1) has weight 0 at node 0.
    using Z = ks::setting_row<7>;
    // Row 7 has nodes 0 and 1/2, with weights 0 and 1.
    std::vector<double> L(20, 1.0);
    L[8] = inf;  // lag 2, node pair (1, 1) and (2, 2): 8 = 2*4 + 0
    const auto zero_weight = ks::kernel_lag_block<Z, 1>(2, 0, cview(L));
    EXPECT_TRUE(std::isnan(zero_weight[0]));  // inf * 0
    EXPECT_EQ(zero_weight[3], inf);           // inf * 1
}

TEST(LagProviders, StoreTheCoarseStepTimesTheLagBlock) {
    using S = ks::setting_row<25>;  // (3; 0, 1, 2, 3), M = 4 for b = 1
    // Steps of 0.0625 keep every sample exact.
    std::vector<double> K(28);
    for (int s = 0; s < 28; ++s) K[s] = 2.0 + s * 0.0625;
    const double H = 0.3;
    ks::kernel_context context{K.size(), K.data(), H};
    toeplitz_history::toeplitz_history history;
    history.init(3, 4, 4);
    ks::vie1_vec_lag_provider<S, 1>(&context, 1, history);
    const auto W = history.kernel_lag(1);
    // At lag 1, entry (i = 0, q = 3) reads K[0] and entry (3, 0) reads K[18], each weighted by w =
    // 0.125. The bits compared are those of H * (K * w), with the step applied after the
    // weighting.
    EXPECT_EQ(bits(W[0 * 4 + 3]), bits(H * (K[0] * 0.125)));
    EXPECT_EQ(bits(W[3 * 4 + 0]), bits(H * (K[18] * 0.125)));

    // The run-time provider stores the same matrices.
    auto compare = []<int Row, int B>() {
        using T = ks::setting_row<Row>;
        constexpr int M = ks::block_order<T, B>;
        const std::vector<double> kernel = test_kernel(4 * ks::setting_constants<T>::dd + 1, B, Row);
        const double step = 0.7;
        ks::kernel_context fixed_context{kernel.size(), kernel.data(), step};
        // The scratch starts at 9.0, so the check after the loop sees what the run-time provider
        // left in its last slot.
        std::vector<double> scratch(M * M + 5, 9.0);
        ks::kernel_context_any_dim any_context{kernel.size(), kernel.data(), B, scratch.size(), scratch.data(), M,
                                               step};
        toeplitz_history::toeplitz_history fixed, any;
        fixed.init(4, M, M);
        any.init(4, M, M);
        for (int lag = 1; lag < 4; ++lag) {
            ks::vie1_vec_lag_provider<T, B>(&fixed_context, lag, fixed);
            ks::vie1_vec_lag_provider_any_dim<T>(&any_context, lag, any);
            EXPECT_TRUE(same_values(fixed.kernel_lag(lag).data, any.kernel_lag(lag).data, M * M)) << Row;
        }
        EXPECT_EQ(bits(scratch[M * M + 4]), 0u);
    };
    // Rows 2, 25 and 55 with b = 3, 3 and 2 cover a one-node end setting, the four-node setting
    // and a row of the last group.
    compare.template operator()<2, 3>();
    compare.template operator()<25, 3>();
    compare.template operator()<55, 2>();
}
