// Integro-differential vector solver instances of setting rows 1 to 7.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_01_07(KESTRANE_VIDE_VEC_ROW)
