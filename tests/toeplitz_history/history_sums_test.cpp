// The sums a history accumulates, and how it refuses broken preconditions.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "toeplitz_history/history_access.hpp"
#include "toeplitz_history/random_values.hpp"
#include "toeplitz_history/toeplitz_history.hpp"
#include "utility/work_memory.hpp"

namespace {

using toeplitz_history::toeplitz_history;
using utility::precondition_failure;

// Serves lags from a full table, through kernel_row for odd lags and kernel_lag for even ones.
struct table_provider {
    std::vector<double> lags;  // capacity lag matrices, row-major
    int calls = 0;

    static void provide(void* context, std::int32_t l, toeplitz_history& history) {
        auto& self = *static_cast<table_provider*>(context);
        ++self.calls;
        const std::uint64_t size = std::uint64_t(history.out_width) * history.in_width;
        const double* w = self.lags.data() + l * size;
        if (l % 2 == 1) {
            for (std::int32_t k = 0; k < history.out_width; ++k) {
                const auto row = history.kernel_row(l, k);
                for (std::uint64_t c = 0; c < row.length; ++c) row[c] = w[k * row.length + c];
            }
        } else {
            const auto all = history.kernel_lag(l);
            for (std::uint64_t e = 0; e < all.length; ++e) all[e] = w[e];
        }
    }
};

bool same_bits(utility::view<const double> a, const double* b) {
    return std::memcmp(a.data, b, a.length * sizeof(double)) == 0;
}

struct width_case {
    int out_width, in_width;
};

class HistorySums : public testing::TestWithParam<width_case> {};

// Against the plain double loop S_i = sum over j < i of W_(i-j) x_j (sources in ascending order,
// each dot product finished before it is added): the history forced onto the direct path adds
// the same terms in the same order and agrees bit for bit; with FFT blocks it agrees within
// rounding. Every row is final when it is read at count = i and never changes afterwards.
void expect_plain_sums(int out, int in, int capacity) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const std::size_t size = std::size_t(out) * in;
    table_provider provider{random_values(capacity * size, capacity), 0};
    const auto x = random_values(std::size_t(capacity) * in, capacity + 1000);

    std::vector<double> plain(std::size_t(capacity) * out, 0.0), scale(plain.size(), 0.0);
    for (int i = 0; i < capacity; ++i) {
        for (int r = 0; r < out; ++r) {
            double sum = 0.0, magnitude = 0.0;
            for (int j = 0; j < i; ++j) {
                const double* w = provider.lags.data() + (i - j) * size + r * in;
                double d = 0.0;
                for (int c = 0; c < in; ++c) {
                    d = d + w[c] * x[j * in + c];
                    magnitude += std::abs(w[c] * x[j * in + c]);
                }
                sum = d + sum;
            }
            plain[i * out + r] = sum;
            scale[i * out + r] = magnitude;
        }
    }

    toeplitz_history fast, direct;
    ::toeplitz_history::detail::access::force_direct(direct, true);
    for (toeplitz_history* h : {&fast, &direct}) {
        h->init(capacity, out, in);
        h->set_kernel_provider(&provider, &table_provider::provide);
    }
    std::vector<double> read_fast(plain.size()), read_direct(plain.size());
    for (int n = 0; n < capacity; ++n) {
        std::copy_n(fast.sums_row(n).data, out, read_fast.data() + n * out);
        std::copy_n(direct.sums_row(n).data, out, read_direct.data() + n * out);
        fast.append({std::uint64_t(in), x.data() + n * in});
        direct.append({std::uint64_t(in), x.data() + n * in});
    }
    EXPECT_EQ(provider.calls, 2 * std::max(capacity - 1, 0));
    EXPECT_TRUE(same_bits({fast.sums.size(), fast.sums.data()}, read_fast.data()));
    EXPECT_TRUE(same_bits({direct.sums.size(), direct.sums.data()}, read_direct.data()));
    EXPECT_TRUE(same_bits({direct.sums.size(), direct.sums.data()}, plain.data()));
    for (std::size_t e = 0; e < plain.size(); ++e)
        ASSERT_NEAR(fast.sums[e], plain[e], 1e-14 * (1.0 + scale[e])) << "element " << e;
}

TEST_P(HistorySums, EqualThePlainConvolutionSum) {
    for (int capacity : {1, 2, 3, 31, 32, 33, 63, 64, 65, 100, 128, 129, 300, 513, 1000})
        expect_plain_sums(GetParam().out_width, GetParam().in_width, capacity);
}

// Kernel spectra longer than a frequency tile are cached tile by tile: at capacity 4100 the
// level of transform length 2048 (two tiles) is cached and serves the blocks at 1024 and 3072.
// Unequal widths tell the entries (j, k) and (k, j) apart.
TEST(HistoryLongLevels, EqualThePlainConvolutionSum) {
    for (auto [out, in] : {std::pair{2, 3}, std::pair{3, 2}}) {
        SCOPED_TRACE(std::to_string(out) + " x " + std::to_string(in));
        expect_plain_sums(out, in, 4100);
    }
}

