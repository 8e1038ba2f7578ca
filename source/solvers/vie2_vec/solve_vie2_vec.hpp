// The second-kind vector collocation solver: y(t) = g(t) + the integral over [0, t] of
// K(t - s) y(s) ds for y with b components, in the discontinuous space of degree m-1 per step.
//
// One generic routine, built per setting row S for b = 1..8 (`solve_vie2_vec_fixed_dim`, step
// systems of the constant order M = m*b in automatic storage) and once per row with b at run
// time (`solve_vie2_vec_any_dim`, heap arrays and `dense_lu_solve`). The instances live in the
// rows_*.cpp files; the row's `vie2_vec_dim_dispatch` picks one by b.
//
// Contract shared by every instance: a = len(K) / (b*b), N = (a - 1) / (d*d) is written to
// *step_count before anything else; N = 0 zeroes y_out and returns true without reading a
// sample; a singular step system returns false with y_out and coefficients untouched; otherwise
// the coefficients of powers 0..m-1 (when asked and the view is not empty) and then y_out are
// written and the result is true.
#pragma once

#include <cstdint>

#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

template <class S, int B>
bool solve_vie2_vec_fixed_dim(utility::view<const double> g, utility::view<const double> K, double fine_step,
                              bool write_coefficients, utility::view<double> y_out,
                              utility::view<double> coefficients, std::int32_t* step_count);

// b >= 1 is the working range; b < 1 writes a step count of 0 and returns false.
template <class S>
bool solve_vie2_vec_any_dim(utility::view<const double> g, utility::view<const double> K, std::int32_t b,
                            double fine_step, bool write_coefficients, utility::view<double> y_out,
                            utility::view<double> coefficients, std::int32_t* step_count);

// b = 1..8 goes to the fixed-dimension instance of that b, every other b to the run-time one.
template <int Row>
bool vie2_vec_dim_dispatch(utility::view<const double> g, utility::view<const double> K, std::int32_t b,
                           double fine_step, bool write_coefficients, utility::view<double> y_out,
                           utility::view<double> coefficients, std::int32_t* step_count);

// The dispatcher's type, for explicit instantiations (`template vie2_vec_dispatch_signature
// vie2_vec_dim_dispatch<Row>;`) and for the export's row table.
using vie2_vec_dispatch_signature = bool(utility::view<const double>, utility::view<const double>, std::int32_t,
                                         double, bool, utility::view<double>, utility::view<double>,
                                         std::int32_t*);
using vie2_vec_dispatch_function = vie2_vec_dispatch_signature*;

}  // namespace kestrane_solvers
