// Second-kind vector solver instances of setting rows 36 to 42: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<36>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<36>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<37>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<37>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<38>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<38>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<39>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<39>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<40>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<40>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<41>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<41>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<42>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<42>>;

}  // namespace kestrane_solvers
