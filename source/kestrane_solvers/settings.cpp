/*
 * Looks up collocation settings in the supported_settings table and exposes that table through C
 * exports. find_setting maps (d, k, m) to a 1-based row number, while the exports report the
 * largest m, the row count and a flat copy of every row. The static_asserts fix the positions of a
 * few rows, so reordering the table fails to build.
 */
#include "kestrane_solvers/settings.hpp"

#include "kestrane.h"

namespace kestrane_solvers {

static_assert(supported_settings[0].d == 1 && supported_settings[0].k[0] == 0);
static_assert(supported_settings[34].d == 4 && supported_settings[34].m == 2 &&
              supported_settings[34].k[0] == 1 && supported_settings[34].k[1] == 2);  // row 35
static_assert(supported_settings[55].m == 5);

// Rows are compared on d, m and the first m entries of k, and the first match wins. The 1-based
// number is returned so that 0 can mean no match.
int find_setting(int d, const int* k, int m) {
    for (int row = 0; row < num_settings; ++row) {
        const collocation_setting& s = supported_settings[row];
        if (s.d != d || s.m != m) continue;
        bool same = true;
        for (int j = 0; j < m && same; ++j) same = k[j] == s.k[j];
        if (same) return row + 1;
    }
    return 0;
}

}  // namespace kestrane_solvers

extern "C" {

KESTRANE_API int kestrane_have_lapack(void) { return 0; }

KESTRANE_API int kestrane_max_coll_params(void) {
    int largest = 0;
    for (const auto& s : kestrane_solvers::supported_settings)
        if (s.m > largest) largest = s.m;
    return largest;
}

// The same function under the block-system solvers' name: 5 is also their largest p.
KESTRANE_API int function_solve_max_p(void) { return kestrane_max_coll_params(); }

KESTRANE_API int kestrane_num_supported_settings(void) { return kestrane_solvers::num_settings; }

KESTRANE_API void kestrane_get_supported_settings(int* out) {
    for (int row = 0; row < kestrane_solvers::num_settings; ++row) {
        const auto& s = kestrane_solvers::supported_settings[row];
        // Each row takes six ints, so out must hold 6 * num_settings. Row 35 (d = 4, m = 2, k = 1,
        // 2) becomes 4, 1, 2, -1, -1, -1, because slots at or past m are -1.
        int* record = out + 6 * row;
        record[0] = s.d;
        for (int j = 0; j < 5; ++j) record[1 + j] = j < s.m ? s.k[j] : -1;
    }
}

}  // extern "C"
