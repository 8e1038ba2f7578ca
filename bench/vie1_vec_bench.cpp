// A full first-kind vector solve as the step count grows: the memory term goes through the
// history's FFT blocks, so the time per step should grow only like log^2 N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kestrane.h"

namespace {

// (3; 1, 2, 3), K(t) = exp(-t) P, y = cos; b from the second argument.
void vie1_vec_solve(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0)), b = static_cast<int>(state.range(1));
    const int d = 3, a = steps * d * d + 1;
    const int k[] = {1, 2, 3};
    const double h = 1.0 / (steps * d * d);
    std::vector<double> g(static_cast<std::size_t>(a) * b), K(static_cast<std::size_t>(a) * b * b), y(g.size()),
        y0(static_cast<std::size_t>(b), 1.0);
    for (int i = 0; i < a; ++i) {
        const double t = i * h;
        for (int r = 0; r < b; ++r) {
            g[static_cast<std::size_t>(i) * b + r] = (std::cos(t) + std::sin(t) - std::exp(-t)) / 2;
            for (int c = 0; c < b; ++c) K[(static_cast<std::size_t>(i) * b + r) * b + c] = r == c ? std::exp(-t) : 0.0;
        }
    }
    kestrane_rt_init();
    for (auto _ : state) {
        int count = 0;
        const int status =
            kestrane_solve_vie1_vec(g.data(), K.data(), a, b, y0.data(), h, d, k, 3, 0, 0, y.data(), nullptr, &count);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

BENCHMARK(vie1_vec_solve)
    ->ArgsProduct({{1 << 8, 1 << 10, 1 << 12, 1 << 14}, {1, 4}})
    ->ArgsProduct({{1 << 8, 1 << 10, 1 << 12}, {9}})  // run-time dimension
    ->Unit(benchmark::kMillisecond);

}  // namespace
