// C++ entries of the block-system solvers: one per points-per-interval p = 1..5 (scalar
// equations) or per pair (p, dim), dim = 1..8 (systems), behind the C functions of kestrane.h.
// They take every array as a view (length, then pointer), never touch an element outside it
// (an access beyond a view throws utility::precondition_failure, a std::logic_error, and the
// elements already written stay written) and return true when every interval was solved,
// false at the first interval whose diagonal block is singular. n <= 0 solves nothing and
// returns true. The layouts are those of the C functions.
//
// The view type comes from the library's source tree (utility/view.hpp), so a host that uses
// these entries compiles with both include/ and source/ on its include path.
#pragma once

#include "kestrane.h"
#include "utility/view.hpp"

// Visibility of the template entries. On Linux the declaration carries it; on Windows the
// library's explicit instantiations carry KESTRANE_TEMPLATE_EXPORT and a host needs nothing.
#if defined(_WIN32)
#  define KESTRANE_TEMPLATE_API
#  if defined(KESTRANE_BUILD)
#    define KESTRANE_TEMPLATE_EXPORT __declspec(dllexport)
#  else
#    define KESTRANE_TEMPLATE_EXPORT
#  endif
#else
#  define KESTRANE_TEMPLATE_API __attribute__((visibility("default")))
#  define KESTRANE_TEMPLATE_EXPORT
#endif

namespace kestrane_function_solvers {

// First kind, K y = f, scalar unknowns: K is the row-major (n*p) x (n*p) matrix, f and y hold
// n*p values.
template <int P>
KESTRANE_TEMPLATE_API bool function_solve_vie1_impl(utility::view<const double> K, utility::view<const double> f,
                                                    int n, utility::view<double> y);

// First kind, K y = f, dim components per point: K in dim x dim blocks, f and y n*p*dim values.
template <int P, int Dim>
KESTRANE_TEMPLATE_API bool function_solve_vie1_vec_impl(utility::view<const double> K,
                                                        utility::view<const double> f, int n,
                                                        utility::view<double> y);

}  // namespace kestrane_function_solvers
