// Block-system solves of the first and second kind against one read pass over the elements they
// read: the block lower triangle of K (every block row up to the end of its interval's
// diagonal block). The memory sums read each of those elements once, so the solve should cost
// little more than streaming them; the goal is at most twice the read pass, for
// n = 1000, p = 5 (scalar) and n = 200, p = 5, dim = 4.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kestrane.h"

namespace {

struct block_system {
    int n, p, dim;
    std::vector<double> K, f;
};

// Well conditioned for both kinds: diagonal blocks diagonally dominant (first kind) or small
// (so that I - K is dominant), earlier blocks small. Blocks above the block diagonal stay 0.
block_system make_system(int n, int p, int dim, bool second_kind) {
    const std::size_t columns = static_cast<std::size_t>(n) * p, N = columns * dim;
    const int s = p * dim;
    block_system sys{n, p, dim, std::vector<double>(N * N, 0.0), std::vector<double>(N)};
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (auto& v : sys.f) v = unit(rng);
    for (std::size_t R = 0; R < columns; ++R) {
        const std::size_t interval = R / p;
        for (std::size_t C = 0; C < (interval + 1) * p; ++C)
            for (int a = 0; a < dim; ++a)
                for (int b = 0; b < dim; ++b) {
                    double& e = sys.K[((R * columns + C) * dim + a) * dim + b];
                    if (C / p < interval)
                        e = unit(rng) / static_cast<double>(N);
                    else if (second_kind)
                        e = unit(rng) / (2.0 * s);
                    else
                        e = unit(rng) + (C == R && a == b ? s + 2.0 : 0.0);
                }
    }
    return sys;
}

// The read pass: every element of the block lower triangle once, summed into eight
// independent accumulators so that additions never limit it. Two orders: block row after
// block row (plain memory order), and the P block rows of one interval side by side, block
// column by block column, which is how the solves stream them. Which one is faster depends on
// the shape (several streams in flight help the scalar case); the goal is stated against the
// faster of the two.
double read_by_rows(const block_system& sys) {
    const std::size_t columns = static_cast<std::size_t>(sys.n) * sys.p;
    const std::size_t block = static_cast<std::size_t>(sys.dim) * sys.dim;
    double acc[8] = {};
    for (std::size_t R = 0; R < columns; ++R) {
        const double* row = sys.K.data() + R * columns * block;
        const std::size_t length = (R / sys.p + 1) * sys.p * block;
        std::size_t e = 0;
        for (; e + 8 <= length; e += 8)
            for (int u = 0; u < 8; ++u) acc[u] += row[e + u];
        for (; e < length; ++e) acc[0] += row[e];
    }
    double total = 0.0;
    for (double v : acc) total += v;
    return total;
}

template <int P, int Dim>
double read_by_intervals(const block_system& sys) {
    constexpr int block = Dim * Dim;
    const std::size_t columns = static_cast<std::size_t>(sys.n) * P;
    const std::size_t row_stride = columns * block;
    double acc[8] = {};
    for (int i = 0; i < sys.n; ++i) {
        const double* rows = sys.K.data() + static_cast<std::size_t>(i) * P * row_stride;
        const std::size_t length = static_cast<std::size_t>(i + 1) * P * block;
        for (std::size_t e = 0; e < length; e += block)
            for (int j = 0; j < P; ++j) {
                const double* src = rows + j * row_stride + e;
                if constexpr (block % 8 == 0) {
                    for (int u = 0; u < block; u += 8)
                        for (int k = 0; k < 8; ++k) acc[k] += src[u + k];
                } else {
                    for (int u = 0; u < block; ++u) acc[(j + u) & 7] += src[u];
                }
            }
    }
    double total = 0.0;
    for (double v : acc) total += v;
    return total;
}

void read_pass_rows(benchmark::State& state, int n, int p, int dim) {
    const block_system sys = make_system(n, p, dim, false);
    for (auto _ : state) benchmark::DoNotOptimize(read_by_rows(sys));
}

template <int P, int Dim>
void read_pass_intervals(benchmark::State& state, int n) {
    const block_system sys = make_system(n, P, Dim, false);
    for (auto _ : state) benchmark::DoNotOptimize(read_by_intervals<P, Dim>(sys));
}
void read_pass_intervals_scalar(benchmark::State& state, int n) { read_pass_intervals<5, 1>(state, n); }
void read_pass_intervals_system(benchmark::State& state, int n) { read_pass_intervals<5, 4>(state, n); }

void solve(benchmark::State& state, int n, int p, int dim, bool second_kind, bool system_form) {
    const block_system sys = make_system(n, p, dim, second_kind);
    std::vector<double> y(sys.f.size());
    for (auto _ : state) {
        int status;
        if (system_form)
            status = second_kind ? function_solve_vie2_vec(sys.K.data(), sys.f.data(), n, p, dim, y.data())
                                 : function_solve_vie1_vec(sys.K.data(), sys.f.data(), n, p, dim, y.data());
        else
            status = second_kind ? function_solve_vie2(sys.K.data(), sys.f.data(), n, p, y.data())
                                 : function_solve_vie1(sys.K.data(), sys.f.data(), n, p, y.data());
        if (status != function_solve_ok) state.SkipWithError("solve failed");
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(read_pass_rows, scalar_n1000_p5, 1000, 5, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pass_intervals_scalar, n1000_p5, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie1_scalar_n1000_p5, 1000, 5, 1, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie2_scalar_n1000_p5, 1000, 5, 1, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pass_rows, system_n200_p5_dim4, 200, 5, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pass_intervals_system, n200_p5_dim4, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie1_vec_n200_p5_dim4, 200, 5, 4, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie2_vec_n200_p5_dim4, 200, 5, 4, true, true)->Unit(benchmark::kMillisecond);

}  // namespace
