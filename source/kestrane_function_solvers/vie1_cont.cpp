// First-kind block systems with mesh values: the exported template entries and their C entries.
//
// Each interval i has P unknown block columns and one more, i*(P+1) + P, for its starting mesh
// value u_i. The mesh values follow from u_0 by u_(i+1) = rho*u_i + sum_j w_j*y_(i,j), component
// by component, so the caller assembles only the collocation equations.
#include <array>
#include <cstdint>

#include "kestrane.h"
#include "kestrane_function_solvers.hpp"
#include "kestrane_function_solvers/block_system.hpp"

namespace kestrane_function_solvers {

using const_view = utility::view<const double>;
using out_view = utility::view<double>;

namespace {

// One routine for the scalar entries (Dim = 1, direct products) and the system entries
// (block sums). Within an interval every read (f, K, the earlier y and u) comes before any
// write; the y writes follow one by one, then w is checked whole, then u_(i+1) is written
// component by component. So a short view stops the call at a predictable place, with the
// earlier writes kept.
template <int P, int Dim, product_form Form>
bool vie1_cont_substitution(const_view K, const_view f, int n, const_view w, double rho, const_view u0, out_view y,
                            out_view u) {
    constexpr int S = P * Dim;
    constexpr std::uint64_t block = static_cast<std::uint64_t>(Dim) * Dim;
    // The initial mesh value is written before n is looked at.
    for (int a = 0; a < Dim; ++a) {
        double& target = u[a];
        target = u0[a];
    }
    if (n <= 0) return true;

    const std::uint64_t columns = static_cast<std::uint64_t>(n) * (P + 1);
    const std::uint64_t row_stride = columns * block;
    std::array<double, Dim> current;  // u_i, as just stored in u
    for (int a = 0; a < Dim; ++a) current[a] = u0[a];

    for (int i = 0; i < n; ++i) {
        const std::uint64_t first = static_cast<std::uint64_t>(i) * S;
        const double* fi = f.sub(first, S).data;
        const std::uint64_t own = static_cast<std::uint64_t>(i) * (P + 1);
        const double* rows = interval_block_rows<P, Dim>(K, i, columns, own + P + 1);

        // The interval's own starting mesh value: every product subtracted directly, in both forms.
        std::array<double, S> rhs;
        for (int r = 0; r < S; ++r) rhs[r] = fi[r];
        accumulate_block_column<P, Dim, product_form::direct, false>(rows + (own + P) * block, row_stride,
                                                                     current.data(), rhs.data());

        // Earlier intervals in ascending order, each with its mesh value first, then its points.
        const double* earlier_y = y.sub(0, first).data;
        const double* earlier_u = u.sub(0, static_cast<std::uint64_t>(i) * Dim).data;
        for (int k = 0; k < i; ++k) {
            const double* group = rows + static_cast<std::uint64_t>(k) * (P + 1) * block;
            accumulate_block_column<P, Dim, Form, false>(group + P * block, row_stride,
                                                         earlier_u + static_cast<std::uint64_t>(k) * Dim, rhs.data());
            for (int l = 0; l < P; ++l)
                accumulate_block_column<P, Dim, Form, false>(group + l * block, row_stride,
                                                             earlier_y + (static_cast<std::uint64_t>(k) * P + l) * Dim,
                                                             rhs.data());
        }

        std::array<double, S * S> A;
        gather_local_matrix<P, Dim, local_matrix_form::block>(rows + own * block, row_stride, A);
        if (!solve_local_block<S>(A, rhs, i, y)) return false;

        // u_(i+1): the weighted unknowns added one at a time onto rho*u_i.
        const double* wv = w.sub(0, P).data;
        const double* yi = y.sub(first, S).data;
        for (int a = 0; a < Dim; ++a) {
            double m = rho * current[a];
            for (int j = 0; j < P; ++j) m = m + wv[j] * yi[j * Dim + a];
            u[static_cast<std::uint64_t>(i + 1) * Dim + a] = m;
            current[a] = m;
        }
    }
    return true;
}

}  // namespace

template <int P>
bool function_solve_vie1_cont_impl(const_view K, const_view f, int n, const_view w, double rho, double u0, out_view y,
                                   out_view u) {
    return vie1_cont_substitution<P, 1, product_form::direct>(K, f, n, w, rho, const_view(1, &u0), y, u);
}

template <int P, int Dim>
bool function_solve_vie1_cont_vec_impl(const_view K, const_view f, int n, const_view w, double rho, const_view u0,
                                       out_view y, out_view u) {
    return vie1_cont_substitution<P, Dim, product_form::block_sum>(K, f, n, w, rho, u0, y, u);
}

#define KESTRANE_VIE1_CONT(P)                                                                                        \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vie1_cont_impl<P>(const_view, const_view, int, const_view, \
                                                                            double, double, out_view, out_view);
