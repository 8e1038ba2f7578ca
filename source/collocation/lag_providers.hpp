// First-kind lag providers: the history of a vector solve asks for the M x M matrix of lag l
// (l = 1, 2, ... in order) and receives H times the row's `kernel_lag_block` of that lag. The
// second-kind providers store the same matrices.
#pragma once

#include <cstdint>

#include "collocation/blocks.hpp"
#include "collocation/kernel_context.hpp"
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
    const std::uint64_t count = static_cast<std::uint64_t>(ctx.block_order) * static_cast<std::uint64_t>(ctx.block_order);
    double* target = history.kernel_lag(lag).sub(0, count).data;
    const double* source = scratch.sub(0, count).data;
    const double H = ctx.coarse_step;
    for (std::uint64_t e = 0; e < count; ++e) target[e] = H * source[e];
}

}  // namespace kestrane_solvers
