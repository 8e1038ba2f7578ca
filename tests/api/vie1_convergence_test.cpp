// Convergence of the first-kind solves on problems with known solutions: with the kernel
// K(t) = exp(-t) P (P a constant matrix) and y_r(t) = cos(t + phi_r), the right-hand side is
//   g(t) = P (cos(t + phi) + sin(t + phi) - exp(-t) (cos phi + sin phi)) / 2.
// Collocation theory for the discontinuous space of degree m - 1 on nodes 0 < c_1 < ... < c_m
// with rho = (-1)^m prod (1 - c_j) / c_j in [-1, 1) gives a uniform error O(h^m), and O(h^(m-1))
// for rho = 1 ((3; 1, 2) and (4; 1, 3)); the continuous space is stable
// only for some node sets (those with c_m = 1 among the tested ones), where it keeps order m.
// Each case halves the step twice and checks the observed order of the last halving.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "kestrane.h"

namespace {

struct problem {
    int b;
    std::vector<double> P;    // b x b, row-major
    std::vector<double> phi;  // b phases
};

problem scalar_problem() { return {1, {1.0}, {0.0}}; }

problem coupled_pair() { return {2, {1.0, 0.5, 0.25, 1.0}, {0.0, -std::acos(0.0)}}; }  // y = (cos t, sin t)

problem nine_components() {
    problem p{9, std::vector<double>(81, 0.0), {}};
    for (int r = 0; r < 9; ++r) {
        p.P[r * 9 + r] = 1.0;
        p.P[r * 9 + (r + 1) % 9] = 0.1;
        p.phi.push_back(0.25 * r);
    }
    return p;
}

// Largest error over every sample of [0, 1] and every component, or NaN when the solve failed.
double max_error(const problem& p, int d, const std::vector<int>& k, int steps, int continuous) {
    const int b = p.b, a = steps * d * d + 1;
    const double h = 1.0 / (steps * d * d);
    std::vector<double> g(static_cast<std::size_t>(a) * b), K(static_cast<std::size_t>(a) * b * b), y(g.size()), y0(b);
    for (int r = 0; r < b; ++r) y0[r] = std::cos(p.phi[r]);
    for (int i = 0; i < a; ++i) {
        const double t = i * h, decay = std::exp(-t);
        std::vector<double> base(b);
        for (int r = 0; r < b; ++r)
            base[r] =
                (std::cos(t + p.phi[r]) + std::sin(t + p.phi[r]) - decay * (std::cos(p.phi[r]) + std::sin(p.phi[r]))) /
                2;
        for (int r = 0; r < b; ++r) {
            double sum = 0.0;
            for (int c = 0; c < b; ++c) sum += p.P[r * b + c] * base[c];
            g[i * b + r] = sum;
            for (int c = 0; c < b; ++c) K[(i * b + r) * b + c] = decay * p.P[r * b + c];
        }
    }
    int count = 0;
    const int status = kestrane_solve_vie1_vec(g.data(), K.data(), a, b, y0.data(), h, d, k.data(),
                                               static_cast<int>(k.size()), 0, continuous, y.data(), nullptr, &count);
    if (status != status_ok || count != steps) return std::nan("");
    double worst = 0.0;
    for (int i = 0; i < a; ++i)
        for (int r = 0; r < b; ++r) worst = std::fmax(worst, std::fabs(y[i * b + r] - std::cos(i * h + p.phi[r])));
    return worst;
}

struct convergence_case {
    std::string name;
    int d;
    std::vector<int> k;
    int continuous;
    double order;  // expected
    problem p;
};

void PrintTo(const convergence_case& c, std::ostream* os) { *os << c.name; }

class Vie1Convergence : public ::testing::TestWithParam<convergence_case> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

TEST_P(Vie1Convergence, ErrorFallsAtTheCollocationOrder) {
    const convergence_case& c = GetParam();
    const double e16 = max_error(c.p, c.d, c.k, 16, c.continuous);
    const double e32 = max_error(c.p, c.d, c.k, 32, c.continuous);
    const double e64 = max_error(c.p, c.d, c.k, 64, c.continuous);
    ASSERT_FALSE(std::isnan(e16) || std::isnan(e32) || std::isnan(e64));
    const double observed = std::log2(e32 / e64);
    RecordProperty("observed_order", std::to_string(observed));
    EXPECT_GT(observed, c.order - 0.15) << "errors " << e16 << ", " << e32 << ", " << e64;
    EXPECT_LT(observed, c.order + 0.3) << "errors " << e16 << ", " << e32 << ", " << e64;
    EXPECT_GT(std::log2(e16 / e32), c.order - 0.3);
    EXPECT_LT(e64, std::pow(0.5, c.order * 6));  // h = 1/64: the constant stays moderate
}

std::vector<convergence_case> cases() {
    std::vector<convergence_case> v;
    auto add = [&](int d, std::vector<int> k, int continuous, double order, problem p, const char* tag) {
        std::string name("d");
        name += static_cast<char>('0' + d);
        name += "_k";
        for (int j : k) name += static_cast<char>('0' + j);
        name += continuous ? "_continuous" : "_discontinuous";
        name += tag;
        v.push_back({name, d, std::move(k), continuous, order, std::move(p)});
    };
    // Discontinuous space, degree m - 1: order m, for every setting the first kind solves, with
    // one component and with nine (a run-time dimension).
    int records[56 * 6];
    kestrane_get_supported_settings(records);
    for (int row = 0; row < 56; ++row) {
        const int d = records[6 * row];
        std::vector<int> k;
        for (int j = 1; j < 6 && records[6 * row + j] >= 0; ++j) k.push_back(records[6 * row + j]);
        const bool refused = (d == 3 && k == std::vector<int>{1}) || (d == 4 && k == std::vector<int>{1}) ||
                             (d == 4 && k == std::vector<int>{1, 2});
        if (refused || k[0] == 0) continue;  // refused, or singular with a node at the step start
        // rho = (-1)^m prod (1 - c_j) / c_j; rho = 1 loses one order.
        long long numerator = 1, denominator = 1;
        for (int j : k) numerator *= d - j, denominator *= j;
        const bool rho_one = k.size() % 2 == 0 && numerator == denominator;
        const double order = static_cast<double>(k.size()) - (rho_one ? 1 : 0);
        add(d, k, 0, order, scalar_problem(), "");
        add(d, k, 0, order, nine_components(), "_b9");
    }
    // Continuous space, degree m, on node sets where it is stable.
    add(1, {1}, 1, 1, scalar_problem(), "");        // row 2
    add(3, {1, 2, 3}, 1, 3, scalar_problem(), "");  // row 24
    add(4, {1, 2, 4}, 1, 3, scalar_problem(), "");  // row 48
    add(4, {1, 3, 4}, 1, 3, scalar_problem(), "");  // row 49
    // Systems: a coupled pair (fixed dimension) and nine components (run-time dimension).
    add(2, {1, 2}, 0, 2, coupled_pair(), "_b2");
    add(3, {1, 2, 3}, 1, 3, coupled_pair(), "_b2");
    add(4, {1, 2, 4}, 1, 3, nine_components(), "_b9");
    return v;
}

INSTANTIATE_TEST_SUITE_P(Rows, Vie1Convergence, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
