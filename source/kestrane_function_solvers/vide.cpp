// Integro-differential block systems: the exported template entries and their C entries.
//
// The unknowns are the derivative values y at the collocation points; the solution at point j
// of interval i is u_i + h_i * sum_l A[j*P + l]*y_(i,l), and the mesh values advance by
// u_(i+1) = u_i + h_i * sum_j w_j*y_(i,j). Equation (R, r), R = i*P + j, reads
//   y_ij[r] = f + sum_c a_R[r][c]*(solution at the point)[c]
//             + sum_(k <= i) (K(R, r; k, P, .)*u_k + h_k * sum_l K(R, r; k, l, .)*y_kl),
// so interval i's own derivative terms form the local block and everything else is known.
#include <array>
#include <cstdint>

#include "kestrane.h"
#include "kestrane_function_solvers.hpp"
#include "kestrane_function_solvers/block_system.hpp"

namespace kestrane_function_solvers {

using const_view = utility::view<const double>;
using out_view = utility::view<double>;

namespace {

// The scalar entries and the system entries group two products differently (the local block
// and the memory term of the unknowns), so at Dim = 1 they may differ in the last bits. Each
// keeps its own order.
enum class vide_form { scalar, system };

// Adds the P*Dim rows' contributions of one earlier interval's derivative values: each block
// is scaled by that interval's step size h. The scalar form adds K*(h*y) product by product;
// the system form sums each block row from +0.0 and adds that sum times h.
template <int P, int Dim, vide_form Form>
inline void add_derivative_block(const double* blocks, std::uint64_t row_stride, const double* v, double h,
                                 double* rhs) {
    if constexpr (Form == vide_form::scalar) {
        static_assert(Dim == 1);
        const double hv = h * v[0];
        for (int j = 0; j < P; ++j) rhs[j] = rhs[j] + blocks[j * row_stride] * hv;
    } else {
        for (int j = 0; j < P; ++j) {
            const double* block = blocks + j * row_stride;
            for (int r = 0; r < Dim; ++r) {
                const double* k = block + r * Dim;
                double t = 0.0;
                for (int c = 0; c < Dim; ++c) t = t + k[c] * v[c];
                rhs[j * Dim + r] = rhs[j * Dim + r] + t * h;
            }
        }
    }
}

// One routine for both forms. Within an interval every input is read (and its view checked)
// before anything of the interval is written; then y is written element by element, then
// u_(i+1). A singular local block returns false with nothing of its interval written.
template <int P, int Dim, vide_form Form>
bool vide_substitution(const_view K, const_view f, const_view a, const_view A, const_view w, const_view h,
                       const_view u0, int n, out_view y, out_view u) {
    constexpr int M = P * Dim;
    constexpr std::uint64_t block = static_cast<std::uint64_t>(Dim) * Dim;
    // The initial mesh value is written before n is looked at.
    for (int c = 0; c < Dim; ++c) {
        double& target = u[c];
        target = u0[c];
    }
    if (n < 1) return true;

    const std::uint64_t columns = static_cast<std::uint64_t>(n) * (P + 1);
    const std::uint64_t row_stride = columns * block;
    const double* Av = A.sub(0, P * P).data;
    const double* wv = w.sub(0, P).data;
    std::array<double, Dim> current;  // u_i, as the call computed it
    for (int c = 0; c < Dim; ++c) current[c] = u0[c];

    for (int i = 0; i < n; ++i) {
        const std::uint64_t first = static_cast<std::uint64_t>(i) * M;
        const double* fi = f.sub(first, M).data;
        const double* ai = a.sub(first * Dim, static_cast<std::uint64_t>(M) * Dim).data;
        const double* hv = h.sub(0, static_cast<std::uint64_t>(i) + 1).data;
        const double hi = hv[i];
        const std::uint64_t own = static_cast<std::uint64_t>(i) * (P + 1);
        const double* rows = interval_block_rows<P, Dim>(K, i, columns, own + P + 1);

        // Right-hand side of the interval: forcing, then per component the coefficient term and
        // the own mesh-value term of u_i, each product added on its own.
        std::array<double, M> b;
        for (int j = 0; j < P; ++j) {
            const double* mesh = rows + j * row_stride + (own + P) * block;
            for (int r = 0; r < Dim; ++r) {
                const int q = j * Dim + r;
                const double* aR = ai + static_cast<std::uint64_t>(q) * Dim;  // row r of a_R
                double s = fi[q];
                for (int c = 0; c < Dim; ++c) {
                    s = s + aR[c] * current[c];
                    s = s + mesh[r * Dim + c] * current[c];
                }
                b[q] = s;
            }
        }

        // Memory term: earlier intervals in ascending order, mesh value first, then the points.
        const double* earlier_y = y.sub(0, first).data;
        const double* earlier_u = u.sub(0, static_cast<std::uint64_t>(i) * Dim).data;
        constexpr product_form mesh_form = Form == vide_form::scalar ? product_form::direct : product_form::block_sum;
        for (int k = 0; k < i; ++k) {
            const double* group = rows + static_cast<std::uint64_t>(k) * (P + 1) * block;
            accumulate_block_column<P, Dim, mesh_form, true>(group + P * block, row_stride,
                                                             earlier_u + static_cast<std::uint64_t>(k) * Dim, b.data());
            for (int l = 0; l < P; ++l)
                add_derivative_block<P, Dim, Form>(group + l * block, row_stride,
                                                   earlier_y + (static_cast<std::uint64_t>(k) * P + l) * Dim, hv[k],
                                                   b.data());
        }

        // Local block: identity minus the coefficient term of the point's own solution value and
        // minus the interval's own derivative blocks. The coefficient matrix is always the row's.
        std::array<double, M * M> G;
        for (int j = 0; j < P; ++j) {
            const double* own_blocks = rows + j * row_stride + own * block;
            for (int l = 0; l < P; ++l) {
                const double* kb = own_blocks + l * block;
                const double ajl = Av[j * P + l];
                if constexpr (Form == vide_form::scalar) {
                    const double ah = ai[j] * hi;
                    G[j * M + l] = ((j == l ? 1.0 : 0.0) - ah * ajl) - kb[0] * hi;
                } else {
                    const double Ah = ajl * hi;
                    for (int r = 0; r < Dim; ++r) {
                        const double* aR = ai + static_cast<std::uint64_t>(j * Dim + r) * Dim;
                        for (int c = 0; c < Dim; ++c) {
                            const double d = (j == l && r == c) ? 1.0 : 0.0;
                            G[(j * Dim + r) * M + l * Dim + c] = (d - aR[c] * Ah) - kb[r * Dim + c] * hi;
                        }
                    }
                }
            }
        }

        std::array<double, M> x;
        if (!local_solve<M>(G, b, x)) return false;
        for (int q = 0; q < M; ++q) y[first + q] = x[q];

        // u_(i+1) = u_i + h_i * (weighted sum of the interval's derivative values, from +0.0).
        for (int r = 0; r < Dim; ++r) {
            double s = 0.0;
            for (int j = 0; j < P; ++j) s = s + wv[j] * x[j * Dim + r];
            const double next = current[r] + hi * s;
            u[static_cast<std::uint64_t>(i + 1) * Dim + r] = next;
            current[r] = next;
        }
    }
    return true;
}

}  // namespace

template <int P>
bool function_solve_vide_impl(const_view K, const_view f, const_view a, const_view A, const_view w, const_view h,
                              double u0, int n, out_view y, out_view u) {
    return vide_substitution<P, 1, vide_form::scalar>(K, f, a, A, w, h, const_view(1, &u0), n, y, u);
}

template <int P, int Dim>
bool function_solve_vide_vec_impl(const_view K, const_view f, const_view a, const_view A, const_view w, const_view h,
                                  const_view u0, int n, out_view y, out_view u) {
    return vide_substitution<P, Dim, vide_form::system>(K, f, a, A, w, h, u0, n, y, u);
}

#define KESTRANE_VIDE(P)                                                \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vide_impl<P>( \
        const_view, const_view, const_view, const_view, const_view, const_view, double, int, out_view, out_view);
