// First-kind vector solver instances of setting rows 22 to 28: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<22>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<22>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<23>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<23>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<24>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<24>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<25>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<25>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<26>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<26>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<27>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<27>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<28>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<28>>;

}  // namespace kestrane_solvers
