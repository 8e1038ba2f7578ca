// Cost of `capacity` appends with a cheap lag provider, as a solve drives a history. The same
// history forced onto the direct path is the reference; with FFT blocks the total should grow
// like N log^2 N.
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#  include <malloc.h>
#endif

#include "toeplitz_history/fft.hpp"
#include "toeplitz_history/history_access.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace {

using toeplitz_history::toeplitz_history;

// A smooth, decaying kernel; a few operations per element, as a sample copy would be.
void cheap_provider(void*, std::int32_t lag, toeplitz_history& history) {
    const auto w = history.kernel_lag(lag);
    const double base = 1.0 / (1.0 + static_cast<double>(lag));
    for (std::uint64_t e = 0; e < w.length; ++e) w.data[e] = base * (1.0 + 0.125 * static_cast<double>(e));
}

#if defined(__GLIBC__)
// Keep freed memory mapped, so that every timed run works in memory an untimed warm-up run has
// already touched. Otherwise first-touch page faults, whose cost depends on the machine (tens of
// microseconds per page in some virtual machines), swamp the arithmetic at the large sizes,
// which run only once.
const bool memory_retained = [] {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    return true;
}();
#endif

void run_history(std::int32_t capacity, std::int32_t width, bool direct_only, const std::vector<double>& inputs,
                 benchmark::State* state) {
    auto history = std::make_unique<toeplitz_history>();
    ::toeplitz_history::detail::access::force_direct(*history, direct_only);
    history->init(capacity, width, width);
    history->set_kernel_provider(nullptr, &cheap_provider);
    // Only the appends are timed: creating, initialising and dropping the history are not.
    if (state) state->ResumeTiming();
    for (std::int32_t n = 0; n < capacity; ++n)
        history->append({static_cast<std::uint64_t>(width), inputs.data() + (n % 16) * width});
    benchmark::DoNotOptimize(history->sums.data());
    benchmark::ClobberMemory();
    if (state) state->PauseTiming();
}

void appends(benchmark::State& state, bool direct_only) {
    const auto capacity = static_cast<std::int32_t>(state.range(0));
    const auto width = static_cast<std::int32_t>(state.range(1));
    std::vector<double> inputs(static_cast<std::size_t>(width) * 16);
    for (std::size_t e = 0; e < inputs.size(); ++e) inputs[e] = 1.0 / (1.0 + static_cast<double>(e));
    if (!direct_only) run_history(capacity, width, false, inputs, nullptr);  // warm-up
    for (auto _ : state) {
        state.PauseTiming();
        run_history(capacity, width, direct_only, inputs, &state);
        state.ResumeTiming();
    }
    state.counters["ns_per_append"] = benchmark::Counter(
        static_cast<double>(capacity), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void fft_path(benchmark::State& state) { appends(state, false); }
void direct_path(benchmark::State& state) { appends(state, true); }

void fft_sizes(benchmark::internal::Benchmark* b) {
    for (int width : {1, 4, 8})
        for (std::int64_t n = 1 << 10; n <= (1 << 20); n *= 2) b->Args({n, width});
}

// The direct path is quadratic: each width stops near 2^31 multiply-adds.
void direct_sizes(benchmark::internal::Benchmark* b) {
    for (auto [width, largest] : {std::pair{1, 1 << 16}, std::pair{4, 1 << 14}, std::pair{8, 1 << 13}})
        for (std::int64_t n = 1 << 10; n <= largest; n *= 2) b->Args({n, width});
}

// One complex transform of n values with the twiddles formed beforehand, on the widest vector
// path; ns_per_butterfly divides by (n/2) log2 n.
void transform(benchmark::State& state) {
    const auto n = static_cast<std::uint64_t>(state.range(0));
    ::toeplitz_history::detail::twiddle_table table(false);
    table.grow(n);
    // Arrays as the history takes them from work memory.
    ::utility::work_memory::work_array<double> re_store(n), im_store(n);
    double* re = re_store.data();
    double* im = im_store.data();
    for (std::uint64_t i = 0; i < n; ++i) {
        re[i] = 1.0 / (1.0 + static_cast<double>(i));
        im[i] = 0.0;
    }
    for (auto _ : state) {
        ::toeplitz_history::detail::fft_with_table({n, re}, {n, im}, table);
        // Keep the values bounded over the repetitions.
        re[0] = 1.0;
        im[0] = 0.0;
        benchmark::ClobberMemory();
    }
    const double butterflies = static_cast<double>(n / 2) * static_cast<double>(std::countr_zero(n));
    state.counters["ns_per_butterfly"] =
        benchmark::Counter(butterflies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Transforms of `sequences` interleaved real sequences of n/2 values each, padded to n, as a
// history transforms a block's inputs; ns_per_butterfly as above, per sequence.
void real_sequences(benchmark::State& state) {
    const auto n = static_cast<std::uint64_t>(state.range(0));
    const auto sequences = static_cast<std::uint64_t>(state.range(1));
    ::toeplitz_history::detail::twiddle_table table(false);
    table.grow(n);
    std::vector<double> source(n / 2 * sequences);
    for (std::uint64_t i = 0; i < source.size(); ++i) source[i] = 1.0 / (1.0 + static_cast<double>(i));
    ::utility::work_memory::work_array<double> re(n * sequences), im(n * sequences);
    for (auto _ : state) {
        ::toeplitz_history::detail::fft_of_real_sequences({re.size(), re.data()}, {im.size(), im.data()}, n, sequences,
                                                          {source.size(), source.data()}, sequences, 0, n / 2, table);
        benchmark::ClobberMemory();
    }
    const double butterflies = static_cast<double>(sequences * n / 2) * static_cast<double>(std::countr_zero(n));
    state.counters["ns_per_butterfly"] =
        benchmark::Counter(butterflies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(real_sequences)->ArgsProduct({{64, 256, 1024, 4096, 16384, 65536}, {1, 3, 12}})->ArgNames({"n", "sequences"});
BENCHMARK(transform)->RangeMultiplier(4)->Range(1 << 6, 1 << 18)->ArgNames({"n"});
BENCHMARK(fft_path)->Apply(fft_sizes)->ArgNames({"capacity", "width"})->Unit(benchmark::kMillisecond);
BENCHMARK(direct_path)->Apply(direct_sizes)->ArgNames({"capacity", "width"})->Unit(benchmark::kMillisecond);

}  // namespace
