// The scalar second-kind collocation export: registration, size tests, lookup, and the call of
// the solver built for the row found.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_solvers/export_frame.hpp"
#include "kestrane_solvers/runtime.hpp"
#include "solvers/scalar_common.hpp"
#include "solvers/vie2_scalar/solve_vie2_scalar.hpp"

namespace kestrane_solvers {
namespace {

// Entry s - 1 is the solver of row s.
constexpr auto vie2_scalar_routes = scalar_common::make_row_routes<vie2_scalar::solver_function>(
    []<class S>() { return &vie2_scalar::solve_vie2_scalar<S>; });

}  // namespace
}  // namespace kestrane_solvers

extern "C" {

KESTRANE_API int kestrane_solve_vie2(const double* g, const double* K, int a, double fine_step, int d, const int* k,
                                     int m, int write_coefficients, double* y_out, double* coefficients,
                                     int* step_count) {
    using namespace kestrane_solvers;
    return guarded_export([&]() -> int {
        return scalar_common::scalar_export(
            a, d, k, m, write_coefficients, coefficients, step_count,
            [&](int row, const scalar_common::scalar_call& call, std::int32_t* count) {
                work_scope memory;  // the solve's work memory comes from the thread's store
                return vie2_scalar_routes[row - 1](
                    utility::view<const double>(call.samples, g), utility::view<const double>(call.samples, K),
                    fine_step, call.write_coefficients, utility::view<double>(call.samples, y_out),
                    utility::view<double>(call.slots, coefficients), count);
            });
    });
}

}  // extern "C"