// Square widths 2 to 4 have loops of their own on the direct path; from four output
// components on, short blocks put the components in vector lanes (12: three full vectors, 9 and
// 7: remainders of one to three).
INSTANTIATE_TEST_SUITE_P(Widths, HistorySums,
                         testing::Values(width_case{1, 1}, width_case{2, 2}, width_case{3, 3}, width_case{4, 4},
                                         width_case{3, 5}, width_case{5, 3}, width_case{12, 12}, width_case{9, 2},
                                         width_case{7, 4}));

TEST(HistoryProvider, WithoutAFunctionNothingIsCalledAndSumsStayZero) {
    // A context alone does not make a provider.
    toeplitz_history history;
    table_provider provider{std::vector<double>(100 * 4, 1.0), 0};
    history.init(100, 2, 2);
    history.set_kernel_provider(&provider, nullptr);
    const auto x = random_values(200, 5);
    for (int n = 0; n < 100; ++n) history.append({2, x.data() + 2 * n});
    EXPECT_EQ(provider.calls, 0);
    EXPECT_EQ(history.next_lag, 1);
    for (double s : history.sums) EXPECT_EQ(s, 0.0);
}

TEST(HistoryProvider, ZeroWidthsStillCountAndRequestEveryLag) {
    for (auto [out, in] : {std::pair{2, 0}, std::pair{0, 3}}) {
        toeplitz_history history;
        table_provider provider{{}, 0};
        history.init(100, out, in);
        history.set_kernel_provider(&provider, &table_provider::provide);
        const std::vector<double> x(3, 1.0);
        for (int n = 0; n < 100; ++n) history.append({x.size(), x.data()});
        EXPECT_EQ(history.count, 100);
        EXPECT_EQ(provider.calls, 99);
        EXPECT_EQ(history.sums_row(99).length, std::uint64_t(out));
        for (double s : history.sums) EXPECT_EQ(s, 0.0);
    }
}

// Every lag starts at 0: a provider that writes only some rows of its lag leaves the others +0.0,
// even in work memory that held other values before (poisoned with NaN here), and the sums of
// those rows stay +0.0 on the direct and the transform path.
TEST(HistoryProvider, RowsAProviderLeavesAloneReadZero) {
    struct first_row_only {
        static void provide(void*, std::int32_t l, toeplitz_history& history) {
            const auto row = history.kernel_row(l, 0);
            for (std::uint64_t c = 0; c < row.length; ++c) row[c] = 0.5 + c;
        }
    };
    constexpr int out = 3, in = 2;
    for (int capacity : {5, 100}) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        utility::work_memory::set_poison_for_tests(true);
        toeplitz_history history;
        history.init(capacity, out, in);
        utility::work_memory::set_poison_for_tests(false);
        history.set_kernel_provider(nullptr, &first_row_only::provide);
        const auto x = random_values(std::size_t(capacity) * in, 11);
        for (int n = 0; n < capacity; ++n) history.append({std::uint64_t(in), x.data() + n * in});
        for (int l = 1; l < capacity; ++l)
            for (int k = 1; k < out; ++k)
                for (int c = 0; c < in; ++c)
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(history.kernel[(std::size_t(l) * out + k) * in + c]), 0u)
                        << "lag " << l << " row " << k;
        for (int i = 0; i < capacity; ++i) {
            EXPECT_EQ(history.sums[std::size_t(i) * out] != 0.0, i > 0) << "row " << i;
            for (int r = 1; r < out; ++r)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(history.sums[std::size_t(i) * out + r]), 0u) << "row " << i;
        }
    }
}

// With a provider, short direct blocks of four or more output components keep column copies of
// the lags they read. A lag the caller rewrites later must be read as it now stands, as it is by
// a history whose caller wrote every lag itself.
TEST(HistoryProvider, ALagTheCallerRewritesIsReadAsItStands) {
    constexpr int capacity = 40, out = 4, in = 3;
    constexpr std::size_t size = std::size_t(out) * in;
    table_provider provider{random_values(capacity * size, 3), 0};
    const auto x = random_values(std::size_t(capacity) * in, 4);
    const auto rewritten = random_values(size, 5);
    toeplitz_history provided, written;
    for (toeplitz_history* h : {&provided, &written}) {
        h->init(capacity, out, in);
        ::toeplitz_history::detail::access::force_direct(*h, true);
    }
    provided.set_kernel_provider(&provider, &table_provider::provide);
    for (int l = 1; l < capacity; ++l) std::copy_n(provider.lags.data() + l * size, size, written.kernel_lag(l).data);
    for (int n = 0; n < capacity; ++n) {
        // By now the block at 16 has read lag 3; the block at 24 reads it again.
        if (n == 20)
            for (toeplitz_history* h : {&provided, &written})
                std::copy_n(rewritten.data(), size, h->kernel_lag(3).data);
        provided.append({std::uint64_t(in), x.data() + n * in});
        written.append({std::uint64_t(in), x.data() + n * in});
    }
    EXPECT_TRUE(same_bits({provided.sums.size(), provided.sums.data()}, written.sums.data()));
}

