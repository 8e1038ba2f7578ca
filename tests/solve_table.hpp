// A table of collocation solves through the C exports: every family, every row, long enough for
// the history's FFT blocks and its kernel-spectrum caches, with data formed without the C math
// library so that the same inputs arise on every platform. Shared by the tests that compare
// whole solves bit for bit.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kestrane.h"

namespace solve_table {

// Builds a fixed list of collocation solves, runs each one through the C export for its family,
// and reduces each result to a hash or a bitwise comparison. cases() lists every family and row.
// run() reads the row's d and node list from the library's settings table, builds inputs on a grid
// of a = N·d² + 1 samples spanning [0, 1], and dispatches on the family. hash and same_bits then
// compare results across runs. Outputs start filled with -7.0, so any slot an export leaves
// unwritten still enters the comparison.
enum class family { vie2, vie2_vec, vie1_vec_continuous, vie1_vec_discontinuous, vide, vide_vec };

struct solve_case {
    family kind;
    // Used as a 1-based index into the settings table; 0 or 57 would read outside it.
    int row;    // 1..56
    int b;      // system dimension (scalar exports: 1)
    int steps;  // N; a = N*d*d + 1 samples
};

struct solve_result {
    int status = -1;
    int step_count = -1;
    std::vector<double> y, coefficients;
};

inline const char* name_of(family kind) {
    switch (kind) {
        case family::vie2:
            return "vie2";
        case family::vie2_vec:
            return "vie2_vec";
        case family::vie1_vec_continuous:
            return "vie1_vec continuous";
        case family::vie1_vec_discontinuous:
            return "vie1_vec discontinuous";
        case family::vide:
            return "vide";
        case family::vide_vec:
            return "vide_vec";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

inline std::string describe(const solve_case& c) {
    return std::string(name_of(c.kind)) + " row " + std::to_string(c.row) + " b " + std::to_string(c.b) + " steps " +
           std::to_string(c.steps);
}

// Every family at every row with 150 steps (FFT blocks of 32 and 64 inputs), then long solves of
// rows 10 and 56 whose later levels run out of spectrum-cache budget.
inline std::vector<solve_case> cases() {
    // 6 families × 56 rows give 336 cases, then 4 long solves for each of the 2 rows, 344 in all.
    std::vector<solve_case> all;
    for (family kind : {family::vie2, family::vie2_vec, family::vie1_vec_continuous, family::vie1_vec_discontinuous,
                        family::vide, family::vide_vec})
        for (int row = 1; row <= 56; ++row) {
            // The vector forms run at b = 2 so that the off-diagonal kernel and A terms take part.
            const bool vector_form = kind != family::vie2 && kind != family::vide;
            all.push_back({kind, row, vector_form ? 2 : 1, 150});
        }
    for (int row : {10, 56}) {
        all.push_back({family::vie2, row, 1, 2100});
        all.push_back({family::vie2_vec, row, 3, 1100});
        all.push_back({family::vide_vec, row, 2, 1100});
        all.push_back({family::vie1_vec_continuous, row, 2, 1100});
    }
    return all;
}

inline solve_result run(const solve_case& c) {
    // Filled once per process and shared by every later call; each row takes 6 ints: d, then up to
    // 5 nodes ended by -1.
    static const std::vector<int> settings = [] {
        std::vector<int> s(56 * 6);
        kestrane_get_supported_settings(s.data());
        return s;
    }();
    const int* setting = settings.data() + (c.row - 1) * 6;
    const int d = setting[0];
    int m = 0;
    while (m < 5 && setting[1 + m] != -1) ++m;
    const int* k = setting + 1;
    // Example: 150 steps at d = 2 give a = 601 and h = 1/600, so t runs from 0 to 1.
    const int a = c.steps * d * d + 1;
    const int b = c.b;
    const double h = 1.0 / static_cast<double>(a - 1);

    std::vector<double> g(static_cast<std::size_t>(a) * b), K(static_cast<std::size_t>(a) * b * b),
        A(static_cast<std::size_t>(a) * b * b), y0(b);
    for (int i = 0; i < a; ++i) {
        const double t = i * h;
        for (int r = 0; r < b; ++r) {
            g[i * b + r] = 1.0 / (1.0 + t + 0.5 * r) + 0.25 * t;
            for (int s = 0; s < b; ++s) {
                // The off-diagonal entries are antisymmetric, 0.1·(r − s), and the diagonal is
                // 0.8, each damped by 1/(1 + t²).
                K[(i * b + r) * b + s] = (r == s ? 0.8 : 0.1 * (r - s)) / (1.0 + t * t);
                A[(i * b + r) * b + s] = r == s ? -1.0 / (2.0 + t) : 0.05 / (1.0 + t + s);
            }
        }
    }
    for (int r = 0; r < b; ++r) y0[r] = 1.0 + 0.5 * r;

    solve_result out;
    out.y.assign(static_cast<std::size_t>(a) * b, -7.0);
    // Sized for m + 1 coefficients per step and component.
    out.coefficients.assign(static_cast<std::size_t>(c.steps) * (m + 1) * b, -7.0);
    double* y = out.y.data();
    double* coefficients = out.coefficients.data();
    int* n = &out.step_count;
    switch (c.kind) {
        case family::vie2:
            // The write flag is 1 for every family, so the coefficient buffer is always compared.
            out.status = kestrane_solve_vie2(g.data(), K.data(), a, h, d, k, m, 1, y, coefficients, n);
            break;
        case family::vie2_vec:
            out.status = kestrane_solve_vie2_vec(g.data(), K.data(), a, b, h, d, k, m, 1, y, coefficients, n);
            break;
        case family::vie1_vec_continuous:
        case family::vie1_vec_discontinuous:
            out.status = kestrane_solve_vie1_vec(g.data(), K.data(), a, b, y0.data(), h, d, k, m, 1,
                                                 c.kind == family::vie1_vec_continuous, y, coefficients, n);
            break;
        case family::vide:
            // The scalar differential form takes only the first initial value.
            out.status = kestrane_solve_vide(g.data(), K.data(), A.data(), a, y0[0], h, d, k, m, 1, y, coefficients, n);
            break;
        case family::vide_vec:
            out.status = kestrane_solve_vide_vec(g.data(), K.data(), A.data(), a, b, y0.data(), h, d, k, m, 1, y,
                                                 coefficients, n);
            break;
    }
    return out;
}

// FNV-1a over the status, the step count and the bits of every output value.
inline std::uint64_t hash(const solve_result& r) {
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&](const void* p, std::size_t bytes) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ c[i]) * 1099511628211ull;
    };
    // The status and step count are hashed as native-order bytes, so a stored hash matches only on
    // the same byte order.
    add(&r.status, sizeof r.status);
    add(&r.step_count, sizeof r.step_count);
    add(r.y.data(), r.y.size() * sizeof(double));
    add(r.coefficients.data(), r.coefficients.size() * sizeof(double));
    return h;
}

inline bool same_bits(const solve_result& x, const solve_result& y) {
    // The sizes are checked before memcmp so it never reads past the shorter vector; bitwise
    // equality also separates -0.0 from +0.0 and tells NaN payloads apart.
    return x.status == y.status && x.step_count == y.step_count && x.y.size() == y.y.size() &&
           x.coefficients.size() == y.coefficients.size() &&
           std::memcmp(x.y.data(), y.y.data(), x.y.size() * sizeof(double)) == 0 &&
           std::memcmp(x.coefficients.data(), y.coefficients.data(), x.coefficients.size() * sizeof(double)) == 0;
}

}  // namespace solve_table
