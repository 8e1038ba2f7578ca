// A full integro-differential vector solve as the step count grows: the memory term goes
// through the history's FFT blocks, so the time per step should grow only like log^2 N, while
// the step matrix is rebuilt and eliminated at every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kestrane.h"

namespace {

// (2; 0, 1, 2) on [0, 1], K(t) = exp(-t) I, A(t) = -0.5 I, f = 1; b from the second argument.
void vide_vec_solve(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0)), b = static_cast<int>(state.range(1));
    const int d = 2, a = steps * d * d + 1;
    const int k[] = {0, 1, 2};
    const double h = 1.0 / (steps * d * d);
    const std::size_t bb = static_cast<std::size_t>(b) * b;
    std::vector<double> f(static_cast<std::size_t>(a) * b, 1.0), K(static_cast<std::size_t>(a) * bb, 0.0),
        A(K.size(), 0.0), y(f.size()), y0(static_cast<std::size_t>(b), 1.0);
    for (int i = 0; i < a; ++i)
        for (int r = 0; r < b; ++r) {
            K[i * bb + static_cast<std::size_t>(r) * b + r] = std::exp(-i * h);
            A[i * bb + static_cast<std::size_t>(r) * b + r] = -0.5;
        }
    kestrane_rt_init();
    for (auto _ : state) {
        int count = 0;
        const int status = kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, b, y0.data(), h, d, k, 3, 0,
                                                   y.data(), nullptr, &count);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

BENCHMARK(vide_vec_solve)
    ->ArgsProduct({{1 << 8, 1 << 10, 1 << 12, 1 << 14}, {1, 4}})
    ->ArgsProduct({{1 << 8, 1 << 10, 1 << 12}, {9}})  // run-time dimension
    ->Unit(benchmark::kMillisecond);

}  // namespace
