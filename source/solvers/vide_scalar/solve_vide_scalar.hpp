// The scalar integro-differential collocation solver:
//   y'(t) = f(t) + A(t) y(t) + integral over [0, t] of K(t - s) y(s) ds,  y(0) = y0,
// with the derivative collocated at the nodes of one setting row and the solution continuous
// across steps. One generic routine, built once per row of `supported_settings` (rows_*.cpp).
#pragma once

#include <cstdint>

#include "collocation/row_list.hpp"
#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers::vide_scalar {

// f, K, A and y_out hold a samples at spacing fine_step, a being K's length (below 2^31).
// Writes N = (a - 1) div (d*d) steps (0 when a <= d*d) to *step_count first of all. Returns
// false at the first singular step system, with y_out and coefficients untouched; otherwise
// writes the solution on the fine grid and, when write_coefficients is set, the m + 1 monomial
// coefficients of every step into slots n*(m+1) .. n*(m+1)+m of coefficients.
template <class S>
bool solve_vide_scalar(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                       double y0, double fine_step, bool write_coefficients, utility::view<double> y_out,
                       utility::view<double> coefficients, std::int32_t* step_count);

using solver_function = bool (*)(utility::view<const double>, utility::view<const double>, utility::view<const double>,
                                 double, double, bool, utility::view<double>, utility::view<double>, std::int32_t*);

}  // namespace kestrane_solvers::vide_scalar

// The instance of one row: explicitly instantiated in rows_*.cpp (P empty), declared below for
// every row (P = extern) so that no other translation unit instantiates it again.
#define KESTRANE_VIDE_SCALAR_INSTANCE(P, row)                                                                        \
    P template bool kestrane_solvers::vide_scalar::solve_vide_scalar<kestrane_solvers::setting_row<row>>(            \
        utility::view<const double>, utility::view<const double>, utility::view<const double>, double, double, bool, \
        utility::view<double>, utility::view<double>, std::int32_t*);
#define KESTRANE_VIDE_SCALAR_ROW(row) KESTRANE_VIDE_SCALAR_INSTANCE(, row)
#define KESTRANE_VIDE_SCALAR_EXTERN_ROW(row) KESTRANE_VIDE_SCALAR_INSTANCE(extern, row)
KESTRANE_ALL_ROWS(KESTRANE_VIDE_SCALAR_EXTERN_ROW)
