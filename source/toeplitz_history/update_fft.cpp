// FFT block update: the block's contribution to row f+m, component j, is the sum over input
// components k of the circular convolution (length L = 2g) of the kernel sequence of entry
// (j, k) -- 0, W_1[j][k], ..., W_(L-1)[j][k], lags from `capacity` on as 0 -- with the block's
// inputs x_(f-g) .. x_(f-1) padded by g zeros, taken at index g + m. Kernel indices there run
// from m+1 to g+m, so nothing wraps around. Kernel spectra depend only on the block size and are
// cached per size while the budget (twice the kernel's length) lasts.
#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "toeplitz_history/history_internal.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace toeplitz_history {
namespace {

// Frequencies per pass of the cached products: the input spectra of one pass stay in cache while
// every output component sums its products over them, and each kernel slice is read in runs long
// enough for the prefetcher.
constexpr std::uint64_t frequency_tile = 1024;
// Input components whose products one pass over a frequency tile adds: each term streams two
// kernel slices and two input slices, and more streams at once than this defeat the hardware
// prefetcher (the output tile stays in cache between the passes).
constexpr std::uint64_t terms_per_pass = 4;
// Kernel entries transformed together when their spectra are not cached.
constexpr std::uint64_t entries_per_pass = 8;

// The work arrays are scratch: every slice is written before it is read, so growth never
// initialises. The first time a pair grows it reserves room for the longest transform of the
// history, so that later growth neither copies nor moves.
void grow_pair(detail::work_array<double>& re, detail::work_array<double>& im, std::uint64_t n, std::uint64_t most) {
    if (re.size() >= n) return;
    if (re.capacity() < n) {
        most = std::max(most, n);
        re.reserve_uninitialized(most);
        im.reserve_uninitialized(most);
    }
    re.resize_uninitialized(n);
    im.resize_uninitialized(n);
}

// 2g for the largest block size g that takes the FFT path in a history of this capacity: the
// first block of size g (f = g) reaches min(g, capacity - g) rows.
std::uint64_t longest_transform(std::int32_t capacity) {
    if (capacity < 2) return 0;
    for (std::int64_t g = std::bit_floor(static_cast<std::uint32_t>(capacity - 1)); g >= fft_threshold; g /= 2) {
        if (capacity - g >= fft_threshold) return 2 * static_cast<std::uint64_t>(g);
    }
    return 0;
}

std::int32_t level_of(std::int32_t g) {
    std::int32_t level = 0;
    for (std::int64_t size = fft_threshold; size < g; size *= 2) ++level;
    return level;
}

// The scratch for the spectra of kernel entries formed outside the cache: up to
// entries_per_pass (and no more than `in`) slices of length L, reserved for the longest
// transform of the history on first use. Both the uncached levels and the tiled cache fill use
// it, so neither needs more room than the other.
struct entry_scratch {
    std::uint64_t group;
    utility::view<double> re, im;
};

entry_scratch kernel_scratch(detail::work_array<double>& re, detail::work_array<double>& im, std::uint64_t in,
                             std::uint64_t L, std::int32_t capacity) {
    const std::uint64_t group = std::min(entries_per_pass, in);
    grow_pair(re, im, detail::size_product(group, L),
              detail::size_product(group, std::max(longest_transform(capacity), L)));
    return {group, detail::whole(re).sub(0, group * L), detail::whole(im).sub(0, group * L)};
}

// Spectra of kernel entries e .. e + count - 1 (entry j*in + k is (j, k) of `entries`) into
// consecutive slices of length L of re and im: index l holds W_l of the entry for 1 <= l < lags,
// the rest zero. Each lag is read once for the whole group.
void kernel_entry_spectra(utility::view<const double> kernel, std::uint64_t e, std::uint64_t count,
                          std::uint64_t entries, std::uint64_t lags, std::uint64_t L, utility::view<double> re,
                          utility::view<double> im, const detail::twiddle_table& twiddles) {
    detail::fft_of_real_sequences(re, im, L, count, kernel.sub(e, kernel.length - e), entries, 1, lags, twiddles);
}

// Adds to n frequencies of one output spectrum the products of `terms` kernel slices with their
// input slices (term k at K + k*k_step and U + k*u_step), in ascending k and terms_per_pass at a
// time; `from_zero` starts the first term from 0.0 instead of the output.
void add_products(double* o_re, double* o_im, const double* k_re, const double* k_im, std::uint64_t k_step,
                  const double* u_re, const double* u_im, std::uint64_t u_step, std::uint64_t terms, std::uint64_t n,
                  bool from_zero) {
    const auto sum_products = detail::active_kernels().sum_products;
    for (std::uint64_t k = 0; k < terms; k += terms_per_pass) {
        sum_products(o_re, o_im, k_re + k * k_step, k_im + k * k_step, k_step, u_re + k * u_step, u_im + k * u_step,
                     u_step, std::min(terms_per_pass, terms - k), n, from_zero && k == 0);
    }
}

}  // namespace

