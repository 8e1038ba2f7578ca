// The step matrices and lag blocks of the integro-differential vector solver, for y with b
// components, y'(t) = f(t) + A(t) y(t) + integral over [0, t] of K(t - s) y(s) ds.
//
// On step n the unknowns are the derivative values Y'_n at the m collocation points of every
// component (component-major: component r at node i is r*m + i) and the solution is
//   y(t_n + tau H) = y_n + H * sum_j Y'_(n, j) beta_j(tau),
// beta_j the antiderivative from 0 of the node's Lagrange polynomial. The blocks:
//
//   local weights    L0(r*m+i, c*m+j) = sum_q (K_rc[k_i (d - k_q)] * (c_i w_q)) * beta_j(c_i c_q)
//   coefficient      C_n(r*m+i, c*m+j) = A_rc[n d^2 + k_i d] * beta_j(c_i)
//   start values     G_n(r*m+i, c) = (c_i * H) * (sum_q K_rc[k_i (d - k_q)] * w_q) + A_rc[n d^2 + k_i d]
//   lag k, unknowns  Z_k(r*m+i, c*m+j) = sum_q (K_rc[k d^2 + (k_i - k_q) d] * w_q) * beta_j(c_q)
//   lag k, start     Y_k(r*m+i, c) = sum_q K_rc[k d^2 + (k_i - k_q) d] * w_q
//
// K_rc[s] = K[s*b*b + r*b + c], likewise A. Sums start at +0.0 and run over q ascending; every
// term is formed, zero weights and zero basis values included, so a non-finite sample reaches
// every entry it enters. The step system of step n is
//   (I - H C_n - H^2 L0) Y'_n = F_n + S_n + G_n y_n,
// S_n the memory term of the earlier steps, sum over l < n of [H^2 Z_(n-l) | H Y_(n-l)] [Y'_l, y_l].
//
// Each block has a fixed-dimension form (template argument B = 1..8, result by value,
// row-major) and a run-time form (`_any_dim`, b an argument, written into the caller's view
// after zeroing all of it: L0 and C_n column-major for `dense_lu_solve`, the others row-major).
// Both forms run the same fillers, so they agree to the bit.
#pragma once

#include <array>
#include <cstdint>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/vide_vec_constants.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

// The record the run-time-dimension solve hands its lag provider: the kernel, b, and two
// scratch blocks that the provider overwrites for every lag (Z_k row-major md x md, Y_k
// row-major md x b).
struct vide_kernel_context_any_dim {
    utility::view<const double> kernel_samples;
    std::int32_t dim = 0;
    utility::view<double> scratch_z;
    utility::view<double> scratch_y;
    std::int32_t md = 0;  // m*b
    double coarse_step = 0.0;
};

namespace vide_vec_detail {

template <class S>
using constants = vide_vec_constants<S>;

// The coefficient samples of step n's collocation points, checked; the pointer is the sample
// of the first point, n*d*d + k_1*d.
template <class S>
const double* coefficient_samples(utility::view<const double> A, std::int64_t n, std::int64_t b) {
    using C = constants<S>;
    const std::int64_t base = n * C::dd;
    utility::require(n >= 0, "step out of range");
    return blocks_detail::kernel_samples(A, base + C::point_offset[0], base + C::point_offset[C::m - 1], b);
}

// ---- Fillers shared by both forms; out(R, C) is out[R*row_stride + C*column_stride] --------

// k points at kernel sample 0.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_local_weights(const double* k, std::int64_t b, double* out,
                                                        std::int64_t row_stride, std::int64_t column_stride) {
    using C = constants<S>;
    constexpr int m = C::m;
    const std::int64_t bb = b * b;
    for (std::int64_t r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (std::int64_t c = 0; c < b; ++c)
                for (int j = 0; j < m; ++j) {
                    double sum = 0.0;
                    for (int q = 0; q < m; ++q)
                        sum = sum + (k[C::lag0_sample[i * m + q] * bb + r * b + c] * C::cw[i * m + q]) *
                                        C::beta_at_quadrature[(i * m + q) * m + j];
                    out[(r * m + i) * row_stride + (c * m + j) * column_stride] = sum;
                }
}

// a from coefficient_samples.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_coefficient_matrix(const double* a, std::int64_t b, double* out,
                                                             std::int64_t row_stride, std::int64_t column_stride) {
    using C = constants<S>;
    constexpr int m = C::m;
    const std::int64_t bb = b * b;
    for (std::int64_t r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i) {
            const double* sample = a + (C::point_offset[i] - C::point_offset[0]) * bb + r * b;
            for (std::int64_t c = 0; c < b; ++c)
                for (int j = 0; j < m; ++j)
                    out[(r * m + i) * row_stride + (c * m + j) * column_stride] =
                        sample[c] * C::beta_at_nodes[i * m + j];
        }
}

