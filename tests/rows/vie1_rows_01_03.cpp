// First-kind rows 1 to 3: the settings with d = 1.
#include <limits>

#include "rows/vie1_rows.hpp"

namespace kestrane_test::vie1 {

namespace {
// Builds the expected data for first-kind rows 1 to 3, all with d = 1, and gathers every
// first-kind row. Each block makes one row_case, sets its constants and its sample, lag and
// forcing offsets, and adds solve cases. It then pushes a copy into the result. all_vie1_rows
// joins the four row groups in row order.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
}  // namespace

std::vector<row_case> vie1_rows_01_03() {
    std::vector<row_case> rows;
    // Shared by the solves below: every kernel sample is 1, and forcing sample i is i * 0.5.
    const kernel_function one = [](int, int, int) { return 1.0; };
    const forcing_function half_i = [](int i, int) { return i * 0.5; };

    {
        row_case r = make_row(1, 1, {0});
        r.constants = {{constant_kind::node, {0}, 0.0},
                       {constant_kind::weight, {0}, 1.0, {1, 1}},
                       {constant_kind::node_times_weight, {0, 0}, 0.0},
                       {constant_kind::start_at_quadrature, {0, 0}, nan},
                       {constant_kind::continuous_at_quadrature, {0, 0, 0}, nan},
                       {constant_kind::discontinuous_monomial, {0, 0}, 1.0},
                       {constant_kind::continuous_monomial, {0, 0}, nan},
                       {constant_kind::continuous_monomial, {0, 1}, inf}};
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {0};
        r.solves.push_back(make_solve("discontinuous, finite data: the zero step matrix is singular", 1, 5, 1.0, false,
                                      one, half_i, 2));
        // Kernel sample 0 is NaN, so the lag-0 matrix is NaN instead of the zero of the solve
        // above. The case expects no failure and every written output NaN.
        solve_case w = make_solve(
            "discontinuous, NaN lag-0 sample: a NaN pivot passes", 1, 5, 1.0, false,
            [](int i, int, int) { return i == 0 ? nan : 1.0; }, half_i, 0);
        w.all_written_nan = true;
        r.solves.push_back(w);
        rows.push_back(r);
    }
    {
        row_case r = make_row(2, 1, {1});
        r.constants = {{constant_kind::node, {0}, 1.0},
                       {constant_kind::start_at_end, {}, -0.0},
                       {constant_kind::continuous_at_end, {0}, 1.0},
                       {constant_kind::continuous_monomial, {0, 0}, 1.0},
                       {constant_kind::continuous_monomial, {0, 1}, -1.0},
                       {constant_kind::continuous_monomial, {1, 0}, +0.0},
                       {constant_kind::continuous_monomial, {1, 1}, 1.0}};
        r.within_step_samples = {0};
        r.lag_offsets = {0};
        r.forcing_offsets = {1};
        solve_case s = make_solve("right end-point rule, exact solution 1", 1, 9, 0.5, false, one, half_i, 0);
        // Every output sample and every unknown is 1. Only the even coefficient indices 0, 2, ...,
        // 14 are checked.
        for (int i = 0; i < 9; ++i) s.y_out.push_back({i, 1.0});
        for (int n = 0; n < 8; ++n) s.coefficients.push_back({2 * n, 1.0}), s.unknowns.push_back({n, 1.0});
        r.solves.push_back(s);
        // The continuous case copies the solve above and overrides only what the start value 0
        // changes: sample 0 and the coefficient pairs.
        solve_case c = s;
        c.what = "continuous, y0 = 0";
        c.continuous = true;
        c.y0 = {0.0};
        c.y_out = {{0, 0.0}};
        for (int i = 1; i < 9; ++i) c.y_out.push_back({i, 1.0});
        // With the continuous_monomial values above, step 0 gives 0 * (1, -1) + 1 * (0, 1) = (0,
        // 1). Later steps start at 1 and give (1, 0).
        c.coefficients = {{0, 0.0}, {1, 1.0}};
        for (int n = 1; n < 8; ++n) c.coefficients.push_back({2 * n, 1.0}), c.coefficients.push_back({2 * n + 1, 0.0});
        r.solves.push_back(c);
        r.solves.push_back(make_solve("b = 2, singular lag-0 matrix", 2, 4, 1.0, false, one, half_i, 2));
        rows.push_back(r);
    }
    {
        row_case r = make_row(3, 1, {0, 1});
        r.constants = {{constant_kind::weight, {0}, 0.5, {1, 2}},
                       {constant_kind::weight, {1}, 0.5, {1, 2}},
                       {constant_kind::discontinuous_at_quadrature, {1, 1, 0}, -0.0},
                       {constant_kind::lag0_sample, {1, 0}, 1}};
        r.within_step_samples = {0, 1};
        r.lag_offsets = {-1, 0, 1};
        r.forcing_offsets = {0, 1};
        r.solves.push_back(make_solve("discontinuous: singular at step 0", 3, 2, 1.0, false, one, half_i, 2));
        rows.push_back(r);
    }
    return rows;
}

std::vector<row_case> all_vie1_rows() {
    std::vector<row_case> rows;
    // Each part is a copy, since initializer_list elements are const, so the moves take rows from
    // that copy. The order is rows 1-3, 4-20, 21-36, 37-56.
    for (auto part : {vie1_rows_01_03(), vie1_rows_04_20(), vie1_rows_21_36(), vie1_rows_37_56()})
        for (auto& r : part) rows.push_back(std::move(r));
    return rows;
}

}  // namespace kestrane_test::vie1
