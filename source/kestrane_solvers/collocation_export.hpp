// The frame every collocation solve export runs before and after its solver: thread
// registration, the refusals and size tests, the lookup of the setting's row, the views of the
// caller's arrays and the step count's hand-over. The export supplies only the call of its
// row's solver.
#pragma once

#include <cstdint>

#include "collocation/settings.hpp"
#include "kestrane.h"
#include "kestrane_solvers/export_frame.hpp"
#include "kestrane_solvers/runtime.hpp"

namespace kestrane_solvers {

// What an export's arguments describe, as far as the frame looks at them. Scalar forms pass b = 1.
struct collocation_arguments {
    int a = 0;  // fine samples
    int b = 0;  // system dimension
    int d = 0;
    const int* k = nullptr;
    int m = 0;
};

// A call that passed the frame: its row and the element counts of the caller's arrays.
struct collocation_call {
    int row = 0;                           // 1..56
    std::uint64_t vector_length = 0;       // a*b: forcing, solution
    std::uint64_t matrix_length = 0;       // a*b*b: kernel, coefficient matrix A
    std::uint64_t coefficient_length = 0;  // (m+1)*b*N
};

enum class export_kind { first_kind, other };

// Runs one collocation export. In order: register the calling thread; b < 1 or d = 0:
// status_unsupported_setting; N = (a - 1) / (d*d); status_too_large when a*b*b, (m+1)*b*N or
// ((m+1)*b)^2, taken exactly, exceeds 2147483647; the lookup; the first-kind refusals; a < 1 (no
// sample, so no step): status_ok with step count 0 and nothing else written. Otherwise
// solve(call, &cell) runs with a private step-count cell, and its truth value becomes
// status_ok (the cell copied to *step_count) or status_solve_failed (nothing copied). Running
// out of memory anywhere gives status_too_large; the solvers write the caller's arrays only on
// their way to success, so every other status leaves them untouched.
template <class Solve>
int run_collocation_export(const collocation_arguments& args, export_kind kind, int* step_count, Solve&& solve) {
    return guarded_export([&]() -> int {
        attach_calling_thread();
        if (args.b < 1 || args.d == 0) return status_unsupported_setting;
        const std::int64_t a = args.a, b = args.b, m_plus_1 = static_cast<std::int64_t>(args.m) + 1;
        const std::int64_t steps = (a - 1) / (static_cast<std::int64_t>(args.d) * args.d);
        if (exceeds_int_limit(a, b, b) || exceeds_int_limit(m_plus_1, b, steps) ||
            exceeds_int_limit(m_plus_1 * b, m_plus_1 * b))
            return status_too_large;
        const int row = find_setting(args.d, args.k, args.m);
        if (row == 0) return status_unsupported_setting;
        if (kind == export_kind::first_kind && supported_settings[row - 1].first_kind_refused)
            return status_unsupported_setting;
        if (a < 1) {
            *step_count = 0;
            return status_ok;
        }
        collocation_call call;
        call.row = row;
        call.vector_length = static_cast<std::uint64_t>(a * b);
        call.matrix_length = static_cast<std::uint64_t>(a * b * b);
        call.coefficient_length = static_cast<std::uint64_t>(m_plus_1 * b * steps);
        std::int32_t cell = 0;
        bool solved = false;
        {
            // The solve's work memory comes from the thread's store and is back there when the
            // scope closes.
            work_scope memory;
            solved = solve(call, &cell);
        }
        if (!solved) return status_solve_failed;
        *step_count = cell;
        return status_ok;
    });
}

}  // namespace kestrane_solvers
