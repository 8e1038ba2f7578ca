// Build-time checks of the integro-differential antiderivative constants against exact rational
// arithmetic, so that a compiler with other extended-precision behaviour cannot change them
// silently.
#include "collocation/exact_fraction.hpp"
#include "collocation/vide_constants.hpp"

namespace kestrane_solvers::vide_scalar {
namespace {

using exact::fraction;
using exact::reduce;

// Exact beta_j(x) on the nodes k/d.
template <std::size_t M>
constexpr fraction exact_beta(int d, const std::array<int, M>& k, std::size_t j, fraction x) {
    return exact::beta(d, k, j, x);
}

constexpr double nearest(fraction f) {
    // Both parts below 2^53, so the double quotient is correctly rounded.
    if (f.num >= (__int128(1) << 53) || -f.num >= (__int128(1) << 53) || f.den >= (__int128(1) << 53)) return -1e300;
    return static_cast<double>(f.num) / static_cast<double>(f.den);
}

constexpr double distance(double a, double b) { return a > b ? a - b : b - a; }

// The zeros that the extended recipe holds as 2^-64: (row, basis index j, point as k/16).
constexpr bool residue(int row, int j, fraction x) {
    const bool three_quarters = x.num == 3 && x.den == 4;
    return three_quarters && ((row == 42 && j == 0) || ((row == 44 || row == 49) && j == 2));
}

// A held value against its exact rational: bit-equal to the nearest double for d = 1, 2, 4
// (residues excepted), within 4e-16 for d = 3.
constexpr bool held_matches(int row, int d, int j, fraction x, fraction exact, double held) {
    if (d == 3) return distance(held, nearest(exact)) <= 4e-16;
    if (residue(row, j, x)) return exact.num == 0 && held == 0x1p-64;
    return held == nearest(exact);
}

consteval bool antiderivatives_match() {
    bool ok = true;
    for_each_row([&]<int Row>() {
        using C = vide_row_constants<Row>;
        constexpr int m = C::m;
        for (int j = 0; j < m; ++j) {
            if (C::beta_at_one[j] != C::w[j]) ok = false;
            for (int q = 0; q < m; ++q) {
                const fraction x{C::k[q], C::d};
                const fraction e = exact_beta(C::d, C::k, static_cast<std::size_t>(j), reduce(x.num, x.den));
                if (!held_matches(Row, C::d, j, reduce(x.num, x.den), e, C::beta_at_nodes[q * m + j])) ok = false;
            }
            for (int i = 0; i < m; ++i)
                for (int p = 0; p < m; ++p) {
                    const fraction x = reduce(C::k[i] * C::k[p], C::d * C::d);
                    const fraction e = exact_beta(C::d, C::k, static_cast<std::size_t>(j), x);
                    if (!held_matches(Row, C::d, j, x, e, C::beta_at_quadrature[(i * m + p) * m + j])) ok = false;
                }
        }
        for (int i = 0; i < m * m; ++i)
            if (C::cw_extended[i] != C::cw[i]) ok = false;
    });
    return ok;
}
static_assert(antiderivatives_match());

// A few known values, pinned directly.
using row41 = vide_row_constants<41>;  // (4; 0, 1, 2): beta_j(1/16) at i = 1, p = 2 (c_1*c_2 = 1/16... no: 1/4*1/4)
static_assert(row41::beta_at_quadrature[(1 * 3 + 1) * 3 + 0] == 79.0 / 1536 &&
              row41::beta_at_quadrature[(1 * 3 + 1) * 3 + 1] == 11.0 / 768 &&
              row41::beta_at_quadrature[(1 * 3 + 1) * 3 + 2] == -5.0 / 1536);
static_assert(row41::beta_at_nodes[1 * 3 + 0] == 5.0 / 48 && row41::beta_at_nodes[2 * 3 + 1] == 1.0 / 3);
using row42 = vide_row_constants<42>;
static_assert(row42::beta_at_nodes[2 * 3 + 0] == 0x1p-64);
using row49 = vide_row_constants<49>;
static_assert(row49::beta_at_nodes[1 * 3 + 2] == 0x1p-64 && row49::beta_at_quadrature[(2 * 3 + 1) * 3 + 2] == 0x1p-64);
using row56 = vide_row_constants<56>;
static_assert(row56::beta_at_nodes[1 * 5 + 0] == 251.0 / 2880 && row56::beta_at_nodes[3 * 5 + 1] == 51.0 / 160 &&
              row56::beta_at_nodes[1 * 5 + 4] == -19.0 / 2880 && row56::beta_at_nodes[4 * 5 + 2] == 2.0 / 15);
using row24 = vide_row_constants<24>;
static_assert(row24::beta_at_nodes[2 * 3 + 1] == 0x1p-62);

}  // namespace
}  // namespace kestrane_solvers::vide_scalar
