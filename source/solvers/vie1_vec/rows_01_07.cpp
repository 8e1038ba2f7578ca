// First-kind vector solver instances of setting rows 1 to 7: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<1>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<1>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<2>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<2>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<3>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<3>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<4>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<4>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<5>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<5>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<6>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<6>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<7>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<7>>;

}  // namespace kestrane_solvers
