// Pieces every collocation solve export shares: the exception barrier at the C boundary and the
// overflow-free size test.
#pragma once

#include <cstdint>
#include <new>

#include "kestrane.h"
#include "kestrane_solvers/runtime.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

// Runs an export's body. No exception crosses the C boundary: running out of memory becomes
// status_too_large and a failed internal index check status_solve_failed. The solvers write
// their outputs only after the last step, so in both cases the caller's arrays are untouched.
template <class Body>
int guarded_export(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return status_too_large;
    } catch (const utility::precondition_failure&) {
        return status_solve_failed;
    } catch (...) {
        return status_solve_failed;
    }
}

// The size tests: true when the product of the factors, taken exactly, exceeds 2147483647.
// A product of 0 or below passes. Computed in 128-bit arithmetic, so it never wraps.
inline bool exceeds_int_limit(std::int64_t x, std::int64_t y, std::int64_t z = 1) {
    const __int128 product = static_cast<__int128>(x) * y * z;
    return product > 2147483647;
}

}  // namespace kestrane_solvers
