// The sequence in front of the scalar collocation exports: registration, refusals, size tests
// and the lookup of the setting's row.
#pragma once

#include <cstdint>

#include "collocation/settings.hpp"
#include "kestrane.h"
#include "kestrane_solvers/export_frame.hpp"
#include "kestrane_solvers/runtime.hpp"

namespace kestrane_solvers::scalar_common {

// What the export hands a row's solver: the views its size arguments imply.
struct scalar_call {
    std::uint64_t samples = 0;        // a, or 0 for a < 1
    std::uint64_t slots = 0;          // (m+1)*N, or 0 without a coefficient array or steps
    bool write_coefficients = false;  // the flag, and an array to write to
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
    bool solved = false;
    {
        // The solve's work memory comes from the thread's store and is back there when the
        // scope closes.
        work_scope memory;
        solved = solve(row, call, &count);
    }
    if (!solved) return status_solve_failed;
    *step_count = count;
    return status_ok;
}

}  // namespace kestrane_solvers::scalar_common
