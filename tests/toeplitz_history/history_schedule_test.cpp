// Which blocks an append adds, on which path, which lags it asks for and which FFT levels get a
// spectrum cache.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toeplitz_history/history_access.hpp"
#include "toeplitz_history/toeplitz_history.hpp"

namespace {

using toeplitz_history::toeplitz_history;
using ::toeplitz_history::detail::access;
using ::toeplitz_history::detail::block_event;

struct event {
    int count;  // the history's count when the event happened
    int lag;    // a provider call, or 0 for a block
    block_event block;
};

// Logs provider calls and block updates in the order append makes them. The provider writes
// W_l = l (every entry) so sums can be checked too.
struct recorder {
    std::vector<event> events;

    static void provide(void* context, std::int32_t lag, toeplitz_history& history) {
        auto& self = *static_cast<recorder*>(context);
        self.events.push_back({history.count, lag, {}});
        auto lag_view = history.kernel_lag(lag);
        for (std::uint64_t e = 0; e < lag_view.length; ++e) lag_view[e] = double(lag);
    }
    static void observe(void* context, const block_event& block) {
        static_cast<recorder*>(context)->events.push_back({block.f, 0, block});
    }
};

std::vector<event> run(int capacity, int out_width = 1, int in_width = 1, toeplitz_history* keep = nullptr) {
    toeplitz_history local;
    toeplitz_history& history = keep ? *keep : local;
    recorder log;
    history.init(capacity, out_width, in_width);
    history.set_kernel_provider(&log, &recorder::provide);
    access::observe_blocks(history, &recorder::observe, &log);
    const std::vector<double> x(in_width, 1.0);
    for (int n = 0; n < capacity; ++n) history.append({x.size(), x.data()});
    return log.events;
}

std::vector<std::string> describe(const std::vector<event>& events) {
    std::vector<std::string> out;
    for (const event& e : events) {
        if (e.lag != 0)
            out.push_back("lag " + std::to_string(e.lag));
        else
            out.push_back("block f=" + std::to_string(e.block.f) + " g=" + std::to_string(e.block.g) +
                          " h=" + std::to_string(e.block.h) + (e.block.fft ? " fft" : " direct"));
    }
    return out;
}

TEST(HistorySchedule, NineStepsFollowTheDyadicBlocks) {
    const std::vector<std::string> expected = {
        "lag 1",
        "block f=1 g=1 h=2 direct",
        "lag 2",
        "lag 3",
        "block f=2 g=2 h=4 direct",
        "block f=3 g=1 h=4 direct",
        "lag 4",
        "lag 5",
        "lag 6",
        "lag 7",
        "block f=4 g=4 h=8 direct",
        "block f=5 g=1 h=6 direct",
        "block f=6 g=2 h=8 direct",
        "block f=7 g=1 h=8 direct",
        "lag 8",
        "block f=8 g=8 h=9 direct",
    };
    EXPECT_EQ(describe(run(9)), expected);
}

TEST(HistorySchedule, OneAndTwoSteps) {
    EXPECT_TRUE(run(1).empty());
    toeplitz_history history;
    EXPECT_EQ(describe(run(2, 1, 1, &history)), (std::vector<std::string>{"lag 1", "block f=1 g=1 h=2 direct"}));
    EXPECT_EQ(history.sums_row(0)[0], 0.0);
    EXPECT_EQ(history.sums_row(1)[0], 1.0);  // W_1 x_0
}

struct schedule_case {
    int capacity;
    std::vector<int> fft_blocks;       // f of every block on the FFT path
    std::vector<int> provider_counts;  // counts at which the provider is called
};

class HistoryScheduleTable : public testing::TestWithParam<schedule_case> {};

TEST_P(HistoryScheduleTable, PathsAndLagRequests) {
    const schedule_case& c = GetParam();
    const auto events = run(c.capacity);
    std::vector<int> fft_blocks, provider_counts;
    int next_lag = 1;
    for (const event& e : events) {
        if (e.lag != 0) {
            // Each lag once, in increasing order, never 0 and never capacity or above.
            EXPECT_EQ(e.lag, next_lag);
            ++next_lag;
            if (provider_counts.empty() || provider_counts.back() != e.count) provider_counts.push_back(e.count);
            continue;
        }
        const block_event& b = e.block;
        EXPECT_EQ(b.g, b.f & -b.f);
        EXPECT_EQ(b.h, std::min(b.f + b.g, c.capacity));
        EXPECT_EQ(b.fft, b.g >= 32 && b.h - b.f >= 32) << "f = " << b.f;
        if (b.fft) fft_blocks.push_back(b.f);
        // Every lag the block reads has been delivered: up to 2g - 1 on the FFT path.
        const int largest = std::min(b.fft ? 2 * b.g - 1 : b.h - b.f + b.g - 1, c.capacity - 1);
        EXPECT_LT(largest, next_lag) << "f = " << b.f;
    }
    EXPECT_EQ(next_lag, std::max(c.capacity, 1));
    EXPECT_EQ(fft_blocks, c.fft_blocks);
    EXPECT_EQ(provider_counts, c.provider_counts);
}

INSTANTIATE_TEST_SUITE_P(
    Capacities, HistoryScheduleTable,
    testing::Values(schedule_case{1, {}, {}}, schedule_case{2, {}, {1}}, schedule_case{9, {}, {1, 2, 4, 8}},
                    schedule_case{63, {}, {1, 2, 4, 8, 16, 32}}, schedule_case{64, {32}, {1, 2, 4, 8, 16, 32}},
                    schedule_case{100, {32, 64}, {1, 2, 4, 8, 16, 32, 64}},
                    schedule_case{300, {32, 64, 96, 128, 160, 192, 224, 256}, {1, 2, 4, 8, 16, 32, 64, 128, 256}}));

TEST(HistorySchedule, FftBlocksGetTheirLagsJustBefore) {
    // Lags 32-63 come between the last direct block before count 32 and the FFT block of 32;
    // at capacity 100, lags 64-99 come right before the block of 64, cut at row 99.
    auto expect_run = [](int capacity, int first, int last, const std::string& before, const std::string& block) {
        const auto d = describe(run(capacity));
        const auto at = std::find(d.begin(), d.end(), block);
        ASSERT_NE(at, d.end()) << block;
        const long lags = last - first + 1;
        ASSERT_GE(at - d.begin(), lags + 1);
        EXPECT_EQ(*(at - lags - 1), before);
        for (long i = 0; i < lags; ++i) EXPECT_EQ(*(at - lags + i), "lag " + std::to_string(first + i));
    };
    expect_run(64, 32, 63, "block f=31 g=1 h=32 direct", "block f=32 g=32 h=64 fft");
    expect_run(100, 64, 99, "block f=63 g=1 h=64 direct", "block f=64 g=64 h=100 fft");
    // At capacity 300 the block of 288 reaches only 12 rows and stays direct.
    const auto d = describe(run(300));
    EXPECT_NE(std::find(d.begin(), d.end(), "block f=288 g=32 h=300 direct"), d.end());
}

struct cache_case {
    int capacity, out_width, in_width;
    std::vector<bool> built;  // per level: cache present
    std::uint64_t budget_left;
};

class HistoryCacheTable : public testing::TestWithParam<cache_case> {};

TEST_P(HistoryCacheTable, LevelsWithinTheBudgetAreCached) {
    const cache_case& c = GetParam();
    toeplitz_history history;
    run(c.capacity, c.out_width, c.in_width, &history);
    ASSERT_EQ(history.spectrum_cache_tried.size(), c.built.size());
    const std::uint64_t entries = std::uint64_t(c.out_width) * std::uint64_t(c.in_width);
    for (std::size_t level = 0; level < c.built.size(); ++level) {
        EXPECT_TRUE(history.spectrum_cache_tried[level]);
        const std::uint64_t length = c.built[level] ? entries * (64u << level) : 0;
        EXPECT_EQ(history.spectrum_cache_re[level].size(), length) << "level " << level;
        EXPECT_EQ(history.spectrum_cache_im[level].size(), length) << "level " << level;
    }
    EXPECT_EQ(history.cache_budget, c.budget_left);
}

INSTANTIATE_TEST_SUITE_P(Budgets, HistoryCacheTable,
                         testing::Values(cache_case{63, 1, 1, {}, 126},
                                         // Level 0 costs exactly the whole budget of 128 and is accepted.
                                         cache_case{64, 1, 1, {true}, 0},
                                         // Level 1 (cost 256) no longer fits in 200 - 128.
                                         cache_case{100, 1, 1, {true, false}, 72},
                                         cache_case{300, 1, 1, {true, true, false, false}, 216},
                                         // Cost and budget both scale with out_width * in_width.
                                         cache_case{300, 3, 5, {true, true, false, false}, 216 * 15},
                                         cache_case{1000, 2, 1, {true, true, true, true, false}, 4000 - 2 * 2 * 960}));

}  // namespace
