#include "toeplitz_history/toeplitz_history.hpp"

#include <algorithm>
#include <new>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

#include "toeplitz_history/history_access.hpp"
#include "toeplitz_history/history_internal.hpp"

namespace toeplitz_history {

namespace detail {

std::uint64_t size_product(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    // A size that does not fit in 64 bits cannot be allocated either.
    if (__builtin_mul_overflow(a, b, &product)) throw std::bad_alloc();
    return product;
}

}  // namespace detail

void toeplitz_history::init(std::int32_t rows, std::int32_t out_components, std::int32_t in_components) {
    utility::require(rows >= 0 && out_components >= 0 && in_components >= 0, "toeplitz_history::init: negative size");
    capacity = rows;
    out_width = out_components;
    in_width = in_components;
    const std::uint64_t n = static_cast<std::uint64_t>(rows);
    const std::uint64_t out = static_cast<std::uint64_t>(out_components);
    const std::uint64_t in = static_cast<std::uint64_t>(in_components);
    const std::uint64_t kernel_length = detail::size_product(detail::size_product(n, out), in);
    // Only the sums are read before they are written; the kernel is zeroed on demand.
    kernel.resize_uninitialized(kernel_length);
    sums.assign_zeros(detail::size_product(n, out));
    inputs.resize_uninitialized(detail::size_product(n, in));
    valid_lags_ = 0;
    column_lags_count_ = 0;
    count = 0;
    kernel_provider = {};
    next_lag = capacity;
    spectrum_cache_re.clear();
    spectrum_cache_im.clear();
    spectrum_cache_tried.clear();
    cache_budget = detail::size_product(2, kernel_length);
}

void toeplitz_history::zero_unwritten_lags() {
    if (valid_lags_ >= capacity) return;
    zero_lags(valid_lags_, capacity);
    valid_lags_ = capacity;
}

void toeplitz_history::zero_lags(std::int32_t first, std::int32_t end) {
    const auto size = static_cast<std::uint64_t>(out_width) * static_cast<std::uint64_t>(in_width);
    const auto lags = detail::whole(kernel).sub(static_cast<std::uint64_t>(first) * size,
                                                static_cast<std::uint64_t>(end - first) * size);
    std::fill(lags.data, lags.data + lags.length, 0.0);
}

void toeplitz_history::caller_writes_lags() {
    zero_unwritten_lags();
    column_lags_count_ = 0;  // a kept copy may no longer match its lag
}

void toeplitz_history::set_kernel_provider(void* context, kernel_provider_function function) {
    kernel_provider = {context, function};
    next_lag = 1;
    column_lags_count_ = 0;  // the lags are asked for again
}

utility::view<const double> toeplitz_history::sums_row(std::int32_t i) const {
    utility::require(i >= 0 && i < capacity, "toeplitz_history::sums_row: row out of range");
    const auto width = static_cast<std::uint64_t>(out_width);
    return detail::whole(sums).sub(static_cast<std::uint64_t>(i) * width, width);
}

utility::view<double> toeplitz_history::kernel_lag(std::int32_t l) {
    utility::require(l >= 0 && l < capacity, "toeplitz_history::kernel_lag: lag out of range");
    if (!providing_) caller_writes_lags();
    const auto size = static_cast<std::uint64_t>(out_width) * static_cast<std::uint64_t>(in_width);
    return detail::whole(kernel).sub(static_cast<std::uint64_t>(l) * size, size);
}

utility::view<double> toeplitz_history::kernel_row(std::int32_t l, std::int32_t k) {
    utility::require(l >= 0 && l < capacity && k >= 0 && k < out_width,
                     "toeplitz_history::kernel_row: index out of range");
    if (!providing_) caller_writes_lags();
    const auto width = static_cast<std::uint64_t>(in_width);
    const auto row =
        static_cast<std::uint64_t>(l) * static_cast<std::uint64_t>(out_width) + static_cast<std::uint64_t>(k);
    return detail::whole(kernel).sub(row * width, width);
}

void toeplitz_history::append(utility::view<const double> x) {
    utility::require(!providing_, "toeplitz_history::append: called from a kernel provider");
    utility::require(count >= 0 && count < capacity, "toeplitz_history::append: history is full");
    const auto width = static_cast<std::uint64_t>(in_width);
    utility::require(x.length >= width, "toeplitz_history::append: input shorter than in_width");
    const auto row = detail::whole(inputs).sub(static_cast<std::uint64_t>(count) * width, width);
    std::copy(x.data, x.data + width, row.data);

    ++count;
    const std::int32_t f = count;
    if (f >= capacity) return;  // the last input reaches no row
    const std::int32_t g = f & -f;
    const auto h = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{f} + g, capacity));
    const bool fft = !direct_only_ && g >= fft_threshold && h - f >= fft_threshold;
    // The FFT product reads every lag of its length-2g kernel sequence.
    const std::int64_t wanted = fft ? 2 * std::int64_t{g} - 1 : std::int64_t{h} - f + g - 1;
    const auto largest = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, capacity - 1));

    if (kernel_provider.function != nullptr) {
        const kernel_provider_function function = kernel_provider.function;
        void* const context = kernel_provider.context;
        struct providing_guard {
            bool& flag;
            explicit providing_guard(bool& f) : flag(f) { flag = true; }
            ~providing_guard() { flag = false; }
        } guard(providing_);
        // A lag asked for the first time starts at zero, so that rows its provider leaves alone
        // read as 0. Lags are zeroed here, not at init, so that each page is touched only when
        // needed, in runs of about 4 KiB: one fill for many short lags, still in cache when the
        // provider writes them.
        const std::uint64_t lag_bytes = static_cast<std::uint64_t>(out_width) * in_width * sizeof(double);
        const std::int64_t run = std::max<std::uint64_t>(1, 4096 / std::max<std::uint64_t>(lag_bytes, 1));
        std::int32_t zeroed = valid_lags_;  // lags below this are zero or written
        while (next_lag <= largest) {
            if (next_lag >= zeroed) {
                zeroed = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{largest} + 1, next_lag + run));
                zero_lags(next_lag, zeroed);
            }
            function(context, next_lag, *this);
            ++next_lag;
            valid_lags_ = std::max(valid_lags_, next_lag);
        }
    } else {
        zero_unwritten_lags();
    }
    if (observer_ != nullptr) observer_(observer_context_, detail::block_event{f, g, h, fft});
    if (fft)
        update_fft(f, g, h);
    else
        update_direct(f, g, h);
}

