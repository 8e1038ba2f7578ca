// Integro-differential vector cases of setting rows 31 to 56.
#include "rows/vide_rows.hpp"

namespace vide_rows {

std::vector<row_case> vide_rows_31_56() { return {}; }

}  // namespace vide_rows
