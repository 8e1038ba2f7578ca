// The integro-differential collocation solve export, system form: the shared export frame
// around the dimension dispatcher of the row found.
#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/dispatch.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"

namespace kestrane_solvers {
namespace {

constexpr auto vide_vec_dispatch_table =
    row_table<vide_vec_dispatch_function>([]<int Row>() { return &vide_vec_dim_dispatch<Row>; });

}  // namespace
}  // namespace kestrane_solvers

extern "C" {

KESTRANE_API int kestrane_solve_vide_vec(const double* f, const double* K, const double* A, int a, int b,
                                         const double* y0, double fine_step, int d, const int* k, int m,
                                         int write_coefficients, double* y_out, double* coefficients,
                                         int* step_count) {
    using namespace kestrane_solvers;
    using const_view = utility::view<const double>;
    using view = utility::view<double>;
    return run_collocation_export(
        {a, b, d, k, m}, export_kind::other, step_count, [&](const collocation_call& call, std::int32_t* cell) {
            // A null y0 fails the solver's range check before any output is written (a call with
            // steps needs it). No coefficient array means no coefficients.
            return vide_vec_dispatch_table[call.row - 1](
                const_view(call.vector_length, f), const_view(call.matrix_length, K),
                const_view(call.matrix_length, A), b,
                y0 ? const_view(static_cast<std::uint64_t>(b), y0) : const_view(), fine_step,
                write_coefficients != 0, view(call.vector_length, y_out),
                coefficients ? view(call.coefficient_length, coefficients) : view(), cell);
        });
}

}  // extern "C"
