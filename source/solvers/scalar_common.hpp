// Pieces the two scalar collocation solvers (second kind and integro-differential) share: the
// step solve by order, the output frame on the fine grid, the 56-entry routing table and the
// export sequence in front of it.
#pragma once

#include <array>
#include <cstdint>

#include "collocation/setting.hpp"
#include "kestrane.h"
#include "kestrane_solvers/export_frame.hpp"
#include "kestrane_solvers/runtime.hpp"
#include "collocation/settings.hpp"
#include "linalg/lu.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers::scalar_common {

// Solves the M x M step system A x = r (A row-major) in the form the order selects: orders 1
// and 2 inline, larger ones by the fixed-size elimination. False when singular.
template <int M>
bool solve_step(const std::array<double, M * M>& A, const std::array<double, M>& r, std::array<double, M>& x) {
    if constexpr (M == 1) {
        return solve_order1(A[0], r[0], x[0]);
    } else if constexpr (M == 2) {
        return solve_order2(A.data(), r.data(), x.data());
    } else {
        bool ok = false;
        x = lu_solve_fixed<M>(A, r, ok);
        return ok;
    }
}

// Entry s - 1 is solver<setting_row<s>>, for s = 1..56: `Route` names the solver template's
// instance of one row, e.g. [] <class S> () { return &solve<S>; }.
template <class Function, class Route>
constexpr std::array<Function, num_settings> make_row_routes(Route route) {
    std::array<Function, num_settings> routes{};
    for_each_row([&]<int Row>() { routes[Row - 1] = route.template operator()<setting_row<Row>>(); });
    return routes;
}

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

// What the export hands a row's solver: the views its size arguments imply.
struct scalar_call {
    std::uint64_t samples = 0;       // a, or 0 for a < 1
    std::uint64_t slots = 0;         // (m+1)*N, or 0 without a coefficient array or steps
    bool write_coefficients = false; // the flag, and an array to write to
};

// The sequence of a scalar collocation export after the thread registration: d = 0 refused, N
// in 64-bit arithmetic, the size tests (m+1)*N and (m+1)^2, the lookup, then
// solve(row, call, &count) for the row found. The step count reaches the caller only on success.
// a < 1 is a call without samples (the solver then reports 0 steps and writes nothing); a
// request for coefficients without an array writes none. The caller wraps this in
// guarded_export, so running out of memory leaves every output untouched.
template <class Solve>
int scalar_export(int a, int d, const int* k, int m, int write_coefficients, const double* coefficients,
                  int* step_count, Solve&& solve) {
    attach_calling_thread();
    if (d == 0) return status_unsupported_setting;
    // Neither d*d nor a - 1 can wrap in 64-bit arithmetic.
    const std::int64_t steps = (static_cast<std::int64_t>(a) - 1) / (static_cast<std::int64_t>(d) * d);
    if (exceeds_int_limit(std::int64_t{m} + 1, steps)) return status_too_large;
    if (exceeds_int_limit(std::int64_t{m} + 1, std::int64_t{m} + 1)) return status_too_large;
    const int row = find_setting(d, k, m);
    if (row == 0) return status_unsupported_setting;

    scalar_call call;
    call.samples = a > 0 ? static_cast<std::uint64_t>(a) : 0;
    call.slots = coefficients != nullptr && steps > 0 ? static_cast<std::uint64_t>(steps) * (m + 1) : 0;
    call.write_coefficients = write_coefficients != 0 && coefficients != nullptr;
    std::int32_t count = 0;
    if (!solve(row, call, &count)) return status_solve_failed;
    *step_count = count;
    return status_ok;
}

}  // namespace kestrane_solvers::scalar_common
