// The collocation blocks of one setting row: the pieces of a step system that the vector
// solvers (first kind, second kind, integro-differential) assemble from the sampled kernel and
// forcing.
//
//   collocation_matrix     within-step (lag 0) block, M x M, discontinuous or continuous basis
//   start_coupling_matrix  the step start value's share of the within-step integral, negated,
//                          M x b (first kind, continuous basis)
//   kernel_lag_block       weighted kernel block of lag n - j, M x M
//   gather_rhs             forcing at the step's collocation points, M values
//
// Rows and columns follow the step unknowns, component-major: component u at node i is u*m + i.
// No block applies the step factor H; the callers do.
//
// Each block has a fixed-dimension form (template argument B = 1..8, result by value, row-major)
// and a run-time form (`_any_dim`, b an argument, written into the caller's array: the
// collocation matrix column-major for `dense_lu_solve`, the others row-major). Both forms run the
// same fillers, so they agree to the bit.
//
// Entries (K_s(u, v) = K[s*b*b + u*b + v], F the forcing, 0-based nodes, see constants.hpp):
//   collocation  sum_p (K_{k_i (d - k_p)}(u, v) * (c_i w_p)) * V_q(c_i c_p), from +0.0, p ascending,
//                V_q the function of node q in the chosen basis
//   coupling     sum_p (K_{k_i (d - k_p)}(u, v) * (-(c_i w_p))) * L_0(c_i c_p), likewise
//   lag block    K_{(n-j) d^2 + (k_i - k_q) d}(u, v) * w_q
//   gather       F[(n d^2 + k_i d)*b + u]
// Every term is formed, zero weights and zero basis values included, so non-finite samples reach
// every entry they enter.
#pragma once

#include <array>
#include <cstdint>

#include "collocation/constants.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

enum class basis { discontinuous, continuous };

// Dimension argument of the templates that have both forms: B = any_dim takes b at run time.
inline constexpr int any_dim = 0;

namespace blocks_detail {

// Pointer to kernel sample `first` after checking that samples first..last are inside K.
inline const double* kernel_samples(utility::view<const double> K, std::int64_t first, std::int64_t last,
                                    std::int64_t b) {
    utility::require(first >= 0 && last >= first, "kernel sample out of range");
    const std::uint64_t bb = static_cast<std::uint64_t>(b * b);
    return K.sub(static_cast<std::uint64_t>(first) * bb, static_cast<std::uint64_t>(last - first + 1) * bb).data;
}

// One within-step entry; K points at kernel sample 0.
template <class S, basis Space>
inline double collocation_entry(const double* K, std::int64_t b, int u, int i, int v, int q) {
    using C = setting_constants<S>;
    constexpr int m = C::m;
    constexpr const auto& value =
        Space == basis::continuous ? C::continuous_at_quadrature : C::discontinuous_at_quadrature;
    const std::int64_t uv = u * b + v;
    double sum = 0.0;
    for (int p = 0; p < m; ++p)
        sum = sum + (K[C::lag0_sample[i * m + p] * b * b + uv] * C::cw[i * m + p]) * value[(i * m + p) * m + q];
    return sum;
}

template <class S>
inline double coupling_entry(const double* K, std::int64_t b, int u, int i, int v) {
    using C = setting_constants<S>;
    constexpr int m = C::m;
    const std::int64_t uv = u * b + v;
    double sum = 0.0;
    for (int p = 0; p < m; ++p)
        sum = sum +
              (K[C::lag0_sample[i * m + p] * b * b + uv] * C::minus_cw[i * m + p]) * C::start_at_quadrature[i * m + p];
    return sum;
}

// K points at kernel sample l*d*d - lag_spread.
template <class S>
inline double lag_entry(const double* K, std::int64_t b, int u, int i, int v, int q) {
    using C = setting_constants<S>;
    constexpr int m = C::m;
    return K[(C::lag_spread + C::lag_offset[i * m + q]) * b * b + u * b + v] * C::w[q];
}

// Samples a lag block reads, checked; l >= 1 keeps the first one at or after sample 0.
template <class S>
inline const double* lag_samples(utility::view<const double> K, std::int64_t l, std::int64_t b) {
    using C = setting_constants<S>;
    const std::int64_t centre = l * C::dd;
    return kernel_samples(K, centre - C::lag_spread, centre + C::lag_spread, b);
}

// Forcing values of step n: F points at sample n*d*d + k_1*d.
template <class S>
inline const double* gather_samples(utility::view<const double> F, std::int64_t n, std::int64_t b) {
    using C = setting_constants<S>;
    const std::int64_t first = n * C::dd + C::point_offset[0];
    const std::int64_t last = n * C::dd + C::point_offset[C::m - 1];
    utility::require(n >= 0, "step out of range");
    return F.sub(static_cast<std::uint64_t>(first * b), static_cast<std::uint64_t>((last - first + 1) * b)).data;
}

}  // namespace blocks_detail

// ---- Fillers shared by both forms ---------------------------------------------------------
// Compiled once per row (b at run time), so the eight fixed dimensions and the run-time form
// run the same code on their own storage. out(R, C) is out[R*row_stride + C*column_stride].

namespace blocks_detail {

template <class S, basis Space>
[[gnu::noinline, gnu::noclone]] void fill_collocation(const double* k, std::int64_t b, double* out,
                                                      std::int64_t row_stride, std::int64_t column_stride) {
    constexpr int m = S::m;
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v)
                for (int q = 0; q < m; ++q)
                    out[(u * m + i) * row_stride + (v * m + q) * column_stride] =
                        collocation_entry<S, Space>(k, b, u, i, v, q);
}

