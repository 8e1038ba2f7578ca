// Both dimension forms of the integro-differential vector blocks, rows 15 to 28.
#include "vide_vec_block_forms.hpp"

extern const std::vector<collocation_test::row_check> vide_vec_block_forms_15_28;
const std::vector<collocation_test::row_check> vide_vec_block_forms_15_28 =
    collocation_test::row_checks<15, 28>([]<int Row>() { return &vide_vec_block_forms::check_row<Row>; });
