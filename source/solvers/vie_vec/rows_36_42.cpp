// First- and second-kind vector solver instances of setting rows 36 to 42.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_36_42(KESTRANE_VIE_VEC_ROW)
