// Integro-differential vector solver instances of setting rows 15 to 21: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<15>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<15>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<16>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<16>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<17>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<17>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<18>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<18>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<19>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<19>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<20>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<20>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<21>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<21>>;

}  // namespace kestrane_solvers