#define KESTRANE_VIE1_CONT_VEC(P, D)                                                \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vie1_cont_vec_impl<P, D>( \
        const_view, const_view, int, const_view, double, const_view, out_view, out_view);
// clang-format off
#define KESTRANE_VIE1_CONT_VEC_ROW(P) \
    KESTRANE_VIE1_CONT_VEC(P, 1) KESTRANE_VIE1_CONT_VEC(P, 2) KESTRANE_VIE1_CONT_VEC(P, 3) KESTRANE_VIE1_CONT_VEC(P, 4) \
    KESTRANE_VIE1_CONT_VEC(P, 5) KESTRANE_VIE1_CONT_VEC(P, 6) KESTRANE_VIE1_CONT_VEC(P, 7) KESTRANE_VIE1_CONT_VEC(P, 8)
KESTRANE_VIE1_CONT(1)
KESTRANE_VIE1_CONT(2)
KESTRANE_VIE1_CONT(3)
KESTRANE_VIE1_CONT(4)
KESTRANE_VIE1_CONT(5)
KESTRANE_VIE1_CONT_VEC_ROW(1)
KESTRANE_VIE1_CONT_VEC_ROW(2)
KESTRANE_VIE1_CONT_VEC_ROW(3)
KESTRANE_VIE1_CONT_VEC_ROW(4)
KESTRANE_VIE1_CONT_VEC_ROW(5)
// clang-format on
#undef KESTRANE_VIE1_CONT
#undef KESTRANE_VIE1_CONT_VEC
#undef KESTRANE_VIE1_CONT_VEC_ROW

namespace {
struct vie1_cont_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie1_cont_impl<P>;
};
struct vie1_cont_vec_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vie1_cont_vec_impl<P, Dim>;
};
}  // namespace

}  // namespace kestrane_function_solvers

using namespace kestrane_function_solvers;

extern "C" {

KESTRANE_API int function_solve_vie1_cont(const double* K, const double* f, int n, int p, const double* w, double rho,
                                          double u0, double* y, double* u) {
    if (!valid_block_sizes(n, p)) return function_solve_invalid_arguments;
    const std::uint64_t un = static_cast<std::uint64_t>(n), up = static_cast<std::uint64_t>(p);
    const std::uint64_t N = un * up;
    return block_solve_status([&] {
        return points_table<vie1_cont_entries>[p - 1](const_view((up + 1) * un * N, K), const_view(N, f), n,
                                                      const_view(up, w), rho, u0, out_view(N, y), out_view(un + 1, u));
    });
}

KESTRANE_API int function_solve_vie1_cont_vec(const double* K, const double* f, int n, int p, int dim, const double* w,
                                              double rho, const double* u0, double* y, double* u) {
    if (!valid_block_sizes(n, p, dim)) return function_solve_invalid_arguments;
    const std::uint64_t un = static_cast<std::uint64_t>(n), up = static_cast<std::uint64_t>(p),
                        ud = static_cast<std::uint64_t>(dim);
    const std::uint64_t N = un * up * ud;
    return block_solve_status([&] {
        return dimension_table<vie1_cont_vec_entries>[p - 1][dim - 1](
            const_view((up + 1) * un * ud * N, K), const_view(N, f), n, const_view(up, w), rho, const_view(ud, u0),
            out_view(N, y), out_view((un + 1) * ud, u));
    });
}

}  // extern "C"
