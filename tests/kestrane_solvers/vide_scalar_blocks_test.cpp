// Pieces of the scalar integro-differential solver: the quadrature blocks (lag-0 weights, lag
// blocks, provider), the run-time antiderivative basis, the coefficient-function terms and the
// step polynomial. Expected values are formed here from the exact rationals, independently of the
// row constants, and compared bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "collocation/kernel_context.hpp"
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

namespace {

using namespace kestrane_solvers;
using namespace kestrane_solvers::vide_scalar;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

utility::view<const double> view_of(const std::vector<double>& v) { return {v.size(), v.data()}; }

// Distinct, non-dyadic samples, so that a wrong index or a wrong order of operations shows.
std::vector<double> kernel_samples(std::size_t a) {
    std::vector<double> K(a);
    for (std::size_t s = 0; s < a; ++s) K[s] = 1.0 / (3.0 + 0.7 * static_cast<double>(s)) - 0.1;
    return K;
}

// Row 38 (4; 2, 3): c = (1/2, 3/4), w = (1, 0), beta_1 = 3x - 2x^2, beta_2 = 2x^2 - 2x.
TEST(VideScalarBlocks, LagZeroWeightsOfRow38) {
    const auto K = kernel_samples(17);
    const auto W0 = vide_local_weights<setting_row<38>>(view_of(K));
    const double want[4] = {
        (0.0 + (0.5 * K[4]) * (5.0 / 8)) + (0.0 * K[2]) * (27.0 / 32),
        (0.0 + (0.5 * K[4]) * (-3.0 / 8)) + (0.0 * K[2]) * (-15.0 / 32),
        (0.0 + (0.75 * K[6]) * (27.0 / 32)) + (0.0 * K[3]) * (135.0 / 128),
        (0.0 + (0.75 * K[6]) * (-15.0 / 32)) + (0.0 * K[3]) * (-63.0 / 128),
    };
    for (int e = 0; e < 4; ++e) EXPECT_TRUE(same_bits(W0[e], want[e])) << e;
}

// Row 41 (4; 0, 1, 2): row 1 of W0 reads samples 4, 3, 2 with c_1 w_p = 1/6, -1/3, 5/12 and beta
// at 0, 1/16, 1/8; row 0 (c = 0) is 0 for finite samples.
TEST(VideScalarBlocks, LagZeroWeightsOfRow41) {
    const auto K = kernel_samples(17);
    const auto W0 = vide_local_weights<setting_row<41>>(view_of(K));
    const double at_16th[3] = {79.0 / 1536, 11.0 / 768, -5.0 / 1536};
    const double at_8th[3] = {1.0 / 12, 5.0 / 96, -1.0 / 96};
    for (int j = 0; j < 3; ++j) {
        const double want =
            ((0.0 + ((1.0 / 6) * K[4]) * 0.0) + ((-1.0 / 3) * K[3]) * at_16th[j]) + ((5.0 / 12) * K[2]) * at_8th[j];
        EXPECT_TRUE(same_bits(W0[3 + j], want)) << j;
        EXPECT_EQ(W0[j], 0.0);
    }
    // A NaN K[0] turns the whole row of the node 0 into NaN: every term is K[0] times 0.
    auto bad = K;
    bad[0] = nan;
    const auto W0_nan = vide_local_weights<setting_row<41>>(view_of(bad));
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(std::isnan(W0_nan[j]));
}

// Row 42 (4; 0, 1, 3): Y_l(0) = (1/9) K[16l] + (1/3) K[16l - 4] + (5/9) K[16l - 12], and the
// other rows on the samples shifted by 4 (k_i - k_0).
TEST(VideScalarBlocks, StartValueColumnOfRow42) {
    const auto K = kernel_samples(16 * 3 + 13);
    for (int l = 1; l <= 3; ++l) {
        const auto Y = vide_lag_block_y<setting_row<42>>(l, view_of(K));
        const int s = 16 * l;
        EXPECT_TRUE(same_bits(Y[0], ((0.0 + (1.0 / 9) * K[s]) + (1.0 / 3) * K[s - 4]) + (5.0 / 9) * K[s - 12]));
        EXPECT_TRUE(same_bits(Y[1], ((0.0 + (1.0 / 9) * K[s + 4]) + (1.0 / 3) * K[s]) + (5.0 / 9) * K[s - 8]));
        EXPECT_TRUE(same_bits(Y[2], ((0.0 + (1.0 / 9) * K[s + 12]) + (1.0 / 3) * K[s + 8]) + (5.0 / 9) * K[s]));
    }
}

// Row 56: Z_l(i, j) = sum over q of (K[16l + 4(i - q)] * w_q) * beta_j(c_q), with the known
// table of beta_j(c_q) and the weights 7/90, 16/45, 2/15, 16/45, 7/90.
TEST(VideScalarBlocks, DerivativeBlockOfRow56) {
    const double beta[5][5] = {{0, 251.0 / 2880, 29.0 / 360, 27.0 / 320, 7.0 / 90},
                               {0, 323.0 / 1440, 31.0 / 90, 51.0 / 160, 16.0 / 45},
                               {0, -11.0 / 120, 1.0 / 15, 9.0 / 40, 2.0 / 15},
                               {0, 53.0 / 1440, 1.0 / 90, 21.0 / 160, 16.0 / 45},
                               {0, -19.0 / 2880, -1.0 / 360, -3.0 / 320, 7.0 / 90}};
    const double w[5] = {7.0 / 90, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90};
    const auto K = kernel_samples(16 * 2 + 17);
    for (int l = 1; l <= 2; ++l) {
        const auto Z = vide_lag_block_z<setting_row<56>>(l, view_of(K));
        const auto Y = vide_lag_block_y<setting_row<56>>(l, view_of(K));
        for (int i = 0; i < 5; ++i) {
            double y = 0.0;
            for (int q = 0; q < 5; ++q) y = y + w[q] * K[16 * l + 4 * (i - q)];
            EXPECT_TRUE(same_bits(Y[i], y)) << l << " " << i;
            for (int j = 0; j < 5; ++j) {
                double z = 0.0;
                for (int q = 0; q < 5; ++q) z = z + (K[16 * l + 4 * (i - q)] * w[q]) * beta[j][q];
                EXPECT_TRUE(same_bits(Z[i * 5 + j], z)) << l << " " << i << " " << j;
            }
        }
    }
}

// A kernel that is 1 at sample d*d*l and 0 elsewhere picks the diagonal term q = i:
// Y_l(i) = w_i and Z_l(i, j) = w_i * beta_j(c_i), on every row.
TEST(VideScalarBlocks, UnitSampleKernelPicksTheDiagonalTerm) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        using C = vide_constants<S>;
        constexpr int m = S::m;
        const int l = 2;
        std::vector<double> K(static_cast<std::size_t>(C::dd) * (l + 1) + 1, 0.0);
        K[static_cast<std::size_t>(C::dd) * l] = 1.0;
        const auto Z = vide_lag_block_z<S>(l, view_of(K));
        const auto Y = vide_lag_block_y<S>(l, view_of(K));
        for (int i = 0; i < m; ++i) {
            EXPECT_EQ(Y[i], C::w[i]) << "row " << Row;
            for (int j = 0; j < m; ++j) EXPECT_EQ(Z[i * m + j], C::w[i] * C::beta_at_nodes[i * m + j]) << "row " << Row;
        }
    });
}

