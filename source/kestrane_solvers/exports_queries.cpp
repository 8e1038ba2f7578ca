// The query exports: the supported settings and the largest number of collocation parameters.
#include "collocation/settings.hpp"
#include "kestrane.h"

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
        int* record = out + 6 * row;
        record[0] = s.d;
        for (int j = 0; j < 5; ++j) record[1 + j] = j < s.m ? s.k[j] : -1;
    }
}

}  // extern "C"
