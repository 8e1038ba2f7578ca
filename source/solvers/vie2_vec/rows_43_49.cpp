// Second-kind vector solver instances of setting rows 43 to 49: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<43>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<43>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<44>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<44>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<45>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<45>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<46>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<46>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<47>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<47>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<48>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<48>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<49>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<49>>;

}  // namespace kestrane_solvers
