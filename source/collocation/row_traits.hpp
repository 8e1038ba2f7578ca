// Arithmetic of particular setting rows where it departs from the generic rules of the
// collocation solvers, as build-time policies. A row not named here takes the generic rule.
#pragma once

#include "collocation/setting.hpp"

namespace kestrane_solvers {

// How the continuous-space output forms the term of node j at the fine point tau:
//   unknown_first  (u_j * (tau / c_j)) * L_j(tau)   generic: the unknown takes the node-0 factor
//                                                   first, then the discontinuous basis value
//   basis_first    u_j * ((tau / c_j) * L_j(tau))   the node's continuous basis value is formed
//                                                   first, as the product of the two factors
// The two differ in the last bit wherever u_j * (tau / c_j) rounds.
enum class node_term_order { unknown_first, basis_first };

template <class S>
inline constexpr node_term_order continuous_node_term = node_term_order::unknown_first;

// (4; 1, 2) and (4; 1, 3) evaluate their continuous basis at the fine points as products of
// linear factors, e.g. (4 tau) * (-2 (tau - 3/4)), and multiply the unknown by that value.
template <>
inline constexpr node_term_order continuous_node_term<setting<4, 1, 2>> = node_term_order::basis_first;
template <>
inline constexpr node_term_order continuous_node_term<setting<4, 1, 3>> = node_term_order::basis_first;

}  // namespace kestrane_solvers
