/*
 * Tests fft_in_place, an in-place complex transform over separate real and imaginary arrays whose
 * forward and inverse directions both leave results unscaled. Small lengths are checked against
 * hand-worked values. Larger lengths are checked against the unit roots, a long-double sum and a
 * plain butterfly transform that must match bit for bit. One test drives twiddle_table and
 * fft_of_real_sequences directly: filling while transforming must match zero-padding each sequence
 * and then transforming it. Bad lengths must throw precondition_failure before any data changes.
 */
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "plain_transform.hpp"
#include "toeplitz_history/fft.hpp"
#include "toeplitz_history/random_values.hpp"

namespace {

using toeplitz_history::fft_in_place;
using view = utility::view<double>;

// Compares raw bytes, so +0.0 and -0.0 count as different. This is what the bit-for-bit tests
// need, since closeness is not enough there.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(FftInPlace, LengthsZeroAndOneLeaveDataUnchanged) {
    for (bool inverse : {false, true}) {
        fft_in_place(view(), view(), inverse);
        double re = 1.5, im = -2.25;
        fft_in_place(view(1, &re), view(1, &im), inverse);
        EXPECT_EQ(re, 1.5);
        EXPECT_EQ(im, -2.25);
    }
}

// Traced: 3 + 5.5 = 8.5 and -1 + 0.25 = -0.75; 3 - 5.5 = -2.5 and -1 - 0.25 = -1.25. The only
// length-two twiddle is 1, so the inverse gives the same values.
TEST(FftInPlace, LengthTwoGivesSumAndDifferenceBothWays) {
    for (bool inverse : {false, true}) {
        double re[2] = {3.0, 5.5}, im[2] = {-1.0, 0.25};
        fft_in_place(view(2, re), view(2, im), inverse);
        EXPECT_EQ(re[0], 8.5);
        EXPECT_EQ(im[0], -0.75);
        EXPECT_EQ(re[1], -2.5);
        EXPECT_EQ(im[1], -1.25);
    }
}

// Because neither direction scales, a round trip multiplies every value by n. The error bound
// grows as n log2 n; at n = 4096 that is 1e-14 * 4096 * 12, about 4.9e-10.
TEST(FftInPlace, ForwardThenInverseMultipliesByLength) {
    for (std::size_t n : {4u, 64u, 256u, 4096u}) {
        const auto re0 = random_values(n, 1), im0 = random_values(n, 2);
        auto re = re0, im = im0;
        fft_in_place(view(n, re.data()), view(n, im.data()), false);
        fft_in_place(view(n, re.data()), view(n, im.data()), true);
        double worst = 0.0;
        for (std::size_t t = 0; t < n; ++t) {
            worst = std::max(worst, std::abs(re[t] - double(n) * re0[t]));
            worst = std::max(worst, std::abs(im[t] - double(n) * im0[t]));
        }
        EXPECT_LT(worst, 1e-14 * double(n) * std::log2(double(n))) << "n = " << n;
    }
}

// An impulse at index 1 turns into the n-th roots of unity, which also exercises every twiddle the
// transform uses.
TEST(FftInPlace, ImpulseAtOneGivesTheUnitRoots) {
    // From n = 128 on, stages are longer than 64 and the twiddles are re-anchored.
    for (std::size_t n : {8u, 128u, 1024u, 16384u}) {
        for (bool inverse : {false, true}) {
            std::vector<double> re(n, 0.0), im(n, 0.0);
            re[1] = 1.0;
            fft_in_place(view(n, re.data()), view(n, im.data()), inverse);
            double worst = 0.0;
            for (std::size_t m = 0; m < n; ++m) {
                // The exponent is negative forward and positive inverse, the same sign convention
                // as the discrete Fourier sum below.
                const double angle = (inverse ? 2.0 : -2.0) * std::numbers::pi * double(m) / double(n);
                worst = std::max(worst, std::abs(re[m] - std::cos(angle)));
                worst = std::max(worst, std::abs(im[m] - std::sin(angle)));
            }
            EXPECT_LT(worst, 1e-14) << "n = " << n << ", inverse = " << inverse;
        }
    }
}

