// The per-row routing tables of the five collocation solver families. A run-time row number
// becomes a template argument in exactly one place: a constexpr table of 56 function pointers,
// entry Row - 1 being the code built for that row, generated from the row list rather than
// written out. Only the solvers' declarations are seen here; their instances live in the
// solvers' rows_*.cpp files.
#pragma once

#include <array>
#include <utility>

#include "collocation/setting.hpp"
#include "collocation/settings.hpp"
#include "solvers/vide_scalar/solve_vide_scalar.hpp"
#include "solvers/vide_vec/solve_vide_vec.hpp"
#include "solvers/vie2_scalar/solve_vie2_scalar.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"

namespace kestrane_solvers {

// {make.template operator()<1>(), ..., make.template operator()<56>()}.
template <class Function, class Make>
constexpr std::array<Function, num_settings> row_table(Make make) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Function, num_settings> { make.template operator()<static_cast<int>(I) + 1>()... };
    }(std::make_index_sequence<num_settings>{});
}

// System forms: the dimension dispatcher of every row.
inline constexpr auto vie1_vec_dispatch_table =
    row_table<vie1_vec_dispatch_function>([]<int Row>() { return &vie1_vec_dim_dispatch<Row>; });
inline constexpr auto vie2_vec_dispatch_table =
    row_table<vie2_vec_dispatch_function>([]<int Row>() { return &vie2_vec_dim_dispatch<Row>; });
inline constexpr auto vide_vec_dispatch_table =
    row_table<vide_vec_dispatch_function>([]<int Row>() { return &vide_vec_dim_dispatch<Row>; });

// Scalar forms: the solver of every row.
inline constexpr auto vie2_scalar_routes = row_table<vie2_scalar::solver_function>(
    []<int Row>() { return &vie2_scalar::solve_vie2_scalar<setting_row<Row>>; });
inline constexpr auto vide_scalar_routes = row_table<vide_scalar::solver_function>(
    []<int Row>() { return &vide_scalar::solve_vide_scalar<setting_row<Row>>; });

}  // namespace kestrane_solvers
