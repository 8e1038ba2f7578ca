// The six collocation exports behind one call: a solver tag, the caller's arrays with a guard
// band of sentinels around every output, regular problems of each kind for any dimension, and
// the supported settings as the library lists them.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kestrane.h"

namespace export_test {

enum class solver { vie1, vie1_vec, vie2, vie2_vec, vide, vide_vec };
inline constexpr solver all_solvers[] = {solver::vie1,     solver::vie1_vec, solver::vie2,
                                         solver::vie2_vec, solver::vide,     solver::vide_vec};

inline const char* name(solver s) {
    switch (s) {
        case solver::vie1:
            return "kestrane_solve_vie1";
        case solver::vie1_vec:
            return "kestrane_solve_vie1_vec";
        case solver::vie2:
            return "kestrane_solve_vie2";
        case solver::vie2_vec:
            return "kestrane_solve_vie2_vec";
        case solver::vide:
            return "kestrane_solve_vide";
        case solver::vide_vec:
            return "kestrane_solve_vide_vec";
    }
    return "?";
}
inline bool is_system(solver s) { return s == solver::vie1_vec || s == solver::vie2_vec || s == solver::vide_vec; }
inline bool first_kind(solver s) { return s == solver::vie1 || s == solver::vie1_vec; }
inline bool integro_differential(solver s) { return s == solver::vide || s == solver::vide_vec; }

struct setting {
    int d = 0;
    std::vector<int> k;
    int number = 0;  // 1-based place in the library's list, 0 for a setting built by hand
    int m() const { return static_cast<int>(k.size()); }
    std::string text() const {
        std::string t = "(";
        t += std::to_string(d);
        t += ";";
        for (std::size_t j = 0; j < k.size(); ++j) {
            t += j ? ", " : " ";
            t += std::to_string(k[j]);
        }
        t += ")";
        return t;
    }
    std::string label() const { return "row " + std::to_string(number) + " " + text(); }
};

inline std::vector<setting> supported_settings() {
    int records[56 * 6];
    kestrane_get_supported_settings(records);
    std::vector<setting> rows;
    for (int r = 0; r < 56; ++r) {
        setting s;
        s.d = records[6 * r];
        s.number = r + 1;
        for (int j = 1; j < 6 && records[6 * r + j] >= 0; ++j) s.k.push_back(records[6 * r + j]);
        rows.push_back(s);
    }
    return rows;
}

// The three settings the first kind refuses, whose discontinuous collocation is divergent.
inline bool refused_by_first_kind(const setting& s) {
    return (s.d == 3 && s.k == std::vector<int>{1}) || (s.d == 4 && s.k == std::vector<int>{1}) ||
           (s.d == 4 && s.k == std::vector<int>{1, 2});
}

// The status a regular problem gets from an export on a supported setting with a full step.
inline int expected_status(solver s, const setting& row) {
    if (!first_kind(s)) return status_ok;
    if (refused_by_first_kind(row)) return status_unsupported_setting;
    return row.k[0] == 0 ? status_solve_failed : status_ok;  // a collocation point at the step start
}

inline bool same_bits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }
inline bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same_bits(x[i], y[i])) return false;
    return true;
}

inline constexpr double sentinel = -7.25e77;
inline constexpr int count_sentinel = -77;
inline constexpr int guard = 4;

// One export call. Inputs hold exactly the element counts of the call; outputs sit inside a
// guard band, so a write outside them shows.
struct call {
    solver s = solver::vie1_vec;
    int a = 1, b = 1, d = 1;
    std::vector<int> k{1};
    int m = 1;
    double fine_step = 0.1;
    int write_coefficients = 1, continuous = 0;
    bool with_coefficients = true;
    std::vector<double> g, K, A, y0;  // g is f for the integro-differential exports
    std::vector<double> y, coefficients;
    int steps = count_sentinel;

    call() = default;
    call(solver which, const setting& row, int samples, int components)
        : s(which), a(samples), b(components), d(row.d), k(row.k), m(row.m()) {}

    std::int64_t step_total() const { return a >= 1 && d >= 1 ? (static_cast<std::int64_t>(a) - 1) / (d * d) : 0; }
    std::size_t samples() const { return a >= 1 ? static_cast<std::size_t>(a) : 0; }
    // Degree + 1 of the step polynomials.
    int terms() const { return integro_differential(s) || (first_kind(s) && continuous) ? m + 1 : m; }
    double H() const { return d * d * fine_step; }

