// Integro-differential vector solver instances of setting rows 50 to 56.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_50_56(KESTRANE_VIDE_VEC_ROW)
