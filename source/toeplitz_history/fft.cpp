#include "toeplitz_history/fft.hpp"

#include <cmath>
#include <utility>

namespace toeplitz_history {
namespace {

constexpr double two_pi = 6.283185307179586;

// Blocks up to this length (16 KiB of data) run all their stages stage by stage; longer blocks
// first finish both halves, so every stage below the top works on data that is still in cache.
constexpr std::uint64_t in_cache_block = 1024;

bool is_zero_or_power_of_two(std::uint64_t n) { return (n & (n - 1)) == 0; }

void bit_reverse(double* re, double* im, std::uint64_t n) {
    std::uint64_t j = 0;
    for (std::uint64_t i = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        std::uint64_t m = n / 2;
        while ((j & m) != 0) {
            j &= ~m;
            m /= 2;
        }
        j |= m;
    }
}

// The len/2 butterflies of one block of stage len = 2*half.
inline void butterflies(double* re, double* im, std::uint64_t half, const double* w_re,
                        const double* w_im) {
    double* re_b = re + half;
    double* im_b = im + half;
    for (std::uint64_t k = 0; k < half; ++k) {
        const double t_re = re_b[k] * w_re[k] - im_b[k] * w_im[k];
        const double t_im = w_re[k] * im_b[k] + w_im[k] * re_b[k];
        re_b[k] = re[k] - t_re;
        im_b[k] = im[k] - t_im;
        re[k] = t_re + re[k];
        im[k] = t_im + im[k];
    }
}

// Stage 2: one butterfly per pair, all with the twiddle of k = 0.
inline void first_stage(double* re, double* im, std::uint64_t n, double w_re, double w_im) {
    for (std::uint64_t a = 0; a < n; a += 2) {
        const double t_re = re[a + 1] * w_re - im[a + 1] * w_im;
        const double t_im = w_re * im[a + 1] + w_im * re[a + 1];
        re[a + 1] = re[a] - t_re;
        im[a + 1] = im[a] - t_im;
        re[a] = t_re + re[a];
        im[a] = t_im + im[a];
    }
}

// Every stage from 2 up to n on one block of n values.
void stages(double* re, double* im, std::uint64_t n, const detail::twiddle_table& table) {
    const double* w_re = table.re.data();
    const double* w_im = table.im.data();
    if (n <= in_cache_block) {
        first_stage(re, im, n, w_re[0], w_im[0]);
        for (std::uint64_t len = 4; len <= n; len *= 2) {
            const std::uint64_t half = len / 2;
            for (std::uint64_t start = 0; start < n; start += len)
                butterflies(re + start, im + start, half, w_re + half - 1, w_im + half - 1);
        }
        return;
    }
    const std::uint64_t half = n / 2;
    stages(re, im, half, table);
    stages(re + half, im + half, half, table);
    butterflies(re, im, half, w_re + half - 1, w_im + half - 1);
}

}  // namespace

namespace detail {

void twiddle_table::grow(std::uint64_t n) {
    utility::require(is_zero_or_power_of_two(n), "fft: length is not a power of two");
    if (n <= length) return;
    re.resize(n - 1);
    im.resize(n - 1);
    for (std::uint64_t len = length < 2 ? 2 : 2 * length; len <= n; len *= 2) {
        const double theta = (inverse ? two_pi : -two_pi) / static_cast<double>(len);
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const std::uint64_t half = len / 2;
        double* out_re = re.data() + half - 1;
        double* out_im = im.data() + half - 1;
        double w_re = 1.0;
        double w_im = 0.0;
        for (std::uint64_t k = 0; k < half; ++k) {
            out_re[k] = w_re;
            out_im[k] = w_im;
            const std::uint64_t next = k + 1;
            if (next == half) break;
            if (next % 32 == 0) {
                const double angle = static_cast<double>(next) * theta;
                w_re = std::cos(angle);
                w_im = std::sin(angle);
            } else {
                const double rotated_re = c * w_re - s * w_im;
                const double rotated_im = w_im * c + w_re * s;
                w_re = rotated_re;
                w_im = rotated_im;
            }
        }
    }
    length = n;
}

void fft_with_table(utility::view<double> re, utility::view<double> im, const twiddle_table& table) {
    const std::uint64_t n = re.length;
    utility::require(im.length == n && is_zero_or_power_of_two(n), "fft: bad lengths");
    if (n < 2) return;
    utility::require(table.length >= n, "fft: twiddle table too short");
    bit_reverse(re.data, im.data, n);
    stages(re.data, im.data, n, table);
}

}  // namespace detail

void fft_in_place(utility::view<double> re, utility::view<double> im, bool inverse) {
    const std::uint64_t n = re.length;
    utility::require(im.length == n && is_zero_or_power_of_two(n), "fft: bad lengths");
    if (n < 2) return;
    detail::twiddle_table table(inverse);
    table.grow(n);
    detail::fft_with_table(re, im, table);
}

}  // namespace toeplitz_history
