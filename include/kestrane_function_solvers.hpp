// C++ entries of the block-system solvers: one per points-per-interval p = 1..5 (scalar
// equations) or per pair (p, dim), dim = 1..8 (systems), behind the C functions of kestrane.h.
// They take every array as a view (length, then pointer), never touch an element outside it
// (an access beyond a view throws utility::precondition_failure, a std::logic_error, and the
// elements already written stay written) and return true when every interval was solved,
// false at the first interval whose diagonal block is singular. n <= 0 solves nothing and
// returns true. The layouts are those of the C functions.
//
// The view type is utility::view from kestrane_view.hpp, beside this header.
#pragma once

#include "kestrane.h"
#include "kestrane_view.hpp"

namespace kestrane_function_solvers {

// First kind, K y = f, scalar unknowns: K is the row-major (n*p) x (n*p) matrix, f and y hold
// n*p values.
template <int P>
KESTRANE_TEMPLATE_API bool function_solve_vie1_impl(utility::view<const double> K, utility::view<const double> f, int n,
                                                    utility::view<double> y);

// First kind, K y = f, dim components per point: K in dim x dim blocks, f and y n*p*dim values.
template <int P, int Dim>
KESTRANE_TEMPLATE_API bool function_solve_vie1_vec_impl(utility::view<const double> K, utility::view<const double> f,
                                                        int n, utility::view<double> y);

// First kind with mesh values (layout of function_solve_vie1_cont): u[0] = u0 is written before
// n is looked at, so n <= 0 returns true with u_0 written.
template <int P>
KESTRANE_TEMPLATE_API bool function_solve_vie1_cont_impl(utility::view<const double> K, utility::view<const double> f,
                                                         int n, utility::view<const double> w, double rho, double u0,
                                                         utility::view<double> y, utility::view<double> u);

// The same for dim components per point; u[0..Dim) = u0 first.
template <int P, int Dim>
KESTRANE_TEMPLATE_API bool function_solve_vie1_cont_vec_impl(utility::view<const double> K,
                                                             utility::view<const double> f, int n,
                                                             utility::view<const double> w, double rho,
                                                             utility::view<const double> u0, utility::view<double> y,
                                                             utility::view<double> u);

// Integro-differential (layout of function_solve_vide): u[0] = u0 is written before n is
// looked at, so n < 1 returns true with u_0 written.
template <int P>
KESTRANE_TEMPLATE_API bool function_solve_vide_impl(utility::view<const double> K, utility::view<const double> f,
                                                    utility::view<const double> a, utility::view<const double> A,
                                                    utility::view<const double> w, utility::view<const double> h,
                                                    double u0, int n, utility::view<double> y, utility::view<double> u);

// The same for dim components per point, a_R a Dim x Dim matrix; u[0..Dim) = u0 first.
template <int P, int Dim>
KESTRANE_TEMPLATE_API bool function_solve_vide_vec_impl(utility::view<const double> K, utility::view<const double> f,
                                                        utility::view<const double> a, utility::view<const double> A,
                                                        utility::view<const double> w, utility::view<const double> h,
                                                        utility::view<const double> u0, int n, utility::view<double> y,
                                                        utility::view<double> u);

}  // namespace kestrane_function_solvers
