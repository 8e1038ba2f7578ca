// Scalar integro-differential solver instances of setting rows 43 to 56.
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

KESTRANE_ROWS_43_49(KESTRANE_VIDE_SCALAR_ROW)
KESTRANE_ROWS_50_56(KESTRANE_VIDE_SCALAR_ROW)