// md x b, row-major; k at kernel sample 0, a from coefficient_samples.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_start_value_coefficients(const double* k, const double* a, std::int64_t b,
                                                                   double H, double* out) {
    using C = constants<S>;
    constexpr int m = C::m;
    const std::int64_t bb = b * b;
    for (std::int64_t r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i) {
            const double* sample = a + (C::point_offset[i] - C::point_offset[0]) * bb + r * b;
            const double scale = C::c[i] * H;
            for (std::int64_t c = 0; c < b; ++c) {
                double sum = 0.0;
                for (int q = 0; q < m; ++q) sum = sum + k[C::lag0_sample[i * m + q] * bb + r * b + c] * C::w[q];
                out[(r * m + i) * b + c] = scale * sum + sample[c];
            }
        }
}

// md x md, row-major; k from blocks_detail::lag_samples (sample k*d*d - spread).
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_lag_block_z(const double* k, std::int64_t b, double* out) {
    using C = constants<S>;
    constexpr int m = C::m;
    const std::int64_t bb = b * b, md = m * b;
    for (std::int64_t r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (std::int64_t c = 0; c < b; ++c)
                for (int j = 0; j < m; ++j) {
                    double sum = 0.0;
                    for (int q = 0; q < m; ++q)
                        sum = sum + (k[(C::lag_spread + C::lag_offset[i * m + q]) * bb + r * b + c] * C::w[q]) *
                                        C::beta_at_nodes[q * m + j];
                    out[(r * m + i) * md + c * m + j] = sum;
                }
}

// md x b, row-major; k as for fill_lag_block_z.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_lag_block_y(const double* k, std::int64_t b, double* out) {
    using C = constants<S>;
    constexpr int m = C::m;
    const std::int64_t bb = b * b;
    for (std::int64_t r = 0; r < b; ++r)
        for (int i = 0; i < m; ++i)
            for (std::int64_t c = 0; c < b; ++c) {
                double sum = 0.0;
                for (int q = 0; q < m; ++q)
                    sum = sum + k[(C::lag_spread + C::lag_offset[i * m + q]) * bb + r * b + c] * C::w[q];
                out[(r * m + i) * b + c] = sum;
            }
}

template <class S>
const double* lag0_samples(utility::view<const double> K, std::int64_t b) {
    return blocks_detail::kernel_samples(K, 0, constants<S>::lag0_last_sample, b);
}

inline void zero(utility::view<double> out) {
    for (std::uint64_t e = 0; e < out.length; ++e) out.data[e] = 0.0;
}

}  // namespace vide_vec_detail

// ---- Fixed dimension: results by value, row-major ------------------------------------------

template <class S, int B>
using vide_vec_square = std::array<double, block_order<S, B> * block_order<S, B>>;
template <class S, int B>
using vide_vec_start_block = std::array<double, block_order<S, B> * B>;

template <class S, int B>
vide_vec_square<S, B> vide_vec_local_weights(utility::view<const double> K) {
    vide_vec_square<S, B> L0;
    vide_vec_detail::fill_local_weights<S>(vide_vec_detail::lag0_samples<S>(K, B), B, L0.data(), block_order<S, B>, 1);
    return L0;
}

template <class S, int B>
vide_vec_square<S, B> vide_vec_coefficient_matrix(std::int32_t n, utility::view<const double> A) {
    vide_vec_square<S, B> C;
    vide_vec_detail::fill_coefficient_matrix<S>(vide_vec_detail::coefficient_samples<S>(A, n, B), B, C.data(),
                                                block_order<S, B>, 1);
    return C;
}

template <class S, int B>
vide_vec_start_block<S, B> vide_vec_start_value_coefficients(std::int32_t n, utility::view<const double> K,
                                                             utility::view<const double> A, double H) {
    vide_vec_start_block<S, B> G;
    vide_vec_detail::fill_start_value_coefficients<S>(vide_vec_detail::lag0_samples<S>(K, B),
                                                      vide_vec_detail::coefficient_samples<S>(A, n, B), B, H, G.data());
    return G;
}

// Lag n - l (n > l).
template <class S, int B>
vide_vec_square<S, B> vide_vec_lag_block_z(std::int32_t n, std::int32_t l, utility::view<const double> K) {
    vide_vec_square<S, B> Z;
    vide_vec_detail::fill_lag_block_z<S>(blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - l, B), B,
                                         Z.data());
    return Z;
}

template <class S, int B>
vide_vec_start_block<S, B> vide_vec_lag_block_y(std::int32_t n, std::int32_t l, utility::view<const double> K) {
    vide_vec_start_block<S, B> Y;
    vide_vec_detail::fill_lag_block_y<S>(blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - l, B), B,
                                         Y.data());
    return Y;
}

// The history's lag provider of the fixed-dimension solve (context: a kernel_context). Row R of
// lag k is [(H*H) Z_k(R, .), H Y_k(R, .)], matching the appended input [Y'_l, y_l].
template <class S, int B>
void vide_vec_lag_provider(void* context, std::int32_t lag, toeplitz_history::toeplitz_history& history) {
    constexpr int md = block_order<S, B>;
    const auto& ctx = *static_cast<const kernel_context*>(context);
    const auto Z = vide_vec_lag_block_z<S, B>(lag, 0, ctx.kernel());
    const auto Y = vide_vec_lag_block_y<S, B>(lag, 0, ctx.kernel());
    const double H = ctx.coarse_step;
    const double HH = H * H;
    for (int R = 0; R < md; ++R) {
        double* row = history.kernel_row(lag, R).sub(0, md + B).data;
        for (int C = 0; C < md; ++C) row[C] = HH * Z[R * md + C];
        for (int c = 0; c < B; ++c) row[md + c] = H * Y[R * B + c];
    }
}

