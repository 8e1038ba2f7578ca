// Integro-differential vector solver instances of setting rows 15 to 21.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_15_21(KESTRANE_VIDE_VEC_ROW)
