/* A small host program: solves the first-kind equation
 *     integral over [0, t] of exp(-(t - s)) y(s) ds = (cos t + sin t - exp(-t)) / 2,
 * whose solution is y(t) = cos t, on [0, 2] with the setting (3; 1, 2, 3), and prints the error
 * at a few points for the discontinuous and the continuous space. */
#include <math.h>
#include <stdio.h>

#include "kestrane.h"

#define STEPS 20
#define D 3
#define SAMPLES (STEPS * D * D + 1)

int main(void) {
    static double g[SAMPLES], K[SAMPLES], y[SAMPLES];
    const int k[] = {1, 2, 3};
    const double fine_step = 2.0 / (SAMPLES - 1);
    int space;

    if (kestrane_rt_init() != 1) {
        fprintf(stderr, "initialisation failed\n");
        return 1;
    }
    for (int i = 0; i < SAMPLES; ++i) {
        const double t = i * fine_step;
        g[i] = (cos(t) + sin(t) - exp(-t)) / 2;
        K[i] = exp(-t);
    }
    printf("first kind, K(t) = exp(-t), y(t) = cos t, setting (3; 1, 2, 3), %d steps on [0, 2]\n", STEPS);
    for (space = 0; space < 2; ++space) {
        int steps = 0;
        const int status = kestrane_solve_vie1(g, K, SAMPLES, 1.0, fine_step, D, k, 3, 0, space, y, NULL, &steps);
        if (status != status_ok) {
            printf("  %s space: status %d\n", space ? "continuous" : "discontinuous", status);
            continue;
        }
        printf("  %s space, %d steps:\n", space ? "continuous" : "discontinuous", steps);
        for (int i = 0; i < SAMPLES; i += (SAMPLES - 1) / 4) {
            const double t = i * fine_step;
            printf("    t = %.2f  y = %.12f  error = %.2e\n", t, y[i], y[i] - cos(t));
        }
    }
    return 0;
}
