// The per-call records a vector solve hands to its lag provider as the provider's context.
// Both live for the whole call (the history keeps a pointer to them) and the provider only
// reads them, apart from the run-time record's scratch block, which it overwrites per lag.
#pragma once

#include <cstdint>

#include "utility/view.hpp"

namespace kestrane_solvers {

// Fixed-dimension vector solves and the scalar solves.
struct kernel_context {
    std::uint64_t kernel_length = 0;  // doubles: a*b*b (a for the scalar solvers)
    const double* kernel_samples = nullptr;
    double coarse_step = 0.0;  // H = d*d * fine_step

    utility::view<const double> kernel() const { return {kernel_length, kernel_samples}; }
};

// Run-time-dimension vector solves (first and second kind).
struct kernel_context_any_dim {
    std::uint64_t kernel_length = 0;
    const double* kernel_samples = nullptr;
    std::int32_t dimension = 0;        // b
    std::uint64_t scratch_length = 0;  // M*M
    double* scratch = nullptr;         // one lag block, overwritten on every provider call
    std::int32_t block_order = 0;      // M = m*b
    double coarse_step = 0.0;

    utility::view<const double> kernel() const { return {kernel_length, kernel_samples}; }
    utility::view<double> scratch_block() const { return {scratch_length, scratch}; }
};

}  // namespace kestrane_solvers
