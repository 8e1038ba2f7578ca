// First- and second-kind vector solver instances of setting rows 1 to 7.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_01_07(KESTRANE_VIE_VEC_ROW)
