// Scalar integro-differential solver instances of setting rows 1 to 14.
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

KESTRANE_ROWS_01_07(KESTRANE_VIDE_SCALAR_ROW)
KESTRANE_ROWS_08_14(KESTRANE_VIDE_SCALAR_ROW)
