// The settings table and its lookup: exact, order-sensitive matches; k read only when d and m
// match.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "collocation/settings.hpp"

using kestrane_solvers::find_setting;
using kestrane_solvers::supported_settings;

// The key is d, m and the first m entries of k. Set insertion rejects duplicates, and
// std::vector's operator< compares lexicographically, so the table must rise strictly and hold 56
// entries.
TEST(Settings, TableIsEverySubsetInOrder) {
    std::set<std::vector<int>> seen;
    std::vector<int> previous;
    for (const auto& s : supported_settings) {
        std::vector<int> key{s.d, s.m};
        key.insert(key.end(), s.k.begin(), s.k.begin() + s.m);
        EXPECT_TRUE(seen.insert(key).second);
        if (!previous.empty()) {
            EXPECT_LT(previous, key);  // d, then m, then k lexicographically
        }
        previous = key;
    }
    EXPECT_EQ(seen.size(), 56u);
}

TEST(Settings, FindSetting) {
    struct Case {
        int d;
        std::vector<int> k;
        int m;
        int row;
    };
    // Rows count from 1 and 0 means no match: k out of order or repeated, an entry above d, d
    // outside the table, or m of 0, negative or 6.
    const Case cases[] = {
        {1, {0}, 1, 1},     {1, {0, 1}, 2, 3},
        {2, {0, 2}, 2, 8},  {3, {0, 1, 2, 3}, 4, 25},
        {4, {1, 2}, 2, 35}, {4, {0, 1, 2, 3, 4}, 5, 56},
        {3, {1}, 1, 12},    {2, {0, 1}, 1, 4},
        {2, {1, 0}, 2, 0},  {2, {0, 0}, 2, 0},
        {2, {3}, 1, 0},     {5, {0}, 1, 0},
        {0, {0}, 1, 0},     {1, {0}, 0, 0},
        {1, {0}, -1, 0},    {4, {0, 1, 2, 3, 4, 5}, 6, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(find_setting(c.d, c.k.data(), c.m), c.row) << c.d << " m=" << c.m;
}

TEST(Settings, KIsNotReadWhenMIsOutOfRange) {
    // A null k would fault if it were read, so these show that a d or m outside the table returns
    // 0 before k is touched.
    EXPECT_EQ(find_setting(1, nullptr, 0), 0);
    EXPECT_EQ(find_setting(1, nullptr, 6), 0);
    EXPECT_EQ(find_setting(9, nullptr, 1), 0);
}
