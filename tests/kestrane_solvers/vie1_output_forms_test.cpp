// The first-kind output stage in the arithmetic of each row of d = 4 with two or more nodes, for
// the fixed-dimension and the run-time-dimension instances: a continuous-space node term formed
// as (u * (tau / c_j)) * L_j(tau) or as u * Lc_j(tau), discontinuous sums from +0.0 or from their
// first term. The expected values are written out here from the node list at run time (basis
// values by the ordered product over the list) and compared bit for bit with the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "collocation/constants.hpp"
#include "collocation/output.hpp"
#include "collocation_support.hpp"
#include "linalg/lagrange.hpp"

namespace ks = kestrane_solvers;
using namespace collocation_test;

namespace {

using const_doubles = utility::view<const double>;
using doubles = utility::view<double>;
using solution_stage = void (*)(const_doubles, const_doubles, std::int32_t, std::int32_t, bool, doubles,
                                ks::output_arithmetic);
using coefficient_stage = void (*)(const_doubles, const_doubles, std::int32_t, std::int32_t, bool, doubles,
                                   ks::output_arithmetic);

// The library's pieces of one row: its output stage and the arithmetic it picks per form.
struct row_stage {
    int row = 0;
    solution_stage solution = nullptr;
    coefficient_stage coefficients = nullptr;
    ks::output_arithmetic fixed_dim, any_dim;
};

template <int Row>
row_stage stage_of_row() {
    using S = ks::setting_row<Row>;
    return {Row, &ks::output_solution<S>, &ks::output_coefficients<S>, ks::vie1_output<S>::fixed_dim,
            ks::vie1_output<S>::any_dim};
}

template <int... Rows>
std::vector<row_stage> stages(std::integer_sequence<int, Rows...>) {
    return {stage_of_row<Rows + 37>()...};
}

// What each row is to do: rows 37..40 scale the unknown first; rows 41..56 multiply it by the
// continuous basis value, except row 50's run-time form, which scales first and starts its
// discontinuous sums from the first term.
struct row_arithmetic {
    int row;
    int d;
    std::vector<int> k;
    bool fixed_by_basis, any_by_basis;
    bool fixed_from_zero, any_from_zero;
};

const std::vector<row_arithmetic>& arithmetic_table() {
    static const std::vector<row_arithmetic> rows = {
        {37, 4, {1, 4}, false, false, true, true},     {38, 4, {2, 3}, false, false, true, true},
        {39, 4, {2, 4}, false, false, true, true},     {40, 4, {3, 4}, false, false, true, true},
        {41, 4, {0, 1, 2}, true, true, true, true},    {42, 4, {0, 1, 3}, true, true, true, true},
        {43, 4, {0, 1, 4}, true, true, true, true},    {44, 4, {0, 2, 3}, true, true, true, true},
        {45, 4, {0, 2, 4}, true, true, true, true},    {46, 4, {0, 3, 4}, true, true, true, true},
        {47, 4, {1, 2, 3}, true, true, true, true},    {48, 4, {1, 2, 4}, true, true, true, true},
        {49, 4, {1, 3, 4}, true, true, true, true},    {50, 4, {2, 3, 4}, true, false, true, false},
        {51, 4, {0, 1, 2, 3}, true, true, true, true}, {52, 4, {0, 1, 2, 4}, true, true, true, true},
        {53, 4, {0, 1, 3, 4}, true, true, true, true}, {54, 4, {0, 2, 3, 4}, true, true, true, true},
        {55, 4, {1, 2, 3, 4}, true, true, true, true}, {56, 4, {0, 1, 2, 3, 4}, true, true, true, true},
    };
    return rows;
}

// Basis function of list position t at x: 1.0 times (x - z_h) / (z_t - z_h) over the other
// positions h in increasing order.
double basis(const std::vector<double>& z, std::size_t t, double x) {
    double product = 1.0;
    for (std::size_t h = 0; h < z.size(); ++h)
        if (h != t) product = product * ((x - z[h]) / (z[t] - z[h]));
    return product;
}

struct node_lists {
    std::vector<double> c, continuous;  // (c_1..c_m) and (0, c_1..c_m)
};

node_lists lists_of(const row_arithmetic& s) {
    node_lists l;
    l.continuous.push_back(0.0);
    for (int k : s.k) {
        l.c.push_back(static_cast<double>(k) / static_cast<double>(s.d));
        l.continuous.push_back(l.c.back());
    }
    return l;
}

// Step polynomial of one component at tau, in the row's arithmetic.
double step_value(const node_lists& l, const double* u, double y, bool continuous, double tau, bool by_basis,
                  bool from_zero) {
    const std::size_t m = l.c.size();
    if (!continuous) {
        double value = from_zero ? 0.0 + u[0] * basis(l.c, 0, tau) : u[0] * basis(l.c, 0, tau);
        for (std::size_t j = 1; j < m; ++j) value = value + u[j] * basis(l.c, j, tau);
        return value;
    }
    double value = y * basis(l.continuous, 0, tau);
    for (std::size_t j = 0; j < m; ++j)
        value = by_basis ? value + u[j] * basis(l.continuous, j + 1, tau)
                         : value + (u[j] * (tau / l.c[j])) * basis(l.c, j, tau);
    return value;
}

}  // namespace

