// Second-kind vector solver instances of setting rows 15 to 21: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<15>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<15>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<16>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<16>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<17>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<17>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<18>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<18>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<19>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<19>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<20>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<20>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<21>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<21>>;

}  // namespace kestrane_solvers
