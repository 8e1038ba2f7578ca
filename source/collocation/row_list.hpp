// The row numbers of the 56 settings as a preprocessor list, in eight groups of seven: the one
// place from which the per-row instance files (explicit instantiations) and the declarations
// that keep other translation units from instantiating the solvers again (extern template) are
// generated. X is a macro of one argument, the row number; the routing tables come from
// `for_each_row` and `row_table` over the same numbers.
#pragma once

#include "collocation/settings.hpp"

#define KESTRANE_ROWS_01_07(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7)
#define KESTRANE_ROWS_08_14(X) X(8) X(9) X(10) X(11) X(12) X(13) X(14)
#define KESTRANE_ROWS_15_21(X) X(15) X(16) X(17) X(18) X(19) X(20) X(21)
#define KESTRANE_ROWS_22_28(X) X(22) X(23) X(24) X(25) X(26) X(27) X(28)
#define KESTRANE_ROWS_29_35(X) X(29) X(30) X(31) X(32) X(33) X(34) X(35)
#define KESTRANE_ROWS_36_42(X) X(36) X(37) X(38) X(39) X(40) X(41) X(42)
#define KESTRANE_ROWS_43_49(X) X(43) X(44) X(45) X(46) X(47) X(48) X(49)
#define KESTRANE_ROWS_50_56(X) X(50) X(51) X(52) X(53) X(54) X(55) X(56)
#define KESTRANE_ALL_ROWS(X)                                                                                           \
    KESTRANE_ROWS_01_07(X)                                                                                             \
    KESTRANE_ROWS_08_14(X) KESTRANE_ROWS_15_21(X) KESTRANE_ROWS_22_28(X) KESTRANE_ROWS_29_35(X) KESTRANE_ROWS_36_42(X) \
        KESTRANE_ROWS_43_49(X) KESTRANE_ROWS_50_56(X)

namespace kestrane_solvers::row_list_detail {
#define KESTRANE_COUNT_ROW(row) +1
static_assert(0 KESTRANE_ALL_ROWS(KESTRANE_COUNT_ROW) == num_settings, "the row list names every setting once");
#undef KESTRANE_COUNT_ROW
}  // namespace kestrane_solvers::row_list_detail
