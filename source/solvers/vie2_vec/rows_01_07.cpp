// Second-kind vector solver instances of setting rows 1 to 7: per row the dimension dispatcher
// with its eight fixed-dimension instances (reached through its table) and the run-time-dimension
// one, which is named here as well so that it can be called on its own.
#include "solvers/vie2_vec/solve_vie2_vec_impl.hpp"

namespace kestrane_solvers {

template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<1>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<1>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<2>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<2>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<3>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<3>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<4>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<4>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<5>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<5>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<6>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<6>>;
template vie2_vec_dispatch_signature vie2_vec_dim_dispatch<7>;
template vie2_vec_dispatch_signature solve_vie2_vec_any_dim<setting_row<7>>;

}  // namespace kestrane_solvers
