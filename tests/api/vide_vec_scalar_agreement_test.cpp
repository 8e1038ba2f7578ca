// At b = 1 the system form kestrane_solve_vide_vec and the scalar kestrane_solve_vide solve the
// same discretisation; the two group some products differently (the scalar step matrix and
// start-value terms, and its antiderivatives at the nodes formed at run time), so they agree to
// a few units in the last place of the solution's size rather than to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kestrane.h"

namespace {

struct row_record {
    int d = 0;
    std::vector<int> k;
};

std::vector<row_record> supported_rows() {
    std::vector<int> records(56 * 6);
    kestrane_get_supported_settings(records.data());
    std::vector<row_record> rows(56);
    for (int s = 0; s < 56; ++s) {
        rows[s].d = records[6 * s];
        for (int j = 0; j < 5 && records[6 * s + 1 + j] >= 0; ++j) rows[s].k.push_back(records[6 * s + 1 + j]);
    }
    return rows;
}

}  // namespace

TEST(VideVecScalarAgreement, OneComponentSystemMatchesTheScalarSolve) {
    int row = 0;
    for (const row_record& s : supported_rows()) {
        ++row;
        const int dd = s.d * s.d, m = static_cast<int>(s.k.size());
        const int a = 12 * dd + 1, N = 12;
        const double h = 0.4 / dd;
        std::vector<double> f(a), K(a), A(a);
        for (int i = 0; i < a; ++i) {
            const double t = i * h;
            f[i] = 1.0 + t * (1.0 - t);
            K[i] = 1.0 / (1.0 + t);
            A[i] = -0.5 + t / (3.0 + t);
        }
        const double y0 = 0.75;
        std::vector<double> y_scalar(a, 9.0), c_scalar((m + 1) * N, 9.0), y_vec(a, 9.0), c_vec((m + 1) * N, 9.0);
        int steps_scalar = -1, steps_vec = -1;
        ASSERT_EQ(kestrane_solve_vide(f.data(), K.data(), A.data(), a, y0, h, s.d, s.k.data(), m, 1, y_scalar.data(),
                                      c_scalar.data(), &steps_scalar),
                  status_ok);
        ASSERT_EQ(kestrane_solve_vide_vec(f.data(), K.data(), A.data(), a, 1, &y0, h, s.d, s.k.data(), m, 1,
                                          y_vec.data(), c_vec.data(), &steps_vec),
                  status_ok);
        ASSERT_EQ(steps_scalar, N);
        ASSERT_EQ(steps_vec, N);
        double worst = 0.0, largest = 0.0;
        for (int i = 0; i < a; ++i) largest = std::fmax(largest, std::fabs(y_scalar[i]));
        for (int i = 0; i < a; ++i) worst = std::fmax(worst, std::fabs(y_scalar[i] - y_vec[i]) / largest);
        double worst_c = 0.0, largest_c = 0.0;
        for (int i = 0; i < (m + 1) * N; ++i) largest_c = std::fmax(largest_c, std::fabs(c_scalar[i]));
        for (int i = 0; i < (m + 1) * N; ++i)
            worst_c = std::fmax(worst_c, std::fabs(c_scalar[i] - c_vec[i]) / largest_c);
        // Measured against the largest magnitude: the solution crosses zero, and the monomial
        // coefficients of the higher-degree rows cancel heavily (up to about 75 units).
        EXPECT_LE(worst, 16 * 0x1p-52) << "row " << row;
        EXPECT_LE(worst_c, 128 * 0x1p-52) << "row " << row;
    }
}
