// Exact rational arithmetic at build time, for the checks that hold the setting constants against
// their exact values (constants_check.cpp, vide_constants_check.cpp).
#pragma once

#include <array>
#include <cstddef>

namespace kestrane_solvers::exact {

struct fraction {
    __int128 num = 0, den = 1;
};

constexpr __int128 gcd(__int128 a, __int128 b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a == 0 ? 1 : a;
}
constexpr fraction reduce(__int128 num, __int128 den) {
    if (den < 0) num = -num, den = -den;
    const __int128 g = gcd(num, den);
    return {num / g, den / g};
}
constexpr fraction operator+(fraction a, fraction b) { return reduce(a.num * b.den + b.num * a.den, a.den * b.den); }
constexpr fraction operator-(fraction a, fraction b) { return a + fraction{-b.num, b.den}; }
constexpr fraction operator*(fraction a, fraction b) { return reduce(a.num * b.num, a.den * b.den); }
constexpr fraction operator/(fraction a, fraction b) { return reduce(a.num * b.den, a.den * b.num); }

// beta_j(x), the integral from 0 to x of the Lagrange function of node j on the nodes k/d: the
// numerator polynomial expanded, integrated, evaluated. beta_j(1) is the weight of node j.
template <std::size_t M>
constexpr fraction beta(int d, const std::array<int, M>& k, std::size_t j, fraction x) {
    std::array<fraction, M + 1> coefficient{};
    coefficient[0] = {1, 1};
    std::size_t degree = 0;
    fraction denominator{1, 1};
    for (std::size_t t = 0; t < M; ++t) {
        if (t == j) continue;
        const fraction minus_x{-k[t], d};
        for (std::size_t q = degree + 1; q >= 1; --q) coefficient[q] = coefficient[q - 1] + minus_x * coefficient[q];
        coefficient[0] = minus_x * coefficient[0];
        ++degree;
        denominator = denominator * fraction{k[j] - k[t], d};
    }
    fraction sum{0, 1}, power = x;
    for (std::size_t q = 0; q <= degree; ++q) {
        sum = sum + coefficient[q] / fraction{static_cast<__int128>(q + 1), 1} * power;
        power = power * x;
    }
    return sum / denominator;
}

}  // namespace kestrane_solvers::exact
