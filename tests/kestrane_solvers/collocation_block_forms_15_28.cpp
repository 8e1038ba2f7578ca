// Both dimension forms of the collocation blocks, rows 15 to 28.
#include "collocation_block_forms.hpp"

extern const std::vector<collocation_test::row_check> collocation_block_forms_15_28;
const std::vector<collocation_test::row_check> collocation_block_forms_15_28 =
    collocation_test::row_checks<15, 28>([]<int Row>() { return &collocation_block_forms::check_row<Row>; });
