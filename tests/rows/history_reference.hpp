// A test-side convolution history: S_i = sum over j < i of W_(i-j) x_j for i < capacity, summed
// in the library's block schedule so that long grids compare bit for bit.
//
// The input that makes `count` inputs adds the block of its g = count & -count latest inputs to
// the rows count .. min(count + g, capacity) - 1. It does so by dot products (rows ascending,
// sources ascending, each output entry's dot product formed from +0.0 and added to the running
// sum as d + S) or, for blocks of at least 32 inputs reaching at least 32 rows, by zero-padded
// radix-2 transforms of length 2g: each input column and each kernel entry's lag sequence
// (lags 1 .. min(2g, capacity) - 1, lag 0 zero) transformed, the products summed over the input
// columns from +0.0, transformed back and added scaled by 1/(2g). The transform is unscaled, in
// place after a bit reversal, with the twiddle rotated by (cos, sin) of the stage angle and taken
// afresh from cos and sin every 32 butterflies.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace rows_reference {

// In-place radix-2 transform of a power-of-two length, without scaling.
void transform(std::vector<double>& re, std::vector<double>& im, bool inverse);

class convolution_history {
public:
    // Writes W_lag (out x in, row-major) into matrix; asked once per lag, in ascending order,
    // for the lags each block reaches before the block is added.
    using lag_provider = std::function<void(int lag, double* matrix)>;

    convolution_history(int capacity, int out, int in, lag_provider provider);

    // Appends input x_count (in values) and adds the block it completes.
    void append(const double* x);

    // S_i, complete once inputs 0 .. i-1 are appended (out values).
    const double* sums(int i) const { return sums_.data() + static_cast<std::size_t>(i) * out_; }

private:
    double W(std::int64_t lag, int r, int c) const;
    void block_direct(int f, int g, int h);
    void block_transform(int f, int g, int h);

    int capacity_, out_, in_;
    lag_provider provider_;
    std::vector<double> kernel_, sums_, inputs_;
    int count_ = 0, next_lag_ = 1;
};

}  // namespace rows_reference
