// Every vector width the processor runs gives the bits of the two-lane baseline: the transform's
// stages at every length a history uses, the spectrum products with their tails, and whole
// histories on the FFT path. Paths the processor lacks are skipped with a message. A NaN's sign
// and payload are not part of the arithmetic (which NaN an operation passes on follows the
// operand order the compiler picks for + and *), so any NaN matches any NaN; every other value
// must match to the bit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "toeplitz_history/fft.hpp"
#include "toeplitz_history/random_values.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace {

namespace th = toeplitz_history;
using th::detail::vector_path;

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;
        if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) return false;
    }
    return true;
}

// Runs `body` with the calling thread on `path`, then back on the processor's own choice.
template <class Body>
auto on_path(vector_path path, Body&& body) {
    th::detail::set_vector_path_for_tests(&path);
    struct restore {
        ~restore() { th::detail::set_vector_path_for_tests(nullptr); }
    } guard;
    return body();
}

class VectorPath : public testing::TestWithParam<vector_path> {
protected:
    void SetUp() override {
        if (!th::detail::vector_path_supported(GetParam())) GTEST_SKIP() << "this processor lacks the path";
    }
};

TEST_P(VectorPath, PermutationStagesAndTransformGiveTheBaselineBits) {
    // Lengths 2 .. 2^17 cover the in-cache blocks, the recursive halves and every tail width.
    // A few non-finite values must travel the same way too.
    for (bool inverse : {false, true}) {
        th::detail::twiddle_table table(inverse);
        table.grow(std::uint64_t{1} << 17);
        for (std::uint64_t n = 2; n <= (std::uint64_t{1} << 17); n *= 2) {
            auto re = random_values(n, 3 + static_cast<unsigned>(n)), im = random_values(n, 5);
            if (n >= 64) {
                re[n / 3] = std::numeric_limits<double>::infinity();
                im[n / 5] = std::numeric_limits<double>::quiet_NaN();
                re[n - 1] = -0.0;
            }
            // The permutation and the stages as separate steps, then the whole transform (which
            // the wide paths fuse).
            const auto run = [&] {
                std::vector<double> r = re, i = im, whole_r = re, whole_i = im;
                const auto& kernels = th::detail::active_kernels();
                kernels.bit_reverse(r.data(), i.data(), n);
                kernels.stages(r.data(), i.data(), n, table.re.data(), table.im.data());
                kernels.transform(whole_r.data(), whole_i.data(), n, table.re.data(), table.im.data());
                for (const auto* part : {&i, &whole_r, &whole_i}) r.insert(r.end(), part->begin(), part->end());
                return r;
            };
            const auto baseline = on_path(vector_path::sse2, run);
            const auto wide = on_path(GetParam(), run);
            EXPECT_TRUE(same_bits(wide, baseline)) << "n = " << n << ", inverse = " << inverse;
        }
    }
}

TEST_P(VectorPath, TransformsOfRealSequencesGiveTheBaselineBits) {
    // Several interleaved sequences with ranges that start and end inside a run of four values,
    // cover everything, nothing, or run past the length; a few non-finite values among them.
    th::detail::twiddle_table table(false);
    table.grow(4096);
    struct range {
        std::uint64_t first, count;
    };
    for (std::uint64_t n : {64, 128, 1024, 4096}) {
        for (std::uint64_t sequences : {1, 3, 8}) {
            for (std::uint64_t stride : {sequences, sequences + 2}) {
                // Exactly as long as the sequences need with stride == sequences, so an overread shows under
                // the address sanitizer.
                auto source = random_values(n * stride, 11 + static_cast<unsigned>(n + stride));
                source[5 * stride] = std::numeric_limits<double>::infinity();
                source[9 * stride + sequences - 1] = -0.0;
                for (const range r :
                     {range{0, n / 2}, range{1, n}, range{3, 37}, range{6, n + 9}, range{n, n}, range{7, 6}}) {
                    const auto run = [&] {
                        std::vector<double> re(sequences * n, 0.5), im(sequences * n, 0.25);
                        th::detail::fft_of_real_sequences({re.size(), re.data()}, {im.size(), im.data()}, n, sequences,
                                                          {source.size(), source.data()}, stride, r.first, r.count,
                                                          table);
                        re.insert(re.end(), im.begin(), im.end());
                        return re;
                    };
                    EXPECT_TRUE(same_bits(on_path(GetParam(), run), on_path(vector_path::sse2, run)))
                        << "n = " << n << ", sequences = " << sequences << ", stride = " << stride << ", range "
                        << r.first << " .. " << r.count;
                }
            }
        }
    }
}

