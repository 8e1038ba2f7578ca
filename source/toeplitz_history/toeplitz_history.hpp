// Incremental block-Toeplitz convolution: row i of `sums` accumulates
//   S_i = sum over j < i of W_(i-j) x_j,
// where x_j is the j-th appended input (`in_width` values) and W_l the `out_width` x `in_width`
// lag-l matrix. The append that makes `count` = f adds the block of its g = f & -f most recent
// inputs to rows f .. min(f + g, capacity) - 1, so row n is final once n inputs are in. Blocks
// of at least 32 inputs reaching at least 32 rows go through FFT products, the rest through dot
// products. Lag matrices come from a provider that is asked for each lag once, in increasing
// order, just before the first block that needs it.
#pragma once

#include <cstdint>
#include <vector>

#include "toeplitz_history/fft.hpp"
#include "utility/view.hpp"
#include "utility/work_memory.hpp"

namespace toeplitz_history {

struct toeplitz_history;

// Writes the whole lag matrix `lag` through `kernel_lag` or `kernel_row` of `history`.
using kernel_provider_function = void (*)(void* context, std::int32_t lag, toeplitz_history& history);

struct kernel_provider {
    void* context = nullptr;
    kernel_provider_function function = nullptr;
};

namespace detail {
struct access;
struct block_event;
using block_observer = void (*)(void* context, const block_event& block);
}  // namespace detail

// Blocks of at least this many inputs and target rows take the FFT path.
inline constexpr std::int32_t fft_threshold = 32;

struct toeplitz_history {
    std::int32_t capacity = 0;
    std::int32_t out_width = 0;
    std::int32_t in_width = 0;
    // The arrays are work memory of the calling thread's solve (utility/work_memory.hpp).
    // Lag l, row r, column c at (l*out_width + r)*in_width + c; lag 0 is never used. Every lag
    // reads 0 until written: a lag is zeroed just before its provider is first asked for it, and
    // without a provider all lags not yet written are zeroed before the caller writes lags through
    // kernel_lag or kernel_row or a block reads them.
    utility::work_memory::work_array<double> kernel;
    utility::work_memory::work_array<double> sums;    // capacity rows of out_width, zero at init
    utility::work_memory::work_array<double> inputs;  // capacity rows of in_width; count are set
    std::int32_t count = 0;
    // FFT scratch, grown to the largest block met and reused (component p at p*L).
    utility::work_memory::work_array<double> in_spectrum_re, in_spectrum_im;
    utility::work_memory::work_array<double> tmp_spectrum_re, tmp_spectrum_im;
    utility::work_memory::work_array<double> out_spectrum_re, out_spectrum_im;
    // Kernel spectra per FFT level (block size 32 * 2^level), tile by tile when longer than a
    // frequency tile (see update_fft.cpp); empty means not cached.
    std::vector<utility::work_memory::work_array<double>> spectrum_cache_re, spectrum_cache_im;
    std::vector<bool> spectrum_cache_tried;
    std::uint64_t cache_budget = 0;  // doubles the caches may still take
    ::toeplitz_history::kernel_provider kernel_provider;
    std::int32_t next_lag = 0;  // smallest lag not yet requested

    // Arrays for `rows` steps with zero sums; no provider; the whole cache budget.
    void init(std::int32_t rows, std::int32_t out_components, std::int32_t in_components);
    // The function is called only when it is non-null; lags are then requested from 1 on.
    void set_kernel_provider(void* context, kernel_provider_function function);

    // Views into the arrays, valid for the life of the history; indices are checked.
    utility::view<const double> sums_row(std::int32_t i) const;
    utility::view<double> kernel_lag(std::int32_t l);
    utility::view<double> kernel_row(std::int32_t l, std::int32_t k);

    // Stores the first in_width values of x as the next input and adds its block.
    void append(utility::view<const double> x);

    // Add the block of inputs f-g .. f-1 to rows f .. h-1 (called by append).
    void update_direct(std::int32_t f, std::int32_t g, std::int32_t h);
    void update_fft(std::int32_t f, std::int32_t g, std::int32_t h);
    // Makes the kernel spectra of `level` available from the cache when the budget allows;
    // false means they must be formed per block.
    bool kernel_spectra(std::int32_t level, std::int32_t g, std::uint64_t L);

private:
    friend struct detail::access;

    bool direct_only_ = false;                   // tests and benchmarks: every block on the direct path
    detail::block_observer observer_ = nullptr;  // tests: told of every block before it is added
    void* observer_context_ = nullptr;
    bool providing_ = false;       // a provider is running; it must not append
    std::int32_t valid_lags_ = 0;  // lags below this were written or zeroed
    // Zeroes every lag not yet written, before the caller writes lags of its own or a block
    // reads lags that no provider wrote.
    void zero_unwritten_lags();
    // Zeroes lags first .. end - 1.
    void zero_lags(std::int32_t first, std::int32_t end);
    // A lag view for the caller, outside a provider: the lags not yet written become zero, and
    // the kept column copies are dropped.
    void caller_writes_lags();
    // Short direct blocks' lags, column by column: copied per block, or, while a provider writes
    // the lags, lags 1 .. column_lags_count_ - 1 of those below kept_column_lags copied once.
    static constexpr std::uint64_t kept_column_lags = 2 * fft_threshold;
    utility::work_memory::work_array<double> direct_lags_;
    utility::work_memory::work_array<double> column_lags_;
    std::uint64_t column_lags_count_ = 0;
    detail::twiddle_table forward_twiddles_{false};
    detail::twiddle_table inverse_twiddles_{true};
};

}  // namespace toeplitz_history
