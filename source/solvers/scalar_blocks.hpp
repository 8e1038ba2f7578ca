// The within-step quadrature block the two scalar collocation solvers share: row i (collocation
// point c_i) against column j (basis function j), the row's rule mapped onto [0, c_i],
//   W0(i, j) = 0.0 + sum over ascending p of (kernel sample k_i (d - k_p) times c_i w_p) * V_j(c_i c_p),
// V the basis of the solver at the quadrature points (Lagrange values for the second kind,
// antiderivatives for the integro-differential kind). The two kinds multiply the sample and the
// weight product in opposite operand order (the same value; only a pair of NaNs could tell them
// apart), so the order is a parameter. Every term is formed, zero factors included, so
// non-finite samples propagate. Reads kernel samples up to k_m (d - k_1) <= d*d only.
#pragma once

#include <array>
#include <cstdint>

#include "collocation/constants.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers::scalar_common {

enum class sample_order { sample_first, weight_first };

template <class S, sample_order Order, const auto& Basis>
std::array<double, S::m * S::m> local_weights(utility::view<const double> kernel) {
    using C = setting_constants<S>;
    constexpr int m = S::m;
    const double* K = kernel.sub(0, static_cast<std::uint64_t>(C::lag0_last_sample) + 1).data;
    std::array<double, m * m> w0;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double sum = 0.0;
            for (int p = 0; p < m; ++p) {
                const double sample = K[C::lag0_sample[i * m + p]], weight = C::cw[i * m + p];
                const double term = Order == sample_order::sample_first ? sample * weight : weight * sample;
                sum = sum + term * Basis[(i * m + p) * m + j];
            }
            w0[i * m + j] = sum;
        }
    return w0;
}

}  // namespace kestrane_solvers::scalar_common
