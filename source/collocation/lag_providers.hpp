// Lag providers of the first- and second-kind vector solves: the history asks for the M x M
// matrix of lag l (l = 1, 2, ... in order) and receives H times the row's `kernel_lag_block` of
// that lag.
#pragma once

#include <cstdint>
#include <type_traits>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
#include "collocation/setting.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace kestrane_solvers {

// Fixed dimension: context is a kernel_context; the block is written row by row.
template <class S, int B>
void vie1_vec_lag_provider(void* context, std::int32_t lag, toeplitz_history::toeplitz_history& history) {
    constexpr int M = block_order<S, B>;
    const auto& ctx = *static_cast<const kernel_context*>(context);
    const auto block = kernel_lag_block<S, B>(lag, 0, ctx.kernel());
    const double H = ctx.coarse_step;
    for (int i = 0; i < M; ++i) {
        double* row = history.kernel_row(lag, i).sub(0, M).data;
        for (int c = 0; c < M; ++c) row[c] = H * block[i * M + c];
    }
}

// Run-time dimension: context is a kernel_context_any_dim; the block goes through its scratch.
template <class S>
void vie1_vec_lag_provider_any_dim(void* context, std::int32_t lag, toeplitz_history::toeplitz_history& history) {
    const auto& ctx = *static_cast<const kernel_context_any_dim*>(context);
    const utility::view<double> scratch = ctx.scratch_block();
    kernel_lag_block_any_dim<S>(lag, 0, ctx.kernel(), ctx.dimension, scratch);
    const std::uint64_t count =
        static_cast<std::uint64_t>(ctx.block_order) * static_cast<std::uint64_t>(ctx.block_order);
    double* target = history.kernel_lag(lag).sub(0, count).data;
    const double* source = scratch.sub(0, count).data;
    const double H = ctx.coarse_step;
    for (std::uint64_t e = 0; e < count; ++e) target[e] = H * source[e];
}

// With one node the lag block is the kernel sample l*d*d times the weight 1, whatever k_1 is, so
// the one-node rows of a d (rows 1-2, 4-6, 11-14, 26-30) share the providers of (d; 0).
template <class S>
using lag_block_setting = std::conditional_t<S::m == 1, setting<S::d, 0>, S>;

// The providers a solve of row S installs: fixed dimension B = 1..8 (context: a kernel_context)
// and run-time dimension (context: a kernel_context_any_dim, whose scratch holds the block before
// the factor H after every call).
template <class S, int B>
inline constexpr toeplitz_history::kernel_provider_function vec_lag_provider =
    &vie1_vec_lag_provider<lag_block_setting<S>, B>;
template <class S>
inline constexpr toeplitz_history::kernel_provider_function vec_lag_provider_any_dim =
    &vie1_vec_lag_provider_any_dim<lag_block_setting<S>>;

}  // namespace kestrane_solvers
