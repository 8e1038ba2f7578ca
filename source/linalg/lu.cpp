/*
 * Run-time order entry to the shared elimination: it checks the view lengths against n in 64-bit
 * arithmetic, then eliminates column-major in place, recording pivots. When n <= 0 it returns true
 * untouched.
 */
#include "linalg/lu.hpp"

namespace kestrane_solvers {

bool dense_lu_solve(utility::view<double> matrix, utility::view<double> rhs, int n,
                    utility::view<std::int32_t> pivots) {
    if (n <= 0) return true;
    const auto order = static_cast<std::uint64_t>(n);
    utility::require(matrix.length >= order * order && rhs.length >= order && pivots.length >= order,
                     "dense_lu_solve: array shorter than the order");
    return detail::lu_eliminate<0, false>(matrix.data, rhs.data, n, pivots.data);
}

}  // namespace kestrane_solvers
