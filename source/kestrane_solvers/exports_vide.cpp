// The integro-differential collocation solve exports: the scalar form through the scalar export
// sequence, the system form through the shared export frame, each around the solver of the row
// found.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/row_tables.hpp"
#include "kestrane_solvers/scalar_export.hpp"

extern "C" {

KESTRANE_API int kestrane_solve_vide(const double* f, const double* K, const double* A, int a, double y0,
                                     double fine_step, int d, const int* k, int m, int write_coefficients,
                                     double* y_out, double* coefficients, int* step_count) {
    using namespace kestrane_solvers;
    return guarded_export([&]() -> int {
        return scalar_common::scalar_export(
            a, d, k, m, write_coefficients, coefficients, step_count,
            [&](int row, const scalar_common::scalar_call& call, std::int32_t* count) {
                return vide_scalar_routes[row - 1](
                    utility::view<const double>(call.samples, f), utility::view<const double>(call.samples, K),
                    utility::view<const double>(call.samples, A), y0, fine_step, call.write_coefficients,
                    utility::view<double>(call.samples, y_out), utility::view<double>(call.slots, coefficients), count);
            });
    });
}

KESTRANE_API int kestrane_solve_vide_vec(const double* f, const double* K, const double* A, int a, int b,
                                         const double* y0, double fine_step, int d, const int* k, int m,
                                         int write_coefficients, double* y_out, double* coefficients, int* step_count) {
    using namespace kestrane_solvers;
    using const_view = utility::view<const double>;
    using view = utility::view<double>;
    return run_collocation_export(
        {a, b, d, k, m}, export_kind::other, step_count, [&](const collocation_call& call, std::int32_t* cell) {
            // A null y0 fails the solver's range check before any output is written (a call with
            // steps needs it). No coefficient array means no coefficients.
            return vide_vec_dispatch_table[call.row - 1](
                const_view(call.vector_length, f), const_view(call.matrix_length, K), const_view(call.matrix_length, A),
                b, y0 ? const_view(static_cast<std::uint64_t>(b), y0) : const_view(), fine_step,
                write_coefficients != 0, view(call.vector_length, y_out),
                coefficients ? view(call.coefficient_length, coefficients) : view(), cell);
        });
}

}  // extern "C"
