// The capability queries, called through the shared library as a host does, before any
// initialisation.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kestrane.h"

TEST(Queries, AnswerWithoutInitialisation) {
    EXPECT_EQ(kestrane_have_lapack(), 0);
    EXPECT_EQ(kestrane_max_coll_params(), 5);
    EXPECT_EQ(function_solve_max_p(), 5);
    EXPECT_EQ(kestrane_num_supported_settings(), 56);
}

TEST(Queries, SupportedSettingsWritesExactly336Ints) {
    std::vector<int> out(336 + 16, 12345);
    kestrane_get_supported_settings(out.data() + 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], 12345);
    for (int i = 344; i < 352; ++i) EXPECT_EQ(out[i], 12345);
    const int* records = out.data() + 8;
    const std::array<std::array<int, 6>, 4> expected = {
        {{1, 0, -1, -1, -1, -1}, {2, 0, 1, 2, -1, -1}, {3, 0, 1, 2, 3, -1}, {4, 0, 1, 2, 3, 4}}};
    const int rows[] = {1, 10, 25, 56};
    for (int q = 0; q < 4; ++q)
        for (int e = 0; e < 6; ++e) EXPECT_EQ(records[6 * (rows[q] - 1) + e], expected[q][e]) << rows[q];
    // Every record is a strictly ascending k-list within 0..d, and the largest m is what
    // kestrane_max_coll_params reports.
    int largest_m = 0;
    for (int row = 0; row < 56; ++row) {
        const int* r = records + 6 * row;
        int m = 0;
        while (m < 5 && r[1 + m] >= 0) ++m;
        for (int j = 1 + m; j < 6; ++j) EXPECT_EQ(r[j], -1);
        for (int j = 0; j < m; ++j) {
            EXPECT_LE(r[1 + j], r[0]);
            if (j > 0) {
                EXPECT_LT(r[j], r[1 + j]);
            }
        }
        largest_m = std::max(largest_m, m);
    }
    EXPECT_EQ(largest_m, kestrane_max_coll_params());
}
