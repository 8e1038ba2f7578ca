// Forward substitution over the intervals of a block-lower-triangular system with n*P block
// columns: the first kind K y = f and the second kind (I - K) y = f. For each interval it
// brings the unknowns of all earlier intervals into the right-hand side (subtracted for the
// first kind, added for the second), solves the interval's diagonal block and stores its
// unknowns. Blocks above the block diagonal are never read.
#pragma once

#include <array>
#include <cstdint>

#include "kestrane_function_solvers/block_system.hpp"
#include "utility/view.hpp"

namespace kestrane_function_solvers {

enum class equation_kind { first, second };

// One generic routine for every (kind, P, Dim) and both product forms. Returns false at the
// first singular diagonal block, with y written for the earlier intervals only. Every view is
// checked before it is read or written: within an interval f, then the interval's block rows
// of K and the earlier unknowns, all before any write, then each write of y.
template <equation_kind Kind, int P, int Dim, product_form Form>
bool block_forward_substitution(utility::view<const double> K, utility::view<const double> f, int n,
                                utility::view<double> y) {
    constexpr int S = P * Dim;
    constexpr bool second = Kind == equation_kind::second;
    constexpr local_matrix_form matrix_form =
        second ? local_matrix_form::identity_minus_block : local_matrix_form::block;
    if (n <= 0) return true;
    const std::uint64_t columns = static_cast<std::uint64_t>(n) * P;
    const std::uint64_t row_stride = columns * Dim * Dim;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t first = static_cast<std::uint64_t>(i) * S;
        const double* fi = f.sub(first, S).data;
        std::array<double, S> rhs;
        for (int r = 0; r < S; ++r) rhs[r] = fi[r];

        const std::uint64_t diagonal_column = static_cast<std::uint64_t>(i) * P;
        const double* rows = interval_block_rows<P, Dim>(K, i, columns, diagonal_column + P);
        // Memory sum: block columns of the earlier intervals in ascending order.
        const double* earlier = y.sub(0, first).data;
        for (std::uint64_t C = 0; C < diagonal_column; ++C)
            accumulate_block_column<P, Dim, Form, second>(rows + C * Dim * Dim, row_stride, earlier + C * Dim,
                                                          rhs.data());

        std::array<double, S * S> A;
        gather_local_matrix<P, Dim, matrix_form>(rows + diagonal_column * Dim * Dim, row_stride, A);
        if (!solve_local_block<S>(A, rhs, i, y)) return false;
    }
    return true;
}

}  // namespace kestrane_function_solvers
