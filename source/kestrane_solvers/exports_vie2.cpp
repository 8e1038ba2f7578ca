// The second-kind collocation solve exports: the scalar form through the scalar export sequence,
// the system form through the shared export frame, each around the solver of the row found.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/row_tables.hpp"
#include "kestrane_solvers/scalar_export.hpp"

extern "C" {

KESTRANE_API int kestrane_solve_vie2(const double* g, const double* K, int a, double fine_step, int d, const int* k,
                                     int m, int write_coefficients, double* y_out, double* coefficients,
                                     int* step_count) {
    using namespace kestrane_solvers;
    // No exception leaves the export: running out of memory returns status_too_large, and any
    // other exception returns status_solve_failed.
    return guarded_export([&]() -> int {
        // The lambda runs with a row and the lengths in call. g, K and y_out are viewed with
        // call.samples elements, and the coefficients with call.slots.
        return scalar_common::scalar_export(a, d, k, m, write_coefficients, coefficients, step_count,
                                            [&](int row, const scalar_common::scalar_call& call, std::int32_t* count) {
                                                // Rows count from 1, so the route of row s sits at
                                                // index s - 1.
                                                return vie2_scalar_routes[row - 1](
                                                    utility::view<const double>(call.samples, g),
                                                    utility::view<const double>(call.samples, K), fine_step,
                                                    call.write_coefficients, utility::view<double>(call.samples, y_out),
                                                    utility::view<double>(call.slots, coefficients), count);
                                            });
    });
}

// The system dimension b goes both into the frame's size tests and to the dispatcher, which
// receives write_coefficients as a bool.
KESTRANE_API int kestrane_solve_vie2_vec(const double* g, const double* K, int a, int b, double fine_step, int d,
                                         const int* k, int m, int write_coefficients, double* y_out,
                                         double* coefficients, int* step_count) {
    using namespace kestrane_solvers;
    using const_doubles = utility::view<const double>;
    using doubles = utility::view<double>;
    // export_kind::other spares this call the first-kind refusals. The frame sizes the views: for
    // a = 101, b = 2, d = 2 and m = 3, N = 100 / 4 = 25. So g and y_out get 202 elements, K gets
    // 404, and the coefficients get (m+1)*b*N = 200.
    return run_collocation_export(
        {a, b, d, k, m}, export_kind::other, step_count, [&](const collocation_call& call, std::int32_t* cell) {
            // No coefficient array means no coefficients, whatever write_coefficients says.
            return vie2_vec_dispatch_table[call.row - 1](
                const_doubles(call.vector_length, g), const_doubles(call.matrix_length, K), b, fine_step,
                write_coefficients != 0, doubles(call.vector_length, y_out),
                coefficients ? doubles(call.coefficient_length, coefficients) : doubles(), cell);
        });
}

}  // extern "C"
