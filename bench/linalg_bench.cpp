// Dense LU speed: the fixed-order form at orders the solvers use and the run-time form at the
// same and at a larger order. Every iteration copies the step matrix first, as the solvers do
// (the elimination destroys its argument).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "linalg/lu.hpp"

namespace {

// A random system with entries in (-1, 1) and a strengthened diagonal: well conditioned, yet
// the pivot search still exchanges rows.
std::vector<double> random_matrix(int n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> a(static_cast<std::size_t>(n) * n);
    for (double& x : a) x = uniform(rng);
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i) * n + i] += 0.5 * n * (i % 2 ? 1 : -1) * uniform(rng);
    return a;
}

std::vector<double> random_rhs(int n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> b(static_cast<std::size_t>(n));
    for (double& x : b) x = uniform(rng);
    return b;
}

template <int N>
void bm_lu_solve_fixed(benchmark::State& state) {
    const auto a = random_matrix(N, 1);
    const auto b = random_rhs(N, 2);
    std::array<double, N * N> matrix;
    std::array<double, N> rhs;
    std::copy(a.begin(), a.end(), matrix.begin());
    std::copy(b.begin(), b.end(), rhs.begin());
    for (auto _ : state) {
        benchmark::DoNotOptimize(matrix);
        bool ok = false;
        auto x = kestrane_solvers::lu_solve_fixed<N>(matrix, rhs, ok);  // copies by value
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}

void bm_dense_lu_solve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto a = random_matrix(n, 1);
    const auto b = random_rhs(n, 2);
    std::vector<double> matrix(a.size()), rhs(b.size());
    std::vector<std::int32_t> pivots(b.size(), 0);
    for (auto _ : state) {
        std::copy(a.begin(), a.end(), matrix.begin());
        std::copy(b.begin(), b.end(), rhs.begin());
        const bool ok = kestrane_solvers::dense_lu_solve(utility::view<double>(matrix.size(), matrix.data()),
                                                         utility::view<double>(rhs.size(), rhs.data()), n,
                                                         utility::view<std::int32_t>(pivots.size(), pivots.data()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(rhs.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(bm_lu_solve_fixed<5>);
BENCHMARK(bm_lu_solve_fixed<16>);
BENCHMARK(bm_lu_solve_fixed<40>);
BENCHMARK(bm_dense_lu_solve)->Arg(5)->Arg(16)->Arg(40)->Arg(200);
