#include "utility/bit_subset.hpp"

#include <bit>

namespace utility {

namespace {

// The k lowest bits set, k in 0..31.
std::uint32_t low_bits(std::uint32_t k) { return ~(0xFFFFFFFFu << k); }

void check(bool condition) {
    if (!condition) fail_subset_assertion();
}

}  // namespace

void fail_subset_assertion() { fail_precondition(""); }

bit_subset first_subset(view<const double> elements, std::uint32_t k) {
    require(elements.length <= 31 && k <= elements.length, "a subset needs k <= n <= 31 elements");
    return bit_subset{low_bits(k), elements};
}

void next_subset(bit_subset& s) {
    check(!test_bit(s.mask, 31));
    // Masks of this iteration hold positions below n <= 31; checking n keeps every shift below
    // 32 bits.
    check(s.elements.length <= 31);
    const auto n = static_cast<std::uint32_t>(s.elements.length);
    const auto k = static_cast<std::uint32_t>(std::popcount(s.mask));

    // The last subset of size k holds the k highest positions n-k .. n-1 (k = 0: the empty one).
    if (k <= n && s.mask == (low_bits(k) << (n - k))) {
        s.mask = subset_end_sentinel;
        return;
    }
    check(n >= 1);
    if (!test_bit(s.mask, n - 1)) {
        // The highest set position moves up by one.
        const std::uint32_t g = 31u - static_cast<std::uint32_t>(std::countl_zero(s.mask));
        check(s.mask != 0 && g + 1 < n);
        s.mask = (s.mask & ~(1u << g)) | (1u << (g + 1));
        return;
    }
    // Position n-1 is set: r set positions n-r .. n-1 at the top, position n-r-1 clear.
    std::uint32_t r = 0;
    while (r < n && test_bit(s.mask, n - 1 - r)) ++r;
    check(r < n);  // a clear position below the top run
    const std::uint32_t gap = n - r - 1;
    const std::uint32_t below = s.mask & low_bits(gap);
    check(below != 0);  // a set position below the gap
    const std::uint32_t v = 31u - static_cast<std::uint32_t>(std::countl_zero(below));
    check(v + r + 1 < n);
    // Clear v, set v+1 .. v+r+1 (the moved bit followed by the top run), clear v+r+2 .. n-1.
    std::uint32_t mask = s.mask & ~(1u << v);
    mask |= low_bits(r + 1) << (v + 1);
    mask &= ~(low_bits(n - (v + r + 2)) << (v + r + 2));
    s.mask = mask;
}

}  // namespace utility
