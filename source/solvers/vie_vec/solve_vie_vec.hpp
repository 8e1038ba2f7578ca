// The first- and second-kind vector collocation solvers for y with b components:
//   first kind   the integral over [0, t] of K(t - s) y(s) ds = g(t), in the discontinuous space
//                (degree m-1 per step) or the continuous space (degree m, the start value
//                carried from step to step, y(0) = y0);
//   second kind  y(t) = g(t) + the integral over [0, t] of K(t - s) y(s) ds, in the
//                discontinuous space.
//
// One generic step loop serves both equations and both dimension forms (solve_vie_vec_impl.hpp):
// built per setting row S for b = 1..8 (`solve_vie1_vec_fixed_dim`, `solve_vie2_vec_fixed_dim`:
// step systems of the constant order M = m*b in automatic storage) and once per row with b at run
// time (`_any_dim`: heap arrays and `dense_lu_solve`). The instances live in the rows_*.cpp
// files; the row's `vie1_vec_dim_dispatch` / `vie2_vec_dim_dispatch` picks one by b.
//
// Contract shared by every instance: a = len(K) / (b*b), N = (a - 1) / (d*d) is written to
// *step_count before anything else; N = 0 zeroes y_out and returns true without reading a
// sample; a singular step system returns false with y_out and coefficients untouched; otherwise
// the coefficients (when asked and the view is not empty; the discontinuous space writes powers
// 0..m-1) and then y_out are written and the result is true. The first kind's continuous space
// of a row whose first node is 0 has no well-defined basis (the start node repeats c_1); with at
// least one step it returns false at once.
#pragma once

#include <cstdint>

#include "collocation/row_list.hpp"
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

template <class S, int B>
bool solve_vie2_vec_fixed_dim(utility::view<const double> g, utility::view<const double> K, double fine_step,
                              bool write_coefficients, utility::view<double> y_out, utility::view<double> coefficients,
                              std::int32_t* step_count);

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
using vie2_vec_dispatch_signature = bool(utility::view<const double>, utility::view<const double>, std::int32_t, double,
                                         bool, utility::view<double>, utility::view<double>, std::int32_t*);
using vie2_vec_dispatch_function = vie2_vec_dispatch_signature*;

}  // namespace kestrane_solvers

// The instances of one row, both kinds: the dimension dispatchers, the eight fixed dimensions
// and the run-time dimension. Explicitly instantiated in rows_*.cpp (P empty); declared below for
// every row (P = extern) so that no other translation unit instantiates them again.
#define KESTRANE_VIE_VEC_FIXED_DIM(P, row, B)                                                                      \
    P template bool kestrane_solvers::solve_vie1_vec_fixed_dim<kestrane_solvers::setting_row<row>, B>(             \
        kestrane_solvers::const_doubles, kestrane_solvers::const_doubles, kestrane_solvers::const_doubles, double, \
        bool, bool, kestrane_solvers::doubles, kestrane_solvers::doubles, std::int32_t*);                          \
    P template bool kestrane_solvers::solve_vie2_vec_fixed_dim<kestrane_solvers::setting_row<row>, B>(             \
        kestrane_solvers::const_doubles, kestrane_solvers::const_doubles, double, bool, kestrane_solvers::doubles, \
        kestrane_solvers::doubles, std::int32_t*);
#define KESTRANE_VIE_VEC_INSTANCES(P, row)                                                                            \
    P template kestrane_solvers::vie1_vec_dispatch_signature kestrane_solvers::vie1_vec_dim_dispatch<row>;            \
    P template kestrane_solvers::vie1_vec_any_dim_signature                                                           \
        kestrane_solvers::solve_vie1_vec_any_dim<kestrane_solvers::setting_row<row>>;                                 \
    P template kestrane_solvers::vie2_vec_dispatch_signature kestrane_solvers::vie2_vec_dim_dispatch<row>;            \
    P template kestrane_solvers::vie2_vec_dispatch_signature                                                          \
        kestrane_solvers::solve_vie2_vec_any_dim<kestrane_solvers::setting_row<row>>;                                 \
    KESTRANE_VIE_VEC_FIXED_DIM(P, row, 1)                                                                             \
    KESTRANE_VIE_VEC_FIXED_DIM(P, row, 2) KESTRANE_VIE_VEC_FIXED_DIM(P, row, 3) KESTRANE_VIE_VEC_FIXED_DIM(P, row, 4) \
        KESTRANE_VIE_VEC_FIXED_DIM(P, row, 5) KESTRANE_VIE_VEC_FIXED_DIM(P, row, 6)                                   \
            KESTRANE_VIE_VEC_FIXED_DIM(P, row, 7) KESTRANE_VIE_VEC_FIXED_DIM(P, row, 8)
#define KESTRANE_VIE_VEC_ROW(row) KESTRANE_VIE_VEC_INSTANCES(, row)
#define KESTRANE_VIE_VEC_EXTERN_ROW(row) KESTRANE_VIE_VEC_INSTANCES(extern, row)
KESTRANE_ALL_ROWS(KESTRANE_VIE_VEC_EXTERN_ROW)
