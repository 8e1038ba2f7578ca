// Build-time checks of the setting constants: every weight against its exact rational value, and
// a few values that the solvers' documented results depend on, so that a compiler with other
// extended-precision or constant-folding behaviour cannot change them silently.
#include <cstdint>

#include "collocation/constants.hpp"
#include "collocation/exact_fraction.hpp"

namespace kestrane_solvers {
namespace {

using exact::fraction;

// Exact integral over [0, 1] of the Lagrange function of node j.
template <std::size_t M>
constexpr fraction exact_weight(int d, const std::array<int, M>& k, std::size_t j) {
    return exact::beta(d, k, j, fraction{1, 1});
}

// True when every weight of every row is the double nearest its exact value, except the one
// residue of (3; 1, 2, 3). Numerators and denominators stay far below 2^53, so the double
// quotient is the correctly rounded value.
consteval bool weights_are_nearest() {
    bool ok = true;
    for_each_row([&]<int Row>() {
        using C = row_constants<Row>;
        for (int j = 0; j < C::m; ++j) {
            const fraction e = exact_weight(C::d, C::k, static_cast<std::size_t>(j));
            const double nearest = static_cast<double>(e.num) / static_cast<double>(e.den);
            const bool residue = Row == 24 && j == 1;
            if (residue ? (e.num != 0 || C::w[j] != 0x1p-62) : C::w[j] != nearest) ok = false;
        }
    });
    return ok;
}
static_assert(weights_are_nearest());

constexpr bool negative_zero(double x) { return x == 0.0 && __builtin_signbit(x); }
constexpr bool positive_zero(double x) { return x == 0.0 && !__builtin_signbit(x); }

// (3; 1, 2, 3): the exact zero weight is held as 2^-62, and its products with the nodes.
using row24 = row_constants<24>;
static_assert(row24::w[0] == 0.75 && row24::w[1] == 0x1p-62 && row24::w[2] == 0.25);
static_assert(row24::cw[0 * 3 + 1] == 7.228014483236696e-20);
static_assert(negative_zero(row24::start_at_end) && positive_zero(row24::continuous_at_end[0]) &&
              negative_zero(row24::continuous_at_end[1]) && row24::continuous_at_end[2] == 1.0);

// (4; 0, 1, 2): 2/3, -4/3, 5/3, each rounded once.
static_assert(row_constants<41>::w[0] == 2.0 / 3.0 && row_constants<41>::w[1] == -4.0 / 3.0 &&
              row_constants<41>::w[2] == 5.0 / 3.0);
// (3; 0, 1, 2, 3): exactly 1/8, 3/8, 3/8, 1/8, and the basis of node 0 at 1/9, 2/9, 1/3.
using row25 = row_constants<25>;
static_assert(row25::w[0] == 0.125 && row25::w[1] == 0.375 && row25::w[2] == 0.375 && row25::w[3] == 0.125);
static_assert(row25::discontinuous_at_quadrature[(1 * 4 + 1) * 4 + 0] == 0.49382716049382713);
static_assert(row25::discontinuous_at_quadrature[(1 * 4 + 2) * 4 + 0] == 0.1728395061728395);
static_assert(row25::discontinuous_at_quadrature[(1 * 4 + 3) * 4 + 0] == 0.0);
// (4; 0, 1, 2, 3, 4): 7/90, 16/45, 2/15, 16/45, 7/90.
static_assert(row_constants<56>::w[1] == 16.0 / 45.0 && row_constants<56>::w[2] == 2.0 / 15.0);

// Step-end values L_0(1); Lc_1(1), ..., Lc_m(1).
static_assert(negative_zero(row_constants<2>::start_at_end) && row_constants<2>::continuous_at_end[0] == 1.0);
static_assert(row_constants<5>::start_at_end == -1.0 && row_constants<5>::continuous_at_end[0] == 2.0);
static_assert(positive_zero(row_constants<9>::start_at_end) && negative_zero(row_constants<9>::continuous_at_end[0]) &&
              row_constants<9>::continuous_at_end[1] == 1.0);
static_assert(row_constants<18>::start_at_end == 1.0000000000000004 &&
              row_constants<18>::continuous_at_end[0] == -3.000000000000001 &&
              row_constants<18>::continuous_at_end[1] == 3.000000000000001);
static_assert(row_constants<47>::start_at_end == -1.0 && row_constants<47>::continuous_at_end[0] == 4.0 &&
              row_constants<47>::continuous_at_end[1] == -6.0 && row_constants<47>::continuous_at_end[2] == 4.0);
// (1; 0, 1): the start node repeats c_1, so L_0(1) and Lc_1(1) are NaN and Lc_2(1) is 1.
static_assert(constants_detail::is_nan(row_constants<3>::start_at_end) &&
              constants_detail::is_nan(row_constants<3>::continuous_at_end[0]) &&
              row_constants<3>::continuous_at_end[1] == 1.0);
// (1; 1): the start function at the collocation argument 1 is -0.0.
static_assert(negative_zero(row_constants<2>::start_at_quadrature[0]));

}  // namespace
}  // namespace kestrane_solvers
