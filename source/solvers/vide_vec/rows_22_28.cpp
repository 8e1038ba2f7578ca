// Integro-differential vector solver instances of setting rows 22 to 28.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_22_28(KESTRANE_VIDE_VEC_ROW)
