// Integro-differential vector cases of setting rows 5 to 30 (d = 2, 3, 4).
#include "rows/vide_rows.hpp"

namespace vide_rows {

namespace {
using ck = constant_kind;
}  // namespace

std::vector<row_case> vide_rows_05_30() {
    std::vector<row_case> rows;
    rows.push_back({5, 2, {1}, {}, {}, {}});
    rows.push_back({6, 2, {2}, {}, {}, {}});
    rows.push_back({7, 2, {0, 1}, {}, {}, {}});
    rows.push_back({8, 2, {0, 2}, {}, {}, {}});
    rows.push_back({9, 2, {1, 2}, {}, {}, {}});
    rows.push_back({10, 2, {0, 1, 2}, {}, {}, {}});
    rows.push_back({11, 3, {0}, {}, {}, {}});
    rows.push_back({12, 3, {1}, {}, {}, {}});
    rows.push_back({13, 3, {2}, {}, {}, {}});
    rows.push_back({14, 3, {3}, {}, {}, {}});
    rows.push_back({15, 3, {0, 1}, {}, {}, {}});
    rows.push_back({16, 3, {0, 2}, {}, {}, {}});
    rows.push_back({17, 3, {0, 3}, {}, {}, {}});
    rows.push_back({18, 3, {1, 2}, {}, {}, {}});
    rows.push_back({19, 3, {1, 3},
                    {
                        {ck::beta_at_node, 0, 0, 0, 0.41666666666666663},
                        {ck::beta_at_product, 0, 1, 0, 0.41666666666666663},
                    },
                    {}, {}});
    rows.push_back({20, 3, {2, 3}, {}, {}, {}});
    rows.push_back({21, 3, {0, 1, 2}, {}, {}, {}});
    rows.push_back({22, 3, {0, 1, 3}, {}, {}, {}});
    rows.push_back({23, 3, {0, 2, 3}, {}, {}, {}});
    rows.push_back({24, 3, {1, 2, 3}, {}, {}, {}});
    rows.push_back({25, 3, {0, 1, 2, 3}, {{ck::beta_at_node, 2, 0, 3, 5.206880933361635e-17}}, {}, {}});
    rows.push_back({26, 4, {0}, {}, {}, {}});
    rows.push_back({27, 4, {1}, {}, {}, {}});
    rows.push_back({28, 4, {2}, {}, {}, {}});
    rows.push_back({29, 4, {3}, {}, {}, {}});
    rows.push_back({30, 4, {4}, {}, {}, {}});
    return rows;
}

}  // namespace vide_rows
