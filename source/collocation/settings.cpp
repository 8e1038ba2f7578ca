/*
 * Finds a setting's row number by scanning the 56-row table in order, after build-time checks that
 * pin the first, 35th and 56th rows.
 */
#include "collocation/settings.hpp"

namespace kestrane_solvers {

static_assert(supported_settings[0].d == 1 && supported_settings[0].k[0] == 0);
static_assert(supported_settings[34].d == 4 && supported_settings[34].m == 2 && supported_settings[34].k[0] == 1 &&
              supported_settings[34].k[1] == 2);  // row 35
static_assert(supported_settings[55].m == 5);

int find_setting(int d, const int* k, int m) {
    for (int row = 0; row < num_settings; ++row) {
        const collocation_setting& s = supported_settings[row];
        if (s.d != d || s.m != m) continue;
        bool same = true;
        for (int j = 0; j < m && same; ++j) same = k[j] == s.k[j];
        // Rows are 0-based here; adding 1 leaves 0 free to mean no match.
        if (same) return row + 1;
    }
    return 0;
}

}  // namespace kestrane_solvers