    // A regular problem of this call's kind with b components. The first kind has the known
    // solution y_r(t) = cos(t + phi_r) for K(t) = exp(-t) P:
    //   g(t) = P (cos(t + phi) + sin(t + phi) - exp(-t) (cos phi + sin phi)) / 2.
    void fill_regular() {
        const std::size_t n = samples(), w = static_cast<std::size_t>(b);
        g.assign(n * w, 0.0);
        K.assign(n * w * w, 0.0);
        A.assign(integro_differential(s) ? n * w * w : 0, 0.0);
        y0.assign(w, 0.0);
        for (std::size_t r = 0; r < w; ++r) y0[r] = std::cos(phase(r));
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) * fine_step, decay = std::exp(-t);
            for (std::size_t r = 0; r < w; ++r) {
                double sum = 0.0;
                for (std::size_t c = 0; c < w; ++c) {
                    const double P = coupling(r, c);
                    if (first_kind(s)) {
                        const double p = phase(c);
                        sum += P * (std::cos(t + p) + std::sin(t + p) - decay * (std::cos(p) + std::sin(p))) / 2;
                        K[(i * w + r) * w + c] = decay * P;
                    } else {
                        K[(i * w + r) * w + c] = 0.5 * decay * P;
                        if (!A.empty()) A[(i * w + r) * w + c] = (r == c ? -0.5 - 0.25 * t : 0.1 * P);
                    }
                }
                g[i * w + r] = first_kind(s) ? sum : std::cos(t + phase(r)) + 0.25 * static_cast<double>(r);
            }
        }
    }
    static double phase(std::size_t r) { return 0.25 * static_cast<double>(r); }
    double coupling(std::size_t r, std::size_t c) const {
        const std::size_t w = static_cast<std::size_t>(b);
        return r == c ? 1.0 : (c == (r + 1) % w ? 0.125 : 0.0);
    }

    void prepare_outputs() {
        const std::int64_t width = b > 0 ? b : 1;
        prepare_outputs(samples() * static_cast<std::size_t>(width),
                        static_cast<std::size_t>((m + 1) * width * step_total()));
    }
    // Outputs of the given sizes, for a call that announces more samples than it may touch.
    void prepare_outputs(std::size_t y_slots, std::size_t coefficient_slots) {
        y.assign(y_slots + 2 * guard, sentinel);
        coefficients.assign(coefficient_slots + 2 * guard, sentinel);
        steps = count_sentinel;
    }

    // Runs the export with the arrays as they are (inputs may be empty for calls that must be
    // refused before any array is read: those get null pointers).
    int run() {
        prepare_outputs();
        return run_in_place();
    }
    int run_in_place() {
        auto in = [](const std::vector<double>& v) { return v.empty() ? nullptr : v.data(); };
        double* yo = y.data() + guard;
        double* co = with_coefficients ? coefficients.data() + guard : nullptr;
        const double y0_value = y0.empty() ? 0.0 : y0[0];
        switch (s) {
            case solver::vie1:
                return kestrane_solve_vie1(in(g), in(K), a, y0_value, fine_step, d, k.data(), m, write_coefficients,
                                           continuous, yo, co, &steps);
            case solver::vie1_vec:
                return kestrane_solve_vie1_vec(in(g), in(K), a, b, in(y0), fine_step, d, k.data(), m,
                                               write_coefficients, continuous, yo, co, &steps);
            case solver::vie2:
                return kestrane_solve_vie2(in(g), in(K), a, fine_step, d, k.data(), m, write_coefficients, yo, co,
                                           &steps);
            case solver::vie2_vec:
                return kestrane_solve_vie2_vec(in(g), in(K), a, b, fine_step, d, k.data(), m, write_coefficients, yo,
                                               co, &steps);
            case solver::vide:
                return kestrane_solve_vide(in(g), in(K), in(A), a, y0_value, fine_step, d, k.data(), m,
                                           write_coefficients, yo, co, &steps);
            case solver::vide_vec:
                return kestrane_solve_vide_vec(in(g), in(K), in(A), a, b, in(y0), fine_step, d, k.data(), m,
                                               write_coefficients, yo, co, &steps);
        }
        return -1;
    }

    double sample(std::size_t i, int r) const { return y[guard + i * static_cast<std::size_t>(b) + r]; }
    double coefficient(std::int64_t n, int q, int r) const {
        return coefficients[static_cast<std::size_t>(guard + (n * (m + 1) + q) * b + r)];
    }
    // Step n's polynomial of component r at tau, by Horner, and the sum of its |coefficients|.
    double step_value(std::int64_t n, int r, double tau) const {
        double v = 0.0;
        for (int q = terms() - 1; q >= 0; --q) v = v * tau + coefficient(n, q, r);
        return v;
    }
    double step_size(std::int64_t n, int r) const {
        double v = 0.0;
        for (int q = 0; q < terms(); ++q) v += std::fabs(coefficient(n, q, r));
        return v;
    }

    bool outputs_untouched() const {
        return steps == count_sentinel && std::all_of(y.begin(), y.end(), [](double v) { return v == sentinel; }) &&
               std::all_of(coefficients.begin(), coefficients.end(), [](double v) { return v == sentinel; });
    }
    bool guards_intact() const {
        for (int i = 0; i < guard; ++i)
            if (y[i] != sentinel || y[y.size() - 1 - i] != sentinel || coefficients[i] != sentinel ||
                coefficients[coefficients.size() - 1 - i] != sentinel)
                return false;
        return true;
    }
};

}  // namespace export_test