#define KESTRANE_VIDE_VEC(P, D)                                                \
    template KESTRANE_TEMPLATE_EXPORT bool function_solve_vide_vec_impl<P, D>( \
        const_view, const_view, const_view, const_view, const_view, const_view, const_view, int, out_view, out_view);
// clang-format off
#define KESTRANE_VIDE_VEC_ROW(P) \
    KESTRANE_VIDE_VEC(P, 1) KESTRANE_VIDE_VEC(P, 2) KESTRANE_VIDE_VEC(P, 3) KESTRANE_VIDE_VEC(P, 4) \
    KESTRANE_VIDE_VEC(P, 5) KESTRANE_VIDE_VEC(P, 6) KESTRANE_VIDE_VEC(P, 7) KESTRANE_VIDE_VEC(P, 8)
KESTRANE_VIDE(1)
KESTRANE_VIDE(2)
KESTRANE_VIDE(3)
KESTRANE_VIDE(4)
KESTRANE_VIDE(5)
KESTRANE_VIDE_VEC_ROW(1)
KESTRANE_VIDE_VEC_ROW(2)
KESTRANE_VIDE_VEC_ROW(3)
KESTRANE_VIDE_VEC_ROW(4)
KESTRANE_VIDE_VEC_ROW(5)
// clang-format on
#undef KESTRANE_VIDE
#undef KESTRANE_VIDE_VEC
#undef KESTRANE_VIDE_VEC_ROW

