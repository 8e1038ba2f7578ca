// Pieces every block-system solver shares: size checks and status of the C entries, the
// block layout of K, the memory-sum update of one block column, the gathering of an
// interval's diagonal block and its local solve, and the tables that turn the run-time
// (p, dim) into template arguments.
//
// Layout: K is an array of Dim x Dim blocks with `columns` block columns; element (a, b) of
// block (R, C) lies at ((R*columns + C)*Dim + a)*Dim + b. Block row R = i*P + j is point j of
// interval i, and the rows of one interval are numbered r = j*Dim + a, the order of their
// unknowns in y. A whole block row occupies columns*Dim*Dim consecutive doubles, so inside one
// interval the block (i*P + j, C) lies j*columns*Dim*Dim doubles after the block (i*P, C).
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "kestrane.h"
#include "linalg/lu.hpp"
#include "utility/view.hpp"

namespace kestrane_function_solvers {

inline constexpr int max_points = 5;     // p = 1..5
inline constexpr int max_dimension = 8;  // dim = 1..8

// The size test of every block-system C entry: n >= 1, p in 1..5, dim in 1..8.
constexpr bool valid_block_sizes(int n, int p, int dim = 1) {
    return n >= 1 && p >= 1 && p <= max_points && dim >= 1 && dim <= max_dimension;
}

// Runs the solve of a C entry whose sizes passed valid_block_sizes and turns its truth value
// into a status. The entries derive every view length from the sizes, so no index check can
// fail; the catch only keeps an exception from ever crossing the C boundary.
template <class Solve>
int block_solve_status(Solve&& solve) noexcept {
    try {
        return solve() ? function_solve_ok : function_solve_singular;
    } catch (...) {
        return function_solve_invalid_arguments;
    }
}

// How a block's product with its values enters a running right-hand side. The scalar
// routines add or subtract each product directly; the system routines first sum the Dim
// products of a block row from +0.0 and add or subtract only that sum. The two differ in the
// sign of a zero, which is why both exist.
enum class product_form { direct, block_sum };

// Offset of element (a, b) of block (R, C), in 64-bit arithmetic.
constexpr std::uint64_t block_element(std::uint64_t R, std::uint64_t C, std::uint64_t columns, int dim, int a, int b) {
    return ((R * columns + C) * static_cast<std::uint64_t>(dim) + static_cast<std::uint64_t>(a)) *
               static_cast<std::uint64_t>(dim) +
           static_cast<std::uint64_t>(b);
}

// The block rows i*P .. i*P+P-1 of K, block columns 0 .. column_end-1: checks once that all of
// them lie inside K and returns the address of block (i*P, 0). Row j of the interval then
// starts `columns`*Dim*Dim doubles further on per j.
template <int P, int Dim>
const double* interval_block_rows(utility::view<const double> K, int i, std::uint64_t columns,
                                  std::uint64_t column_end) {
    const std::uint64_t first_row = static_cast<std::uint64_t>(i) * P;
    const std::uint64_t first = block_element(first_row, 0, columns, Dim, 0, 0);
    // One past the last element read: the start of block (last row, column_end).
    const std::uint64_t end = block_element(first_row + P - 1, column_end, columns, Dim, 0, 0);
    return K.sub(first, end - first).data;
}

// Updates the P*Dim rows of one interval with one block column. `blocks` is the address of
// the column's block in the interval's first block row, `row_stride` the distance between
// block rows, `v` the Dim values the column multiplies. Each row's operations keep the
// prescribed order: the products over b ascending, directly or through their own sum from +0.0.
template <int P, int Dim, product_form Form, bool Add>
inline void accumulate_block_column(const double* blocks, std::uint64_t row_stride, const double* v, double* rhs) {
    for (int j = 0; j < P; ++j) {
        const double* block = blocks + j * row_stride;
        for (int a = 0; a < Dim; ++a) {
            const double* k = block + a * Dim;
            double& s = rhs[j * Dim + a];
            if constexpr (Form == product_form::direct) {
                for (int b = 0; b < Dim; ++b) s = Add ? s + k[b] * v[b] : s - k[b] * v[b];
            } else {
                double t = 0.0;
                for (int b = 0; b < Dim; ++b) t = t + k[b] * v[b];
                s = Add ? s + t : s - t;
            }
        }
    }
}

// What the local matrix of an interval is made of its diagonal block D: D itself (first
// kind) or I - D (second kind, each entry subtracted from 1.0 on the diagonal and from +0.0
// off it, so a zero of either sign in K becomes +0.0).
enum class local_matrix_form { block, identity_minus_block };

// Gathers the local matrix: A[r*S + q] from element (a, b) of block (i*P + j, first_column + l)
// for r = j*Dim + a and q = l*Dim + b. `first_block` is the address of block
// (i*P, first_column).
template <int P, int Dim, local_matrix_form Form>
inline void gather_local_matrix(const double* first_block, std::uint64_t row_stride,
                                std::array<double, P * Dim * P * Dim>& A) {
    constexpr int S = P * Dim;
    for (int j = 0; j < P; ++j)
        for (int l = 0; l < P; ++l) {
            const double* block = first_block + j * row_stride + l * Dim * Dim;
            for (int a = 0; a < Dim; ++a)
                for (int b = 0; b < Dim; ++b) {
                    const int r = j * Dim + a, q = l * Dim + b;
                    const double k = block[a * Dim + b];
                    if constexpr (Form == local_matrix_form::block)
                        A[r * S + q] = k;
                    else
                        A[r * S + q] = (r == q ? 1.0 : 0.0) - k;
                }
        }
}

// Solves A x = rhs of order S under the singularity rule: orders 1 and 2 inline, larger ones
// by lu_solve_fixed on copies. False when singular; x is then not meaningful.
template <int S>
inline bool local_solve(const std::array<double, S * S>& A, const std::array<double, S>& rhs,
                        std::array<double, S>& x) {
    if constexpr (S == 1) {
        return kestrane_solvers::solve_order1(A[0], rhs[0], x[0]);
    } else if constexpr (S == 2) {
        return kestrane_solvers::solve_order2(A.data(), rhs.data(), x.data());
    } else {
        bool ok = false;
        x = kestrane_solvers::lu_solve_fixed<S>(A, rhs, ok);
        return ok;
    }
}

// Solves one interval's local system and, only when it is regular, stores its S unknowns into
// y[i*S .. i*S+S-1] in ascending order, each write checked just before it is made. False,
// with nothing written, when the block is singular.
template <int S>
inline bool solve_local_block(const std::array<double, S * S>& A, const std::array<double, S>& rhs, int i,
                              utility::view<double> y) {
    std::array<double, S> x;
    if (!local_solve<S>(A, rhs, x)) return false;
    const std::uint64_t first = static_cast<std::uint64_t>(i) * S;
    for (int q = 0; q < S; ++q) y[first + q] = x[q];
    return true;
}

// The one place where a run-time p, or (p, dim), becomes template arguments: a table of the
// instances that `Select` names, Select::template entry<P, Dim> being a function pointer.
// points_table<Select>[p-1] holds entry<p, 1>; dimension_table<Select>[p-1][dim-1] entry<p, dim>.
namespace detail {
template <class Select, int P, int... D>
constexpr auto table_row(std::integer_sequence<int, D...>) {
    return std::array{Select::template entry<P, D + 1>...};
}
template <class Select, int... P>
constexpr auto table_rows(std::integer_sequence<int, P...>) {
    return std::array{table_row<Select, P + 1>(std::make_integer_sequence<int, max_dimension>{})...};
}
template <class Select, int... P>
constexpr auto table_column(std::integer_sequence<int, P...>) {
    return std::array{Select::template entry<P + 1, 1>...};
}
}  // namespace detail

template <class Select>
inline constexpr auto points_table = detail::table_column<Select>(std::make_integer_sequence<int, max_points>{});

template <class Select>
inline constexpr auto dimension_table = detail::table_rows<Select>(std::make_integer_sequence<int, max_points>{});

}  // namespace kestrane_function_solvers
