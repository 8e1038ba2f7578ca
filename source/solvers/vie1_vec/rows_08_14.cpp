// First-kind vector solver instances of setting rows 8 to 14: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<8>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<8>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<9>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<9>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<10>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<10>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<11>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<11>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<12>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<12>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<13>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<13>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<14>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<14>>;

}  // namespace kestrane_solvers
