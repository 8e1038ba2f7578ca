// First- and second-kind vector solver instances of setting rows 29 to 35.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_29_35(KESTRANE_VIE_VEC_ROW)
