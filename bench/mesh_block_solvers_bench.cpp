// Block-system solves with mesh values (first kind with mesh values, integro-differential)
// against one read pass over the elements they read: every block row of K up to the end of its
// interval's column group. The memory terms read each of those elements once, so a solve should
// cost little more than streaming them; the goal is at most twice the read pass, for n = 1000,
// p = 5 (scalar) and n = 200, p = 5, dim = 4.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kestrane.h"

namespace {

// Inputs that keep every local block regular for both solvers: the diagonal of each interval's
// own blocks large (first kind) or all blocks small (integro-differential, G close to I).
struct mesh_system {
    int n, p, dim;
    std::vector<double> K, f, a, A, w, h, u0;
};

mesh_system make_system(int n, int p, int dim, bool first_kind) {
    const std::size_t Q = static_cast<std::size_t>(n) * (p + 1), rows = static_cast<std::size_t>(n) * p;
    const std::size_t N = rows * dim;
    const int s = p * dim;
    mesh_system sys{n,
                    p,
                    dim,
                    std::vector<double>(N * Q * dim, 0.0),
                    std::vector<double>(N),
                    std::vector<double>(N * dim),
                    std::vector<double>(static_cast<std::size_t>(p) * p),
                    std::vector<double>(p),
                    std::vector<double>(n, 0.1),
                    std::vector<double>(dim, 1.0)};
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (std::size_t R = 0; R < rows; ++R) {
        const std::size_t i = R / p;
        for (std::size_t C = 0; C < (i + 1) * (p + 1); ++C)
            for (int r = 0; r < dim; ++r)
                for (int c = 0; c < dim; ++c) {
                    const bool own_diagonal = C == i * (p + 1) + R % p && r == c;
                    double e = unit(rng) / s;
                    if (first_kind && own_diagonal) e += s + 2.0;
                    sys.K[((R * Q + C) * dim + r) * dim + c] = e;
                }
    }
    for (auto* v : {&sys.f, &sys.a, &sys.A})
        for (double& e : *v) e = unit(rng) / s;
    for (double& e : sys.w) e = 1.0 / p;
    return sys;
}

// Every element that a solve reads of K, block row after block row, into eight independent
// accumulators so that additions never limit the pass.
double read_pass(const mesh_system& sys) {
    const std::size_t Q = static_cast<std::size_t>(sys.n) * (sys.p + 1);
    const std::size_t block = static_cast<std::size_t>(sys.dim) * sys.dim;
    double acc[8] = {};
    for (std::size_t R = 0; R < static_cast<std::size_t>(sys.n) * sys.p; ++R) {
        const double* row = sys.K.data() + R * Q * block;
        const std::size_t length = (R / sys.p + 1) * (sys.p + 1) * block;
        std::size_t e = 0;
        for (; e + 8 <= length; e += 8)
            for (int u = 0; u < 8; ++u) acc[u] += row[e + u];
        for (; e < length; ++e) acc[0] += row[e];
    }
    double total = 0.0;
    for (double v : acc) total += v;
    return total;
}

void read(benchmark::State& state, int n, int p, int dim) {
    const mesh_system sys = make_system(n, p, dim, true);
    for (auto _ : state) benchmark::DoNotOptimize(read_pass(sys));
}

void solve(benchmark::State& state, int n, int p, int dim, bool first_kind, bool system_form) {
    const mesh_system s = make_system(n, p, dim, first_kind);
    std::vector<double> y(s.f.size()), u(static_cast<std::size_t>(n + 1) * dim);
    for (auto _ : state) {
        int status;
        if (first_kind)
            status = system_form ? function_solve_vie1_cont_vec(s.K.data(), s.f.data(), n, p, dim, s.w.data(), 0.5,
                                                                s.u0.data(), y.data(), u.data())
                                 : function_solve_vie1_cont(s.K.data(), s.f.data(), n, p, s.w.data(), 0.5, s.u0[0],
                                                            y.data(), u.data());
        else
            status = system_form ? function_solve_vide_vec(s.K.data(), s.f.data(), s.a.data(), s.A.data(), s.w.data(),
                                                           s.h.data(), s.u0.data(), n, p, dim, y.data(), u.data())
                                 : function_solve_vide(s.K.data(), s.f.data(), s.a.data(), s.A.data(), s.w.data(),
                                                       s.h.data(), s.u0[0], n, p, y.data(), u.data());
        if (status != function_solve_ok) state.SkipWithError("solve failed");
        benchmark::DoNotOptimize(y.data());
        benchmark::DoNotOptimize(u.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(read, scalar_n1000_p5, 1000, 5, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie1_cont_scalar_n1000_p5, 1000, 5, 1, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vide_scalar_n1000_p5, 1000, 5, 1, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, system_n200_p5_dim4, 200, 5, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vie1_cont_vec_n200_p5_dim4, 200, 5, 4, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, vide_vec_n200_p5_dim4, 200, 5, 4, false, true)->Unit(benchmark::kMillisecond);

}  // namespace
