// A supported setting as a compile-time value, and the map from row number to it. Every solver
// is a template over one of these; per-row constants live as static constexpr members of the
// types that derive from it.
#pragma once

#include <array>
#include <utility>

#include "collocation/settings.hpp"

namespace kestrane_solvers {

template <int D, int... K>
struct setting {
    static constexpr int d = D;
    static constexpr int m = sizeof...(K);
    static constexpr std::array<int, sizeof...(K)> k{K...};
    static_assert(D >= 1 && D <= max_d && m >= 1 && m <= max_m);
};

namespace detail {
template <int Row, std::size_t... I>
auto setting_of_row(std::index_sequence<I...>)
    -> setting<supported_settings[Row - 1].d, supported_settings[Row - 1].k[I]...>;
}  // namespace detail

// setting_row<10> is setting<2, 0, 1, 2>.
template <int Row>
using setting_row = decltype(detail::setting_of_row<Row>(std::make_index_sequence<supported_settings[Row - 1].m>{}));

static_assert(std::is_same_v<setting_row<10>, setting<2, 0, 1, 2>>);
static_assert(std::is_same_v<setting_row<35>, setting<4, 1, 2>>);

// Calls f.template operator()<Row>() for Row = 1..56; used to build the per-row tables.
template <class F>
constexpr void for_each_row(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<static_cast<int>(I) + 1>(), ...);
    }(std::make_index_sequence<num_settings>{});
}

}  // namespace kestrane_solvers
