// Scalar second-kind solver instances of setting rows 43 to 56.
#include "solvers/vie2_scalar/vie2_scalar_impl.hpp"

KESTRANE_ROWS_43_49(KESTRANE_VIE2_SCALAR_ROW)
KESTRANE_ROWS_50_56(KESTRANE_VIE2_SCALAR_ROW)
