// First- and second-kind vector solver instances of setting rows 8 to 14.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_08_14(KESTRANE_VIE_VEC_ROW)