TEST_P(VectorPath, SpectrumProductsGiveTheBaselineBits) {
    // Lengths with every remainder modulo the widest unrolled step, one to twelve terms, with and
    // without the zero start; terms sit `most` apart in K and 2*most apart in U.
    const std::uint64_t most = 67, terms_most = 12;
    const auto k_re = random_values(most * terms_most, 1), k_im = random_values(most * terms_most, 2);
    const auto u_re = random_values(2 * most * terms_most, 3), u_im = random_values(2 * most * terms_most, 4);
    const auto start = random_values(2 * most, 5);
    for (std::uint64_t terms : {1, 2, 3, 12}) {
        for (std::uint64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16, 17, 31, 64, 67}) {
            for (bool first : {false, true}) {
                const auto run = [&] {
                    std::vector<double> out = start;
                    th::detail::active_kernels().sum_products(out.data(), out.data() + most, k_re.data(), k_im.data(),
                                                              most, u_re.data(), u_im.data(), 2 * most, terms, n,
                                                              first);
                    return out;
                };
                EXPECT_TRUE(same_bits(on_path(GetParam(), run), on_path(vector_path::sse2, run)))
                    << "terms = " << terms << ", n = " << n << ", first = " << first;
            }
        }
    }
}

TEST(SpectrumProducts, AddEachTermsProductInAscendingOrderToTheStart) {
    // Checked against the plain sum on the path the processor runs: the start is 0.0 or out,
    // then each completed product is added in turn. Values of very different size make the
    // order of the additions visible.
    const std::uint64_t n = 13, terms = 3;
    std::vector<double> k_re(n * terms), k_im(n * terms), u_re(n * terms), u_im(n * terms);
    for (std::uint64_t i = 0; i < n * terms; ++i) {
        const double scale = (i / n == 1) ? 1e17 : 1.0;
        k_re[i] = scale * (1.0 + 0.25 * static_cast<double>(i % 7));
        k_im[i] = 0.5 - 0.125 * static_cast<double>(i % 5);
        u_re[i] = 1.0 / (3.0 + static_cast<double>(i));
        u_im[i] = -scale / (5.0 + static_cast<double>(i));
    }
    for (bool first : {false, true}) {
        std::vector<double> out(2 * n, 0.75), expected = out;
        for (std::uint64_t t = 0; t < n; ++t) {
            double re = first ? 0.0 : expected[t], im = first ? 0.0 : expected[n + t];
            for (std::uint64_t k = 0; k < terms; ++k) {
                const std::uint64_t i = k * n + t;
                re = (k_re[i] * u_re[i] - k_im[i] * u_im[i]) + re;
                im = (k_im[i] * u_re[i] + k_re[i] * u_im[i]) + im;
            }
            expected[t] = re;
            expected[n + t] = im;
        }
        th::detail::active_kernels().sum_products(out.data(), out.data() + n, k_re.data(), k_im.data(), n, u_re.data(),
                                                  u_im.data(), n, terms, n, first);
        EXPECT_TRUE(same_bits(out, expected)) << "first = " << first;
    }
}

TEST_P(VectorPath, HistoriesGiveTheBaselineSums) {
    // Widths 1, 3 x 2 and 6 x 3 at 3000 rows: FFT blocks up to 1024 inputs, cached and uncached
    // spectra (the small budget of the wider cases runs out), and direct blocks with the output
    // components in vector lanes (6 x 3).
    struct width_case {
        int out, in;
    };
    for (const width_case c : {width_case{1, 1}, width_case{3, 2}, width_case{6, 3}}) {
        const std::int32_t rows = 3000;
        const auto lags = random_values(static_cast<std::size_t>(rows) * c.out * c.in, 7);
        const auto x = random_values(static_cast<std::size_t>(rows) * c.in, 8);
        const auto run = [&] {
            th::toeplitz_history history;
            history.init(rows, c.out, c.in);
            for (std::int32_t l = 1; l < rows; ++l) {
                const auto w = history.kernel_lag(l);
                std::memcpy(w.data, lags.data() + l * w.length, w.length * sizeof(double));
            }
            for (std::int32_t n = 0; n < rows; ++n)
                history.append({static_cast<std::uint64_t>(c.in), x.data() + static_cast<std::size_t>(n) * c.in});
            return std::vector<double>(history.sums.begin(), history.sums.end());
        };
        EXPECT_TRUE(same_bits(on_path(GetParam(), run), on_path(vector_path::sse2, run)))
            << "widths " << c.out << " x " << c.in;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, VectorPath, testing::Values(vector_path::sse2, vector_path::avx2),
                         [](const testing::TestParamInfo<vector_path>& info) {
                             return info.param == vector_path::avx2 ? std::string("avx2") : std::string("sse2");
                         });

TEST(VectorPathChoice, UnsupportedPathsAreRefused) {
    EXPECT_TRUE(th::detail::vector_path_supported(vector_path::sse2));
    if (th::detail::vector_path_supported(vector_path::avx2)) GTEST_SKIP() << "every path runs here";
    const vector_path avx2 = vector_path::avx2;
    EXPECT_THROW(th::detail::set_vector_path_for_tests(&avx2), utility::precondition_failure);
}

}  // namespace
