// Reproducible test data: n values drawn uniformly from [-1, 1).
#pragma once

#include <cstddef>
#include <random>
#include <vector>

inline std::vector<double> random_values(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = dist(rng);
    return v;
}