// A kernel of ones gives Y_l(i) = the weights summed from +0.0: 1 exactly on the rows of d = 4,
// except 1 - 2^-53 on rows 45, 46, 48, 52 and 54.
TEST(VideScalarBlocks, OnesKernelSumsTheWeights) {
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        if constexpr (S::d == 4) {
            const std::vector<double> K(16 * 2 + 17, 1.0);
            const auto Y = vide_lag_block_y<S>(2, view_of(K));
            const bool short_of_one = Row == 45 || Row == 46 || Row == 48 || Row == 52 || Row == 54;
            for (int i = 0; i < S::m; ++i) EXPECT_EQ(Y[i], short_of_one ? 1.0 - 0x1p-53 : 1.0) << "row " << Row;
        }
    });
}

// Constants that are 0 in exact arithmetic still multiply their samples: a zero weight with a
// NaN sample gives NaN; the held residues 2^-64 (row 42) and 2^-62 (row 24) with an infinite
// sample give an infinite entry where an exact 0 would give NaN.
TEST(VideScalarBlocks, ZeroAndResidueConstantsKeepTheirSamples) {
    {
        auto K = kernel_samples(16 * 2 + 5);
        K[16 * 2 - 4] = nan;  // row 38: sample of node 3/4 (weight 0) for collocation point 1/2
        const auto Z = vide_lag_block_z<setting_row<38>>(2, view_of(K));
        const auto Y = vide_lag_block_y<setting_row<38>>(2, view_of(K));
        EXPECT_TRUE(std::isnan(Z[0]) && std::isnan(Z[1]) && std::isnan(Y[0]));
        EXPECT_FALSE(std::isnan(Z[2]) || std::isnan(Z[3]) || std::isnan(Y[1]));
    }
    {
        auto K = kernel_samples(4 * 2 + 3);
        K[4 * 2] = nan;  // row 7 (2; 0, 1): w_1 = 0 on sample 4l for the point 0
        EXPECT_TRUE(std::isnan(vide_lag_block_y<setting_row<7>>(2, view_of(K))[0]));
    }
    {
        auto K = kernel_samples(16 * 2 + 13);
        K[16 * 2 - 12] = inf;  // row 42: point 0 against node 3/4, where beta_1(3/4) is 2^-64
        const auto Z = vide_lag_block_z<setting_row<42>>(2, view_of(K));
        EXPECT_EQ(Z[0], inf);
    }
    {
        // Row 24 (3; 1, 2, 3): the middle weight is 2^-62.
        std::vector<double> K(9 * 2 + 7, 1.0);
        K[9 * 2] = 0x1p62;
        EXPECT_EQ(vide_lag_block_y<setting_row<24>>(2, view_of(K))[1], 2.0);
        K[9 * 2] = 1.0;
        K[9 * 2 - 3] = inf;
        EXPECT_EQ(vide_lag_block_y<setting_row<24>>(2, view_of(K))[0], inf);
    }
}

