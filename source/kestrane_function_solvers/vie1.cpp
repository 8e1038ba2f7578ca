// First-kind block systems K y = f: the exported template entries and their C entries.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_function_solvers.hpp"
#include "kestrane_function_solvers/block_system.hpp"
#include "kestrane_function_solvers/forward_substitution.hpp"

namespace kestrane_function_solvers {

using const_view = utility::view<const double>;
using out_view = utility::view<double>;

// Scalar first kind: Dim 1 with direct products, so each earlier product is subtracted from the
// right-hand side on its own.
template <int P>
bool function_solve_vie1_impl(const_view K, const_view f, int n, out_view y) {
    return block_forward_substitution<equation_kind::first, P, 1, product_form::direct>(K, f, n, y);
}

// System form: each block row's Dim products are summed from +0.0 before being subtracted, so at
// Dim = 1 a result can differ from the scalar entry in the sign of a zero.
template <int P, int Dim>
bool function_solve_vie1_vec_impl(const_view K, const_view f, int n, out_view y) {
    return block_forward_substitution<equation_kind::first, P, Dim, product_form::block_sum>(K, f, n, y);
}

// Instances for p = 1..5 and, below, dim = 1..8: every size pair that valid_block_sizes admits and
// the tables index.
#define KESTRANE_VIE1(P) \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vie1_impl<P>(const_view, const_view, int, out_view);
#define KESTRANE_VIE1_VEC(P, D) \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vie1_vec_impl<P, D>(const_view, const_view, int, out_view);
// clang-format off
#define KESTRANE_VIE1_VEC_ROW(P) \
    KESTRANE_VIE1_VEC(P, 1) KESTRANE_VIE1_VEC(P, 2) KESTRANE_VIE1_VEC(P, 3) KESTRANE_VIE1_VEC(P, 4) \
    KESTRANE_VIE1_VEC(P, 5) KESTRANE_VIE1_VEC(P, 6) KESTRANE_VIE1_VEC(P, 7) KESTRANE_VIE1_VEC(P, 8)
KESTRANE_VIE1(1)
KESTRANE_VIE1(2)
KESTRANE_VIE1(3)
KESTRANE_VIE1(4)
KESTRANE_VIE1(5)
KESTRANE_VIE1_VEC_ROW(1)
KESTRANE_VIE1_VEC_ROW(2)
KESTRANE_VIE1_VEC_ROW(3)
KESTRANE_VIE1_VEC_ROW(4)
KESTRANE_VIE1_VEC_ROW(5)
// clang-format on
#undef KESTRANE_VIE1
#undef KESTRANE_VIE1_VEC
#undef KESTRANE_VIE1_VEC_ROW

namespace {
// Ignores Dim; points_table only asks for entry<P, 1>.
struct vie1_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie1_impl<P>;
};
struct vie1_vec_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie1_vec_impl<P, Dim>;
};
}  // namespace

}  // namespace kestrane_function_solvers

using namespace kestrane_function_solvers;

extern "C" {

KESTRANE_API int function_solve_vie1(const double* K, const double* f, int n, int p, double* y) {
    // Checked first so that p - 1 indexes points_table within its five entries.
    if (!valid_block_sizes(n, p)) return function_solve_invalid_arguments;
    // Example: n = 2, p = 3 gives N = 6 unknowns, so K is viewed as 36 doubles and f and y as 6.
    const std::uint64_t N = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(p);
    return block_solve_status(
        [&] { return points_table<vie1_entries>[p - 1](const_view(N * N, K), const_view(N, f), n, out_view(N, y)); });
}

KESTRANE_API int function_solve_vie1_vec(const double* K, const double* f, int n, int p, int dim, double* y) {
    if (!valid_block_sizes(n, p, dim)) return function_solve_invalid_arguments;
    // N = n*p*dim unknowns; with n = 2, p = 3, dim = 2, N = 12 and K is 144 doubles, n*p block
    // rows and columns of 2 x 2 blocks.
    const std::uint64_t N =
        static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(p) * static_cast<std::uint64_t>(dim);
    return block_solve_status([&] {
        return dimension_table<vie1_vec_entries>[p - 1][dim - 1](const_view(N * N, K), const_view(N, f), n,
                                                                 out_view(N, y));
    });
}

// Reports the largest dim the system entries accept, 8.
KESTRANE_API int function_solve_max_d(void) { return max_dimension; }

}  // extern "C"
