// Both dimension forms of the integro-differential vector blocks, rows 29 to 42.
#include "vide_vec_block_forms.hpp"

extern const std::vector<collocation_test::row_check> vide_vec_block_forms_29_42;
const std::vector<collocation_test::row_check> vide_vec_block_forms_29_42 =
    collocation_test::row_checks<29, 42>([]<int Row>() { return &vide_vec_block_forms::check_row<Row>; });