// The provider writes row i of lag l as ((H*H) Z_l(i, .), Y_l(i) H) into the history.
TEST(VideScalarBlocks, ProviderScalesTheBlocks) {
    const double H = 0.3;
    const auto K = kernel_samples(16 * 3 + 17);
    kernel_context context{K.size(), K.data(), H};
    {
        // Row 30 (4; 4): both columns from K[16l].
        toeplitz_history::toeplitz_history history;
        history.init(3, 1, 2);
        vide_lag_provider<setting_row<30>>(&context, 2, history);
        const auto row = history.kernel_row(2, 0);
        EXPECT_TRUE(same_bits(row[0], (H * H) * ((0.0 + (K[32] * 1.0) * 1.0))));
        EXPECT_TRUE(same_bits(row[1], (0.0 + 1.0 * K[32]) * H));
    }
    {
        // Row 31 (4; 0, 1): beta_0(c_q) = beta_1(c_q), so the two derivative columns agree.
        toeplitz_history::toeplitz_history history;
        history.init(3, 2, 3);
        vide_lag_provider<setting_row<31>>(&context, 1, history);
        const auto Z = vide_lag_block_z<setting_row<31>>(1, view_of(K));
        const auto Y = vide_lag_block_y<setting_row<31>>(1, view_of(K));
        for (int i = 0; i < 2; ++i) {
            const auto row = history.kernel_row(1, i);
            EXPECT_EQ(row[0], row[1]);
            EXPECT_TRUE(same_bits(row[0], (H * H) * Z[i * 2]));
            EXPECT_TRUE(same_bits(row[2], Y[i] * H));
        }
        EXPECT_TRUE(same_bits(Y[0], (0.0 + -1.0 * K[16]) + 2.0 * K[12]));
    }
}

