// The integro-differential vector collocation solver: y'(t) = f(t) + A(t) y(t) + the integral
// over [0, t] of K(t - s) y(s) ds, y(0) = y0, for y with b components. On every step y' is a
// polynomial of degree m-1 through the setting's collocation points and y its antiderivative
// from the step's start value, so y is continuous and of degree m per step.
//
// One generic routine, built per setting row S for b = 1..8 (`solve_vide_vec_fixed_dim`, step
// systems of the constant order md = m*b in automatic storage) and once per row with b at run
// time (`solve_vide_vec_any_dim`, heap arrays and `dense_lu_solve`). The instances live in the
// rows_*.cpp files; the row's `vide_vec_dim_dispatch` picks one by b.
//
// Contract shared by every instance: a = len(K) / (b*b), N = (a - 1) / (d*d) is written to
// *step_count before anything else; N = 0 zeroes y_out and returns true without reading a
// sample; a singular step system returns false with y_out and coefficients untouched; otherwise
// the coefficients of powers 0..m (when asked and the view is not empty) and then y_out are
// written and the result is true. f and y_out hold a*b doubles, K and A a*b*b, y0 at least b;
// views too short for that are refused (utility::precondition_failure) before any output is
// written.
#pragma once

#include <cstdint>

#include "collocation/row_list.hpp"
#include "collocation/setting.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

template <class S, int B>
bool solve_vide_vec_fixed_dim(utility::view<const double> f, utility::view<const double> K,
                              utility::view<const double> A, utility::view<const double> y0, double fine_step,
                              bool write_coefficients, utility::view<double> y_out, utility::view<double> coefficients,
                              std::int32_t* step_count);

// b >= 1 is the working range; b < 1 writes a step count of 0 and returns false.
template <class S>
bool solve_vide_vec_any_dim(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                            std::int32_t b, utility::view<const double> y0, double fine_step, bool write_coefficients,
                            utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count);

// b = 1..8 goes to the fixed-dimension instance of that b, every other b to the run-time one.
template <int Row>
bool vide_vec_dim_dispatch(utility::view<const double> f, utility::view<const double> K, utility::view<const double> A,
                           std::int32_t b, utility::view<const double> y0, double fine_step, bool write_coefficients,
                           utility::view<double> y_out, utility::view<double> coefficients, std::int32_t* step_count);

// The type of the dispatcher and of the run-time-dimension instance, for explicit
// instantiations (`template vide_vec_dispatch_signature vide_vec_dim_dispatch<Row>;`) and for the
// export's row table.
using vide_vec_dispatch_signature = bool(utility::view<const double>, utility::view<const double>,
                                         utility::view<const double>, std::int32_t, utility::view<const double>, double,
                                         bool, utility::view<double>, utility::view<double>, std::int32_t*);
using vide_vec_dispatch_function = vide_vec_dispatch_signature*;

}  // namespace kestrane_solvers

// The instances of one row: the dimension dispatcher, the eight fixed dimensions and the
// run-time dimension. Explicitly instantiated in rows_*.cpp (P empty); declared below for every
// row (P = extern) so that no other translation unit instantiates them again.
#define KESTRANE_VIDE_VEC_FIXED_DIM(P, row, B)                                                         \
    P template bool kestrane_solvers::solve_vide_vec_fixed_dim<kestrane_solvers::setting_row<row>, B>( \
        utility::view<const double>, utility::view<const double>, utility::view<const double>,         \
        utility::view<const double>, double, bool, utility::view<double>, utility::view<double>, std::int32_t*);
#define KESTRANE_VIDE_VEC_INSTANCES(P, row)                                                                \
    P template kestrane_solvers::vide_vec_dispatch_signature kestrane_solvers::vide_vec_dim_dispatch<row>; \
    P template kestrane_solvers::vide_vec_dispatch_signature                                               \
        kestrane_solvers::solve_vide_vec_any_dim<kestrane_solvers::setting_row<row>>;                      \
    KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 1)                                                                 \
    KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 2) KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 3)                          \
        KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 4) KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 5)                      \
            KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 6) KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 7)                  \
                KESTRANE_VIDE_VEC_FIXED_DIM(P, row, 8)
#define KESTRANE_VIDE_VEC_ROW(row) KESTRANE_VIDE_VEC_INSTANCES(, row)
#define KESTRANE_VIDE_VEC_EXTERN_ROW(row) KESTRANE_VIDE_VEC_INSTANCES(extern, row)
KESTRANE_ALL_ROWS(KESTRANE_VIDE_VEC_EXTERN_ROW)