// M x b, row-major.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_coupling(const double* k, std::int64_t b, double* out) {
    constexpr int m = S::m;
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v) out[(u * m + i) * b + v] = coupling_entry<S>(k, b, u, i, v);
}

// M x M, row-major; k from lag_samples.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_lag_block(const double* k, std::int64_t b, double* out) {
    constexpr int m = S::m;
    const std::int64_t M = m * b;
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i)
            for (int v = 0; v < b; ++v)
                for (int q = 0; q < m; ++q) out[(u * m + i) * M + v * m + q] = lag_entry<S>(k, b, u, i, v, q);
}

// M values; f from gather_samples.
template <class S>
[[gnu::noinline, gnu::noclone]] void fill_gather(const double* f, std::int64_t b, double* out) {
    using C = setting_constants<S>;
    constexpr int m = C::m;
    for (int u = 0; u < b; ++u)
        for (int i = 0; i < m; ++i) out[u * m + i] = f[(C::point_offset[i] - C::point_offset[0]) * b + u];
}

}  // namespace blocks_detail

// ---- Fixed dimension -----------------------------------------------------------------------

template <class S, int B>
inline constexpr int block_order = S::m * B;

template <class S, int B, basis Space>
std::array<double, block_order<S, B> * block_order<S, B>> collocation_matrix(utility::view<const double> K) {
    using C = setting_constants<S>;
    constexpr int M = block_order<S, B>;
    std::array<double, M * M> A;
    blocks_detail::fill_collocation<S, Space>(blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, B), B, A.data(),
                                              M, 1);
    return A;
}

template <class S, int B>
std::array<double, block_order<S, B> * B> start_coupling_matrix(utility::view<const double> K) {
    using C = setting_constants<S>;
    std::array<double, block_order<S, B> * B> coupling;
    blocks_detail::fill_coupling<S>(blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, B), B, coupling.data());
    return coupling;
}

template <class S, int B>
std::array<double, block_order<S, B> * block_order<S, B>> kernel_lag_block(std::int32_t n, std::int32_t j,
                                                                           utility::view<const double> K) {
    constexpr int M = block_order<S, B>;
    std::array<double, M * M> block;
    blocks_detail::fill_lag_block<S>(blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - j, B), B,
                                     block.data());
    return block;
}

template <class S, int B>
std::array<double, block_order<S, B>> gather_rhs(std::int32_t n, utility::view<const double> F) {
    std::array<double, block_order<S, B>> rhs;
    blocks_detail::fill_gather<S>(blocks_detail::gather_samples<S>(F, n, B), B, rhs.data());
    return rhs;
}

// ---- Run-time dimension --------------------------------------------------------------------

// Zeroes all of out, then (b >= 1) writes the M x M block column-major: (R, C) at C*M + R.
template <class S>
void collocation_matrix_any_dim(utility::view<const double> K, std::int32_t b, bool continuous,
                                utility::view<double> out) {
    using C = setting_constants<S>;
    for (std::uint64_t e = 0; e < out.length; ++e) out.data[e] = 0.0;
    if (b <= 0) return;
    const std::int64_t M = static_cast<std::int64_t>(S::m) * b;
    const double* k = blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, b);
    double* a = out.sub(0, static_cast<std::uint64_t>(M * M)).data;
    if (continuous)
        blocks_detail::fill_collocation<S, basis::continuous>(k, b, a, 1, M);
    else
        blocks_detail::fill_collocation<S, basis::discontinuous>(k, b, a, 1, M);
}

// Zeroes all of out, then (b >= 1) writes the M x b coupling row-major.
template <class S>
void start_coupling_matrix_any_dim(utility::view<const double> K, std::int32_t b, utility::view<double> out) {
    using C = setting_constants<S>;
    for (std::uint64_t e = 0; e < out.length; ++e) out.data[e] = 0.0;
    if (b <= 0) return;
    const double* k = blocks_detail::kernel_samples(K, 0, C::lag0_last_sample, b);
    blocks_detail::fill_coupling<S>(k, b, out.sub(0, static_cast<std::uint64_t>(S::m) * b * b).data);
}

// Zeroes all of out, then (b >= 1) writes the M x M block of lag n - j row-major.
template <class S>
void kernel_lag_block_any_dim(std::int32_t n, std::int32_t j, utility::view<const double> K, std::int32_t b,
                              utility::view<double> out) {
    for (std::uint64_t e = 0; e < out.length; ++e) out.data[e] = 0.0;
    if (b <= 0) return;
    const std::int64_t M = static_cast<std::int64_t>(S::m) * b;
    const double* k = blocks_detail::lag_samples<S>(K, static_cast<std::int64_t>(n) - j, b);
    blocks_detail::fill_lag_block<S>(k, b, out.sub(0, static_cast<std::uint64_t>(M * M)).data);
}

// Writes the M forcing values of step n into out[0..M-1] and nothing else (nothing for b <= 0).
template <class S>
void gather_rhs_any_dim(std::int32_t n, utility::view<const double> F, std::int32_t b, utility::view<double> out) {
    if (b <= 0) return;
    const double* f = blocks_detail::gather_samples<S>(F, n, b);
    blocks_detail::fill_gather<S>(f, b, out.sub(0, static_cast<std::uint64_t>(S::m) * b).data);
}

}  // namespace kestrane_solvers
