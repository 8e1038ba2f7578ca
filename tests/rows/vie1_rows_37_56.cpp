// First-kind rows 37 to 56.
#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

std::vector<row_case> vie1_rows_37_56() { return {}; }

}  // namespace kestrane_test::vie1
