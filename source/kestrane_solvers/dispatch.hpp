// Per-row routing tables. A run-time row number becomes a template argument in exactly one
// place: a constexpr table of 56 function pointers, entry Row - 1 being the solver code built
// for that row, generated from the row list rather than written out.
#pragma once

#include <array>
#include <utility>

#include "collocation/settings.hpp"
#include "solvers/vie_vec/solve_vie_vec.hpp"

namespace kestrane_solvers {

// {make.template operator()<1>(), ..., make.template operator()<56>()}.
template <class Function, class Make>
constexpr std::array<Function, num_settings> row_table(Make make) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Function, num_settings>{make.template operator()<static_cast<int>(I) + 1>()...};
    }(std::make_index_sequence<num_settings>{});
}

// First kind, system form: the dimension dispatcher of every row.
inline constexpr auto vie1_vec_dispatch_table =
    row_table<vie1_vec_dispatch_function>([]<int Row>() { return &vie1_vec_dim_dispatch<Row>; });

}  // namespace kestrane_solvers
