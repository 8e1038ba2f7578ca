// Scalar integro-differential solver instances of setting rows 29 to 42.
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

KESTRANE_ROWS_29_35(KESTRANE_VIDE_SCALAR_ROW)
KESTRANE_ROWS_36_42(KESTRANE_VIDE_SCALAR_ROW)