bool toeplitz_history::kernel_spectra(std::int32_t level, std::int32_t g, std::uint64_t L) {
    utility::require(level >= 0 && g > 0 && L == 2 * static_cast<std::uint64_t>(g),
                     "toeplitz_history::kernel_spectra: bad level");
    const auto levels = static_cast<std::size_t>(level) + 1;
    if (spectrum_cache_re.size() < levels) {
        spectrum_cache_re.resize(levels);
        spectrum_cache_im.resize(levels);
        spectrum_cache_tried.resize(levels, false);
    }
    if (spectrum_cache_tried[level]) return !spectrum_cache_re[level].empty();
    spectrum_cache_tried[level] = true;

    const auto out = static_cast<std::uint64_t>(out_width);
    const auto in = static_cast<std::uint64_t>(in_width);
    std::uint64_t length = 0;
    std::uint64_t cost = 0;
    if (__builtin_mul_overflow(out * in, L, &length) || __builtin_mul_overflow(length, 2, &cost) || cache_budget < cost)
        return false;  // this size is served without a cache for the life of the history
    cache_budget -= cost;

    const std::uint64_t lags = std::min<std::uint64_t>(L, static_cast<std::uint64_t>(capacity));
    const auto w = detail::whole(std::as_const(kernel)).sub(0, lags * out * in);
    forward_twiddles_.grow(L, L);
    detail::work_array<double> re(length);
    detail::work_array<double> im(length);
    const std::uint64_t entries = out * in;
    if (L <= frequency_tile) {
        for (std::uint64_t e = 0; e < entries; e += entries_per_pass) {
            const std::uint64_t count = std::min(entries_per_pass, entries - e);
            kernel_entry_spectra(w, e, count, entries, lags, L, detail::whole(re).sub(e * L, count * L),
                                 detail::whole(im).sub(e * L, count * L), forward_twiddles_);
        }
    } else {
        // Tile by tile (see update_fft): the slices of a tile follow one another, entry by entry,
        // so the products read each tile's kernel spectra as one run. The entries are transformed
        // in the scratch, then copied into place.
        const auto tmp = kernel_scratch(tmp_spectrum_re, tmp_spectrum_im, in, L, capacity);
        for (std::uint64_t e = 0; e < entries; e += tmp.group) {
            const std::uint64_t count = std::min(tmp.group, entries - e);
            kernel_entry_spectra(w, e, count, entries, lags, L, tmp.re, tmp.im, forward_twiddles_);
            for (std::uint64_t p = 0; p < count; ++p) {
                for (std::uint64_t t0 = 0; t0 < L; t0 += frequency_tile) {
                    const std::uint64_t at = (t0 / frequency_tile * entries + e + p) * frequency_tile;
                    std::copy_n(tmp.re.data + p * L + t0, frequency_tile, re.data() + at);
                    std::copy_n(tmp.im.data + p * L + t0, frequency_tile, im.data() + at);
                }
            }
        }
    }
    spectrum_cache_re[level] = std::move(re);
    spectrum_cache_im[level] = std::move(im);
    return true;
}

