// Integro-differential vector solver instances of setting rows 43 to 49.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

KESTRANE_ROWS_43_49(KESTRANE_VIDE_VEC_ROW)
