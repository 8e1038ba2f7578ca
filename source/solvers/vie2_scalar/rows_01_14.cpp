// Scalar second-kind solver instances of setting rows 1 to 14.
#include "solvers/vie2_scalar/vie2_scalar_impl.hpp"

KESTRANE_ROWS_01_07(KESTRANE_VIE2_SCALAR_ROW)
KESTRANE_ROWS_08_14(KESTRANE_VIE2_SCALAR_ROW)
