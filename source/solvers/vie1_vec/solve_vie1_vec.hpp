// The first-kind vector collocation solver: the integral over [0, t] of K(t - s) y(s) ds = g(t)
// for y with b components, in the discontinuous space (degree m-1 per step) or the continuous
// space (degree m, the start value carried from step to step, y(0) = y0).
//
// One generic routine, built per setting row S for b = 1..8 (`solve_vie1_vec_fixed_dim`, step
// systems of the constant order M = m*b in automatic storage) and once per row with b at run
// time (`solve_vie1_vec_any_dim`, heap arrays and `dense_lu_solve`). The instances live in the
// rows_*.cpp files; the row's `vie1_vec_dim_dispatch` picks one by b.
//
// Contract shared by every instance: a = len(K) / (b*b), N = (a - 1) / (d*d) is written to
// *step_count before anything else; N = 0 zeroes y_out and returns true without reading a
// sample; a singular step system returns false with y_out and coefficients untouched; otherwise
// the coefficients (when asked and the view is not empty) and then y_out are written and the
// result is true. The continuous space of a row whose first node is 0 has no well-defined
// basis (the start node repeats c_1); with at least one step it returns false at once.
#pragma once

#include <cstdint>

#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

using const_doubles = utility::view<const double>;
using doubles = utility::view<double>;

template <class S, int B>
bool solve_vie1_vec_fixed_dim(const_doubles g, const_doubles K, const_doubles y0, double fine_step,
                              bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                              std::int32_t* step_count);

// b >= 1 is the working range; b < 1 writes a step count of 0 and returns false.
using vie1_vec_any_dim_signature = bool(const_doubles, const_doubles, std::int32_t, const_doubles, double, bool, bool,
                                        doubles, doubles, std::int32_t*);
template <class S>
bool solve_vie1_vec_any_dim(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                            bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                            std::int32_t* step_count);

// b = 1..8 goes to the fixed-dimension instance of that b, every other b to the run-time one.
template <int Row>
bool vie1_vec_dim_dispatch(const_doubles g, const_doubles K, std::int32_t b, const_doubles y0, double fine_step,
                           bool write_coefficients, bool continuous, doubles y_out, doubles coefficients,
                           std::int32_t* step_count);

// The dispatcher's type, for explicit instantiations (`template vie1_vec_dispatch_signature
// vie1_vec_dim_dispatch<Row>;`) and for the export's row table.
using vie1_vec_dispatch_signature = vie1_vec_any_dim_signature;
using vie1_vec_dispatch_function = vie1_vec_dispatch_signature*;

}  // namespace kestrane_solvers
