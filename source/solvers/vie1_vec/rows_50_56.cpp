// First-kind vector solver instances of setting rows 50 to 56: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<50>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<50>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<51>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<51>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<52>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<52>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<53>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<53>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<54>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<54>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<55>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<55>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<56>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<56>>;

}  // namespace kestrane_solvers
