// The library's own per-row numbers and collocation blocks, reached by row number at run time,
// for comparison with the reference. This file and its .cpp are the only ones of the folder that
// include the library's internal headers (collocation/constants.hpp, collocation/output.hpp
// and collocation/blocks.hpp).
#pragma once

#include <utility>
#include <vector>

#include "rows/vie1_reference.hpp"

namespace kestrane_test::vie1 {

// The build-time constants of a row in the layout of `setting_numbers`; the monomial
// coefficients (formed at run time by the library) are left empty.
setting_numbers library_numbers(int row);

// The output arithmetic of a row's first-kind instances of b = 1..8 (run_time false) or of the
// run-time-dimension instance, as (node terms by the continuous basis, sums from +0.0).
std::pair<bool, bool> library_output_form(int row, bool run_time);

// The run-time-dimension blocks of a row, converted to row-major (no H).
std::vector<double> library_collocation_matrix(int row, const std::vector<double>& K, int b, bool continuous);
std::vector<double> library_start_coupling_matrix(int row, const std::vector<double>& K, int b);
std::vector<double> library_kernel_lag_block(int row, const std::vector<double>& K, int b, int lag);
std::vector<double> library_gather_rhs(int row, const std::vector<double>& g, int b, int n);

}  // namespace kestrane_test::vie1
