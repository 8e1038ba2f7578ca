// Integro-differential vector solver instances of setting rows 8 to 14: per row the dimension
// dispatcher with its eight fixed-dimension instances (reached through its table) and the
// run-time-dimension instance, named here as well so that it can be called on its own.
#include "solvers/vide_vec/solve_vide_vec_impl.hpp"

namespace kestrane_solvers {

template vide_vec_dispatch_signature vide_vec_dim_dispatch<8>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<8>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<9>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<9>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<10>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<10>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<11>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<11>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<12>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<12>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<13>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<13>>;
template vide_vec_dispatch_signature vide_vec_dim_dispatch<14>;
template vide_vec_dispatch_signature solve_vide_vec_any_dim<setting_row<14>>;

}  // namespace kestrane_solvers
