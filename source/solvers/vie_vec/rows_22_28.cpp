// First- and second-kind vector solver instances of setting rows 22 to 28.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_22_28(KESTRANE_VIE_VEC_ROW)
