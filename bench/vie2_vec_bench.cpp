// One second-kind system solve of setting row 10, (2; 0, 1, 2), with b = 2, per step count
// N = 2^8 ... 2^16, through the export. The memory terms come from the convolution history, so a
// solve should cost about N log^2 N: the reported time per step may grow like log^2 N at most.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "kestrane.h"

namespace {

void solve(benchmark::State& state) {
    static const bool initialised = kestrane_rt_init() == 1;
    if (!initialised) {
        state.SkipWithError("kestrane_rt_init failed");
        return;
    }
    const int N = static_cast<int>(state.range(0));
    const int b = 2, d = 2, dd = d * d, a = N * dd + 1;
    const int k[] = {0, 1, 2};
    const double fine_step = 2.0 / (N * dd);
    // A smooth, decaying, coupled kernel and a smooth forcing.
    std::vector<double> g(static_cast<std::size_t>(a) * b), K(static_cast<std::size_t>(a) * b * b);
    for (int s = 0; s < a; ++s) {
        const double t = s * fine_step;
        K[s * 4 + 0] = std::exp(-t);
        K[s * 4 + 1] = 0.5 * std::exp(-2 * t);
        K[s * 4 + 2] = -0.3 * std::exp(-t);
        K[s * 4 + 3] = 0.2 * std::exp(-3 * t);
        g[s * 2 + 0] = std::cos(t);
        g[s * 2 + 1] = 1.0 / (1.0 + t);
    }
    std::vector<double> y(g.size());
    int steps = 0;
    for (auto _ : state) {
        const int status =
            kestrane_solve_vie2_vec(g.data(), K.data(), a, b, fine_step, d, k, 3, 0, y.data(), nullptr, &steps);
        if (status != status_ok) {
            state.SkipWithError("solve failed");
            return;
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_step"] = benchmark::Counter(
        static_cast<double>(N), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    const double log_n = std::log2(static_cast<double>(N));
    // Time per step divided by log^2 N: bounded when the solve grows like N log^2 N or slower.
    state.counters["ns_per_step_per_log2N_sq"] =
        benchmark::Counter(static_cast<double>(N) * log_n * log_n,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(solve)->RangeMultiplier(2)->Range(1 << 8, 1 << 16)->Unit(benchmark::kMillisecond);
