// Integro-differential vector solver instances of setting rows 43 to 49: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<43>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<43>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<44>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<44>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<45>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<45>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<46>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<46>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<47>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<47>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<48>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<48>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<49>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<49>>;

}  // namespace kestrane_solvers
