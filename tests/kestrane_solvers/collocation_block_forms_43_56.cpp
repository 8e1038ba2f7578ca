// Both dimension forms of the collocation blocks, rows 43 to 56.
#include "collocation_block_forms.hpp"

extern const std::vector<collocation_test::row_check> collocation_block_forms_43_56;
const std::vector<collocation_test::row_check> collocation_block_forms_43_56 =
    collocation_test::row_checks<43, 56>([]<int Row>() { return &collocation_block_forms::check_row<Row>; });
