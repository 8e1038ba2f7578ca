// Integro-differential vector cases of setting rows 31 to 56.
#include "rows/vide_rows.hpp"

namespace vide_rows {

std::vector<row_case> vide_rows_31_56() {
    std::vector<row_case> rows;
    rows.push_back({31, 4, {0, 1}, {}, {}, {}});
    rows.push_back({32, 4, {0, 2}, {}, {}, {}});
    rows.push_back({33, 4, {0, 3}, {}, {}, {}});
    rows.push_back({34, 4, {0, 4}, {}, {}, {}});
    rows.push_back({35, 4, {1, 2}, {}, {}, {}});
    rows.push_back({36, 4, {1, 3}, {}, {}, {}});
    rows.push_back({37, 4, {1, 4}, {}, {}, {}});
    rows.push_back({38, 4, {2, 3}, {}, {}, {}});
    rows.push_back({39, 4, {2, 4}, {}, {}, {}});
    rows.push_back({40, 4, {3, 4}, {}, {}, {}});
    rows.push_back({41, 4, {0, 1, 2}, {}, {}, {}});
    rows.push_back({42, 4, {0, 1, 3}, {}, {}, {}});
    rows.push_back({43, 4, {0, 1, 4}, {}, {}, {}});
    rows.push_back({44, 4, {0, 2, 3}, {}, {}, {}});
    rows.push_back({45, 4, {0, 2, 4}, {}, {}, {}});
    rows.push_back({46, 4, {0, 3, 4}, {}, {}, {}});
    rows.push_back({47, 4, {1, 2, 3}, {}, {}, {}});
    rows.push_back({48, 4, {1, 2, 4}, {}, {}, {}});
    rows.push_back({49, 4, {1, 3, 4}, {}, {}, {}});
    rows.push_back({50, 4, {2, 3, 4}, {}, {}, {}});
    rows.push_back({51, 4, {0, 1, 2, 3}, {}, {}, {}});
    rows.push_back({52, 4, {0, 1, 2, 4}, {}, {}, {}});
    rows.push_back({53, 4, {0, 1, 3, 4}, {}, {}, {}});
    rows.push_back({54, 4, {0, 2, 3, 4}, {}, {}, {}});
    rows.push_back({55, 4, {1, 2, 3, 4}, {}, {}, {}});
    rows.push_back({56, 4, {0, 1, 2, 3, 4}, {}, {}, {}});
    return rows;
}

}  // namespace vide_rows
