// Gaussian elimination with partial pivoting under the library's one singularity rule:
// a pivot fails when its magnitude p satisfies F * P >= p, where F = n * 2^-52 and P is the
// largest pivot magnitude met so far in this elimination (p included). Zero and infinite
// pivots fail; a NaN pivot passes and the solution comes out NaN.
//
// The run-time order form (`dense_lu_solve`, column-major) and the fixed order form
// (`lu_solve_fixed`, row-major, by value) are one routine, so they agree to the bit.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "utility/view.hpp"

namespace kestrane_solvers {

// The orders that occur as m*b or p*dim >= 3 with m, p in 1..5 and b, dim in 1..8.
inline constexpr int fixed_lu_orders[] = {3,  4,  5,  6,  7,  8,  9,  10, 12, 14, 15,
                                          16, 18, 20, 21, 24, 25, 28, 30, 32, 35, 40};

namespace detail {

// One elimination over an n x n matrix. `Order` > 0 fixes n at build time so the loops have
// constant bounds; `RowMajor` picks A(r, c) = a[r*n + c] (else a[c*n + r]). Indices are formed
// in 64-bit arithmetic.
//
// Both storages give every element the same sequence of rounded operations, so the two forms
// agree to the bit; only the order in which different elements are visited follows the storage
// (the inner loops of the update and of the forward substitution run along contiguous memory):
// - the update of step i gives A(r, c) = A(r, c) - A(i, c) * l_r once for every r, c > i, with
//   l_r = A(r, i) / A(i, i); the elements do not depend on each other within a step;
// - the forward substitution gives rhs[j] the terms k = 0, 1, ..., j-1 in this order whether it
//   runs by rows or by columns, since rhs[k] is final before column k is used;
// - the back substitution runs by rows in both storages: each rhs[g] takes its terms in
//   ascending column order, which no column sweep (necessarily descending) can reproduce.
template <int Order, bool RowMajor>
inline bool lu_eliminate(double* a, double* rhs, int runtime_n, std::int32_t* pivots) {
    using index = std::ptrdiff_t;
    const index n = Order > 0 ? Order : runtime_n;
    const index row_stride = RowMajor ? n : 1;
    const index column_stride = RowMajor ? 1 : n;
    auto at = [=](index r, index c) -> double& { return a[r * row_stride + c * column_stride]; };
    const double factor = static_cast<double>(n) * 0x1p-52;
    double largest = 0.0;
    for (index i = 0; i < n; ++i) {
        // Pivot search: strict, ordered comparison, so ties and NaN keep the earlier row.
        index k = i;
        double p = std::fabs(at(i, i));
        for (index j = i + 1; j < n; ++j) {
            const double q = std::fabs(at(j, i));
            if (q > p) {
                p = q;
                k = j;
            }
        }
        if (pivots) pivots[i] = static_cast<std::int32_t>(k);
        if (k != i) {
            for (index c = 0; c < n; ++c) {
                const double t = at(i, c);
                at(i, c) = at(k, c);
                at(k, c) = t;
            }
            const double t = rhs[i];
            rhs[i] = rhs[k];
            rhs[k] = t;
        }
        // The singularity rule.
        if (p > largest) largest = p;
        if (factor * largest >= p) return false;
        const double v = at(i, i);
        if constexpr (RowMajor) {
            // Two rows per pass share the loads of the pivot row; the three rows are distinct.
            const double* pivot_row = &at(i, 0);
            index r = i + 1;
            for (; r + 1 < n; r += 2) {
                double* __restrict row0 = &at(r, 0);
                double* __restrict row1 = &at(r + 1, 0);
                const double* __restrict pivot = pivot_row;
                const double l0 = row0[i] / v;
                const double l1 = row1[i] / v;
                row0[i] = l0;
                row1[i] = l1;
                for (index c = i + 1; c < n; ++c) {
                    const double u = pivot[c];
                    row0[c] = row0[c] - u * l0;
                    row1[c] = row1[c] - u * l1;
                }
            }
            if (r < n) {
                double* row = &at(r, 0);
                const double l = row[i] / v;
                row[i] = l;
                for (index c = i + 1; c < n; ++c) row[c] = row[c] - pivot_row[c] * l;
            }
        } else {
            double* multipliers = &at(0, i);
            for (index r = i + 1; r < n; ++r) multipliers[r] = multipliers[r] / v;
            for (index c = i + 1; c < n; ++c) {
                double* column = &at(0, c);
                const double u = column[i];
                for (index r = i + 1; r < n; ++r) column[r] = column[r] - u * multipliers[r];
            }
        }
    }
    // Forward substitution with the unit lower triangle, along the storage.
    if constexpr (RowMajor) {
        for (index j = 1; j < n; ++j) {
            const double* row = &at(j, 0);
            for (index k = 0; k < j; ++k) rhs[j] = rhs[j] - row[k] * rhs[k];
        }
    } else {
        for (index k = 0; k + 1 < n; ++k) {
            const double* column = &at(0, k);
            const double x = rhs[k];
            for (index j = k + 1; j < n; ++j) rhs[j] = rhs[j] - column[j] * x;
        }
    }
    // Back substitution, by rows.
    for (index g = n - 1; g >= 0; --g) {
        for (index c = g + 1; c < n; ++c) rhs[g] = rhs[g] - at(g, c) * rhs[c];
        rhs[g] = rhs[g] / at(g, g);
    }
    return true;
}

}  // namespace detail

// Run-time order, column-major: A(r, c) = matrix[c*n + r]. Overwrites matrix with the factors,
// rhs with the solution and pivots[i] with the row exchanged at step i. n <= 0 touches nothing.
// Views shorter than n*n, n and n elements are refused (utility::precondition_failure) before
// anything is touched.
bool dense_lu_solve(utility::view<double> matrix, utility::view<double> rhs, int n, utility::view<std::int32_t> pivots);

// Fixed order, row-major, by value. `ok` is written in every call; when false the result is the
// right-hand side with the exchanges up to the failing step applied and must not be used.
template <int N>
inline std::array<double, N> lu_solve_fixed(std::array<double, N * N> matrix, std::array<double, N> rhs, bool& ok) {
    static_assert(N >= 1 && N <= 40);
    ok = detail::lu_eliminate<N, true>(matrix.data(), rhs.data(), N, nullptr);
    return rhs;
}

// Orders 1 and 2, eliminated inline by the solvers: the same steps written out, with the same
// bits as dense_lu_solve. x is written only when the system passes the singularity rule.
inline bool solve_order1(double a, double r, double& x) {
    const double p = std::fabs(a);
    const double largest = p > 0.0 ? p : 0.0;
    if (0x1p-52 * largest >= p) return false;
    x = r / a;
    return true;
}

// Row-major a = (a00, a01, a10, a11); the solution comes back in the variables' order.
inline bool solve_order2(const double* a, const double* r, double* x) {
    const bool swap = std::fabs(a[2]) > std::fabs(a[0]);
    const double ap0 = swap ? a[2] : a[0], ap1 = swap ? a[3] : a[1], rp = swap ? r[1] : r[0];
    const double ao0 = swap ? a[0] : a[2], ao1 = swap ? a[1] : a[3], ro = swap ? r[0] : r[1];
    const double p0 = std::fabs(ap0);
    double largest = p0 > 0.0 ? p0 : 0.0;
    if (0x1p-51 * largest >= p0) return false;
    const double l = ao0 / ap0;
    const double q = ao1 - ap1 * l;
    const double p1 = std::fabs(q);
    if (p1 > largest) largest = p1;
    if (0x1p-51 * largest >= p1) return false;
    x[1] = (ro - l * rp) / q;
    x[0] = (rp - ap1 * x[1]) / ap0;
    return true;
}

// The step systems of the collocation solvers, by order: orders 1 and 2 inline, larger ones by
// the fixed-order elimination on a copy. A row-major; x is written only when the system passes.
template <int M>
inline bool solve_fixed_order(const std::array<double, M * M>& A, const std::array<double, M>& rhs,
                              std::array<double, M>& x) {
    if constexpr (M == 1) {
        return solve_order1(A[0], rhs[0], x[0]);
    } else if constexpr (M == 2) {
        return solve_order2(A.data(), rhs.data(), x.data());
    } else {
        bool ok = false;
        const std::array<double, M> solution = lu_solve_fixed<M>(A, rhs, ok);
        if (ok) x = solution;
        return ok;
    }
}

}  // namespace kestrane_solvers