// The run-time antiderivatives at the nodes, with the last-bit effects of the Lagrange
// coefficients and the rounded reciprocals.
TEST(VideScalarBlocks, RunTimeAntiderivativeBasis) {
    using std::nextafter;
    EXPECT_EQ(antiderivative_basis_matrix<setting_row<31>>(), (std::array<double, 4>{0.0, 0.0, 0.125, 0.125}));
    EXPECT_EQ(antiderivative_basis_matrix<setting_row<40>>(), (std::array<double, 4>{1.875, -1.125, 2.0, -1.0}));
    // Row 41: beta(2, 1) = P_1(1/2) = 1 - 0.6666666666666666, one ulp above the double of 1/3.
    const auto M41 = antiderivative_basis_matrix<setting_row<41>>();
    EXPECT_EQ(M41[2 * 3 + 1], nextafter(1.0 / 3, 1.0));
    EXPECT_EQ(M41[0], 0.0);
    // Row 37 (4; 1, 4): beta(0, 0) one ulp below the double of 7/24.
    EXPECT_EQ(antiderivative_basis_matrix<setting_row<37>>()[0], nextafter(7.0 / 24, 0.0));
    // Row 52 (4; 0, 1, 2, 4): alpha_0,3 = 14 * 0.3333333333333333, one ulp below the double of 14/3.
    EXPECT_EQ(antiderivative_basis<setting_row<52>>().alpha[0][3], nextafter(14.0 / 3, 0.0));
    // Row 10 (2; 0, 1, 2): rows beta_j(0), beta_j(1/2), beta_j(1) up to rounding.
    const auto M10 = antiderivative_basis_matrix<setting_row<10>>();
    const double want10[9] = {0, 0, 0, 5.0 / 24, 1.0 / 3, -1.0 / 24, 1.0 / 6, 2.0 / 3, 1.0 / 6};
    for (int e = 0; e < 9; ++e) EXPECT_NEAR(M10[e], want10[e], 2.3e-16) << e;
}

// e_n,i = A_i + ((sum over p of w_p K[k_i (d - k_p)]) * c_i) * H and B_n = beta row-scaled by A_i.
TEST(VideScalarBlocks, CoefficientFunctionTerms) {
    const double H = 0.7;
    const auto K = kernel_samples(17);
    std::vector<double> A(16 * 3 + 17);
    for (std::size_t s = 0; s < A.size(); ++s) A[s] = 0.5 + 0.01 * static_cast<double>(s * s);
    const int n = 2;
    {
        const auto e = vide_start_value_coefficients<setting_row<31>>(n, view_of(K), view_of(A), H);
        EXPECT_TRUE(same_bits(e[0], A[16 * n] + (((0.0 - K[0]) + 2.0 * K[0]) * 0.0) * H));
        EXPECT_TRUE(same_bits(e[1], A[16 * n + 4] + (((0.0 - K[4]) + 2.0 * K[3]) * 0.25) * H));
        const auto B =
            vide_coefficient_matrix<setting_row<31>>(n, view_of(A), antiderivative_basis_matrix<setting_row<31>>());
        EXPECT_EQ(B, (std::array<double, 4>{0.0, 0.0, 0.125 * A[16 * n + 4], 0.125 * A[16 * n + 4]}));
    }
    {
        const auto e = vide_start_value_coefficients<setting_row<40>>(n, view_of(K), view_of(A), H);
        EXPECT_TRUE(same_bits(e[0], A[16 * n + 12] + (((0.0 + 2.0 * K[3]) - K[0]) * 0.75) * H));
        EXPECT_TRUE(same_bits(e[1], A[16 * n + 16] + ((0.0 + 2.0 * K[4]) - K[0]) * H));
    }
    {
        const double w = 1.0 / 6, v = 2.0 / 3;
        const auto e = vide_start_value_coefficients<setting_row<10>>(n, view_of(K), view_of(A), H);
        EXPECT_TRUE(same_bits(e[0], A[4 * n]));
        EXPECT_TRUE(same_bits(e[1], A[4 * n + 2] + ((((w * K[2] + 0.0) + v * K[1]) + w * K[0]) * 0.5) * H));
        EXPECT_TRUE(same_bits(e[2], A[4 * n + 4] + (((w * K[4] + 0.0) + v * K[2]) + w * K[0]) * H));
    }
    {
        // m = 1: (1; 0) gives B = 0 * A(t_n), e = A(t_n); (1; 1) gives B = A(t_(n+1)).
        EXPECT_EQ(
            vide_coefficient_matrix<setting_row<1>>(n, view_of(A), antiderivative_basis_matrix<setting_row<1>>())[0],
            0.0);
        EXPECT_EQ(vide_start_value_coefficients<setting_row<1>>(n, view_of(K), view_of(A), H)[0], A[n]);
        EXPECT_EQ(
            vide_coefficient_matrix<setting_row<2>>(n, view_of(A), antiderivative_basis_matrix<setting_row<2>>())[0],
            A[n + 1]);
        EXPECT_TRUE(same_bits(vide_start_value_coefficients<setting_row<2>>(n, view_of(K), view_of(A), H)[0],
                              A[n + 1] + (1.0 * K[0] + 0.0) * H));
    }
    // A = 1 and K = 0: B_n is the basis matrix and e_n is all ones, on every row.
    for_each_row([]<int Row>() {
        using S = setting_row<Row>;
        const std::vector<double> ones(S::d * S::d * 2 + 1, 1.0), zeros(S::d * S::d + 1, 0.0);
        const auto M = antiderivative_basis_matrix<S>();
        EXPECT_EQ(vide_coefficient_matrix<S>(1, view_of(ones), M), M) << "row " << Row;
        const auto e = vide_start_value_coefficients<S>(1, view_of(zeros), view_of(ones), 0.5);
        for (double x : e) EXPECT_EQ(x, 1.0) << "row " << Row;
    });
}

