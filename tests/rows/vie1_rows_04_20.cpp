// First-kind rows 4 to 20: the settings with d = 2 and those with d = 3 and at most two nodes.
#include <limits>

#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

std::vector<row_case> vie1_rows_04_20() { return {}; }

}  // namespace kestrane_test::vie1
