// Second-kind vector solver instances of setting rows 29 to 35: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<29>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<29>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<30>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<30>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<31>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<31>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<32>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<32>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<33>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<33>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<34>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<34>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<35>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<35>>;

}  // namespace kestrane_solvers
