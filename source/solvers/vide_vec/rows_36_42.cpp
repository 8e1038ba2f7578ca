// Integro-differential vector solver instances of setting rows 36 to 42: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<36>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<36>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<37>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<37>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<38>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<38>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<39>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<39>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<40>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<40>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<41>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<41>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<42>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<42>>;

}  // namespace kestrane_solvers
