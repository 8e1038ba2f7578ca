// Subsets of one size of a small array, walked by bit operations on a 32-bit mask.
//
// A subset is a mask over the array's positions plus a view of the whole array. Positions run
// 0..30; bit 31 alone (0x80000000) is the end sentinel that `next_subset` stores after the last
// subset of a size, so an array has at most 31 elements. The subsets of one size are visited in
// lexicographic order of their ascending position lists (last position fastest): for n = 4,
// k = 2 the masks are 0x3, 0x5, 0x9, 0x6, 0xA, 0xC. The Lagrange coefficient routine adds its
// elementary symmetric sums in exactly this order, so the order is part of its results' bits.
//
// Typical loop:
//     for (auto s = first_subset(nodes, k); !at_end(s); next_subset(s))
//         for_each_element(s, [&](double x) { ... });
//
// Broken assumptions are assertion failures reported as utility::precondition_failure; the
// internal consistency assertions carry an empty message.
#pragma once

#include <cstdint>

#include "utility/view.hpp"

namespace utility {

struct bit_subset {
    std::uint32_t mask = 0;       // bit i set: position i belongs to the subset
    view<const double> elements;  // the whole array the mask selects from; not owned
};

inline constexpr std::uint32_t subset_end_sentinel = 0x80000000u;

// Assertion failure without a message (internal consistency tests of the subset walk).
[[noreturn]] void fail_subset_assertion();

// True when bit `position` of `mask` is set. Position 31 is valid (it tests for the end
// sentinel); 32 or more fails with "bad bit position".
inline bool test_bit(std::uint32_t mask, std::uint64_t position) {
    require(position < 32, "bad bit position");
    return ((mask >> position) & 1u) != 0;
}

inline bool at_end(const bit_subset& s) { return test_bit(s.mask, 31); }

// The first subset of size k of `elements` (its k lowest positions); needs k <= n <= 31.
bit_subset first_subset(view<const double> elements, std::uint32_t k);

// Moves `s` to the next subset of the same size, or to the end sentinel after the last one.
// Reads only the mask and the array's length.
void next_subset(bit_subset& s);

// Calls visit(element) for the selected elements in increasing position order.
template <class Visit>
void for_each_element(const bit_subset& s, Visit&& visit) {
    if (at_end(s)) fail_subset_assertion();
    for (std::uint64_t position = s.elements.length; position < 32; ++position)
        require(!test_bit(s.mask, position), "1 bits found in positions not corresponsing to elements in set");
    // Walk mask and view together: drop the first element while the lowest bit is clear; when it
    // is set, the first element is the next selected one.
    std::uint32_t mask = s.mask;
    view<const double> rest = s.elements;
    while (mask != 0) {
        if (rest.length == 0) fail_subset_assertion();
        if (test_bit(mask, 0)) visit(rest.data[0]);
        mask >>= 1;
        rest = rest.sub(1, rest.length - 1);
    }
}

}  // namespace utility
