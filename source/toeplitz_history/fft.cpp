#include "toeplitz_history/fft.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toeplitz_history {
namespace {

constexpr double two_pi = 6.283185307179586;

// Blocks up to this length (16 KiB of data) run all their stages one after the other; longer
// blocks first finish both halves, so every stage below the top works on data that is still in
// cache.
constexpr std::uint64_t in_cache_block = 1024;

bool is_zero_or_power_of_two(std::uint64_t n) { return (n & (n - 1)) == 0; }

// The plain bit-reversed counter, for short arrays.
void bit_reverse_plain(double* re, double* im, std::uint64_t n) {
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

// The same permutation in tiles, so that long arrays are read and written a cache line at a
// time. With n = 2^m, an index splits into (high, middle, low) fields of 3, m - 6 and 3 bits,
// and its reversal is (rev low, rev middle, rev high): the 8 x 8 tile of middle value `mid`
// trades places, transposed and reversed, with the tile of rev(mid).
void bit_reverse(double* re, double* im, std::uint64_t n) {
    constexpr int field = 3;
    constexpr std::uint64_t side = 1u << field;
    constexpr std::uint64_t rev[side] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int m = std::countr_zero(n);
    if (m < 2 * field) {
        bit_reverse_plain(re, im, n);
        return;
    }
    const int high_shift = m - field;
    const std::uint64_t mids = std::uint64_t{1} << (m - 2 * field);
    double a_re[side][side], a_im[side][side], b_re[side][side], b_im[side][side];
    auto load = [&](std::uint64_t offset, double (&t_re)[side][side], double (&t_im)[side][side]) {
        for (std::uint64_t h = 0; h < side; ++h) {
            std::copy_n(re + (h << high_shift) + offset, side, t_re[h]);
            std::copy_n(im + (h << high_shift) + offset, side, t_im[h]);
        }
    };
    auto store = [&](std::uint64_t offset, const double (&t_re)[side][side],
                     const double (&t_im)[side][side]) {
        for (std::uint64_t h = 0; h < side; ++h) {
            double* x_re = re + (h << high_shift) + offset;
            double* x_im = im + (h << high_shift) + offset;
            for (std::uint64_t l = 0; l < side; ++l) {
                x_re[l] = t_re[rev[l]][rev[h]];
                x_im[l] = t_im[rev[l]][rev[h]];
            }
        }
    };
    std::uint64_t rmid = 0;
    for (std::uint64_t mid = 0; mid < mids; ++mid) {
        if (mid == rmid) {
            load(mid << field, a_re, a_im);
            store(mid << field, a_re, a_im);
        } else if (mid < rmid) {
            load(mid << field, a_re, a_im);
            load(rmid << field, b_re, b_im);
            store(mid << field, b_re, b_im);
            store(rmid << field, a_re, a_im);
        }
        std::uint64_t bit = mids / 2;
        while ((rmid & bit) != 0) {
            rmid &= ~bit;
            bit /= 2;
        }
        rmid |= bit;
    }
}

// The len/2 butterflies of one block of stage len = 2*half (half >= 2, a power of two).
inline void butterflies(double* re, double* im, std::uint64_t half, const double* w_re,
                        const double* w_im) {
    double* re_b = re + half;
    double* im_b = im + half;
#if defined(__SSE2__)
    for (std::uint64_t k = 0; k < half; k += 2) {
        const __m128d rb = _mm_loadu_pd(re_b + k);
        const __m128d ib = _mm_loadu_pd(im_b + k);
        const __m128d wr = _mm_loadu_pd(w_re + k);
        const __m128d wi = _mm_loadu_pd(w_im + k);
        const __m128d ra = _mm_loadu_pd(re + k);
        const __m128d ia = _mm_loadu_pd(im + k);
        const __m128d tr = _mm_sub_pd(_mm_mul_pd(rb, wr), _mm_mul_pd(ib, wi));
        const __m128d ti = _mm_add_pd(_mm_mul_pd(wr, ib), _mm_mul_pd(wi, rb));
        _mm_storeu_pd(re_b + k, _mm_sub_pd(ra, tr));
        _mm_storeu_pd(im_b + k, _mm_sub_pd(ia, ti));
        _mm_storeu_pd(re + k, _mm_add_pd(tr, ra));
        _mm_storeu_pd(im + k, _mm_add_pd(ti, ia));
    }
#else
    for (std::uint64_t k = 0; k < half; ++k) {
        const double t_re = re_b[k] * w_re[k] - im_b[k] * w_im[k];
        const double t_im = w_re[k] * im_b[k] + w_im[k] * re_b[k];
        re_b[k] = re[k] - t_re;
        im_b[k] = im[k] - t_im;
        re[k] = t_re + re[k];
        im[k] = t_im + im[k];
    }
#endif
}

// Stage 2: one butterfly per pair, all with the twiddle of k = 0 (n >= 2).
inline void first_stage(double* re, double* im, std::uint64_t n, double w_re, double w_im) {
    std::uint64_t a = 0;
#if defined(__SSE2__)
    const __m128d wr = _mm_set1_pd(w_re);
    const __m128d wi = _mm_set1_pd(w_im);
    for (; a + 4 <= n; a += 4) {
        // Lanes hold the butterflies (a, a+1) and (a+2, a+3).
        const __m128d re01 = _mm_loadu_pd(re + a), re23 = _mm_loadu_pd(re + a + 2);
        const __m128d im01 = _mm_loadu_pd(im + a), im23 = _mm_loadu_pd(im + a + 2);
        const __m128d ra = _mm_unpacklo_pd(re01, re23), rb = _mm_unpackhi_pd(re01, re23);
        const __m128d ia = _mm_unpacklo_pd(im01, im23), ib = _mm_unpackhi_pd(im01, im23);
        const __m128d tr = _mm_sub_pd(_mm_mul_pd(rb, wr), _mm_mul_pd(ib, wi));
        const __m128d ti = _mm_add_pd(_mm_mul_pd(wr, ib), _mm_mul_pd(wi, rb));
        const __m128d new_rb = _mm_sub_pd(ra, tr), new_ib = _mm_sub_pd(ia, ti);
        const __m128d new_ra = _mm_add_pd(tr, ra), new_ia = _mm_add_pd(ti, ia);
        _mm_storeu_pd(re + a, _mm_unpacklo_pd(new_ra, new_rb));
        _mm_storeu_pd(re + a + 2, _mm_unpackhi_pd(new_ra, new_rb));
        _mm_storeu_pd(im + a, _mm_unpacklo_pd(new_ia, new_ib));
        _mm_storeu_pd(im + a + 2, _mm_unpackhi_pd(new_ia, new_ib));
    }
#endif
    for (; a < n; a += 2) {
        const double t_re = re[a + 1] * w_re - im[a + 1] * w_im;
        const double t_im = w_re * im[a + 1] + w_im * re[a + 1];
        re[a + 1] = re[a] - t_re;
        im[a + 1] = im[a] - t_im;
        re[a] = t_re + re[a];
        im[a] = t_im + im[a];
    }
}

#if defined(__SSE2__)
// One butterfly on two lanes: (a, b) <- (t + a, a - t) with t = w * b.
inline void butterfly2(__m128d& ra, __m128d& ia, __m128d& rb, __m128d& ib, __m128d wr, __m128d wi) {
    const __m128d tr = _mm_sub_pd(_mm_mul_pd(rb, wr), _mm_mul_pd(ib, wi));
    const __m128d ti = _mm_add_pd(_mm_mul_pd(wr, ib), _mm_mul_pd(wi, rb));
    rb = _mm_sub_pd(ra, tr);
    ib = _mm_sub_pd(ia, ti);
    ra = _mm_add_pd(tr, ra);
    ia = _mm_add_pd(ti, ia);
}
#endif

// Stages len = 2*half and 2*len together on one block of 2*len values (half >= 2): every value
// goes through the same two butterflies as stage by stage, with one pass over the data.
inline void butterflies_two_stages(double* re, double* im, std::uint64_t half, const double* w_re,
                                   const double* w_im) {
    const std::uint64_t q = half;
    const double* v_re = w_re + q;  // twiddles of stage 2*len, for k and k + q
    const double* v_im = w_im + q;
#if defined(__SSE2__)
    for (std::uint64_t k = 0; k < q; k += 2) {
        __m128d r0 = _mm_loadu_pd(re + k), i0 = _mm_loadu_pd(im + k);
        __m128d r1 = _mm_loadu_pd(re + k + q), i1 = _mm_loadu_pd(im + k + q);
        __m128d r2 = _mm_loadu_pd(re + k + 2 * q), i2 = _mm_loadu_pd(im + k + 2 * q);
        __m128d r3 = _mm_loadu_pd(re + k + 3 * q), i3 = _mm_loadu_pd(im + k + 3 * q);
        const __m128d wr = _mm_loadu_pd(w_re + k), wi = _mm_loadu_pd(w_im + k);
        butterfly2(r0, i0, r1, i1, wr, wi);
        butterfly2(r2, i2, r3, i3, wr, wi);
        butterfly2(r0, i0, r2, i2, _mm_loadu_pd(v_re + k), _mm_loadu_pd(v_im + k));
        butterfly2(r1, i1, r3, i3, _mm_loadu_pd(v_re + k + q), _mm_loadu_pd(v_im + k + q));
        _mm_storeu_pd(re + k, r0);
        _mm_storeu_pd(im + k, i0);
        _mm_storeu_pd(re + k + q, r1);
        _mm_storeu_pd(im + k + q, i1);
        _mm_storeu_pd(re + k + 2 * q, r2);
        _mm_storeu_pd(im + k + 2 * q, i2);
        _mm_storeu_pd(re + k + 3 * q, r3);
        _mm_storeu_pd(im + k + 3 * q, i3);
    }
#else
    butterflies(re, im, q, w_re, w_im);
    butterflies(re + 2 * q, im + 2 * q, q, w_re, w_im);
    butterflies(re, im, 2 * q, v_re, v_im);
#endif
}

// Every stage from 2 up to n on one block of n values (n >= 2).
void stages(double* re, double* im, std::uint64_t n, const detail::twiddle_table& table) {
    const double* w_re = table.re.data();
    const double* w_im = table.im.data();
    if (n <= in_cache_block) {
        first_stage(re, im, n, w_re[1], w_im[1]);
        std::uint64_t len = 4;
        if (std::countr_zero(n) % 2 == 0) {  // an odd number of stages from 4 to n
            for (std::uint64_t start = 0; start < n; start += 4)
                butterflies(re + start, im + start, 2, w_re + 2, w_im + 2);
            len = 8;
        }
        for (; len <= n; len *= 4) {
            const std::uint64_t half = len / 2;
            for (std::uint64_t start = 0; start < n; start += 2 * len)
                butterflies_two_stages(re + start, im + start, half, w_re + half, w_im + half);
        }
        return;
    }
    const std::uint64_t half = n / 2;
    stages(re, im, half, table);
    stages(re + half, im + half, half, table);
    butterflies(re, im, half, w_re + half, w_im + half);
}

}  // namespace

namespace detail {

void twiddle_table::grow(std::uint64_t n, std::uint64_t most) {
    utility::require(is_zero_or_power_of_two(n), "fft: length is not a power of two");
    if (n <= length) return;
    // Existing stages are kept; the new ones are written below.
    re.resize_keeping(n, most);
    im.resize_keeping(n, most);
    for (std::uint64_t len = length < 2 ? 2 : 2 * length; len <= n; len *= 2) {
        const double theta = (inverse ? two_pi : -two_pi) / static_cast<double>(len);
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const std::uint64_t half = len / 2;
        double* out_re = re.data() + half;
        double* out_im = im.data() + half;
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

void fft_of_real_sequences(utility::view<double> re, utility::view<double> im, std::uint64_t n,
                           std::uint64_t sequences, utility::view<const double> source,
                           std::uint64_t stride, std::uint64_t first, std::uint64_t count,
                           const twiddle_table& table) {
    utility::require(is_zero_or_power_of_two(n) && n >= 2 && re.length / n >= sequences &&
                         im.length / n >= sequences,
                     "fft: bad lengths");
    utility::require(table.length >= n, "fft: twiddle table too short");
    if (count > n) count = n;
    if (sequences == 0) return;
    utility::require(first >= count || (count - 1) * stride + (sequences - 1) < source.length,
                     "fft: sequence outside its source");
    std::fill(im.data, im.data + sequences * n, 0.0);

    // re[p*n + rev(i)] = s_p(i), in the tiles of bit_reverse: source row (high, mid) goes,
    // reversed, into column rev(high) of the destination tile rev(mid). Up to 8 sequences share
    // a pass, so each source row is read once for all of them.
    constexpr int field = 3;
    constexpr std::uint64_t side = 1u << field;
    constexpr std::uint64_t rev[side] = {0, 4, 2, 6, 1, 5, 3, 7};
    constexpr std::uint64_t group = 8;
    const int m = std::countr_zero(n);
    for (std::uint64_t p0 = 0; p0 < sequences; p0 += group) {
        const std::uint64_t ps = std::min(group, sequences - p0);
        const double* src = source.data + p0;
        double* dst = re.data + p0 * n;
        if (m < 2 * field) {
            std::uint64_t j = 0;
            for (std::uint64_t i = 0; i < n; ++i) {
                const bool inside = i >= first && i < count;
                for (std::uint64_t p = 0; p < ps; ++p)
                    dst[p * n + j] = inside ? src[i * stride + p] : 0.0;
                std::uint64_t bit = n / 2;
                while ((j & bit) != 0) {
                    j &= ~bit;
                    bit /= 2;
                }
                j |= bit;
            }
            continue;
        }
        const int high_shift = m - field;
        const std::uint64_t mids = std::uint64_t{1} << (m - 2 * field);
        double tile[group][side][side];
        std::uint64_t rmid = 0;
        for (std::uint64_t mid = 0; mid < mids; ++mid) {
            for (std::uint64_t h = 0; h < side; ++h) {
                const std::uint64_t row = (h << high_shift) + (mid << field);
                for (std::uint64_t l = 0; l < side; ++l) {
                    const std::uint64_t i = row + l;
                    if (i >= first && i < count) {
                        const double* x = src + i * stride;
                        for (std::uint64_t p = 0; p < ps; ++p) tile[p][rev[l]][rev[h]] = x[p];
                    } else {
                        for (std::uint64_t p = 0; p < ps; ++p) tile[p][rev[l]][rev[h]] = 0.0;
                    }
                }
            }
            for (std::uint64_t p = 0; p < ps; ++p)
                for (std::uint64_t h = 0; h < side; ++h)
                    std::copy_n(tile[p][h], side, dst + p * n + (h << high_shift) + (rmid << field));
            std::uint64_t bit = mids / 2;
            while ((rmid & bit) != 0) {
                rmid &= ~bit;
                bit /= 2;
            }
            rmid |= bit;
        }
    }
    for (std::uint64_t p = 0; p < sequences; ++p) stages(re.data + p * n, im.data + p * n, n, table);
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
