// First-kind vector solver instances of setting rows 15 to 21: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<15>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<15>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<16>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<16>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<17>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<17>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<18>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<18>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<19>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<19>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<20>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<20>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<21>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<21>>;

}  // namespace kestrane_solvers