// u_n(tau) = y_n + H sum_j Z_n,j beta_j(tau) and its monomial coefficients.
TEST(VideScalarBlocks, StepValueAndCoefficients) {
    const double H = 0.375, y = 1.25;
    {
        // m = 1: value y + (Z H) tau, coefficients (y + (Z H)*0, (Z H)*1).
        const std::vector<double> Z{0.0, 3.0};
        const antiderivative_basis<setting_row<28>> basis;
        EXPECT_EQ(vide_step_value(basis, 0.25, 1, view_of(Z), y, H), y + (3.0 * H) * 0.25);
        EXPECT_EQ(vide_step_coefficients(basis, 1, view_of(Z), y, H), (std::array<double, 2>{y, 3.0 * H}));
        // c_0 is no plain copy of y_n: a non-finite Z H reaches it.
        const std::vector<double> bad{inf};
        EXPECT_TRUE(std::isnan(vide_step_coefficients(basis, 0, view_of(bad), y, H)[0]));
        EXPECT_TRUE(std::isnan(vide_step_value(basis, 0.0, 0, view_of(bad), y, H)));
    }
    {
        // Row 10: (y, H(Z1 + 0 Z2 + 0 Z3), H(-3/2 Z1 + 2 Z2 - 1/2 Z3), H(2/3 Z1 - 4/3 Z2 + 2/3 Z3)).
        const std::vector<double> Z{0.5, -1.5, 2.25};
        const auto c = vide_step_coefficients(antiderivative_basis<setting_row<10>>(), 0, view_of(Z), y, H);
        EXPECT_EQ(c[0], y);
        EXPECT_NEAR(c[1], H * Z[0], 1e-15);
        EXPECT_NEAR(c[2], H * (-1.5 * Z[0] + 2 * Z[1] - 0.5 * Z[2]), 1e-15);
        EXPECT_NEAR(c[3], H * (2 * Z[0] - 4 * Z[1] + 2 * Z[2]) / 3, 1e-15);
    }
    {
        // Row 56 at tau = 1: y + H (7 Z0 + 32 Z1 + 12 Z2 + 32 Z3 + 7 Z4) / 90.
        const std::vector<double> Z{0.5, -1.5, 2.25, 1.0, -0.75};
        const double v = vide_step_value(antiderivative_basis<setting_row<56>>(), 1.0, 0, view_of(Z), y, H);
        EXPECT_NEAR(v, y + H * (7 * Z[0] + 32 * Z[1] + 12 * Z[2] + 32 * Z[3] + 7 * Z[4]) / 90, 1e-14);
        EXPECT_THROW(vide_step_value(antiderivative_basis<setting_row<56>>(), 1.0, 1, view_of(Z), y, H),
                     utility::precondition_failure);
    }
}

}  // namespace
