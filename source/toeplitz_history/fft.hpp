// Radix-2 complex FFT on split real and imaginary arrays, unscaled in both directions.
//
// The arithmetic is fixed: after the bit-reversal permutation, stage len (2, 4, ..., n) applies
// to every butterfly (a, b = a + len/2) the twiddle w_k, k = a mod len, as
//   t = (re[b]*w_re - im[b]*w_im, w_re*im[b] + w_im*re[b]),  x[b] = x[a] - t,  x[a] = t + x[a].
// Within a stage w_0 = 1 + 0i and w_(k+1) comes from the rotation
//   (c*w_re - s*w_im, w_im*c + w_re*s),  c + is = e^(-+2 pi i/len),
// except that every 32nd one is taken afresh from cos and sin of (k+1)*theta, which bounds the
// error the rotation accumulates. The twiddles depend only on len, so they are formed once into
// a table and every block of the stage reads them; the butterflies then run in a cache-friendly
// order that gives every element the same operations on the same values.
#pragma once

#include <cstdint>

#include "utility/view.hpp"
#include "utility/work_memory.hpp"

namespace toeplitz_history {

// Transforms re + i*im in place: forward X[m] = sum_t x[t] e^(-2 pi i tm/n), inverse with the
// opposite sign. Both views must have one length n that is 0 or a power of two.
void fft_in_place(utility::view<double> re, utility::view<double> im, bool inverse);

namespace detail {

// Twiddles of every stage of one direction for transforms up to `length`: stage len keeps its
// len/2 values at positions len/2 up to len - 1 (position 0 is unused). Growing appends stages
// and keeps the others; `most` reserves room up to that length on the first growth.
struct twiddle_table {
    bool inverse = false;
    std::uint64_t length = 0;
    utility::work_memory::work_array<double> re;
    utility::work_memory::work_array<double> im;

    explicit twiddle_table(bool inverse_direction) : inverse(inverse_direction) {}
    void grow(std::uint64_t n, std::uint64_t most = 0);
};

// The vector width of the butterflies and spectrum products. Every path gives the same bits;
// the widest one the processor supports runs.
enum class vector_path { sse2 = 0, avx2 = 1 };

struct vector_kernels {
    vector_path path;
    // The bit-reversal permutation of re and im (n values, a power of two).
    void (*bit_reverse)(double* re, double* im, std::uint64_t n);
    // Every stage of a transform of n values (n >= 2, a power of two) after its bit reversal,
    // with the twiddles of a twiddle_table.
    void (*stages)(double* re, double* im, std::uint64_t n, const double* w_re, const double* w_im);
    // The whole transform: bit_reverse, then stages (the wide paths fuse the first stages into
    // the permutation).
    void (*transform)(double* re, double* im, std::uint64_t n, const double* w_re, const double* w_im);
    // out_t = sum over terms k = 0, 1, ... of K_k,t * U_k,t at n frequencies, added in that
    // order to a start of 0.0 (`first`) or of out itself; term k's slices are K + k*k_step and
    // U + k*u_step, and each complex product is completed before it is added.
    void (*sum_products)(double* __restrict out_re, double* __restrict out_im, const double* __restrict k_re,
                         const double* __restrict k_im, std::uint64_t k_step, const double* __restrict u_re,
                         const double* __restrict u_im, std::uint64_t u_step, std::uint64_t terms, std::uint64_t n,
                         bool first);
    // fft_of_real_sequences for n >= 64 (see there), or null where the generic fill serves.
    void (*real_sequences)(double* re, double* im, std::uint64_t n, std::uint64_t sequences, const double* source,
                           std::uint64_t length, std::uint64_t stride, std::uint64_t first, std::uint64_t count,
                           const double* w_re, const double* w_im);
    // Direct block sums of target rows 0 .. targets-1 with the lags laid out column by column:
    // row i, component r (s[i*out + r]) takes, for the sources j = 0, 1, ..., the sum
    // 0.0 + w*x_j[c] + ... over c = 0, 1, ... (w entry (r, c) of lag i + sources - j, at
    // wt[l*out*in + c*out + r] for lag l), then adds it to the row's sum.
    void (*direct_rows)(double* s, const double* x, const double* wt, std::uint64_t out, std::uint64_t in,
                        std::uint64_t sources, std::uint64_t targets);
};

// The kernels of the calling thread: the widest supported path unless a test chose one.
const vector_kernels& active_kernels();
bool vector_path_supported(vector_path path);
// Tests only: the calling thread uses `path` (which must be supported) until called with null.
void set_vector_path_for_tests(const vector_path* path);

// fft_in_place with precomputed twiddles; the table must cover the length of the views.
void fft_with_table(utility::view<double> re, utility::view<double> im, const twiddle_table& table);

// fft_with_table of real sequences p = 0 .. sequences-1, s_p(i) = source[i*stride + p] for
// first <= i < count and 0 elsewhere (i < n), into slices p*n .. (p+1)*n - 1 of re and im, which
// are output only. The result is that of filling re with s_p and im with zeros first; the
// reordering is folded into the fill, and each source row is read once for up to 8 sequences.
void fft_of_real_sequences(utility::view<double> re, utility::view<double> im, std::uint64_t n, std::uint64_t sequences,
                           utility::view<const double> source, std::uint64_t stride, std::uint64_t first,
                           std::uint64_t count, const twiddle_table& table);

}  // namespace detail
}  // namespace toeplitz_history
