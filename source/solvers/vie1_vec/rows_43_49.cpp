// First-kind vector solver instances of setting rows 43 to 49: per row the dimension dispatcher
// with its eight fixed-dimension instances, and the run-time-dimension instance.
#include "solvers/vie1_vec/solve_vie1_vec_impl.hpp"

namespace kestrane_solvers {

template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<43>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<43>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<44>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<44>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<45>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<45>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<46>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<46>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<47>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<47>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<48>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<48>>;
template vie1_vec_dispatch_signature vie1_vec_dim_dispatch<49>;
template vie1_vec_any_dim_signature solve_vie1_vec_any_dim<setting_row<49>>;

}  // namespace kestrane_solvers
