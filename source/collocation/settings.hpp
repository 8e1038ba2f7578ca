// The closed set of 56 collocation settings (d; k_1 < ... < k_m): every non-empty subset of
// {0..d} for d = 1..4, ordered by d, then m, then the k-list lexicographically. Row numbers
// 1..56 follow table order and key every per-row table in the library.
#pragma once

#include <array>

namespace kestrane_solvers {

inline constexpr int max_d = 4;
inline constexpr int max_m = 5;
inline constexpr int num_settings = 56;

struct collocation_setting {
    int d = 0;
    int m = 0;
    std::array<int, max_m> k{};
    // The first-kind solves refuse (3; 1), (4; 1) and (4; 1, 2) as unsupported settings.
    bool first_kind_refused = false;
};

namespace detail {

constexpr std::array<collocation_setting, num_settings> make_supported_settings() {
    std::array<collocation_setting, num_settings> rows{};
    int next = 0;
    for (int d = 1; d <= max_d; ++d) {
        for (int m = 1; m <= d + 1; ++m) {
            // Lexicographic m-subsets of {0..d}: start at {0..m-1}, advance the last index
            // that can still move, reset the ones after it.
            std::array<int, max_m> k{};
            for (int j = 0; j < m; ++j) k[j] = j;
            while (true) {
                rows[next].d = d;
                rows[next].m = m;
                rows[next].k = k;
                rows[next].first_kind_refused =
                    k[0] == 1 && ((d == 3 && m == 1) || (d == 4 && m == 1) || (d == 4 && m == 2 && k[1] == 2));
                ++next;
                int j = m - 1;
                while (j >= 0 && k[j] == d - (m - 1 - j)) --j;
                if (j < 0) break;
                ++k[j];
                for (int t = j + 1; t < m; ++t) k[t] = k[t - 1] + 1;
            }
        }
    }
    return rows;
}

}  // namespace detail

inline constexpr std::array<collocation_setting, num_settings> supported_settings = detail::make_supported_settings();

// Row number 1..56 of the exact, order-sensitive match of (d, m, k[0..m-1]), or 0 for none.
// k is read only for rows whose d and m match, so with m outside 1..5 it is never read.
int find_setting(int d, const int* k, int m);

}  // namespace kestrane_solvers
