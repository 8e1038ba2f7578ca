// Both dimension forms of the collocation blocks, rows 1 to 14.
#include "collocation_block_forms.hpp"

extern const std::vector<collocation_test::row_check> collocation_block_forms_01_14;
const std::vector<collocation_test::row_check> collocation_block_forms_01_14 =
    collocation_test::row_checks<1, 14>([]<int Row>() { return &collocation_block_forms::check_row<Row>; });
