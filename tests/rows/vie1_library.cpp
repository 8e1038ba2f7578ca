/*
 * Exposes the library's per-row constants, output arithmetic and run-time-dimension blocks by a
 * row number chosen at run time, so tests can set them beside the reference. A static table holds
 * one row_entry per setting row, filled by instantiating the library's templates for each row
 * through for_each_row. entry() checks the row range and indexes the table with row - 1. Each
 * wrapper sizes its output from the row's m and the given b, passes vector storage as views, and
 * returns the filled vector. The collocation matrix is also transposed from column-major to
 * row-major.
 */
#include "rows/vie1_library.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "collocation/blocks.hpp"
#include "collocation/constants.hpp"

namespace kestrane_test::vie1 {

namespace {

namespace ks = kestrane_solvers;
using const_view = utility::view<const double>;
using view = utility::view<double>;

// Copies a fixed-size constant array into a vector, so build-time arrays fit the vector fields of
// setting_numbers.
template <class T, std::size_t N>
std::vector<T> list(const std::array<T, N>& a) {
    return std::vector<T>(a.begin(), a.end());
}

// Pointers to one row's template instances, so a row picked at run time reaches code instantiated
// at build time. m is the row's node count. The two output records describe the b = 1..8 instances
// and the run-time-dimension instance.
struct row_entry {
    setting_numbers (*numbers)();
    void (*collocation)(const_view, std::int32_t, bool, view);
    void (*coupling)(const_view, std::int32_t, view);
    void (*lag)(std::int32_t, std::int32_t, const_view, std::int32_t, view);
    void (*gather)(std::int32_t, const_view, std::int32_t, view);
    int m;
    ks::output_arithmetic fixed_output, run_time_output;
};

// Fills only the fields that exist as build-time constants. exact_w, continuous_at_end_by_product
// and both monomial tables stay empty.
template <int Row>
setting_numbers numbers_of() {
    using C = ks::row_constants<Row>;
    setting_numbers s;
    s.d = C::d;
    s.m = C::m;
    s.k = list(C::k);
    s.c = list(C::c);
    s.continuous_nodes = list(C::continuous_nodes);
    s.w = list(C::w);
    s.cw = list(C::cw);
    s.lag0_sample = list(C::lag0_sample);
    s.lag_offset = list(C::lag_offset);
    s.point_offset = list(C::point_offset);
    s.discontinuous_at_quadrature = list(C::discontinuous_at_quadrature);
    s.continuous_at_quadrature = list(C::continuous_at_quadrature);
    s.start_at_quadrature = list(C::start_at_quadrature);
    s.tau = list(C::tau);
    s.discontinuous_at_fine = list(C::discontinuous_at_fine);
    s.tau_over_c = list(C::tau_over_c);
    s.start_at_fine = list(C::start_at_fine);
    s.continuous_at_fine = list(C::continuous_at_fine);
    s.start_at_end = C::start_at_end;
    s.continuous_at_end = list(C::continuous_at_end);
    return s;
}

const std::array<row_entry, ks::num_settings>& table() {
    // Built once, on the first call. Row numbers start at 1, so row r is stored in slot r - 1.
    static const std::array<row_entry, ks::num_settings> entries = [] {
        std::array<row_entry, ks::num_settings> t{};
        ks::for_each_row([&]<int Row>() {
            using S = ks::setting_row<Row>;
            t[Row - 1] = {&numbers_of<Row>,
                          &ks::collocation_matrix_any_dim<S>,
                          &ks::start_coupling_matrix_any_dim<S>,
                          &ks::kernel_lag_block_any_dim<S>,
                          &ks::gather_rhs_any_dim<S>,
                          S::m,
                          ks::vie1_output<S>::fixed_dim,
                          ks::vie1_output<S>::any_dim};
        });
        return t;
    }();
    return entries;
}

const row_entry& entry(int row) {
    // Valid rows are 1..num_settings; any other row throws instead of indexing outside the table.
    if (row < 1 || row > ks::num_settings) throw std::out_of_range("row");
    return table()[static_cast<std::size_t>(row - 1)];
}

}  // namespace

setting_numbers library_numbers(int row) { return entry(row).numbers(); }

std::pair<bool, bool> library_output_form(int row, bool run_time) {
    const ks::output_arithmetic& a = run_time ? entry(row).run_time_output : entry(row).fixed_output;
    return {a.node_term == ks::node_term_form::continuous_basis, a.sums_from_zero};
}

std::vector<double> library_collocation_matrix(int row, const std::vector<double>& K, int b, bool continuous) {
    // M = m * b is the block order; for example, m = 3 and b = 2 give a 6 x 6 block of 36 entries.
    const int M = entry(row).m * b;
    std::vector<double> column_major(static_cast<std::size_t>(M) * M);
    entry(row).collocation(const_view(K.size(), K.data()), b, continuous,
                           view(column_major.size(), column_major.data()));
    // The library writes column-major, so element (r, c) is read from c * M + r and stored at r *
    // M + c, the reference's row-major layout.
    std::vector<double> A(column_major.size());
    for (int r = 0; r < M; ++r)
        for (int c = 0; c < M; ++c)
            A[static_cast<std::size_t>(r) * M + c] = column_major[static_cast<std::size_t>(c) * M + r];
    return A;
}

std::vector<double> library_start_coupling_matrix(int row, const std::vector<double>& K, int b) {
    // The coupling block is M x b, that is m * b * b entries.
    std::vector<double> C(static_cast<std::size_t>(entry(row).m) * b * b);
    entry(row).coupling(const_view(K.size(), K.data()), b, view(C.size(), C.data()));
    return C;
}

std::vector<double> library_kernel_lag_block(int row, const std::vector<double>& K, int b, int lag) {
    const int M = entry(row).m * b;
    std::vector<double> B(static_cast<std::size_t>(M) * M);
    entry(row).lag(lag, 0, const_view(K.size(), K.data()), b, view(B.size(), B.data()));
    return B;
}

std::vector<double> library_gather_rhs(int row, const std::vector<double>& g, int b, int n) {
    // One right-hand-side entry per node and component: m * b values for step n.
    std::vector<double> rhs(static_cast<std::size_t>(entry(row).m) * b);
    entry(row).gather(n, const_view(g.size(), g.data()), b, view(rhs.size(), rhs.data()));
    return rhs;
}

}  // namespace kestrane_test::vie1
