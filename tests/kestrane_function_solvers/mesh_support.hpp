// Helpers shared by the tests of the block systems with mesh values (first kind with mesh
// values, integro-differential): the 45 shapes, random numbers with optional signed zeros and
// comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "block_support.hpp"

namespace mesh_test {

using block_test::dense_system;
using block_test::form;

struct shape {
    form f;
    int p, dim;
    int order() const { return p * dim; }
};

// Scalar entries for p = 1..5 and system entries for every (p, dim).
inline std::vector<shape> all_shapes() {
    std::vector<shape> shapes;
    for (int p = 1; p <= 5; ++p) {
        shapes.push_back({form::scalar, p, 1});
        for (int dim = 1; dim <= 8; ++dim) shapes.push_back({form::system, p, dim});
    }
    return shapes;
}

inline std::string shape_name(const ::testing::TestParamInfo<shape>& info) {
    const shape& s = info.param;
    return std::string(block_test::name(s.f)) + "_p" + std::to_string(s.p) + "_dim" + std::to_string(s.dim);
}

inline std::uint64_t seed_of(const shape& s) { return 100u * static_cast<std::uint64_t>(s.f) + 10u * s.p + s.dim; }

// Uniform numbers in (-1, 1); with probability `zeros` a signed zero instead.
struct random_source {
    std::mt19937_64 rng;
    double zeros;
    random_source(std::uint64_t seed, double zero_probability) : rng(seed), zeros(zero_probability) {}
    double unit() { return std::uniform_real_distribution<double>(-1.0, 1.0)(rng); }
    double maybe_zero(double v) {
        if (!std::bernoulli_distribution(zeros)(rng)) return v;
        return std::bernoulli_distribution(0.5)(rng) ? -0.0 : 0.0;
    }
    double value() { return maybe_zero(unit()); }
};

// The dense reference solve of a whole system; a failure to solve fails the test.
inline std::vector<double> reference_solution(const dense_system& sys) {
    std::vector<double> x = block_test::reference_solve(sys);
    EXPECT_EQ(x.size(), static_cast<std::size_t>(sys.order)) << "the reference system is singular";
    x.resize(sys.order, 0.0);
    return x;
}

// Largest difference of got[first + q] from want[q], relative to the largest |want|.
inline double relative_error(const std::vector<double>& got, std::size_t first, const std::vector<double>& want) {
    double error = 0.0, size = 0.0;
    for (std::size_t q = 0; q < want.size(); ++q) {
        error = std::max(error, std::fabs(got[first + q] - want[q]));
        size = std::max(size, std::fabs(want[q]));
    }
    return error / size;
}

// got[q] for q < written holds want[q] bit for bit; got[q] for q >= written is untouched.
inline void expect_prefix_written(const std::vector<double>& got, const std::vector<double>& want, std::size_t written,
                                  const char* what) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t q = 0; q < got.size(); ++q) {
        const double expected = q < written ? want[q] : block_test::untouched;
        EXPECT_TRUE(block_test::same_bits(got[q], expected))
            << what << "[" << q << "] = " << got[q] << ", want " << expected;
    }
}

}  // namespace mesh_test
