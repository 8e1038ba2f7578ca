// The scalar second-kind collocation export: registration, size tests, lookup, and the call of
// the solver built for the row found.
#include <array>
#include <cstdint>

#include "kestrane.h"
#include "kestrane_solvers/export_frame.hpp"
#include "kestrane_solvers/runtime.hpp"
#include "kestrane_solvers/settings.hpp"
#include "solvers/vie2_scalar/solve_vie2_scalar.hpp"

namespace kestrane_solvers {
namespace {

// Entry s - 1 is the solver of row s.
constexpr auto vie2_scalar_routes = [] {
    std::array<vie2_scalar::solver_function, num_settings> routes{};
    for_each_row([&]<int Row>() { routes[Row - 1] = &vie2_scalar::solve_vie2_scalar<setting_row<Row>>; });
    return routes;
}();

}  // namespace
}  // namespace kestrane_solvers

extern "C" {

KESTRANE_API int kestrane_solve_vie2(const double* g, const double* K, int a, double fine_step, int d, const int* k,
                                     int m, int write_coefficients, double* y_out, double* coefficients,
                                     int* step_count) {
    using namespace kestrane_solvers;
    return guarded_export([&]() -> int {
        attach_calling_thread();
        if (d == 0) return status_unsupported_setting;
        // In 64-bit arithmetic: neither d*d nor a - 1 can wrap.
        const std::int64_t steps = (static_cast<std::int64_t>(a) - 1) / (static_cast<std::int64_t>(d) * d);
        if (exceeds_int_limit(std::int64_t{m} + 1, steps)) return status_too_large;
        if (exceeds_int_limit(std::int64_t{m} + 1, std::int64_t{m} + 1)) return status_too_large;
        const int row = find_setting(d, k, m);
        if (row == 0) return status_unsupported_setting;

        // a < 1 holds no sample and no step: the solver sees empty arrays and reports 0 steps.
        const std::uint64_t samples = a > 0 ? static_cast<std::uint64_t>(a) : 0;
        const std::uint64_t slots =
            coefficients != nullptr && steps > 0 ? static_cast<std::uint64_t>(steps) * (m + 1) : 0;
        // Coefficients requested without an array: there is nowhere to write them, so none are.
        const bool write = write_coefficients != 0 && coefficients != nullptr;
        std::int32_t count = 0;
        if (!vie2_scalar_routes[row - 1](utility::view<const double>(samples, g),
                                         utility::view<const double>(samples, K), fine_step, write,
                                         utility::view<double>(samples, y_out),
                                         utility::view<double>(slots, coefficients), &count))
            return status_solve_failed;
        *step_count = count;
        return status_ok;
    });
}

}  // extern "C"
