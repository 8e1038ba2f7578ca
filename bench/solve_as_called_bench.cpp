// Solves timed as a host calls the library: each measurement runs in a fresh process (this
// program started again with --solve-process), which initialises the library and calls the
// export; the harness keeps no memory of its own around the solves. Modes:
//   first_call       one solve in the new process: every page of work memory is touched first;
//   repeated         solves 2 .. 6 of the process, the library's work memory kept between them;
//   collected        the same, with kestrane_gc_collect after every solve (memory touched anew);
//   memory_mapped    solves 2 .. 6 with the C heap also told to keep freed memory mapped, the
//                    reference for "no first-touch cost".
// Counters: peak_rss_MiB is the solving process's peak resident memory, steps its step count.
// Cases: the scalar second-kind solve of (2; 0, 1, 2) at 2^12 .. 2^18 steps, and the system
// solve of the same row with b = 4 at 2^10 .. 2^14 steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kestrane.h"

extern char** environ;

namespace {

enum mode { first_call = 0, repeated = 1, collected = 2, memory_mapped = 3 };
constexpr int timed_solves = 5;

struct report {
    double seconds_per_solve = 0.0;
    double peak_rss_mib = 0.0;
    int steps = 0;
};

// One process's work: returns the mean time of its timed solves.
report solve_in_this_process(mode how, int b, int log2_steps) {
    if (how == memory_mapped) {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
    kestrane_rt_init();
    constexpr int d = 2, m = 3;
    constexpr int k[3] = {0, 1, 2};
    const int steps = 1 << log2_steps;
    const int a = steps * d * d + 1;
    const double h = 1.0 / (a - 1);
    const auto n = static_cast<std::size_t>(a);
    std::vector<double> g(n * b), K(n * b * b), y(n * b);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * h;
        for (int r = 0; r < b; ++r) {
            g[i * b + r] = 1.0 / (1.0 + t + r);
            for (int s = 0; s < b; ++s) K[(i * b + r) * b + s] = (r == s ? 0.8 : 0.05) / (1.0 + t * t);
        }
    }
    int count = 0;
    const auto solve = [&] {
        const int status =
            b == 1 ? kestrane_solve_vie2(g.data(), K.data(), a, h, d, k, m, 0, y.data(), nullptr, &count)
                   : kestrane_solve_vie2_vec(g.data(), K.data(), a, b, h, d, k, m, 0, y.data(), nullptr, &count);
        if (status != status_ok) std::exit(3);
    };
    const int untimed = how == first_call ? 0 : 1;
    const int timed = how == first_call ? 1 : timed_solves;
    for (int i = 0; i < untimed; ++i) {
        solve();
        if (how == collected) kestrane_gc_collect();
    }
    std::chrono::duration<double> total{0};
    for (int i = 0; i < timed; ++i) {
        const auto start = std::chrono::steady_clock::now();
        solve();
        total += std::chrono::steady_clock::now() - start;
        if (how == collected) kestrane_gc_collect();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {total.count() / timed, static_cast<double>(usage.ru_maxrss) / 1024.0, count};
}

std::string self_path;

// Starts this program again in solve mode and reads its report from a pipe.
bool solve_in_new_process(mode how, int b, int log2_steps, report& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string args[] = {self_path,         "--solve-process",          std::to_string(how),
                                std::to_string(b), std::to_string(log2_steps), std::to_string(fds[1])};
    std::vector<char*> argv;
    for (const auto& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int spawned = posix_spawn(&pid, self_path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    bool ok = spawned == 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void as_called(benchmark::State& state) {
    const auto how = static_cast<mode>(state.range(0));
    const auto b = static_cast<int>(state.range(1));
    const auto log2_steps = static_cast<int>(state.range(2));
    report r;
    for (auto _ : state) {
        if (!solve_in_new_process(how, b, log2_steps, r)) {
            state.SkipWithError("solving process failed");
            return;
        }
        state.SetIterationTime(r.seconds_per_solve);
    }
    state.counters["peak_rss_MiB"] = r.peak_rss_mib;
    state.counters["steps"] = r.steps;
}

void cases(benchmark::internal::Benchmark* bench) {
    for (int how : {first_call, repeated, collected, memory_mapped}) {
        for (int log2_steps = 12; log2_steps <= 18; log2_steps += 2) bench->Args({how, 1, log2_steps});
        for (int log2_steps = 10; log2_steps <= 14; log2_steps += 2) bench->Args({how, 4, log2_steps});
    }
}

BENCHMARK(as_called)
    ->Apply(cases)
    ->ArgNames({"mode", "b", "log2_steps"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--solve-process") == 0) {
        const report r =
            solve_in_this_process(static_cast<mode>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]));
        const int fd = std::atoi(argv[5]);
        return write(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1;
    }
    self_path = "/proc/self/exe";
    char resolved[4096];
    const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (length > 0) self_path.assign(resolved, static_cast<std::size_t>(length));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
