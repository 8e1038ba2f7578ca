// Storage and elimination of one step system of the vector solvers, chosen by the dimension
// parameter: for B = 1..8 the order M = m*B is a build-time constant, the matrix lives in
// automatic storage row-major and is eliminated inline (M = 1, 2) or by `lu_solve_fixed`; for
// B = any_dim the order is a run-time value, the arrays live on the heap, the matrix is
// column-major and a copy of it goes to `dense_lu_solve`. Every form follows one singularity
// rule and gives the same bits, so a step loop written once against this type serves both.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "collocation/blocks.hpp"
#include "linalg/lu.hpp"
#include "utility/view.hpp"

namespace kestrane_solvers {

// N doubles: in automatic storage when N is known at build time (N > 0), else on the heap.
template <int N>
using step_array =
    std::conditional_t<(N > 0), std::array<double, static_cast<std::size_t>(N > 0 ? N : 1)>, std::vector<double>>;

// Sizes a heap array; a fixed one already has its size (and is zeroed, as a heap one is).
template <int N>
inline void size_step_array(step_array<N>& array, std::int64_t count) {
    if constexpr (N > 0)
        array.fill(0.0);
    else
        array.assign(static_cast<std::size_t>(count), 0.0);
}

template <int MM>
struct step_system {
    static constexpr bool fixed = MM > 0;

    std::int64_t order;       // M
    step_array<MM * MM> A;    // the step matrix; element (R, C) at index(R, C)
    step_array<MM> rhs;       // the right-hand side, assembled by the caller
    step_array<MM> solution;  // fixed: the solution; run-time: unused (rhs holds it)
    std::vector<double> factors;
    std::vector<std::int32_t> pivots;

    explicit step_system(std::int64_t M) : order(M) {
        size_step_array<MM * MM>(A, M * M);
        size_step_array<MM>(rhs, M);
        if constexpr (!fixed) {
            factors.assign(static_cast<std::size_t>(M * M), 0.0);
            pivots.assign(static_cast<std::size_t>(M), 0);
        }
    }

    // Strides of A for the block fillers: out(R, C) = out[R*row_stride + C*column_stride].
    std::int64_t row_stride() const { return fixed ? order : 1; }
    std::int64_t column_stride() const { return fixed ? 1 : order; }
    std::int64_t index(std::int64_t R, std::int64_t C) const { return R * row_stride() + C * column_stride(); }
    double* matrix() { return A.data(); }

    // Solves A x = rhs; false when A fails the singularity rule. A itself is kept for the next
    // step. On success x() holds the solution.
    bool solve() {
        if constexpr (fixed) {
            return solve_fixed_order<MM>(A, rhs, solution);
        } else {
            factors = A;
            const int n = static_cast<int>(order);
            return dense_lu_solve(utility::view<double>(factors.size(), factors.data()),
                                  utility::view<double>(rhs.size(), rhs.data()), n,
                                  utility::view<std::int32_t>(pivots.size(), pivots.data()));
        }
    }
    const double* x() const {
        if constexpr (fixed)
            return solution.data();
        else
            return rhs.data();
    }
};

// The step system of setting S at dimension B (B = any_dim: run-time order).
template <class S, int B>
using step_system_of = step_system<B == any_dim ? 0 : S::m * B>;

}  // namespace kestrane_solvers
