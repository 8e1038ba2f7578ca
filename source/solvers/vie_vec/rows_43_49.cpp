// First- and second-kind vector solver instances of setting rows 43 to 49.
#include "solvers/vie_vec/solve_vie_vec_impl.hpp"

KESTRANE_ROWS_43_49(KESTRANE_VIE_VEC_ROW)
