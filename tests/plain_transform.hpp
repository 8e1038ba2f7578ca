// The radix-2 transform written plainly for the tests: bit reversal by a counter, then butterfly
// by butterfly in stage and block order, each block running its own twiddle rotation with a fresh
// cos/sin every 32 butterflies. Unscaled in both directions; the length is a power of two. The
// library's reordered, table-driven and vectorised transforms must reproduce it bit for bit.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace test_support {

inline void plain_transform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const std::size_t n = re.size();
    if (n < 2) return;
    std::size_t j = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        std::size_t m = n / 2;
        while ((j & m) != 0) {
            j &= ~m;
            m /= 2;
        }
        j |= m;
    }
    for (std::size_t len = 2; len <= n; len *= 2) {
        const double theta = (inverse ? 6.283185307179586 : -6.283185307179586) / static_cast<double>(len);
        const double c = std::cos(theta), s = std::sin(theta);
        for (std::size_t start = 0; start < n; start += len) {
            double w_re = 1.0, w_im = 0.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::size_t a = start + k, b = a + len / 2;
                const double t_re = re[b] * w_re - im[b] * w_im;
                const double t_im = w_re * im[b] + w_im * re[b];
                re[b] = re[a] - t_re;
                im[b] = im[a] - t_im;
                re[a] = t_re + re[a];
                im[a] = t_im + im[a];
                if ((k + 1) % 32 == 0) {
                    const double angle = static_cast<double>(k + 1) * theta;
                    w_re = std::cos(angle);
                    w_im = std::sin(angle);
                } else {
                    const double next_re = c * w_re - s * w_im;
                    const double next_im = w_im * c + w_re * s;
                    w_re = next_re;
                    w_im = next_im;
                }
            }
        }
    }
}

}  // namespace test_support
