// First-kind vector solver instances of setting rows 29 to 35: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<29>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<29>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<30>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<30>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<31>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<31>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<32>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<32>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<33>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<33>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<34>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<34>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<35>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<35>>;

}  // namespace kestrane_solvers
