#include "toeplitz_history/fft.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include <immintrin.h>

namespace toeplitz_history {
namespace {

constexpr double two_pi = 6.283185307179586;

// Blocks up to this length (16 KiB of data) run all their stages one after the other; longer
// blocks first finish both halves, so every stage below the top works on data that is still in
// cache.
constexpr std::uint64_t in_cache_block = 1024;

bool is_zero_or_power_of_two(std::uint64_t n) { return (n & (n - 1)) == 0; }

// The successor of r in bit-reversed counting over `count` values (a power of two).
inline std::uint64_t next_reversed(std::uint64_t r, std::uint64_t count) {
    std::uint64_t bit = count / 2;
    while ((r & bit) != 0) {
        r &= ~bit;
        bit /= 2;
    }
    return r | bit;
}

// The plain bit-reversed counter, for short arrays.
void bit_reverse_plain(double* re, double* im, std::uint64_t n) {
    std::uint64_t j = 0;
    for (std::uint64_t i = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        j = next_reversed(j, n);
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
    auto load = [&](std::uint64_t offset, double(&t_re)[side][side], double(&t_im)[side][side]) {
        for (std::uint64_t h = 0; h < side; ++h) {
            std::copy_n(re + (h << high_shift) + offset, side, t_re[h]);
            std::copy_n(im + (h << high_shift) + offset, side, t_im[h]);
        }
    };
    auto store = [&](std::uint64_t offset, const double(&t_re)[side][side], const double(&t_im)[side][side]) {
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
        rmid = next_reversed(rmid, mids);
    }
}

#if !defined(__SSE2__)
#  error "the transform's kernels need SSE2, the x86-64 baseline"
#endif

// Two lanes: the baseline every x86-64 processor has.
namespace sse2_path {
#include "toeplitz_history/two_lanes.inc"
using V = V2;
#include "toeplitz_history/vector_kernels.inc"
}  // namespace sse2_path

// Four lanes, for processors with AVX2; everything in this region is compiled for them and runs
// only after the CPU check. The operations are AVX's plain multiplies and adds (no FMA).
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2_path {
// The two-lane operations again, defined inside the region so that they are compiled for AVX2
// (VEX encoding) and inline into the four-lane code instead of calling the baseline's.
#include "toeplitz_history/two_lanes.inc"
struct V {
    using type = __m256d;
    static constexpr std::uint64_t lanes = 4;
    static type load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, type v) { _mm256_storeu_pd(p, v); }
    static type mul(type a, type b) { return _mm256_mul_pd(a, b); }
    static type add(type a, type b) { return _mm256_add_pd(a, b); }
    static type sub(type a, type b) { return _mm256_sub_pd(a, b); }
    static type set1(double x) { return _mm256_set1_pd(x); }
};
#include "toeplitz_history/vector_kernels.inc"

// columns[j] = column j of the 4 x 4 block rows[0..3].
inline void transpose4(const __m256d (&rows)[4], __m256d (&columns)[4]) {
    const __m256d t0 = _mm256_unpacklo_pd(rows[0], rows[1]), t1 = _mm256_unpackhi_pd(rows[0], rows[1]);
    const __m256d t2 = _mm256_unpacklo_pd(rows[2], rows[3]), t3 = _mm256_unpackhi_pd(rows[2], rows[3]);
    columns[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    columns[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    columns[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    columns[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// The 8 x 8 tile of bit_reverse at x + offset (rows `stride` apart), reversed and transposed
// into out: out[h][l] = tile[rev l][rev h]. Row i of the loads is tile row rev i, so out[h] is
// column rev h of what was loaded.
inline void reversed_tile(const double* x, std::uint64_t stride, double (&out)[8][8]) {
    constexpr int rev[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    __m256d left_top[4], left_bottom[4], right_top[4], right_bottom[4];
    for (int i = 0; i < 4; ++i) {
        const double* top = x + static_cast<std::uint64_t>(rev[i]) * stride;
        const double* bottom = x + static_cast<std::uint64_t>(rev[i + 4]) * stride;
        left_top[i] = _mm256_loadu_pd(top);
        right_top[i] = _mm256_loadu_pd(top + 4);
        left_bottom[i] = _mm256_loadu_pd(bottom);
        right_bottom[i] = _mm256_loadu_pd(bottom + 4);
    }
    __m256d c_lt[4], c_lb[4], c_rt[4], c_rb[4];
    transpose4(left_top, c_lt);
    transpose4(left_bottom, c_lb);
    transpose4(right_top, c_rt);
    transpose4(right_bottom, c_rb);
    for (int h = 0; h < 8; ++h) {
        const int j = rev[h];
        _mm256_storeu_pd(out[h], j < 4 ? c_lt[j] : c_rt[j - 4]);
        _mm256_storeu_pd(out[h] + 4, j < 4 ? c_lb[j] : c_rb[j - 4]);
    }
}

inline void store_tile(double* x, std::uint64_t stride, const double (&tile)[8][8]) {
    for (int h = 0; h < 8; ++h) {
        _mm256_storeu_pd(x + h * stride, _mm256_loadu_pd(tile[h]));
        _mm256_storeu_pd(x + h * stride + 4, _mm256_loadu_pd(tile[h] + 4));
    }
}

// bit_reverse with each tile moved through four-lane transposes.
void bit_reverse(double* re, double* im, std::uint64_t n) {
    constexpr int field = 3;
    const int m = std::countr_zero(n);
    if (m < 2 * field) {
        bit_reverse_plain(re, im, n);
        return;
    }
    const std::uint64_t stride = std::uint64_t{1} << (m - field);
    const std::uint64_t mids = std::uint64_t{1} << (m - 2 * field);
    double a[8][8], b[8][8];
    std::uint64_t rmid = 0;
    for (std::uint64_t mid = 0; mid < mids; ++mid) {
        if (mid <= rmid) {
            for (double* x : {re, im}) {
                reversed_tile(x + (mid << field), stride, a);
                if (mid != rmid) {
                    reversed_tile(x + (rmid << field), stride, b);
                    store_tile(x + (mid << field), stride, b);
                }
                store_tile(x + (rmid << field), stride, a);
            }
        }
        rmid = next_reversed(rmid, mids);
    }
}
// The bit reversal with stages 2, 4 and 8 applied to each tile while it is in registers: after
// the reversal every destination row of a tile holds 8 consecutive values, which those three
// stages combine among themselves only. Four rows share a vector, one value of each per lane.
struct reversed_rows {
    __m256d re[8], im[8];  // value l of four destination rows, re[l] and im[l]
};

// Group g of the rows of the tile at re/im (rows `stride` apart): lane c of the group belongs to
// destination row rev(c + 4g).
inline void load_reversed(const double* re, const double* im, std::uint64_t stride, int g, reversed_rows& x) {
    constexpr int rev[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int l = 0; l < 8; ++l) {
        const std::uint64_t at = static_cast<std::uint64_t>(rev[l]) * stride + 4 * static_cast<std::uint64_t>(g);
        x.re[l] = _mm256_loadu_pd(re + at);
        x.im[l] = _mm256_loadu_pd(im + at);
    }
}

// Broadcast twiddles of stages 2, 4 and 8: entry j is twiddle position j of the table (1 .. 7).
struct small_twiddles {
    __m256d re[8], im[8];
    small_twiddles(const double* w_re, const double* w_im) {
        for (int j = 1; j < 8; ++j) {
            re[j] = _mm256_set1_pd(w_re[j]);
            im[j] = _mm256_set1_pd(w_im[j]);
        }
    }
};

// Stage 2 pairs values (l, l+1), stage 4 (l, l+2), stage 8 (l, l+4), each with the twiddle of
// its position in the block, exactly as the stage-by-stage butterflies do.
inline void first_three_stages(reversed_rows& x, const small_twiddles& w) {
    for (int l = 0; l < 8; l += 2) butterfly_lanes<V>(x.re[l], x.im[l], x.re[l + 1], x.im[l + 1], w.re[1], w.im[1]);
    for (int l : {0, 1, 4, 5})
        butterfly_lanes<V>(x.re[l], x.im[l], x.re[l + 2], x.im[l + 2], w.re[2 + l % 4], w.im[2 + l % 4]);
    for (int l = 0; l < 4; ++l)
        butterfly_lanes<V>(x.re[l], x.im[l], x.re[l + 4], x.im[l + 4], w.re[4 + l], w.im[4 + l]);
}

// Destination rows rev(4g) .. rev(4g + 3) of the tile from group g, 8 values each, stored at
// re/im + row * stride.
inline void store_group(const reversed_rows& x, int g, double* re, double* im, std::uint64_t stride) {
    constexpr int rev[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    __m256d lo[4], hi[4];
    for (int part = 0; part < 2; ++part) {
        const __m256d* values = part == 0 ? x.re : x.im;
        double* out = part == 0 ? re : im;
        transpose4({values[0], values[1], values[2], values[3]}, lo);
        transpose4({values[4], values[5], values[6], values[7]}, hi);
        for (int c = 0; c < 4; ++c) {
            double* row = out + static_cast<std::uint64_t>(rev[c + 4 * g]) * stride;
            _mm256_storeu_pd(row, lo[c]);
            _mm256_storeu_pd(row + 4, hi[c]);
        }
    }
}

// A tile's rows held back while the tile they replace is still to be read: row h's re at
// re[h], its im at im[h].
struct tile_buffer {
    alignas(32) double re[8][8];
    alignas(32) double im[8][8];
};

inline void store_rows(double* re, double* im, std::uint64_t stride, const tile_buffer& rows) {
    for (int h = 0; h < 8; ++h) {
        const std::uint64_t at = static_cast<std::uint64_t>(h) * stride;
        _mm256_storeu_pd(re + at, _mm256_load_pd(rows.re[h]));
        _mm256_storeu_pd(re + at + 4, _mm256_load_pd(rows.re[h] + 4));
        _mm256_storeu_pd(im + at, _mm256_load_pd(rows.im[h]));
        _mm256_storeu_pd(im + at + 4, _mm256_load_pd(rows.im[h] + 4));
    }
}

// The whole transform of n values in place: the bit reversal fused with the first three stages,
// then the remaining stages. Lengths below 64 take the separate steps.
void transform(double* re, double* im, std::uint64_t n, const double* w_re, const double* w_im) {
    constexpr int field = 3;
    const int m = std::countr_zero(n);
    if (m < 2 * field) {
        bit_reverse_plain(re, im, n);
        stages(re, im, n, w_re, w_im);
        return;
    }
    const small_twiddles w(w_re, w_im);
    const std::uint64_t stride = std::uint64_t{1} << (m - field);
    const std::uint64_t mids = std::uint64_t{1} << (m - 2 * field);
    // The tile of `from` with its stages, to rows `stride` apart at out_re/out_im.
    const auto move_tile = [&](std::uint64_t from, double* out_re, double* out_im, std::uint64_t out_stride) {
        for (int g = 0; g < 2; ++g) {
            reversed_rows x;
            load_reversed(re + from, im + from, stride, g, x);
            first_three_stages(x, w);
            store_group(x, g, out_re, out_im, out_stride);
        }
    };
    // Tiles trade places: the first is held in a buffer until the second, written straight to
    // the first one's place, has been read.
    tile_buffer held;
    std::uint64_t rmid = 0;
    for (std::uint64_t mid = 0; mid < mids; ++mid) {
        if (mid <= rmid) {
            const std::uint64_t a = mid << field, b = rmid << field;
            move_tile(a, &held.re[0][0], &held.im[0][0], 8);
            if (mid != rmid) move_tile(b, re + a, im + a, stride);
            store_rows(re + b, im + b, stride, held);
        }
        rmid = next_reversed(rmid, mids);
    }
    stages_after(re, im, n, w_re, w_im, 8);
}
// Values i0 .. i0+3 of real sequence p, s(i) = source[i*stride + p] for first <= i < count,
// else 0.
inline __m256d sequence_values(const double* source, std::uint64_t p, std::uint64_t i0, std::uint64_t stride,
                               std::uint64_t first, std::uint64_t count) {
    if (i0 >= first && i0 + 4 <= count) {
        const double* v = source + i0 * stride + p;
        return stride == 1 ? _mm256_loadu_pd(v) : _mm256_set_pd(v[3 * stride], v[2 * stride], v[stride], v[0]);
    }
    if (i0 >= count || i0 + 4 <= first) return _mm256_setzero_pd();
    alignas(32) double v[4];
    for (std::uint64_t e = 0; e < 4; ++e) {
        const std::uint64_t i = i0 + e;
        v[e] = i >= first && i < count ? source[i * stride + p] : 0.0;
    }
    return _mm256_loadu_pd(v);
}

// Values i0 .. i0+3 of sequences p0 .. p0+ps-1 (ps <= 4) as out[0 .. ps-1]. Inside the range,
// and with four values of each row inside the source, the four rows are loaded whole and
// transposed; otherwise the values are taken one sequence at a time.
inline void sequence_block(const double* source, std::uint64_t length, std::uint64_t p0, std::uint64_t ps,
                           std::uint64_t i0, std::uint64_t stride, std::uint64_t first, std::uint64_t count,
                           __m256d (&out)[4]) {
    if (i0 >= first && i0 + 4 <= count && (i0 + 3) * stride + p0 + 4 <= length) {
        const double* v = source + i0 * stride + p0;
        transpose4({_mm256_loadu_pd(v), _mm256_loadu_pd(v + stride), _mm256_loadu_pd(v + 2 * stride),
                    _mm256_loadu_pd(v + 3 * stride)},
                   out);
        return;
    }
    for (std::uint64_t p = 0; p < ps; ++p) out[p] = sequence_values(source, p0 + p, i0, stride, first, count);
}

// fft_of_real_sequences for n >= 64: the rows of each destination tile are formed straight from
// the source, four sequences at a time, with zero imaginary parts; they take stages 2, 4 and 8 in
// registers and are stored once. The remaining stages follow sequence by sequence.
void real_sequences(double* re, double* im, std::uint64_t n, std::uint64_t sequences, const double* source,
                    std::uint64_t length, std::uint64_t stride, std::uint64_t first, std::uint64_t count,
                    const double* w_re, const double* w_im) {
    constexpr int field = 3;
    constexpr std::uint64_t rev[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int m = std::countr_zero(n);
    const small_twiddles w(w_re, w_im);
    const std::uint64_t rows_apart = std::uint64_t{1} << (m - field);
    const std::uint64_t mids = std::uint64_t{1} << (m - 2 * field);
    __m256d values[2][8][4];  // [group][value l][sequence of the four]
    // Four sequences at a time, each finished while its slice is still in cache.
    for (std::uint64_t p0 = 0; p0 < sequences; p0 += 4) {
        const std::uint64_t ps = std::min<std::uint64_t>(4, sequences - p0);
        std::uint64_t rmid = 0;
        for (std::uint64_t mid = 0; mid < mids; ++mid) {
            for (std::uint64_t g = 0; g < 2; ++g)
                for (std::uint64_t l = 0; l < 8; ++l)
                    sequence_block(source, length, p0, ps, rev[l] * rows_apart + (mid << field) + 4 * g, stride, first,
                                   count, values[g][l]);
            for (std::uint64_t p = p0; p < p0 + ps; ++p) {
                const std::uint64_t at = p * n + (rmid << field);
                for (int g = 0; g < 2; ++g) {
                    reversed_rows x;
                    for (int l = 0; l < 8; ++l) {
                        x.re[l] = values[g][l][p - p0];
                        x.im[l] = _mm256_setzero_pd();
                    }
                    first_three_stages(x, w);
                    store_group(x, g, re + at, im + at, rows_apart);
                }
            }
            rmid = next_reversed(rmid, mids);
        }
        for (std::uint64_t p = p0; p < p0 + ps; ++p) stages_after(re + p * n, im + p * n, n, w_re, w_im, 8);
    }
}
}  // namespace avx2_path
#pragma GCC pop_options

// The baseline's whole transform: the permutation, then every stage.
void sse2_transform(double* re, double* im, std::uint64_t n, const double* w_re, const double* w_im) {
    bit_reverse(re, im, n);
    sse2_path::stages(re, im, n, w_re, w_im);
}

constexpr detail::vector_kernels sse2_kernels{
    detail::vector_path::sse2, &bit_reverse, &sse2_path::stages,     &sse2_transform,
    &sse2_path::sum_products,  nullptr,      &sse2_path::direct_rows};
constexpr detail::vector_kernels avx2_kernels{
    detail::vector_path::avx2, &avx2_path::bit_reverse,    &avx2_path::stages,     &avx2_path::transform,
    &avx2_path::sum_products,  &avx2_path::real_sequences, &avx2_path::direct_rows};

const detail::vector_kernels& kernels_of(detail::vector_path path) {
    return path == detail::vector_path::avx2 ? avx2_kernels : sse2_kernels;
}

// The widest path the processor runs, found once.
detail::vector_path widest_path() {
    static const detail::vector_path widest = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? detail::vector_path::avx2 : detail::vector_path::sse2;
    }();
    return widest;
}

// Tests only: a path the calling thread uses in place of the widest, or -1.
thread_local int forced_path = -1;

void stages(double* re, double* im, std::uint64_t n, const detail::twiddle_table& table) {
    detail::active_kernels().stages(re, im, n, table.re.data(), table.im.data());
}

// One source row of 8 elements, all inside the sequences, into column rh of the tiles of the
// first ps sequences (see fft_of_real_sequences).
template <std::uint64_t ps>
inline void fill_tile_row(double (&tile)[8][8][8], const double* x, std::uint64_t stride, std::uint64_t rh) {
    constexpr std::uint64_t rev[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (std::uint64_t l = 0; l < 8; ++l)
        for (std::uint64_t p = 0; p < ps; ++p) tile[p][rev[l]][rh] = x[l * stride + p];
}

// fill_tile_row for a run-time count of sequences, 1..8.
inline void fill_tile_row_of(std::uint64_t ps, double (&tile)[8][8][8], const double* x, std::uint64_t stride,
                             std::uint64_t rh) {
    [&]<std::uint64_t... P>(std::integer_sequence<std::uint64_t, P...>) {
        ((ps == P + 1 ? (fill_tile_row<P + 1>(tile, x, stride, rh), true) : false) || ...);
    }(std::make_integer_sequence<std::uint64_t, 8>{});
}

}  // namespace

namespace detail {

const vector_kernels& active_kernels() {
    return kernels_of(forced_path >= 0 ? static_cast<vector_path>(forced_path) : widest_path());
}

bool vector_path_supported(vector_path path) { return path == vector_path::sse2 || widest_path() == vector_path::avx2; }

void set_vector_path_for_tests(const vector_path* path) {
    utility::require(path == nullptr || vector_path_supported(*path), "fft: vector path not supported here");
    forced_path = path ? static_cast<int>(*path) : -1;
}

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
    detail::active_kernels().transform(re.data, im.data, n, table.re.data(), table.im.data());
}

void fft_of_real_sequences(utility::view<double> re, utility::view<double> im, std::uint64_t n, std::uint64_t sequences,
                           utility::view<const double> source, std::uint64_t stride, std::uint64_t first,
                           std::uint64_t count, const twiddle_table& table) {
    utility::require(is_zero_or_power_of_two(n) && n >= 2 && re.length / n >= sequences && im.length / n >= sequences,
                     "fft: bad lengths");
    utility::require(table.length >= n, "fft: twiddle table too short");
    if (count > n) count = n;
    if (sequences == 0) return;
    utility::require(first >= count || (count - 1) * stride + (sequences - 1) < source.length,
                     "fft: sequence outside its source");
    const auto& kernels = detail::active_kernels();
    if (kernels.real_sequences != nullptr && n >= 64) {
        kernels.real_sequences(re.data, im.data, n, sequences, source.data, source.length, stride, first, count,
                               table.re.data(), table.im.data());
        return;
    }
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
                for (std::uint64_t p = 0; p < ps; ++p) dst[p * n + j] = inside ? src[i * stride + p] : 0.0;
                j = next_reversed(j, n);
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
                const std::uint64_t rh = rev[h];
                // The range is checked per row of 8; only a row that straddles an end of it
                // is checked element by element.
                if (row >= first && row + side <= count) {
                    const double* x = src + row * stride;
                    fill_tile_row_of(ps, tile, x, stride, rh);
                } else if (row >= count || row + side <= first) {
                    for (std::uint64_t p = 0; p < ps; ++p)
                        for (std::uint64_t l = 0; l < side; ++l) tile[p][l][rh] = 0.0;
                } else {
                    for (std::uint64_t l = 0; l < side; ++l) {
                        const std::uint64_t i = row + l;
                        if (i >= first && i < count) {
                            const double* x = src + i * stride;
                            for (std::uint64_t p = 0; p < ps; ++p) tile[p][rev[l]][rh] = x[p];
                        } else {
                            for (std::uint64_t p = 0; p < ps; ++p) tile[p][rev[l]][rh] = 0.0;
                        }
                    }
                }
            }
            for (std::uint64_t p = 0; p < ps; ++p)
                for (std::uint64_t h = 0; h < side; ++h)
                    std::copy_n(tile[p][h], side, dst + p * n + (h << high_shift) + (rmid << field));
            rmid = next_reversed(rmid, mids);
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
