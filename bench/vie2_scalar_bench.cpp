// Full scalar second-kind solves through kestrane_solve_vie2 for (2; 0, 1, 2) and
// (4; 0, 1, 2, 3, 4) at 2^10 .. 2^20 fine samples. The memory term comes from the history's
// dyadic blocks with FFT products for long ones, so a step should cost O(log^2 N): the counter
// time_per_step_per_log2sq (time per step over (log2 N)^2) must not grow with N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kestrane.h"

namespace {

struct row {
    int d, m;
    int k[5];
};

constexpr row row10 = {2, 3, {0, 1, 2}};
constexpr row row56 = {4, 5, {0, 1, 2, 3, 4}};

void solve(benchmark::State& state, const row& r) {
    const int a = 1 << state.range(0);
    const double fine_step = 1.0 / (a - 1);
    std::vector<double> g(a), K(a), y(a);
    for (int i = 0; i < a; ++i) {
        const double t = i * fine_step;
        g[i] = std::cos(t);
        K[i] = std::exp(-t);
    }
    int steps = 0;
    for (auto _ : state) {
        const int status =
            kestrane_solve_vie2(g.data(), K.data(), a, fine_step, r.d, r.k, r.m, 0, y.data(), nullptr, &steps);
        if (status != status_ok) state.SkipWithError("solve failed");
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    const double log_steps = std::log2(static_cast<double>(steps));
    state.counters["steps"] = steps;
    // Seconds per step, and per step and (log2 N)^2 (shown with SI prefixes, e.g. "2.1u").
    const auto per = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["time_per_step"] = benchmark::Counter(static_cast<double>(steps), per);
    state.counters["time_per_step_per_log2sq"] =
        benchmark::Counter(static_cast<double>(steps) * log_steps * log_steps, per);
}

void BM_vie2_scalar_row10(benchmark::State& state) { solve(state, row10); }
void BM_vie2_scalar_row56(benchmark::State& state) { solve(state, row56); }

BENCHMARK(BM_vie2_scalar_row10)->DenseRange(10, 20, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vie2_scalar_row56)->DenseRange(10, 20, 2)->Unit(benchmark::kMillisecond);

}  // namespace
