// First-kind vector solver instances of setting rows 36 to 42: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<36>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<36>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<37>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<37>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<38>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<38>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<39>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<39>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<40>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<40>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<41>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<41>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<42>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<42>>;

}  // namespace kestrane_solvers
