// The block-system template entries as a host sees them: all 135 resolve from the shared
// library (the test links only if every one is exported), they are distinct functions, and a
// few of them solve small examples through the library, agreeing with the C entries.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "kestrane.h"
#include "kestrane_function_solvers.hpp"

namespace kfs = kestrane_function_solvers;

namespace {

using address_set = std::set<std::uintptr_t>;

template <class F>
void record(address_set& out, F* entry) {
    out.insert(reinterpret_cast<std::uintptr_t>(entry));
}

// Every entry for points P: the three scalar ones and the three system ones for dim = 1..8.
template <int P, int... D>
void record_points(address_set& out, std::integer_sequence<int, D...>) {
    record(out, &kfs::function_solve_vie1_impl<P>);
    record(out, &kfs::function_solve_vie1_cont_impl<P>);
    record(out, &kfs::function_solve_vide_impl<P>);
    (record(out, &kfs::function_solve_vie1_vec_impl<P, D + 1>), ...);
    (record(out, &kfs::function_solve_vie1_cont_vec_impl<P, D + 1>), ...);
    (record(out, &kfs::function_solve_vide_vec_impl<P, D + 1>), ...);
}

template <int... P>
address_set all_entries(std::integer_sequence<int, P...>) {
    address_set out;
    (record_points<P + 1>(out, std::make_integer_sequence<int, 8>{}), ...);
    return out;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i])) return false;
    return true;
}

template <class T>
utility::view<T> view_of(std::vector<T>& v) {
    return {v.size(), v.data()};
}
utility::view<const double> view_of(const std::vector<double>& v) { return {v.size(), v.data()}; }

}  // namespace

TEST(FunctionSolverExports, AllTemplateEntriesResolve) {
    const address_set entries = all_entries(std::make_integer_sequence<int, 5>{});
    EXPECT_EQ(entries.size(), 135u);
    EXPECT_EQ(entries.count(0), 0u);
}

TEST(FunctionSolverExports, TemplateEntriesSolveThroughTheLibrary) {
    // Integro-differential, p = 1, dim = 2, one interval: y = {5, 8.5}, u = {1, 2, 3.5, 6.25}.
    const std::vector<double> K = {0.5, 0, 0, 0, 0, 0.25, 0.25, 0}, f = {1, 0}, a = {1, 0, 0, 2}, A = {0.5}, w = {1},
                              h = {0.5}, u0 = {1, 2};
    std::vector<double> y(2), u(4);
    EXPECT_TRUE((kfs::function_solve_vide_vec_impl<1, 2>(view_of(K), view_of(f), view_of(a), view_of(A), view_of(w),
                                                         view_of(h), view_of(u0), 1, view_of(y), view_of(u))));
    EXPECT_TRUE(same_bits(y, {5, 8.5}));
    EXPECT_TRUE(same_bits(u, {1, 2, 3.5, 6.25}));
    std::vector<double> yc(2), uc(4);
    EXPECT_EQ(function_solve_vide_vec(K.data(), f.data(), a.data(), A.data(), w.data(), h.data(), u0.data(), 1, 1, 2,
                                      yc.data(), uc.data()),
              function_solve_ok);
    EXPECT_TRUE(same_bits(yc, y));
    EXPECT_TRUE(same_bits(uc, u));

    // First kind with mesh values, p = 2: the weighted unknowns are added one at a time onto
    // rho*u0 = 2^53, so both are lost.
    const std::vector<double> Kc = {1, 0, 0, 0, 1, 0}, fc = {1, 1}, wc = {1, 1};
    std::vector<double> y2(2), u2(2);
    EXPECT_TRUE(kfs::function_solve_vie1_cont_impl<2>(view_of(Kc), view_of(fc), 1, view_of(wc), 1.0, 0x1p53,
                                                      view_of(y2), view_of(u2)));
    EXPECT_TRUE(same_bits(y2, {1, 1}));
    EXPECT_TRUE(same_bits(u2, {0x1p53, 0x1p53}));

    // A template entry with no intervals writes only u_0 and reports success.
    const std::vector<double> start = {1, 2, 3};
    std::vector<double> u3 = {-1, -1, -1, -1};
    EXPECT_TRUE((kfs::function_solve_vie1_cont_vec_impl<3, 3>({}, {}, 0, {}, 1.0, view_of(start), {}, view_of(u3))));
    EXPECT_TRUE(same_bits(u3, {1, 2, 3, -1}));
}
