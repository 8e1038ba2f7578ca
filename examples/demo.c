/* A small host program: initialises the library and lists the supported settings. */
#include <stdio.h>

#include "kestrane.h"

int main(void) {
    if (kestrane_rt_init() != 1) {
        fprintf(stderr, "initialisation failed\n");
        return 1;
    }
    int records[56 * 6];
    kestrane_get_supported_settings(records);
    const int count = kestrane_num_supported_settings();
    printf("%d supported settings (d; k_1..k_m), at most %d collocation parameters:\n", count,
           kestrane_max_coll_params());
    for (int row = 0; row < count; ++row) {
        const int* r = records + 6 * row;
        printf("  row %2d: (%d;", row + 1, r[0]);
        for (int j = 1; j < 6 && r[j] >= 0; ++j) printf(" %d", r[j]);
        printf(")\n");
    }
    return 0;
}
