// Index-checked array views: (length, pointer) pairs that the library's routines, and the C++
// entries of the block-system solvers, take instead of raw pointers. A failed check throws
// `precondition_failure`; the C exports catch it, so a broken precondition never touches memory
// outside an array.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace utility {

struct precondition_failure : std::logic_error {
    using std::logic_error::logic_error;
};

[[noreturn]] inline void fail_precondition(const char* what) { throw precondition_failure(what); }

inline void require(bool condition, const char* what) {
    if (!condition) fail_precondition(what);
}

template <class T>
struct view {
    std::uint64_t length = 0;
    T* data = nullptr;

    constexpr view() = default;
    constexpr view(std::uint64_t n, T* p) : length(n), data(p) {}
    // A view of mutable elements converts to a view of const ones.
    template <class U>
        requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
    constexpr view(view<U> other) : length(other.length), data(other.data) {}

    T& operator[](std::uint64_t i) const {
        require(i < length, "index out of range");
        return data[i];
    }
    // Checked sub-range [first, first + n); hot loops take one of these and then use data directly.
    view sub(std::uint64_t first, std::uint64_t n) const {
        require(first <= length && n <= length - first, "index out of range");
        return view(n, data + first);
    }
    std::uint64_t size() const { return length; }
};

}  // namespace utility
