// Scalar second-kind solver instances of setting rows 29 to 42.
#include "solvers/vie2_scalar/vie2_scalar_impl.hpp"

KESTRANE_ROWS_29_35(KESTRANE_VIE2_SCALAR_ROW)
KESTRANE_ROWS_36_42(KESTRANE_VIE2_SCALAR_ROW)
