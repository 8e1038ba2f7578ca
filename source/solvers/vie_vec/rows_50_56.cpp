// First- and second-kind vector solver instances of setting rows 50 to 56.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_50_56(KESTRANE_VIE_VEC_ROW)
