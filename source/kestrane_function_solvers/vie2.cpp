// Second-kind block systems (I - K) y = f: the instances behind the C entries. Unlike the
// first-kind ones they are not exported.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_function_solvers/block_system.hpp"
#include "kestrane_function_solvers/forward_substitution.hpp"

namespace kestrane_function_solvers {

using const_view = utility::view<const double>;
using out_view = utility::view<double>;

// Scalar block instance for P: Dim is fixed at 1 with the direct product form, and the
// substitution's truth value is returned unchanged.
template <int P>
bool function_solve_vie2_impl(const_view K, const_view f, int n, out_view y) {
    return block_forward_substitution<equation_kind::second, P, 1, product_form::direct>(K, f, n, y);
}

// The same forward substitution with Dim components per block, using the block_sum product form.
template <int P, int Dim>
bool function_solve_vie2_vec_impl(const_view K, const_view f, int n, out_view y) {
    return block_forward_substitution<equation_kind::second, P, Dim, product_form::block_sum>(K, f, n, y);
}

namespace {
// Dim is accepted but unused, so every Dim gives the same scalar instance for a given P; the
// scalar entry below indexes this table by p alone.
struct vie2_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie2_impl<P>;
};
struct vie2_vec_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie2_vec_impl<P, Dim>;
};
}  // namespace

}  // namespace kestrane_function_solvers

using namespace kestrane_function_solvers;

extern "C" {

KESTRANE_API int function_solve_vie2(const double* K, const double* f, int n, int p, double* y) {
    // The table index p - 1 is used only after this check passes.
    if (!valid_block_sizes(n, p)) return function_solve_invalid_arguments;
    // Taken in 64 bits rather than int. For n = 1000 and p = 5, N = 5000, and the K view covers N
    // * N = 25,000,000 doubles.
    const std::uint64_t N = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(p);
    return block_solve_status(
        [&] { return points_table<vie2_entries>[p - 1](const_view(N * N, K), const_view(N, f), n, out_view(N, y)); });
}

KESTRANE_API int function_solve_vie2_vec(const double* K, const double* f, int n, int p, int dim, double* y) {
    if (!valid_block_sizes(n, p, dim)) return function_solve_invalid_arguments;
    const std::uint64_t N =
        static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(p) * static_cast<std::uint64_t>(dim);
    return block_solve_status([&] {
        // Indexed by p - 1 and dim - 1. For n = 10, p = 2 and dim = 3, N = 60 and the K view holds
        // 3600 doubles.
        return dimension_table<vie2_vec_entries>[p - 1][dim - 1](const_view(N * N, K), const_view(N, f), n,
                                                                 out_view(N, y));
    });
}

}  // extern "C"
