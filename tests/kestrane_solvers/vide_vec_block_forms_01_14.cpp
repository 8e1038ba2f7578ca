// Both dimension forms of the integro-differential vector blocks, rows 1 to 14.
#include "vide_vec_block_forms.hpp"

extern const std::vector<collocation_test::row_check> vide_vec_block_forms_01_14;
const std::vector<collocation_test::row_check> vide_vec_block_forms_01_14 =
    collocation_test::row_checks<1, 14>([]<int Row>() { return &vide_vec_block_forms::check_row<Row>; });