// Both spaces, b = 2, N = 3 (so two interior boundaries are halved): the fine-grid samples of
// every row and form equal, bit for bit, the sums written out in the row's arithmetic. Rows
// whose first node is 0 give NaN and infinite basis values in the continuous space; those
// samples are compared as NaN. The two node-term forms differ in the last bit at many samples,
// which the count at the end confirms, so the comparison tells them apart.
TEST(Vie1OutputForms, FineGridSamplesFollowTheRowsArithmetic) {
    const std::vector<row_stage> library = stages(std::make_integer_sequence<int, 20>{});
    constexpr int b = 2, N = 3, dd = 16, a = N * dd + 5;
    int forms_differ = 0;
    for (std::size_t t = 0; t < library.size(); ++t) {
        const row_arithmetic& s = arithmetic_table()[t];
        ASSERT_EQ(library[t].row, s.row);
        const node_lists l = lists_of(s);
        const int m = static_cast<int>(s.k.size()), M = m * b;
        const std::vector<double> U = pseudo_random(static_cast<std::size_t>(N * M), 40 + s.row);
        const std::vector<double> Y = pseudo_random(static_cast<std::size_t>((N + 1) * b), 90 + s.row);
        for (bool any : {false, true}) {
            const ks::output_arithmetic picked = any ? library[t].any_dim : library[t].fixed_dim;
            const bool by_basis = any ? s.any_by_basis : s.fixed_by_basis;
            const bool from_zero = any ? s.any_from_zero : s.fixed_from_zero;
            ASSERT_EQ(picked.node_term == ks::node_term_form::continuous_basis, by_basis) << "row " << s.row;
            ASSERT_EQ(picked.sums_from_zero, from_zero) << "row " << s.row;
            for (bool continuous : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "row " << s.row << (any ? ", run-time form" : ", fixed form")
                                                  << (continuous ? ", continuous" : ""));
                std::vector<double> y_out(static_cast<std::size_t>(a * b), 7.0);
                library[t].solution(cview(U), cview(Y), N, b, continuous, mview(y_out), picked);
                std::vector<double> expected(static_cast<std::size_t>(a * b), 0.0);
                for (int n = 0; n < N; ++n)
                    for (int i = 0; i <= dd; ++i)
                        for (int r = 0; r < b; ++r) {
                            const double tau = static_cast<double>(i) / static_cast<double>(dd);
                            const double* u = &U[static_cast<std::size_t>(n * M + r * m)];
                            const double y = Y[static_cast<std::size_t>(n * b + r)];
                            double& sample = expected[static_cast<std::size_t>((n * dd + i) * b + r)];
                            sample = step_value(l, u, y, continuous, tau, by_basis, from_zero) + sample;
                            if (continuous && !std::isnan(sample) &&
                                step_value(l, u, y, true, tau, !by_basis, from_zero) !=
                                    step_value(l, u, y, true, tau, by_basis, from_zero))
                                ++forms_differ;
                        }
                for (int n = 1; n < N; ++n)
                    for (int r = 0; r < b; ++r) expected[static_cast<std::size_t>(n * dd * b + r)] *= 0.5;
                ASSERT_TRUE(same_values(y_out.data(), expected.data(), expected.size()));
            }
        }
    }
    EXPECT_GT(forms_differ, 100);
}

