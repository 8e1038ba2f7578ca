// First-kind rows 21 to 36.
#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

std::vector<row_case> vie1_rows_21_36() { return {}; }

}  // namespace kestrane_test::vie1
