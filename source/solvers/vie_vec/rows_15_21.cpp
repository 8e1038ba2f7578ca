// First- and second-kind vector solver instances of setting rows 15 to 21.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_15_21(KESTRANE_VIE_VEC_ROW)