TEST(HistoryProvider, NonFiniteInputsReachEveryLaterRow) {
    toeplitz_history history;
    table_provider provider{random_values(100, 9), 0};
    history.init(100, 1, 1);
    history.set_kernel_provider(&provider, &table_provider::provide);
    for (int n = 0; n < 100; ++n) {
        const double x = n == 5 ? std::numeric_limits<double>::quiet_NaN() : 1.0;
        history.append({1, &x});
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(std::isnan(history.sums[i]), i > 5) << "row " << i;
}

TEST(HistoryAccess, ViewsAddressTheSameLagMemory) {
    toeplitz_history history;
    history.init(4, 3, 2);
    for (std::int32_t l = 0; l < 4; ++l) {
        const auto lag = history.kernel_lag(l);
        ASSERT_EQ(lag.length, 6u);
        EXPECT_EQ(lag.data, history.kernel.data() + 6 * l);
        for (std::int32_t k = 0; k < 3; ++k) {
            const auto row = history.kernel_row(l, k);
            EXPECT_EQ(row.length, 2u);
            EXPECT_EQ(row.data, lag.data + 2 * k);
        }
    }
    EXPECT_EQ(history.sums_row(3).data, history.sums.data() + 9);
}

TEST(HistoryAccess, IndicesOutsideTheArraysAreRefused) {
    toeplitz_history history;
    history.init(4, 3, 2);
    EXPECT_THROW(history.sums_row(-1), precondition_failure);
    EXPECT_THROW(history.sums_row(4), precondition_failure);
    EXPECT_THROW(history.kernel_lag(-1), precondition_failure);
    EXPECT_THROW(history.kernel_lag(4), precondition_failure);
    EXPECT_THROW(history.kernel_row(3, 3), precondition_failure);
    EXPECT_THROW(history.kernel_row(4, 0), precondition_failure);
    EXPECT_THROW(history.kernel_row(0, -1), precondition_failure);
    EXPECT_THROW(history.init(-1, 1, 1), precondition_failure);
    EXPECT_THROW(history.init(1, 1, -1), precondition_failure);
    toeplitz_history empty;
    EXPECT_THROW(empty.sums_row(0), precondition_failure);
}

TEST(HistoryAccess, SizesBeyondMemoryFailAsAllocation) {
    // capacity * out_width * in_width near 2^93 must not wrap to a small array.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    toeplitz_history history;
    EXPECT_THROW(history.init(most, most, most), std::bad_alloc);
    EXPECT_THROW(history.init(most, most, 1), std::bad_alloc);
}

TEST(HistoryAppend, StoresTheFirstInWidthValues) {
    toeplitz_history history;
    history.init(3, 1, 2);
    const double x[3] = {1.0, 2.0, 99.0};
    history.append({3, x});
    EXPECT_EQ(std::vector<double>(history.inputs.begin(), history.inputs.begin() + 2), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(history.inputs.size(), 6u);
}

TEST(HistoryAppend, RefusesShortInputsAndAppendsBeyondCapacity) {
    toeplitz_history history;
    history.init(2, 1, 2);
    const double x[2] = {1.0, 2.0};
    EXPECT_THROW(history.append({1, x}), precondition_failure);
    EXPECT_EQ(history.count, 0);
    history.append({2, x});
    history.append({2, x});
    EXPECT_THROW(history.append({2, x}), precondition_failure);
    EXPECT_EQ(history.count, 2);

    // With nothing to store, a full history still refuses: count never passes capacity.
    toeplitz_history no_inputs;
    no_inputs.init(1, 1, 0);
    no_inputs.append({});
    EXPECT_THROW(no_inputs.append({}), precondition_failure);
    EXPECT_EQ(no_inputs.count, 1);
}

TEST(HistoryAppend, AProviderMayNotAppend) {
    struct reentrant {
        static void provide(void*, std::int32_t, toeplitz_history& history) {
            const double x = 1.0;
            history.append({1, &x});
        }
    };
    toeplitz_history history;
    history.init(4, 1, 1);
    history.set_kernel_provider(nullptr, &reentrant::provide);
    const double x = 1.0;
    EXPECT_THROW(history.append({1, &x}), precondition_failure);
    EXPECT_EQ(history.count, 1);
}

}  // namespace
