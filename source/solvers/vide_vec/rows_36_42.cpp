// Integro-differential vector solver instances of setting rows 36 to 42.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_36_42(KESTRANE_VIDE_VEC_ROW)