void toeplitz_history::update_fft(std::int32_t f, std::int32_t g, std::int32_t h) {
    utility::require(g > 0 && (g & (g - 1)) == 0 && f >= g && f < h && h <= capacity && h - f <= g,
                     "toeplitz_history::update_fft: bad block");
    const std::uint64_t L = 2 * static_cast<std::uint64_t>(g);
    const auto out = static_cast<std::uint64_t>(out_width);
    const auto in = static_cast<std::uint64_t>(in_width);
    const auto half = static_cast<std::uint64_t>(g);
    const auto targets = static_cast<std::uint64_t>(h - f);

    const std::uint64_t longest = std::max(longest_transform(capacity), L);
    grow_pair(in_spectrum_re, in_spectrum_im, detail::size_product(in, L), detail::size_product(in, longest));
    grow_pair(out_spectrum_re, out_spectrum_im, detail::size_product(out, L), detail::size_product(out, longest));
    forward_twiddles_.grow(L, longest);
    inverse_twiddles_.grow(L, longest);
    const bool cached = kernel_spectra(level_of(g), g, L);

    // Spectra of the input components, computed once and shared by every output component:
    // component p of inputs f-g .. f-1, then g zeros.
    const auto x = detail::whole(std::as_const(inputs)).sub(static_cast<std::uint64_t>(f - g) * in, half * in);
    const auto u_re = detail::whole(in_spectrum_re).sub(0, in * L);
    const auto u_im = detail::whole(in_spectrum_im).sub(0, in * L);
    detail::fft_of_real_sequences(u_re, u_im, L, in, x, in, 0, half, forward_twiddles_);

    // Output spectrum j at frequency t: the products of the input components k = 0, 1, ... added
    // in that order to a zero start.
    const auto o_re = detail::whole(out_spectrum_re).sub(0, out * L);
    const auto o_im = detail::whole(out_spectrum_im).sub(0, out * L);
    if (in == 0) {
        std::fill(o_re.data, o_re.data + o_re.length, 0.0);
        std::fill(o_im.data, o_im.data + o_im.length, 0.0);
    } else if (cached) {
        // The cache holds the spectra tile by tile (one tile when L is at most a tile): entry e's
        // frequencies t0 .. t0 + n - 1 at (t0/n * entries + e) * n, with n = min(L, tile).
        const std::uint64_t length = out * in * L;
        const double* k_re = detail::whole(spectrum_cache_re[level_of(g)]).sub(0, length).data;
        const double* k_im = detail::whole(spectrum_cache_im[level_of(g)]).sub(0, length).data;
        const std::uint64_t n = std::min(frequency_tile, L);
        for (std::uint64_t t0 = 0; t0 < L; t0 += n) {
            for (std::uint64_t j = 0; j < out; ++j) {
                const std::uint64_t row = (t0 / n * out + j) * in * n;
                add_products(o_re.data + j * L + t0, o_im.data + j * L + t0, k_re + row, k_im + row, n, u_re.data + t0,
                             u_im.data + t0, L, in, n, true);
            }
        }
    } else {
        // Spectra of up to entries_per_pass kernel entries (j, k0 ..) at a time, each source row
        // read once for all of them, then their products added in ascending k.
        const std::uint64_t lags = std::min<std::uint64_t>(L, static_cast<std::uint64_t>(capacity));
        const auto w = detail::whole(std::as_const(kernel)).sub(0, lags * out * in);
        const auto tmp = kernel_scratch(tmp_spectrum_re, tmp_spectrum_im, in, L, capacity);
        for (std::uint64_t j = 0; j < out; ++j) {
            for (std::uint64_t k0 = 0; k0 < in; k0 += tmp.group) {
                const std::uint64_t terms = std::min(tmp.group, in - k0);
                kernel_entry_spectra(w, j * in + k0, terms, out * in, lags, L, tmp.re, tmp.im, forward_twiddles_);
                for (std::uint64_t t0 = 0; t0 < L; t0 += frequency_tile) {
                    const std::uint64_t n = std::min(frequency_tile, L - t0);
                    const std::uint64_t u_at = k0 * L + t0;
                    add_products(o_re.data + j * L + t0, o_im.data + j * L + t0, tmp.re.data + t0, tmp.im.data + t0, L,
                                 u_re.data + u_at, u_im.data + u_at, L, terms, n, k0 == 0);
                }
            }
        }
    }

    // Back to the time domain; rows f .. h-1 take indices g .. g + (h-f) - 1, scaled by 1/L.
    const double scale = 1.0 / static_cast<double>(L);
    double* s = detail::whole(sums).sub(static_cast<std::uint64_t>(f) * out, targets * out).data;
    for (std::uint64_t j = 0; j < out; ++j) {
        const auto re = o_re.sub(j * L, L);
        detail::fft_with_table(re, o_im.sub(j * L, L), inverse_twiddles_);
        const double* y = re.data + half;
        for (std::uint64_t m = 0; m < targets; ++m) s[m * out + j] = y[m] * scale + s[m * out + j];
    }
}

}  // namespace toeplitz_history
