// The output frame the two scalar collocation solvers (second kind and integro-differential)
// share: the solution on the fine grid and the coefficient slots, step by step.
#pragma once

#include <cstdint>

#include "utility/view.hpp"

namespace kestrane_solvers::scalar_common {

// Output frame of a scalar solve of N >= 1 steps of DD fine intervals each: every sample of
// y_out set to 0.0; then for each step n in order, when coefficients are written,
// write_step_coefficients(n, slots) with the Slots doubles n*Slots .. of the coefficient view,
// and add_step_values(n, samples) with samples n*DD .. n*DD + DD of y_out, to which the step adds
// its values; last, every interior step boundary, which two steps added to, is halved into their
// mean. Index ranges are checked once, before anything is written.
template <int DD, int Slots, class WriteCoefficients, class AddValues>
void scalar_output(std::int32_t N, utility::view<double> y_out, bool write_coefficients,
                   utility::view<double> coefficients, WriteCoefficients&& write_step_coefficients,
                   AddValues&& add_step_values) {
    const auto steps = static_cast<std::uint64_t>(N);
    utility::require(steps * DD < y_out.length, "scalar_output: solution array too short");
    double* out = write_coefficients ? coefficients.sub(0, steps * Slots).data : nullptr;
    double* y = y_out.data;
    for (std::uint64_t i = 0; i < y_out.length; ++i) y[i] = 0.0;
    for (std::uint64_t n = 0; n < steps; ++n) {
        if (write_coefficients) write_step_coefficients(static_cast<std::int32_t>(n), out + n * Slots);
        add_step_values(static_cast<std::int32_t>(n), y + n * DD);
    }
    for (std::uint64_t i = 1; i < steps; ++i) y[i * DD] = y[i * DD] * 0.5;
}

}  // namespace kestrane_solvers::scalar_common
