// Cases of the second-kind collocation solves, one table per behaviour, walked at run time by
// vie2_rows_test.cpp. The data of setting rows 11-56 is in vie2_rows_11_56.cpp; rows 1-10 are
// pinned by the solver tests of tests/kestrane_solvers.
#pragma once

#include <limits>
#include <vector>

namespace vie2_rows {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// A number of the row's constants, as a double.
enum class quantity {
    weight,             // w_i
    quadrature_basis,   // L_j(c_i * c_p), the within-step block's basis value
    fine_basis,         // L_j(s / d^2) as the second-kind system solve samples it
    scalar_fine_basis,  // L_j(s / d^2) as the scalar solve samples it
    monomial,           // coefficient of tau^p of L_j, as the coefficient output writes it
};

struct constant_case {
    int row = 0;
    quantity what = quantity::weight;
    int i = 0;  // weight: node; quadrature_basis: equation node; fine: sample s; monomial: -
    int p = 0;  // quadrature_basis: quadrature node; monomial: power
    int j = 0;  // basis function
    double value = 0.0;
};

// (sample, value): kernel samples are value * identity, forcing samples value in every component.
struct sample_value {
    int sample = 0;
    double value = 0.0;
};

// A solve with known outcomes. Every kernel sample is kernel_fill * identity unless listed;
// the forcing is forcing_fill in every component (or the sample index itself when ramp is set)
// unless listed. Expected values are of component 0; NaN means "is NaN".
struct small_case {
    int row = 0;
    int b = 1;
    int a = 0;
    double fine_step = 0.0;
    double kernel_fill = 0.0;
    std::vector<sample_value> kernel{};
    double forcing_fill = 1.0;
    bool ramp = false;
    std::vector<sample_value> forcing{};
    int status = 0;                            // status_ok or status_solve_failed
    std::vector<sample_value> y{};             // y_out[sample*b] for listed samples
    bool y_is_sample_index = false;            // y_out[s*b + r] == s on 0..N*d*d
    std::vector<sample_value> coefficients{};  // coefficients[slot]
    int finite_until = -1;                     // y_out finite on samples 0..finite_until
};

extern const std::vector<constant_case> vie2_constants_11_56;
extern const std::vector<small_case> vie2_small_cases_11_56;

}  // namespace vie2_rows
