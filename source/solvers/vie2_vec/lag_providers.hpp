// Second-kind lag providers. The history of a second-kind vector solve asks for the M x M matrix
// of lag l (l = 1, 2, ... in order) and receives H times the row's `kernel_lag_block` of that
// lag: the matrices the first-kind providers store from the same contexts, so the second kind
// installs those routines rather than copies of them.
//
// With one node the block of lag l is the kernel sample l*d*d, whatever k_1 is, so the m = 1
// rows of one d (rows 1-2, 4-6, 11-14, 26-30) share the providers of the node-0 setting (d; 0).
#pragma once

#include <type_traits>

#include "collocation/lag_providers.hpp"
#include "collocation/setting.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace kestrane_solvers {

template <class S>
using vie2_lag_block_setting = std::conditional_t<S::m == 1, setting<S::d, 0>, S>;

// Fixed dimension B = 1..8; the context is a `kernel_context`.
template <class S, int B>
inline constexpr toeplitz_history::kernel_provider_function vie2_vec_lag_provider =
    &vie1_vec_lag_provider<vie2_lag_block_setting<S>, B>;

// Run-time dimension; the context is a `kernel_context_any_dim`, whose scratch holds the block
// before the factor H after every call.
template <class S>
inline constexpr toeplitz_history::kernel_provider_function vie2_vec_lag_provider_any_dim =
    &vie1_vec_lag_provider_any_dim<vie2_lag_block_setting<S>>;

}  // namespace kestrane_solvers
