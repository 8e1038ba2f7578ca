#include "utility/bit_subset.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using utility::bit_subset;
using utility::precondition_failure;
using utility::view;

// Masks of one full iteration over the k-subsets of n elements, sentinel excluded.
std::vector<std::uint32_t> iterate(std::uint64_t n, std::uint32_t k) {
    static const double array[31] = {};
    std::vector<std::uint32_t> masks;
    for (auto s = utility::first_subset(view<const double>(n, array), k); !utility::at_end(s);
         utility::next_subset(s)) {
        masks.push_back(s.mask);
        if (masks.size() > 100000) break;  // a broken advance must not loop for ever
    }
    return masks;
}

// Independent reference: k-subsets of {0..n-1} in lexicographic order of ascending lists.
void lexicographic(int n, int k, int start, std::uint32_t mask, std::vector<std::uint32_t>& out) {
    if (k == 0) {
        out.push_back(mask);
        return;
    }
    for (int p = start; p <= n - k; ++p) lexicographic(n, k - 1, p + 1, mask | (1u << p), out);
}

std::string failure_message(auto&& f) {
    try {
        f();
    } catch (const precondition_failure& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(BitSubset, IterationOrderOfSmallSets) {
    EXPECT_EQ(iterate(4, 2), (std::vector<std::uint32_t>{0x3, 0x5, 0x9, 0x6, 0xA, 0xC}));
    EXPECT_EQ(iterate(0, 0), std::vector<std::uint32_t>{0});
    EXPECT_EQ(iterate(5, 0), std::vector<std::uint32_t>{0});
    EXPECT_EQ(iterate(5, 5), std::vector<std::uint32_t>{0x1F});
    std::vector<std::uint32_t> singles;
    for (int p = 0; p <= 30; ++p) singles.push_back(1u << p);
    EXPECT_EQ(iterate(31, 1), singles);
}

TEST(BitSubset, EverySizeFollowsLexicographicOrder) {
    for (int n = 0; n <= 12; ++n) {
        for (int k = 0; k <= n; ++k) {
            std::vector<std::uint32_t> expected;
            lexicographic(n, k, 0, 0, expected);
            EXPECT_EQ(iterate(n, k), expected) << "n = " << n << ", k = " << k;
        }
    }
    // The edge of the usable range: the full set and the top pair of 31 positions.
    EXPECT_EQ(iterate(31, 31), std::vector<std::uint32_t>{0x7FFFFFFF});
    EXPECT_EQ(iterate(31, 30).size(), 31u);
    EXPECT_EQ(iterate(31, 2).back(), 0x60000000u);
}

TEST(BitSubset, EndSentinelIsStoredAfterTheLastSubset) {
    const double array[4] = {};
    bit_subset s{0xC, view<const double>(4, array)};
    utility::next_subset(s);
    EXPECT_EQ(s.mask, 0x80000000u);
    EXPECT_TRUE(utility::at_end(s));
}

TEST(BitSubset, VisitsSelectedElementsInPositionOrder) {
    const double abc[3] = {10.0, 20.0, 30.0};
    std::vector<double> seen;
    utility::for_each_element(bit_subset{0x5, view<const double>(3, abc)}, [&](double x) { seen.push_back(x); });
    EXPECT_EQ(seen, (std::vector<double>{10.0, 30.0}));
    seen.clear();
    utility::for_each_element(bit_subset{0x0, view<const double>(0, nullptr)}, [&](double x) { seen.push_back(x); });
    EXPECT_TRUE(seen.empty());
}

TEST(BitSubset, TestBit) {
    EXPECT_TRUE(utility::test_bit(0x80000000u, 31));
    EXPECT_FALSE(utility::test_bit(0x7FFFFFFFu, 31));
    EXPECT_TRUE(utility::test_bit(0x5, 2));
    EXPECT_FALSE(utility::test_bit(0x5, 1));
    EXPECT_EQ(failure_message([] { utility::test_bit(0xFFFFFFFFu, 32); }), "bad bit position");
    EXPECT_EQ(failure_message([] { utility::test_bit(0, 1ull << 40); }), "bad bit position");
}

TEST(BitSubset, AssertionFailures) {
    const double abc[3] = {1.0, 2.0, 3.0};
    const view<const double> three(3, abc);
    auto visit_nothing = [](double) {};
    // Advancing or using an iteration at its end: no message.
    EXPECT_EQ(failure_message([&] {
                  bit_subset s{0x80000000u, three};
                  utility::next_subset(s);
              }),
              "");
    EXPECT_EQ(failure_message([&] { utility::for_each_element(bit_subset{0x80000000u, three}, visit_nothing); }), "");
    // A mask bit beyond the array when its elements are visited.
    EXPECT_EQ(failure_message([&] { utility::for_each_element(bit_subset{0x9, three}, visit_nothing); }),
              "1 bits found in positions not corresponsing to elements in set");
    // A mask bit beyond the array when advanced: the move would leave the array.
    EXPECT_EQ(failure_message([&] {
                  bit_subset s{0x8, three};
                  utility::next_subset(s);
              }),
              "");
    // Sizes outside 0 <= k <= n <= 31 cannot start an iteration.
    static const double big[32] = {};
    EXPECT_THROW(utility::first_subset(three, 4), precondition_failure);
    EXPECT_THROW(utility::first_subset(view<const double>(32, big), 1), precondition_failure);
}

}  // namespace
