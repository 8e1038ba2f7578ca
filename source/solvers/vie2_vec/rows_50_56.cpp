// Second-kind vector solver instances of setting rows 50 to 56: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<50>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<50>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<51>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<51>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<52>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<52>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<53>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<53>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<54>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<54>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<55>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<55>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<56>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<56>>;

}  // namespace kestrane_solvers
