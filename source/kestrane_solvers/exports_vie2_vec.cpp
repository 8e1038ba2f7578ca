// The second-kind collocation solve export, system form: the shared export frame around the
// dimension dispatcher of the row found.
#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/dispatch.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"

namespace kestrane_solvers {
namespace {

constexpr auto vie2_vec_dispatch_table =
    row_table<vie2_vec_dispatch_function>([]<int Row>() { return &vie2_vec_dim_dispatch<Row>; });

}  // namespace
}  // namespace kestrane_solvers

extern "C" {

KESTRANE_API int kestrane_solve_vie2_vec(const double* g, const double* K, int a, int b, double fine_step, int d,
                                         const int* k, int m, int write_coefficients, double* y_out,
                                         double* coefficients, int* step_count) {
    using namespace kestrane_solvers;
    using const_doubles = utility::view<const double>;
    using doubles = utility::view<double>;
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
