/*
 * Implements the block-scheduled convolution history declared in its header. Each append stores
 * one input row, then uses the lowest set bit of the new count to choose a block of earlier inputs
 * and the rows that block feeds. Before adding the block, it asks the provider, in ascending
 * order, for any kernel lags it has not fetched yet. The block is then added either by explicit
 * dot products or by zero-padded unscaled transforms. Appends must come in input order, because
 * sums(i) is complete only after inputs 0 .. i-1 have been appended.
 */
#include "rows/history_reference.hpp"

#include "plain_transform.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace rows_reference {

namespace {
// Callers form indices in std::int64_t before calling this, so products like capacity * out * in
// do not overflow int.
std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }
}  // namespace

// Delegates to the test transform so the history uses exactly the butterfly order the library must
// match.
void transform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    test_support::plain_transform(re, im, inverse);
}

convolution_history::convolution_history(int capacity, int out, int in, lag_provider provider)
    : capacity_(capacity), out_(out), in_(in), provider_(std::move(provider)) {
    // Lag l occupies kernel_[l*out*in ..]; slot 0 is never filled because next_lag_ starts at 1,
    // so lag 0 stays zero.
    kernel_.assign(at(static_cast<std::int64_t>(capacity) * out * in), 0.0);
    sums_.assign(at(static_cast<std::int64_t>(capacity) * out), 0.0);
    inputs_.assign(at(static_cast<std::int64_t>(capacity) * in), 0.0);
}

double convolution_history::W(std::int64_t lag, int r, int c) const { return kernel_[at((lag * out_ + r) * in_ + c)]; }

void convolution_history::append(const double* x) {
    // The input is written at slot count_ before the increment, so input j always sits in row j.
    for (int i = 0; i < in_; ++i) inputs_[at(static_cast<std::int64_t>(count_) * in_ + i)] = x[i];
    const int f = ++count_;
    // Once count reaches capacity, no row f or later exists to receive the block.
    if (f >= capacity_) return;
    // g is the lowest set bit of f. Example: f = 12 gives g = 4, so inputs 8..11 are added to rows
    // 12 .. min(16, capacity) - 1.
    const int g = f & -f;
    const int h = f + g < capacity_ ? f + g : capacity_;
    const bool by_transform = g >= 32 && h - f >= 32;
    // Direct sums reach lag (h-1) - (f-g) = h-f+g-1; for f = 12, g = 4, h = 16 that is lag 7. The
    // transform path reads lags up to 2g-1.
    const std::int64_t wanted =
        by_transform ? 2 * static_cast<std::int64_t>(g) - 1 : static_cast<std::int64_t>(h) - f + g - 1;
    // kernel_ holds only capacity lags, so the request is clipped to capacity-1.
    const std::int64_t largest = wanted < capacity_ - 1 ? wanted : capacity_ - 1;
    // next_lag_ persists across appends, so each lag is requested exactly once and in ascending
    // order.
    while (next_lag_ <= largest) {
        provider_(next_lag_, kernel_.data() + at(static_cast<std::int64_t>(next_lag_) * out_ * in_));
        ++next_lag_;
    }
    if (by_transform)
        block_transform(f, g, h);
    else
        block_direct(f, g, h);
}

void convolution_history::block_direct(int f, int g, int h) {
    // Rows ascend in the outer loop and sources in the inner loop; this fixed order is part of the
    // bit-exact contract.
    for (int i = f; i < h; ++i)
        for (int j = f - g; j < f; ++j)
            for (int r = 0; r < out_; ++r) {
                double d = 0.0;
                for (int c = 0; c < in_; ++c)
                    d = d + W(i - j, r, c) * inputs_[at(static_cast<std::int64_t>(j) * in_ + c)];
                double& s = sums_[at(static_cast<std::int64_t>(i) * out_ + r)];
                s = d + s;
            }
}

void convolution_history::block_transform(int f, int g, int h) {
    // Padding to L = 2g keeps the circular product free of wraparound. Source t lies in 0..g-1 and
    // lag l in 1..2g-1, so t+l is at most 3g-2. Output index g+m therefore only collects true
    // contributions. Example: g = 32 gives L = 64, and row f+m reads o_re[32+m].
    const std::size_t L = 2 * static_cast<std::size_t>(g);
    std::vector<std::vector<double>> u_re(at(in_)), u_im(at(in_));
    for (int p = 0; p < in_; ++p) {
        u_re[at(p)].assign(L, 0.0);
        u_im[at(p)].assign(L, 0.0);
        // Input column p fills positions 0..g-1 with inputs f-g .. f-1; positions g..L-1 stay
        // zero.
        for (int t = 0; t < g; ++t) u_re[at(p)][at(t)] = inputs_[at(static_cast<std::int64_t>(f - g + t) * in_ + p)];
        transform(u_re[at(p)], u_im[at(p)], false);
    }
    // Lags at or beyond capacity were never fetched and stay zero, as does lag 0, since l starts
    // at 1.
    const std::size_t lags = L < static_cast<std::size_t>(capacity_) ? L : static_cast<std::size_t>(capacity_);
    // Both directions are unscaled, so the round trip carries a factor of L, which this removes.
    const double scale = 1.0 / static_cast<double>(L);
    for (int j = 0; j < out_; ++j) {
        std::vector<double> o_re(L, 0.0), o_im(L, 0.0);
        for (int k = 0; k < in_; ++k) {
            std::vector<double> k_re(L, 0.0), k_im(L, 0.0);
            for (std::size_t l = 1; l < lags; ++l) k_re[l] = W(static_cast<std::int64_t>(l), j, k);
            transform(k_re, k_im, false);
            for (std::size_t t = 0; t < L; ++t) {
                // Complex product of kernel and input spectra, formed before it is added to the
                // running total.
                const double pr = k_re[t] * u_re[at(k)][t] - k_im[t] * u_im[at(k)][t];
                const double pi = k_im[t] * u_re[at(k)][t] + k_re[t] * u_im[at(k)][t];
                o_re[t] = pr + o_re[t];
                o_im[t] = pi + o_im[t];
            }
        }
        transform(o_re, o_im, true);
        // Only the h-f real rows are written; any remaining outputs up to index 2g-1 are
        // discarded.
        for (int m = 0; m < h - f; ++m) {
            double& s = sums_[at(static_cast<std::int64_t>(f + m) * out_ + j)];
            s = o_re[at(g + m)] * scale + s;
        }
    }
}

}  // namespace rows_reference
