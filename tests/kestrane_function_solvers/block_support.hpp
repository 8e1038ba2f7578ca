// Helpers shared by the block-system solver tests: the four C entries behind one call, the
// block layout of K, bit comparison of doubles, and an independent dense reference solve.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "kestrane.h"

namespace block_test {

enum class kind { first, second };
enum class form { scalar, system };

inline const char* name(kind k) { return k == kind::first ? "vie1" : "vie2"; }
inline const char* name(form f) { return f == form::scalar ? "scalar" : "system"; }

// The C entry for (kind, form); the scalar entries ignore dim, which is then 1.
inline int solve(kind k, form f, const double* K, const double* rhs, int n, int p, int dim, double* y) {
    if (f == form::scalar)
        return k == kind::first ? function_solve_vie1(K, rhs, n, p, y) : function_solve_vie2(K, rhs, n, p, y);
    return k == kind::first ? function_solve_vie1_vec(K, rhs, n, p, dim, y)
                            : function_solve_vie2_vec(K, rhs, n, p, dim, y);
}

// Element (a, b) of block (R, C) of a matrix with `columns` block columns of dim x dim blocks.
inline std::size_t at(std::size_t R, std::size_t C, std::size_t columns, int dim, int a, int b) {
    return ((R * columns + C) * dim + a) * dim + b;
}

inline bool same_bits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

inline bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same_bits(x[i], y[i])) return false;
    return true;
}

// A random block system whose diagonal blocks are well conditioned (first kind: the block is
// diagonally dominant; second kind: I minus the block is) and whose earlier blocks are small
// enough that the whole system stays well conditioned. Blocks above the block diagonal hold
// NaN: the solvers never read them. `zeros` puts signed zeros into f and into every block
// entry off the diagonal with that probability, to exercise the sign rules of the sums.
struct block_system {
    int n = 0, p = 0, dim = 0;
    std::vector<double> K, f;
    std::size_t order() const { return static_cast<std::size_t>(n) * p * dim; }
    std::size_t columns() const { return static_cast<std::size_t>(n) * p; }
};

inline block_system random_system(kind k, int n, int p, int dim, std::uint64_t seed, double zeros = 0.0) {
    block_system sys{n, p, dim, {}, {}};
    const std::size_t N = sys.order(), columns = sys.columns();
    const int s = p * dim;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::bernoulli_distribution zero(zeros), negative(0.5);
    auto maybe_zero = [&](double v) { return zero(rng) ? (negative(rng) ? -0.0 : 0.0) : v; };
    sys.K.assign(N * N, std::numeric_limits<double>::quiet_NaN());
    sys.f.resize(N);
    for (auto& v : sys.f) v = maybe_zero(unit(rng));
    for (std::size_t R = 0; R < columns; ++R) {
        const std::size_t interval = R / p;
        for (std::size_t C = 0; C < (interval + 1) * p; ++C)
            for (int a = 0; a < dim; ++a)
                for (int b = 0; b < dim; ++b) {
                    double& e = sys.K[at(R, C, columns, dim, a, b)];
                    if (C / p < interval) {
                        e = maybe_zero(unit(rng) / static_cast<double>(N));
                    } else {
                        const bool diagonal = C == R && a == b;
                        e = k == kind::first ? unit(rng) + (diagonal ? s + 2.0 : 0.0) : unit(rng) / (2.0 * s);
                        if (!diagonal) e = maybe_zero(e);
                    }
                }
    }
    return sys;
}

// A dense system in column-major order, built equation by equation.
struct dense_system {
    int order;
    std::vector<double> matrix, rhs;
    explicit dense_system(int n) : order(n), matrix(static_cast<std::size_t>(n) * n, 0.0), rhs(n, 0.0) {}
    void add(int row, int column, double v) { matrix[static_cast<std::size_t>(column) * order + row] += v; }
};

// The reference for the block solvers: Gaussian elimination of the whole system with partial
// pivoting in long double, written here so that it shares nothing with the library. Returns an
// empty vector for an exactly singular matrix.
inline std::vector<double> reference_solve(const dense_system& sys) {
    const int n = sys.order;
    std::vector<long double> a(sys.matrix.begin(), sys.matrix.end()), x(sys.rhs.begin(), sys.rhs.end());
    auto e = [&](int row, int column) -> long double& { return a[static_cast<std::size_t>(column) * n + row]; };
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(e(r, c)) > std::fabs(e(pivot, c))) pivot = r;
        if (e(pivot, c) == 0.0L) return {};
        if (pivot != c) {
            for (int j = c; j < n; ++j) std::swap(e(c, j), e(pivot, j));
            std::swap(x[c], x[pivot]);
        }
        for (int r = c + 1; r < n; ++r) {
            const long double factor = e(r, c) / e(c, c);
            if (factor == 0.0L) continue;
            for (int j = c + 1; j < n; ++j) e(r, j) -= factor * e(c, j);
            x[r] -= factor * x[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        long double sum = x[r];
        for (int j = r + 1; j < n; ++j) sum -= e(r, j) * x[j];
        x[r] = sum / e(r, r);
    }
    return std::vector<double>(x.begin(), x.end());
}

// A value no solve produces, to see which outputs were written.
inline constexpr double untouched = -7.25e77;

}  // namespace block_test