// ---- Run-time dimension: into the caller's view after zeroing all of it; b <= 0 leaves only
// the zeros -----------------------------------------------------------------------------------

// Column-major md x md: (R, C) at C*md + R.
template <class S>
void vide_vec_local_weights_any_dim(utility::view<const double> K, std::int32_t b, utility::view<double> out) {
    vide_vec_detail::zero(out);
    if (b <= 0) return;
    const std::int64_t md = static_cast<std::int64_t>(S::m) * b;
    const double* k = vide_vec_detail::lag0_samples<S>(K, b);
    vide_vec_detail::fill_local_weights<S>(k, b, out.sub(0, static_cast<std::uint64_t>(md * md)).data, 1, md);
}

// Column-major md x md.
template <class S>
void vide_vec_coefficient_matrix_any_dim(std::int32_t n, utility::view<const double> A, std::int32_t b,
                                         utility::view<double> out) {
    vide_vec_detail::zero(out);
    if (b <= 0) return;
    const std::int64_t md = static_cast<std::int64_t>(S::m) * b;
    const double* a = vide_vec_detail::coefficient_samples<S>(A, n, b);
    vide_vec_detail::fill_coefficient_matrix<S>(a, b, out.sub(0, static_cast<std::uint64_t>(md * md)).data, 1, md);
}

// Row-major md x b.
template <class S>
void vide_vec_start_value_coefficients_any_dim(std::int32_t n, utility::view<const double> K,
                                               utility::view<const double> A, std::int32_t b, double H,
                                               utility::view<double> out) {
    vide_vec_detail::zero(out);
    if (b <= 0) return;
    const std::int64_t md = static_cast<std::int64_t>(S::m) * b;
    const double* k = vide_vec_detail::lag0_samples<S>(K, b);
    const double* a = vide_vec_detail::coefficient_samples<S>(A, n, b);
    vide_vec_detail::fill_start_value_coefficients<S>(k, a, b, H, out.sub(0, static_cast<std::uint64_t>(md * b)).data);
}

// Row-major md x md, lag n - l.
template <class S>
void vide_vec_lag_block_z_any_dim(std::int32_t n, std::int32_t l, utility::view<const double> K, std::int32_t b,
                                  utility::view<double> out) {
    vide_vec_detail::zero(out);
    if (b <= 0) return;
    const std::int64_t md = static_cast<std::int64_t>(S::m) * b;
    const double* k = blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - l, b);
    vide_vec_detail::fill_lag_block_z<S>(k, b, out.sub(0, static_cast<std::uint64_t>(md * md)).data);
}

// Row-major md x b, lag n - l.
template <class S>
void vide_vec_lag_block_y_any_dim(std::int32_t n, std::int32_t l, utility::view<const double> K, std::int32_t b,
                                  utility::view<double> out) {
    vide_vec_detail::zero(out);
    if (b <= 0) return;
    const std::int64_t md = static_cast<std::int64_t>(S::m) * b;
    const double* k = blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - l, b);
    vide_vec_detail::fill_lag_block_y<S>(k, b, out.sub(0, static_cast<std::uint64_t>(md * b)).data);
}

// The lag provider of the run-time-dimension solve (context: a vide_kernel_context_any_dim):
// the blocks go through the record's scratch, then row by row into the history, as above.
template <class S>
void vide_vec_lag_provider_any_dim(void* context, std::int32_t lag, toeplitz_history::toeplitz_history& history) {
    const auto& ctx = *static_cast<const vide_kernel_context_any_dim*>(context);
    vide_vec_lag_block_z_any_dim<S>(lag, 0, ctx.kernel_samples, ctx.dim, ctx.scratch_z);
    vide_vec_lag_block_y_any_dim<S>(lag, 0, ctx.kernel_samples, ctx.dim, ctx.scratch_y);
    const std::int64_t md = ctx.md, b = ctx.dim;
    const double* Z = ctx.scratch_z.sub(0, static_cast<std::uint64_t>(md * md)).data;
    const double* Y = ctx.scratch_y.sub(0, static_cast<std::uint64_t>(md * b)).data;
    const double H = ctx.coarse_step;
    const double HH = H * H;
    for (std::int64_t R = 0; R < md; ++R) {
        double* row =
            history.kernel_row(lag, static_cast<std::int32_t>(R)).sub(0, static_cast<std::uint64_t>(md + b)).data;
        for (std::int64_t C = 0; C < md; ++C) row[C] = HH * Z[R * md + C];
        for (std::int64_t c = 0; c < b; ++c) row[md + c] = H * Y[R * b + c];
    }
}

}  // namespace kestrane_solvers
