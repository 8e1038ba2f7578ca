// Scalar integro-differential solver instances of setting rows 15 to 28.
#include "solvers/vide_scalar/vide_scalar_impl.hpp"

KESTRANE_ROWS_15_21(KESTRANE_VIDE_SCALAR_ROW)
KESTRANE_ROWS_22_28(KESTRANE_VIDE_SCALAR_ROW)
