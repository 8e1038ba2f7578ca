// Integro-differential vector solver instances of setting rows 22 to 28: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<22>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<22>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<23>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<23>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<24>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<24>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<25>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<25>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<26>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<26>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<27>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<27>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<28>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<28>>;

}  // namespace kestrane_solvers