namespace {
struct vide_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vide_impl<P>;
};
struct vide_vec_entries {
    template <int P, int Dim>
    static constexpr auto entry = &function_solve_vide_vec_impl<P, Dim>;
};
}  // namespace

}  // namespace kestrane_function_solvers

using namespace kestrane_function_solvers;

extern "C" {

KESTRANE_API int function_solve_vide(const double* K, const double* f, const double* a, const double* A,
                                     const double* w, const double* h, double u0, int n, int p, double* y, double* u) {
    if (!valid_block_sizes(n, p)) return function_solve_invalid_arguments;
    const std::uint64_t un = static_cast<std::uint64_t>(n), up = static_cast<std::uint64_t>(p);
    const std::uint64_t N = up * un;
    return block_solve_status([&] {
        return points_table<vide_entries>[p - 1](const_view((up + 1) * un * N, K), const_view(N, f), const_view(N, a),
                                                 const_view(up * up, A), const_view(up, w), const_view(un, h), u0, n,
                                                 out_view(N, y), out_view(un + 1, u));
    });
}

KESTRANE_API int function_solve_vide_vec(const double* K, const double* f, const double* a, const double* A,
                                         const double* w, const double* h, const double* u0, int n, int p, int dim,
                                         double* y, double* u) {
    if (!valid_block_sizes(n, p, dim)) return function_solve_invalid_arguments;
    const std::uint64_t un = static_cast<std::uint64_t>(n), up = static_cast<std::uint64_t>(p),
                        ud = static_cast<std::uint64_t>(dim);
    const std::uint64_t N = up * un * ud;
    return block_solve_status([&] {
        return dimension_table<vide_vec_entries>[p - 1][dim - 1](
            const_view((up + 1) * un * ud * N, K), const_view(N, f), const_view(N * ud, a), const_view(up * up, A),
            const_view(up, w), const_view(un, h), const_view(ud, u0), n, out_view(N, y), out_view((un + 1) * ud, u));
    });
}

}  // extern "C"