// Discontinuous coefficients: each slot is the sum of u_j * B_jq in node order, from +0.0 or
// from the first term as the row's form says; the slot of the highest power is left alone.
// Unknowns that are signed zeros show the difference: on (4; 2, 3, 4) the unknowns (-0, +0, -0)
// give the slot of power 0 as +0 in the fixed-dimension form and -0 in the run-time form.
TEST(Vie1OutputForms, DiscontinuousCoefficientSumsFollowTheRowsArithmetic) {
    const std::vector<row_stage> library = stages(std::make_integer_sequence<int, 20>{});
    constexpr int b = 1, N = 2;
    for (std::size_t t = 0; t < library.size(); ++t) {
        const row_arithmetic& s = arithmetic_table()[t];
        const int m = static_cast<int>(s.k.size());
        std::vector<std::vector<double>> B;
        for (int j = 0; j < m; ++j) {
            std::vector<double> coefficients(static_cast<std::size_t>(m));
            ks::lagrange_monomial_coeffs(s.d, utility::view<const int>(s.k.size(), s.k.data()), j, mview(coefficients));
            B.push_back(coefficients);
        }
        // Step 0: signed zeros, the sign pattern that makes every term of slot 0 a -0 on row 50
        // (B_00 > 0, B_10 < 0, B_20 > 0); step 1: ordinary values.
        std::vector<double> U(static_cast<std::size_t>(N * m));
        for (int j = 0; j < m; ++j) U[static_cast<std::size_t>(j)] = j % 2 == 0 ? -0.0 : 0.0;
        const std::vector<double> values = pseudo_random(static_cast<std::size_t>(m), 7 + s.row);
        for (int j = 0; j < m; ++j) U[static_cast<std::size_t>(m + j)] = values[static_cast<std::size_t>(j)];
        for (bool any : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "row " << s.row << (any ? ", run-time form" : ", fixed form"));
            const ks::output_arithmetic picked = any ? library[t].any_dim : library[t].fixed_dim;
            const bool from_zero = any ? s.any_from_zero : s.fixed_from_zero;
            std::vector<double> out(static_cast<std::size_t>((m + 1) * b * N), 5.0);
            library[t].coefficients(cview(U), const_doubles(), N, b, false, mview(out), picked);
            for (int n = 0; n < N; ++n) {
                const double* u = &U[static_cast<std::size_t>(n * m)];
                for (int q = 0; q < m; ++q) {
                    double sum = from_zero ? 0.0 + u[0] * B[0][static_cast<std::size_t>(q)]
                                           : u[0] * B[0][static_cast<std::size_t>(q)];
                    for (int j = 1; j < m; ++j)
                        sum = sum + u[j] * B[static_cast<std::size_t>(j)][static_cast<std::size_t>(q)];
                    EXPECT_TRUE(same_value(out[static_cast<std::size_t>(n * (m + 1) + q)], sum))
                        << "step " << n << ", power " << q;
                }
                EXPECT_EQ(out[static_cast<std::size_t>(n * (m + 1) + m)], 5.0);
            }
            if (s.row == 50) {
                EXPECT_EQ(bits(out[0]), bits(any ? -0.0 : 0.0));
            }
        }
    }
}