// The reference is summed in long double, so its own rounding stays well under the 1e-14
// tolerance.
TEST(FftInPlace, MatchesTheDiscreteFourierSum) {
    const std::size_t n = 32;
    const auto re0 = random_values(n, 3), im0 = random_values(n, 4);
    auto re = re0, im = im0;
    fft_in_place(view(n, re.data()), view(n, im.data()), false);
    for (std::size_t m = 0; m < n; ++m) {
        std::complex<long double> sum = 0;
        for (std::size_t t = 0; t < n; ++t)
            sum += std::complex<long double>(re0[t], im0[t]) *
                   std::polar(1.0L, -2.0L * std::numbers::pi_v<long double> * (t * m % n) / n);
        EXPECT_NEAR(re[m], double(sum.real()), 1e-14);
        EXPECT_NEAR(im[m], double(sum.imag()), 1e-14);
    }
}

TEST(FftInPlace, ReproducesThePlainButterflyOrderBitForBit) {
    // Up to 2^13, beyond the length where the stages switch to the half-by-half order.
    for (std::size_t n = 2; n <= 8192; n *= 2) {
        for (bool inverse : {false, true}) {
            // Seeds are derived from n, so each length and direction pair gets its own data.
            auto re = random_values(n, unsigned(n)), im = random_values(n, unsigned(n) + 7);
            auto expected_re = re, expected_im = im;
            test_support::plain_transform(expected_re, expected_im, inverse);
            fft_in_place(view(n, re.data()), view(n, im.data()), inverse);
            EXPECT_TRUE(same_bits(re, expected_re) && same_bits(im, expected_im))
                << "n = " << n << ", inverse = " << inverse;
        }
    }
}

TEST(FftInPlace, RealSequenceFillMatchesFillingFirst) {
    // The history transforms zero-padded input components and kernel entries with the reordering
    // folded into the fill; it must give the very bits of fill-then-transform. Strides and
    // sequence counts cover several sequences per pass and more than one pass (9 > 8).
    const auto source = random_values(9 * 4096, 11);
    // Sequence p's element i is read from source[i * stride + p]. Indices below first and from
    // count up stay zero.
    struct fill_case {
        std::size_t sequences, stride, first;
        bool half;  // count = n/2 + first, else all n
    };
    for (std::size_t n = 2; n <= 4096; n *= 2) {
        for (const fill_case& c : {fill_case{1, 1, 0, true}, fill_case{3, 3, 0, true}, fill_case{9, 9, 0, true},
                                   fill_case{1, 7, 1, false}, fill_case{2, 5, 1, true}}) {
            // For n = 8 with half and first = 1, count is 5. Elements 1 to 4 are filled, and
            // elements 0 and 5 to 7 stay zero.
            const std::size_t count = c.half ? n / 2 + c.first : n;
            std::vector<double> expected_re(c.sequences * n, 0.0), expected_im(expected_re.size(), 0.0);
            for (std::size_t p = 0; p < c.sequences; ++p) {
                for (std::size_t i = c.first; i < count; ++i) expected_re[p * n + i] = source[i * c.stride + p];
                fft_in_place(view(n, expected_re.data() + p * n), view(n, expected_im.data() + p * n), false);
            }
            // Output starts at -1.0, so any entry the fill skips fails the comparison instead of
            // passing as zero.
            std::vector<double> re(expected_re.size(), -1.0), im(expected_re.size(), -1.0);
            // The table is grown to n before use, since fft_of_real_sequences takes it as given.
            toeplitz_history::detail::twiddle_table table(false);
            table.grow(n);
            toeplitz_history::detail::fft_of_real_sequences(view(re.size(), re.data()), view(im.size(), im.data()), n,
                                                            c.sequences, {source.size(), source.data()}, c.stride,
                                                            c.first, count, table);
            EXPECT_TRUE(same_bits(re, expected_re) && same_bits(im, expected_im))
                << "n = " << n << ", sequences = " << c.sequences << ", first = " << c.first;
        }
    }
}

TEST(FftInPlace, RefusesBadLengthsBeforeTouchingData) {
    std::vector<double> re = {1, 2, 3, 4}, im = {5, 6, 7, 8};
    const auto re0 = re, im0 = im;
    // Length 3 is not a power of two, and the next call passes arrays of unequal length; both must
    // be refused.
    EXPECT_THROW(fft_in_place(view(3, re.data()), view(3, im.data()), false), utility::precondition_failure);
    EXPECT_THROW(fft_in_place(view(4, re.data()), view(2, im.data()), false), utility::precondition_failure);
    EXPECT_EQ(re, re0);
    EXPECT_EQ(im, im0);
}

}  // namespace
