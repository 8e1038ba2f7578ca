// Integro-differential vector solver instances of setting rows 1 to 7: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<1>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<1>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<2>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<2>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<3>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<3>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<4>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<4>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<5>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<5>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<6>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<6>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<7>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<7>>;

}  // namespace kestrane_solvers
