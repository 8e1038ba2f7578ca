// The scalar second-kind collocation solver: y(t) = g(t) + integral over [0, t] of K(t - s) y(s) ds,
// solved in the discontinuous piecewise-polynomial space of one setting row. One generic routine,
// built once per row of `supported_settings` (see the rows_*.cpp files).
#pragma once

#include <cstdint>

#include "collocation/row_list.hpp"
#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers::vie2_scalar {

// g, K and y_out hold a samples at spacing fine_step, a being K's length (below 2^31).
// Writes N = (a - 1) div (d*d) steps (0 when a <= d*d) to *step_count first of all. Returns
// false, with y_out and coefficients untouched, when the step system is singular; otherwise
// writes the solution on the fine grid and, when write_coefficients is set, the m monomial
// coefficients of every step into slots n*(m+1) .. n*(m+1)+m-1 of coefficients.
template <class S>
bool solve_vie2_scalar(utility::view<const double> g, utility::view<const double> K, double fine_step,
                       bool write_coefficients, utility::view<double> y_out, utility::view<double> coefficients,
                       std::int32_t* step_count);

using solver_function = bool (*)(utility::view<const double>, utility::view<const double>, double, bool,
                                 utility::view<double>, utility::view<double>, std::int32_t*);

}  // namespace kestrane_solvers::vie2_scalar

// The instance of one row: explicitly instantiated in rows_*.cpp (P empty), declared below for
// every row (P = extern) so that no other translation unit instantiates it again.
#define KESTRANE_VIE2_SCALAR_INSTANCE(P, row)                                                             \
    P template bool kestrane_solvers::vie2_scalar::solve_vie2_scalar<kestrane_solvers::setting_row<row>>( \
        utility::view<const double>, utility::view<const double>, double, bool, utility::view<double>,    \
        utility::view<double>, std::int32_t*);
#define KESTRANE_VIE2_SCALAR_ROW(row) KESTRANE_VIE2_SCALAR_INSTANCE(, row)
#define KESTRANE_VIE2_SCALAR_EXTERN_ROW(row) KESTRANE_VIE2_SCALAR_INSTANCE(extern, row)
KESTRANE_ALL_ROWS(KESTRANE_VIE2_SCALAR_EXTERN_ROW)
