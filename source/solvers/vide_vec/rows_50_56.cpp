// Integro-differential vector solver instances of setting rows 50 to 56: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<50>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<50>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<51>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<51>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<52>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<52>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<53>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<53>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<54>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<54>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<55>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<55>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<56>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<56>>;

}  // namespace kestrane_solvers
