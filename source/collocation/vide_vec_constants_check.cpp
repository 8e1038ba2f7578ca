// Build-time checks of the integro-differential vector solver's antiderivative constants: the
// values of rows 1-18, 20 and 26-56 are those of the scalar solver's recipe, but the exact zeros
// that (4; 1, 3, 4) holds as +0.0; beta_j(1) is the weight; and the values that the double points
// move for d = 3 are pinned.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "collocation/vide_vec_constants.hpp"

namespace kestrane_solvers {
namespace {

template <int Row>
using vec_row = vide_vec_constants<setting_row<Row>>;
template <int Row>
using scalar_row = vide_scalar::vide_row_constants<Row>;

// Rows whose values differ from the scalar recipe's: the d = 3 rows (3; 1, 3) and
// (3; 0, 1, 2) .. (3; 0, 1, 2, 3).
constexpr bool moved_row(int row) { return row == 19 || (row >= 21 && row <= 25); }

consteval bool consistent() {
    bool ok = true;
    for_each_row([&]<int Row>() {
        using V = vec_row<Row>;
        using W = scalar_row<Row>;
        for (int j = 0; j < V::m; ++j)
            if (V::beta_at_one[j] != V::w[j]) ok = false;
        if (!moved_row(Row)) {
            // Where a row keeps exact zeros, the scalar recipe's value there is its residue 2^-64.
            auto agree = [](double vec, double scalar) {
                return vec == scalar || (vide_vec_exact_zeros<setting_row<Row>> && vec == 0.0 && scalar == 0x1p-64);
            };
            for (std::size_t e = 0; e < V::beta_at_nodes.size(); ++e)
                if (!agree(V::beta_at_nodes[e], W::beta_at_nodes[e])) ok = false;
            for (std::size_t e = 0; e < V::beta_at_quadrature.size(); ++e)
                if (!agree(V::beta_at_quadrature[e], W::beta_at_quadrature[e])) ok = false;
        }
    });
    return ok;
}
static_assert(consistent());

// (3; 1, 3): 5/12 one unit in the last place below the nearest double, as beta_0(1/3) and at
// the lag-0 points c_0*c_1 = c_1*c_0 = 1/3.
static_assert(vec_row<19>::beta_at_nodes[0 * 2 + 0] == 0.41666666666666663);
static_assert(vec_row<19>::beta_at_quadrature[(0 * 2 + 1) * 2 + 0] == 0.41666666666666663 &&
              vec_row<19>::beta_at_quadrature[(1 * 2 + 0) * 2 + 0] == 0.41666666666666663);
// (3; 0, 1, 2): beta_j(1/3), beta_j(2/3) and beta_j(4/9).
static_assert(vec_row<21>::beta_at_nodes[1 * 3 + 0] == 0.13888888888888887 &&
              vec_row<21>::beta_at_nodes[1 * 3 + 1] == 0.22222222222222224 &&
              vec_row<21>::beta_at_nodes[1 * 3 + 2] == -0.027777777777777787);
static_assert(vec_row<21>::beta_at_nodes[2 * 3 + 0] == 0.11111111111111102 &&
              vec_row<21>::beta_at_nodes[2 * 3 + 1] == 0.4444444444444446 &&
              vec_row<21>::beta_at_nodes[2 * 3 + 2] == 0.11111111111111102);
static_assert(vec_row<21>::beta_at_quadrature[(2 * 3 + 2) * 3 + 0] == 0.13168724279835387 &&
              vec_row<21>::beta_at_quadrature[(2 * 3 + 2) * 3 + 1] == 0.32921810699588483 &&
              vec_row<21>::beta_at_quadrature[(2 * 3 + 2) * 3 + 2] == -0.01646090534979426);
// (3; 1, 2, 3): the zero weight of 2/3 is the residue 2^-62.
static_assert(vec_row<24>::beta_at_nodes[2 * 3 + 1] == 0x1p-62);
// (4; 1, 3, 4): beta_3(3/4), exactly 0, is +0.0 at the node 3/4 and at the lag-0 points
// c_2*c_3 and c_3*c_2; the scalar solver keeps the residue.
static_assert(std::bit_cast<std::uint64_t>(vec_row<49>::beta_at_nodes[1 * 3 + 2]) == 0 &&
              std::bit_cast<std::uint64_t>(vec_row<49>::beta_at_quadrature[(1 * 3 + 2) * 3 + 2]) == 0 &&
              std::bit_cast<std::uint64_t>(vec_row<49>::beta_at_quadrature[(2 * 3 + 1) * 3 + 2]) == 0);
static_assert(scalar_row<49>::beta_at_nodes[1 * 3 + 2] == 0x1p-64);
static_assert(!vide_vec_exact_zeros<setting_row<42>> && !vide_vec_exact_zeros<setting_row<44>>);
static_assert(vec_row<42>::beta_at_nodes[2 * 3 + 0] == 0x1p-64 && vec_row<44>::beta_at_nodes[2 * 3 + 2] == 0x1p-64);
// (3; 0, 1, 2, 3): beta_3(2/3), exactly 0, is held as a residue.
static_assert(vec_row<25>::beta_at_nodes[2 * 4 + 3] == 5.206880933361635e-17);

}  // namespace
}  // namespace kestrane_solvers
