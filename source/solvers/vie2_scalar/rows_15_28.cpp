// Scalar second-kind solver instances of setting rows 15 to 28.
#include "solvers/vie2_scalar/vie2_scalar_impl.hpp"

KESTRANE_ROWS_15_21(KESTRANE_VIE2_SCALAR_ROW)
KESTRANE_ROWS_22_28(KESTRANE_VIE2_SCALAR_ROW)
