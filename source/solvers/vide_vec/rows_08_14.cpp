// Integro-differential vector solver instances of setting rows 8 to 14.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_08_14(KESTRANE_VIDE_VEC_ROW)
