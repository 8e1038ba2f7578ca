// Second-kind vector solver instances of setting rows 8 to 14: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<8>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<8>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<9>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<9>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<10>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<10>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<11>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<11>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<12>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<12>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<13>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<13>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<14>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<14>>;

}  // namespace kestrane_solvers
