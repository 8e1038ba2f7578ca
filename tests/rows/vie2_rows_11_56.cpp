// Second-kind cases of setting rows 11-56: constants, basis values and known solves with the
// numbers the rows' method fixes. Fractions are written as quotients of integers, which give the
// nearest doubles; a value the rule rounds elsewhere is written as its double.
#include <initializer_list>

#include "rows/vie2_rows.hpp"

namespace vie2_rows {
namespace {

using q = quantity;

void weights(std::vector<constant_case>& out, int row, std::initializer_list<double> w) {
    int i = 0;
    for (double v : w) out.push_back({row, q::weight, i++, 0, 0, v});
}

void fine(std::vector<constant_case>& out, int row, quantity what, int s, std::initializer_list<double> L) {
    int j = 0;
    for (double v : L) out.push_back({row, what, s, 0, j++, v});
}

// Values at c_i * c_p of every function j.
void quadrature(std::vector<constant_case>& out, int row, int i, int p, std::initializer_list<double> L) {
    int j = 0;
    for (double v : L) out.push_back({row, q::quadrature_basis, i, p, j++, v});
}

std::vector<constant_case> make_constants() {
    std::vector<constant_case> c;
    // Interpolatory weights. (3; 1, 2, 3) holds its middle weight, exactly 0, as the 2^-62 that
    // the 64-bit-significand rule leaves, like every family's constants of that row.
    for (int row : {11, 12, 13, 14}) weights(c, row, {1.0});
    weights(c, 15, {-1.0 / 2, 3.0 / 2});
    weights(c, 16, {1.0 / 4, 3.0 / 4});
    weights(c, 17, {1.0 / 2, 1.0 / 2});
    weights(c, 18, {1.0 / 2, 1.0 / 2});
    weights(c, 19, {3.0 / 4, 1.0 / 4});
    weights(c, 20, {3.0 / 2, -1.0 / 2});
    weights(c, 21, {1.0 / 4, 0.0, 3.0 / 4});
    weights(c, 22, {0.0, 3.0 / 4, 1.0 / 4});
    weights(c, 23, {1.0 / 4, 3.0 / 4, 0.0});
    weights(c, 24, {3.0 / 4, 0x1p-62, 1.0 / 4});
    weights(c, 25, {1.0 / 8, 3.0 / 8, 3.0 / 8, 1.0 / 8});
    for (int row : {26, 27, 28, 29, 30}) weights(c, row, {1.0});
    weights(c, 31, {-1.0, 2.0});
    weights(c, 32, {0.0, 1.0});
    weights(c, 33, {1.0 / 3, 2.0 / 3});
    weights(c, 34, {1.0 / 2, 1.0 / 2});
    weights(c, 35, {0.0, 1.0});
    weights(c, 36, {1.0 / 2, 1.0 / 2});
    weights(c, 37, {2.0 / 3, 1.0 / 3});
    weights(c, 38, {1.0, 0.0});
    weights(c, 39, {1.0, 0.0});
    weights(c, 40, {2.0, -1.0});
    weights(c, 41, {2.0 / 3, -4.0 / 3, 5.0 / 3});
    weights(c, 42, {1.0 / 9, 1.0 / 3, 5.0 / 9});
    weights(c, 43, {-1.0 / 6, 8.0 / 9, 5.0 / 18});
    weights(c, 44, {2.0 / 9, 1.0 / 3, 4.0 / 9});
    weights(c, 45, {1.0 / 6, 2.0 / 3, 1.0 / 6});
    weights(c, 46, {5.0 / 18, 8.0 / 9, -1.0 / 6});
    weights(c, 47, {2.0 / 3, -1.0 / 3, 2.0 / 3});
    weights(c, 48, {4.0 / 9, 1.0 / 3, 2.0 / 9});
    weights(c, 49, {5.0 / 9, 1.0 / 3, 1.0 / 9});
    weights(c, 50, {5.0 / 3, -4.0 / 3, 2.0 / 3});
    weights(c, 51, {0.0, 2.0 / 3, -1.0 / 3, 2.0 / 3});
    weights(c, 52, {1.0 / 6, 0.0, 2.0 / 3, 1.0 / 6});
    weights(c, 53, {1.0 / 18, 4.0 / 9, 4.0 / 9, 1.0 / 18});
    weights(c, 54, {1.0 / 6, 2.0 / 3, 0.0, 1.0 / 6});
    weights(c, 55, {2.0 / 3, -1.0 / 3, 2.0 / 3, 0.0});
    weights(c, 56, {7.0 / 90, 16.0 / 45, 2.0 / 15, 16.0 / 45, 7.0 / 90});

    // Fine-grid values where the ordered product leaves the exact value (d = 3: tau = t / 9.0).
    c.push_back({16, q::fine_basis, 9, 0, 0, -0.5000000000000001});
    c.push_back({16, q::fine_basis, 5, 0, 0, 0.16666666666666657});
    c.push_back({17, q::fine_basis, 8, 0, 0, 0.11111111111111116});
    c.push_back({17, q::fine_basis, 6, 0, 0, 0.33333333333333337});
    fine(c, 18, q::fine_basis, 9, {-1.0000000000000002, 2.0000000000000004});
    fine(c, 19, q::fine_basis, 0, {1.4999999999999998, -0.49999999999999994});
    fine(c, 20, q::fine_basis, 0, {2.9999999999999996, -1.9999999999999998});
    fine(c, 21, q::fine_basis, 9, {1.0000000000000004, -3.000000000000001, 3.000000000000001});
    fine(c, 21, q::fine_basis, 5, {-0.11111111111111108, 0.5555555555555552, 0.5555555555555557});
    c.push_back({22, q::fine_basis, 1, 0, 1, 0.4444444444444443});
    fine(c, 22, q::fine_basis, 8, {-0.18518518518518529, 0.44444444444444453, 0.7407407407407406});
    c.push_back({23, q::fine_basis, 1, 0, 2, -0.18518518518518515});
    fine(c, 24, q::fine_basis, 0, {2.9999999999999996, -2.9999999999999996, 0.9999999999999998});
    fine(c, 25, q::fine_basis, 5, {-0.0493827160493827, 0.3703703703703701, 0.7407407407407408, -0.06172839506172836});
    fine(c, 25, q::fine_basis, 8, {0.061728395061728426, -0.29629629629629634, 0.740740740740741, 0.49382716049382697});
    // (3; 0, 1, 2, 3): the within-step block takes the product's doubles at c_i c_p, which are
    // the fine points i*p/9, not the doubles nearest the fractions (20/27 -> ...406, not ...407).
    quadrature(c, 25, 1, 1, {0.49382716049382713, 0.7407407407407406, -0.2962962962962962, 0.06172839506172838});
    quadrature(c, 25, 1, 2, {0.1728395061728395, 1.0370370370370368, -0.2592592592592592, 0.04938271604938269});
    quadrature(c, 25, 2, 2, {-0.06172839506172839, 0.7407407407407406, 0.3703703703703703, -0.04938271604938269});
    quadrature(c, 25, 1, 3, {-0.0, 1.0, 0.0, -0.0});

    // (4; 0, 2, 3, 4): its output lists L_0 with the factor of node 3/4 first; swapping the first
    // two factors of a product from 1.0 changes nothing, so the ascending values hold.
    fine(c, 54, q::fine_basis, 2, {35.0 / 64, 35.0 / 32, -7.0 / 8, 15.0 / 64});
    fine(c, 54, q::fine_basis, 4, {1.0 / 4, 3.0 / 2, -1.0, 1.0 / 4});
    fine(c, 54, q::fine_basis, 6, {5.0 / 64, 45.0 / 32, -5.0 / 8, 9.0 / 64});
    fine(c, 54, q::fine_basis, 10, {-1.0 / 64, 15.0 / 32, 5.0 / 8, -5.0 / 64});
    fine(c, 54, q::fine_basis, 14, {1.0 / 64, -7.0 / 32, 7.0 / 8, 21.0 / 64});
    c.push_back({54, q::fine_basis, 1, 0, 0, 0.7519531249999999});
    quadrature(c, 54, 1, 1, {1.0 / 4, 3.0 / 2, -1.0, 1.0 / 4});
    quadrature(c, 54, 1, 2, {5.0 / 64, 45.0 / 32, -5.0 / 8, 9.0 / 64});
    quadrature(c, 54, 2, 2, {-7.0 / 512, 189.0 / 256, 21.0 / 64, -27.0 / 512});
    // (4; 0, 1, 3, 4): the product's doubles, not the nearest doubles of the fractions.
    c.push_back({53, q::quadrature_basis, 1, 2, 1, 0.9140624999999999});
    c.push_back({53, q::quadrature_basis, 2, 1, 1, 0.9140624999999999});
    c.push_back({53, q::quadrature_basis, 2, 2, 1, 0.49218750000000006});

    // (4; 1, 2, 3, 4): within-step values by the ascending product; L_3(3/16) rounds off -15/128.
    quadrature(c, 55, 0, 0, {385.0 / 128, -495.0 / 128, 315.0 / 128, -77.0 / 128});
    quadrature(c, 55, 0, 1, {35.0 / 16, -35.0 / 16, 21.0 / 16, -5.0 / 16});
    quadrature(c, 55, 0, 2, {195.0 / 128, -117.0 / 128, 65.0 / 128, -0.11718749999999999});
    quadrature(c, 55, 1, 2, {5.0 / 16, 15.0 / 16, -5.0 / 16, 1.0 / 16});
    quadrature(c, 55, 2, 2, {-7.0 / 128, 105.0 / 128, 35.0 / 128, -5.0 / 128});
    // Both outputs form L_0 on the fine grid by the ascending product: 195/128 and 7/128 at 3/16
    // and 15/16 (the factor of node 1 taken first would round one unit lower at both).
    c.push_back({55, q::fine_basis, 3, 0, 0, 1.5234375});
    c.push_back({55, q::fine_basis, 15, 0, 0, 0.0546875});
    c.push_back({55, q::scalar_fine_basis, 3, 0, 0, 1.5234375});
    c.push_back({55, q::scalar_fine_basis, 15, 0, 0, 0.0546875});
    fine(c, 55, q::fine_basis, 0, {4.0, -6.0, 4.0, -1.0});
    fine(c, 55, q::fine_basis, 2, {35.0 / 16, -35.0 / 16, 21.0 / 16, -5.0 / 16});
    fine(c, 55, q::fine_basis, 6, {5.0 / 16, 15.0 / 16, -5.0 / 16, 1.0 / 16});
    fine(c, 55, q::fine_basis, 10, {-1.0 / 16, 9.0 / 16, 9.0 / 16, -1.0 / 16});
    fine(c, 55, q::fine_basis, 14, {1.0 / 16, -5.0 / 16, 15.0 / 16, 5.0 / 16});

    // (4; 0, 1, 2, 3, 4) on the fine grid; L_1(9/16) is the product's -0.12304687500000001 in
    // the output and in the within-step block (at c_3 c_3), not the -63/512 of L_3(7/16).
    fine(c, 56, q::fine_basis, 1, {1155.0 / 2048, 385.0 / 512, -495.0 / 1024, 105.0 / 512, -77.0 / 2048});
    fine(c, 56, q::fine_basis, 2, {35.0 / 128, 35.0 / 32, -35.0 / 64, 7.0 / 32, -5.0 / 128});
    fine(c, 56, q::fine_basis, 3, {195.0 / 2048, 585.0 / 512, -351.0 / 1024, 65.0 / 512, -45.0 / 2048});
    fine(c, 56, q::fine_basis, 5, {-77.0 / 2048, 385.0 / 512, 385.0 / 1024, -55.0 / 512, 35.0 / 2048});
    fine(c, 56, q::fine_basis, 6, {-5.0 / 128, 15.0 / 32, 45.0 / 64, -5.0 / 32, 3.0 / 128});
    fine(c, 56, q::fine_basis, 7, {-45.0 / 2048, 105.0 / 512, 945.0 / 1024, -63.0 / 512, 35.0 / 2048});
    c.push_back({56, q::fine_basis, 9, 0, 1, -0.12304687500000001});
    c.push_back({56, q::quadrature_basis, 3, 3, 1, -0.12304687500000001});

    // Monomial coefficients where the division per coefficient leaves the exact value.
    c.push_back({25, q::monomial, 0, 1, 0, -5.500000000000001});
    c.push_back({25, q::monomial, 0, 1, 1, 8.999999999999998});
    return c;
}

std::vector<small_case> make_small_cases() {
    std::vector<small_case> w;
    const double ninth = 1.0 / 9;  // 9 * fine_step is exactly 1
    // (3; 0): A = I; U_1 = g_9 + H K_9 U_0.
    w.push_back({.row = 11,
                 .a = 19,
                 .fine_step = 0.125,
                 .kernel_fill = 0.5,
                 .forcing = {{9, 2.0}},
                 .y = {{0, 1.0}, {8, 1.0}, {9, 1.78125}, {10, 2.5625}, {18, 2.5625}},
                 .coefficients = {{0, 1.0}, {2, 2.5625}}});
    // An infinite lag-0 sample times the weight product 0 is NaN: no failure, NaN outputs.
    w.push_back({.row = 11,
                 .a = 20,
                 .fine_step = 0.125,
                 .kernel = {{0, inf}},
                 .y = {{0, nan}, {9, nan}, {18, nan}, {19, 0.0}},
                 .coefficients = {{0, nan}, {2, nan}}});
    // (3; 1) and (3; 2) with H = 1 and K_2 = 3 or 3/2: a zero pivot or -1 and 1/2.
    w.push_back({.row = 12, .a = 10, .fine_step = ninth, .kernel = {{2, 3.0}}, .status = 2});
    w.push_back({.row = 13, .a = 10, .fine_step = ninth, .kernel = {{2, 3.0}}, .y = {{0, -1.0}, {9, -1.0}}});
    // With g = 0 the unknown is 0 / -1 = -0, written as +0 (every output sum starts from +0).
    w.push_back({.row = 13,
                 .a = 19,
                 .fine_step = ninth,
                 .kernel = {{2, 3.0}},
                 .forcing_fill = 0.0,
                 .y = {{0, 0.0}, {9, 0.0}, {18, 0.0}},
                 .coefficients = {{0, 0.0}, {2, 0.0}}});
    w.push_back({.row = 13, .a = 10, .fine_step = ninth, .kernel = {{2, 1.5}}, .status = 2});
    w.push_back({.row = 12, .a = 10, .fine_step = ninth, .kernel = {{2, 1.5}}, .y = {{0, 2.0}, {9, 2.0}}});
    // (3; 3) with H K_0 = 1: singular however long the grid; without a full step, no solve.
    w.push_back({.row = 14, .a = 10, .fine_step = ninth, .kernel = {{0, 1.0}}, .status = 2});
    w.push_back({.row = 14, .b = 2, .a = 28, .fine_step = ninth, .kernel = {{0, 1.0}}, .status = 2});
    w.push_back({.row = 14, .a = 9, .fine_step = ninth, .kernel = {{0, 1.0}}, .y = {{0, 0.0}, {8, 0.0}}});
    // (3; 0, 1), zero kernel, g = 1: the extrapolating basis rounds at s = 5, 8, 9.
    w.push_back({.row = 15,
                 .a = 19,
                 .fine_step = 0.1,
                 .y = {{0, 1.0},
                       {4, 1.0},
                       {5, 0.9999999999999999},
                       {8, 0.9999999999999998},
                       {9, 0.9999999999999998},
                       {14, 0.9999999999999999},
                       {17, 0.9999999999999998},
                       {18, 0.9999999999999996}},
                 .coefficients = {{0, 1.0}, {1, 0.0}, {3, 1.0}, {4, 0.0}}});
    w.push_back({.row = 15, .a = 10, .fine_step = 1.0, .kernel = {{2, 2.0 / 3}}, .status = 2});
    // (3; 0, 2), zero kernel, g = 1: only the last end sample rounds.
    w.push_back({.row = 16,
                 .a = 19,
                 .fine_step = 0.1,
                 .y = {{9, 1.0}, {17, 1.0}, {18, 0.9999999999999999}},
                 .coefficients = {{0, 1.0}, {1, 0.0}, {3, 1.0}, {4, 0.0}}});
    w.push_back({.row = 16, .a = 10, .fine_step = ninth, .kernel = {{2, 3.0}}, .status = 2});
    // (3; 0, 1, 2, 3) with H = 1 and K_0 = 8: the node-1 equation's diagonal is 1 - K_0/8 = 0, in
    // the fixed elimination of order 4 and in the run-time one of order 36.
    w.push_back({.row = 25, .a = 19, .fine_step = ninth, .kernel = {{0, 8.0}}, .status = 2});
    w.push_back({.row = 25, .b = 9, .a = 19, .fine_step = ninth, .kernel = {{0, 8.0}}, .status = 2});
    // Single-node d = 4 rows made singular by one kernel matrix.
    w.push_back({.row = 27, .b = 2, .a = 17, .fine_step = 0.25, .kernel = {{3, 1.0}}, .status = 2});
    w.push_back({.row = 28, .b = 2, .a = 17, .fine_step = 0.125, .kernel = {{4, 1.0}}, .status = 2});
    w.push_back({.row = 29, .b = 2, .a = 17, .fine_step = 1.0 / 16, .kernel = {{3, 4.0 / 3}}, .status = 2});
    w.push_back({.row = 30, .b = 2, .a = 17, .fine_step = 1.0 / 16, .kernel = {{0, 1.0}}, .status = 2});
    w.push_back({.row = 29, .b = 3, .a = 33, .fine_step = 1.0 / 16, .kernel = {{3, 4.0 / 3}}, .status = 2});
    w.push_back({.row = 30, .b = 9, .a = 33, .fine_step = 1.0 / 16, .kernel = {{0, 1.0}}, .status = 2});
    // Two-node rows, H = 1.
    w.push_back({.row = 31, .a = 33, .fine_step = 1.0 / 16, .kernel = {{3, 8.0}}, .status = 2});
    w.push_back({.row = 32, .a = 33, .fine_step = 1.0 / 16, .kernel_fill = 4.0, .status = 2});
    w.push_back({.row = 33, .a = 33, .fine_step = 1.0 / 16, .kernel = {{3, 8.0 / 3}}, .status = 2});
    w.push_back({.row = 34, .a = 33, .fine_step = 1.0 / 16, .kernel_fill = 2.0, .status = 2});
    w.push_back({.row = 35, .a = 33, .fine_step = 1.0 / 16, .kernel = {{2, 8.0}, {4, 4.0}}, .status = 2});
    w.push_back({.row = 37, .a = 33, .fine_step = 1.0 / 16, .kernel = {{0, 3.0}}, .status = 2});
    w.push_back({.row = 41, .a = 33, .fine_step = 1.0 / 16, .kernel = {{6, 12.0}}, .status = 2});
    // Zero kernel, g(s) = s: the rows that hold a line exactly reproduce it at every sample.
    for (int row : {31, 32, 34, 35, 36})
        w.push_back({.row = row, .b = 2, .a = 49, .fine_step = 0.01, .ramp = true, .y_is_sample_index = true});
    // (4; 0, 1, 2) extrapolates to the step end with L(1) = (3, -8, 6); slot 3 stays.
    w.push_back({.row = 41,
                 .a = 17,
                 .fine_step = 0.01,
                 .ramp = true,
                 .y = {{16, 16.0}},
                 .coefficients = {{0, 0.0}, {1, 16.0}, {2, 0.0}}});
    // (4; 1, 2): a NaN at kernel sample 20 enters lag 1 only, from step 1 on.
    w.push_back({.row = 35,
                 .a = 49,
                 .fine_step = 0.01,
                 .kernel_fill = 0.25,
                 .kernel = {{20, nan}},
                 .y = {{16, nan}, {31, nan}, {48, nan}},
                 .finite_until = 15});
    return w;
}

}  // namespace

const std::vector<constant_case> vie2_constants_11_56 = make_constants();
const std::vector<small_case> vie2_small_cases_11_56 = make_small_cases();

}  // namespace vie2_rows
