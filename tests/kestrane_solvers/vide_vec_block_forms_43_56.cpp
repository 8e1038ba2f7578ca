// Both dimension forms of the integro-differential vector blocks, rows 43 to 56.
#include "vide_vec_block_forms.hpp"

extern const std::vector<collocation_test::row_check> vide_vec_block_forms_43_56;
const std::vector<collocation_test::row_check> vide_vec_block_forms_43_56 =
    collocation_test::row_checks<43, 56>([]<int Row>() { return &vide_vec_block_forms::check_row<Row>; });
