// The first-kind collocation solve exports. The scalar form is the system form with b = 1.
#include <cstdint>

#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/row_tables.hpp"

using kestrane_solvers::const_doubles;
using kestrane_solvers::doubles;

extern "C" {

KESTRANE_API int kestrane_solve_vie1_vec(const double* g, const double* K, int a, int b, const double* y0,
                                         double fine_step, int d, const int* k, int m, int write_coefficients,
                                         int continuous, double* y_out, double* coefficients, int* step_count) {
    using namespace kestrane_solvers;
    return run_collocation_export(
        {a, b, d, k, m}, export_kind::first_kind, step_count, [&](const collocation_call& call, std::int32_t* cell) {
            // y0 is read only in the continuous space; a null one there fails the solver's range
            // check before any output is written. No coefficient array means no coefficients.
            return vie1_vec_dispatch_table[call.row - 1](
                const_doubles(call.vector_length, g), const_doubles(call.matrix_length, K), b,
                y0 ? const_doubles(static_cast<std::uint64_t>(b), y0) : const_doubles(), fine_step,
                write_coefficients != 0, continuous != 0, doubles(call.vector_length, y_out),
                coefficients ? doubles(call.coefficient_length, coefficients) : doubles(), cell);
        });
}

KESTRANE_API int kestrane_solve_vie1(const double* g, const double* K, int a, double y0, double fine_step, int d,
                                     const int* k, int m, int write_coefficients, int continuous, double* y_out,
                                     double* coefficients, int* step_count) {
    const double start = y0;
    return kestrane_solve_vie1_vec(g, K, a, 1, &start, fine_step, d, k, m, write_coefficients, continuous, y_out,
                                   coefficients, step_count);
}

}  // extern "C"