namespace {

// update_direct for square lags of a fixed width n. Each target row keeps its n sums in
// registers while the sources are added in ascending order, so every sum sees the same
// additions in the same order as in the general loop, with one load and one store per row.
template <int n>
void update_direct_fixed(const double* x, double* s, const double* w, std::uint64_t sources, std::uint64_t targets) {
    constexpr std::uint64_t lag_size = static_cast<std::uint64_t>(n) * n;
    for (std::uint64_t i = 0; i < targets; ++i) {
        double* s_row = s + i * n;
        double acc[n];
        for (int r = 0; r < n; ++r) acc[r] = s_row[r];
        const double* w_lag = w + (i + sources) * lag_size;  // lag of source 0
        for (std::uint64_t j = 0; j < sources; ++j, w_lag -= lag_size) {
            const double* xj = x + j * n;
            double xc[n];
            for (int c = 0; c < n; ++c) xc[c] = xj[c];
            for (int r = 0; r < n; ++r) {
                double d = 0.0;
                for (int c = 0; c < n; ++c) d = d + w_lag[r * n + c] * xc[c];
                acc[r] = d + acc[r];
            }
        }
        for (int r = 0; r < n; ++r) s_row[r] = acc[r];
    }
}

}  // namespace

void toeplitz_history::update_direct(std::int32_t f, std::int32_t g, std::int32_t h) {
    if (f >= h || g <= 0 || out_width <= 0) return;
    utility::require(f >= g && h <= capacity, "toeplitz_history::update_direct: bad block");
    const auto out = static_cast<std::uint64_t>(out_width);
    const auto in = static_cast<std::uint64_t>(in_width);
    const auto first_source = static_cast<std::uint64_t>(f - g);
    const auto sources = static_cast<std::uint64_t>(g);
    const auto targets = static_cast<std::uint64_t>(h - f);
    const std::uint64_t lag_size = out * in;
    // Every range is checked once; the loops below stay inside these three.
    const double* x = detail::whole(inputs).sub(first_source * in, sources * in).data;
    double* s = detail::whole(sums).sub(static_cast<std::uint64_t>(f) * out, targets * out).data;
    const double* w = detail::whole(kernel).sub(0, (targets + sources) * lag_size).data;

    // Sources outermost keeps each row's additions in ascending source order while the row loop
    // walks the lags at unit stride.
    if (out == 1 && in == 1) {
        for (std::uint64_t j = 0; j < sources; ++j) {
            const double xj = x[j];
            const double* w_row = w + (sources - j);  // lag of target 0
            std::uint64_t i = 0;
#if defined(__SSE2__)
            const __m128d x2 = _mm_set1_pd(xj);
            const __m128d zero = _mm_setzero_pd();
            for (; i + 2 <= targets; i += 2) {
                const __m128d d = _mm_add_pd(zero, _mm_mul_pd(_mm_loadu_pd(w_row + i), x2));
                _mm_storeu_pd(s + i, _mm_add_pd(d, _mm_loadu_pd(s + i)));
            }
#endif
            for (; i < targets; ++i) {
                const double d = 0.0 + w_row[i] * xj;
                s[i] = d + s[i];
            }
        }
        return;
    }
    // The short blocks of the schedule with four or more output components: the components of
    // a target row share vectors, from copies of the block's lags 1 .. targets + sources - 1
    // laid out column by column. A provider writes each lag once, before the first block that
    // reads it, so with one the copies of the short lags are made once and kept; otherwise the
    // caller may write lags at any time and each block copies its own.
    if (out >= 4 && targets >= 4 && sources < static_cast<std::uint64_t>(fft_threshold)) {
        const std::uint64_t lag_count = targets + sources;
        const auto copy_columns = [&](double* wt, std::uint64_t from) {
            for (std::uint64_t l = from; l < lag_count; ++l)
                for (std::uint64_t r = 0; r < out; ++r)
                    for (std::uint64_t c = 0; c < in; ++c)
                        wt[l * lag_size + c * out + r] = w[l * lag_size + r * in + c];
        };
        const double* wt = nullptr;
        if (kernel_provider.function != nullptr && lag_count <= kept_column_lags) {
            column_lags_.resize_uninitialized(lag_size * kept_column_lags);  // the same size every time
            if (column_lags_count_ < lag_count) {
                copy_columns(column_lags_.data(), std::max<std::uint64_t>(column_lags_count_, 1));
                column_lags_count_ = lag_count;
            }
            wt = column_lags_.data();
        } else {
            direct_lags_.resize_uninitialized(lag_size * lag_count);
            copy_columns(direct_lags_.data(), 1);
            wt = direct_lags_.data();
        }
        detail::active_kernels().direct_rows(s, x, wt, out, in, sources, targets);
        return;
    }
    if (out == 2 && in == 2) {
        update_direct_fixed<2>(x, s, w, sources, targets);
        return;
    }
    if (out == 3 && in == 3) {
        update_direct_fixed<3>(x, s, w, sources, targets);
        return;
    }
    if (out == 4 && in == 4) {
        update_direct_fixed<4>(x, s, w, sources, targets);
        return;
    }
    // Four output components at a time: four independent dot products keep the adder busy. Each
    // group of sums stays in registers while the sources are added in ascending order.
    for (std::uint64_t i = 0; i < targets; ++i) {
        double* s_row = s + i * out;
        const double* w_first = w + (i + sources) * lag_size;  // lag of source 0
        std::uint64_t r = 0;
        for (; r + 4 <= out; r += 4) {
            double a0 = s_row[r], a1 = s_row[r + 1], a2 = s_row[r + 2], a3 = s_row[r + 3];
            const double* w0 = w_first + r * in;
            for (std::uint64_t j = 0; j < sources; ++j, w0 -= lag_size) {
                const double* xj = x + j * in;
                double d0 = 0.0, d1 = 0.0, d2 = 0.0, d3 = 0.0;
                for (std::uint64_t c = 0; c < in; ++c) {
                    d0 = d0 + w0[c] * xj[c];
                    d1 = d1 + w0[in + c] * xj[c];
                    d2 = d2 + w0[2 * in + c] * xj[c];
                    d3 = d3 + w0[3 * in + c] * xj[c];
                }
                a0 = d0 + a0;
                a1 = d1 + a1;
                a2 = d2 + a2;
                a3 = d3 + a3;
            }
            s_row[r] = a0;
            s_row[r + 1] = a1;
            s_row[r + 2] = a2;
            s_row[r + 3] = a3;
        }
        for (; r < out; ++r) {
            double a0 = s_row[r];
            const double* w_r = w_first + r * in;
            for (std::uint64_t j = 0; j < sources; ++j, w_r -= lag_size) {
                const double* xj = x + j * in;
                double d = 0.0;
                for (std::uint64_t c = 0; c < in; ++c) d = d + w_r[c] * xj[c];
                a0 = d + a0;
            }
            s_row[r] = a0;
        }
    }
}

}  // namespace toeplitz_history
