// Integro-differential vector solver instances of setting rows 29 to 35.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_29_35(KESTRANE_VIDE_VEC_ROW)
