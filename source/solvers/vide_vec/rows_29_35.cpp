// Integro-differential vector solver instances of setting rows 29 to 35: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<29>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<29>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<30>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<30>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<31>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<31>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<32>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<32>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<33>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<33>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<34>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<34>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<35>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<35>>;

}  // namespace kestrane_solvers
