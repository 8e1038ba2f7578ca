// Work memory of a solve: arrays that are scratch for one call (the history's arrays, transform
// scratch, kernel spectra, a solver's step arrays) come from the calling thread's store, which
// keeps them mapped for the next solve on that thread. The store is owned by the runtime layer
// (one per registered thread); it serves blocks only while a solve scope has made it current,
// and otherwise every array is allocated and freed on its own, as a plain vector would be.
//
// Arrays are handed out uninitialised: their users write every element before reading it and
// zero only what their arithmetic needs. Memory a store keeps is bounded by the largest total a
// recent solve on its thread had in use; the runtime releases it on collection and thread exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "utility/view.hpp"

namespace utility::work_memory {

class store;

// One allocation: `owner` is the store it returns to, or null for a block freed on release.
struct block {
    void* data = nullptr;
    std::size_t bytes = 0;
    store* owner = nullptr;
};

// At least `bytes` bytes, 64-byte aligned, from the calling thread's current store or else
// freshly allocated; std::bad_alloc when it cannot be had. Large blocks are advised for
// transparent huge pages on Linux.
block acquire(std::size_t bytes);
void release(block& b) noexcept;

// The store of the calling thread's running solve, or null.
store* current() noexcept;

class store {
public:
    store();
    ~store();  // the store must be idle
    store(const store&) = delete;
    store& operator=(const store&) = delete;

    // The owner brackets a solve: begin makes the store current on the calling thread (waiting
    // while a collection releases its memory); end returns it to idle and trims what it keeps
    // to the largest total in use over its recent solves. Nesting is counted.
    void begin_solve();
    void end_solve() noexcept;
    // Releases every kept block unless a solve is running on the store; false then.
    bool try_release_all() noexcept;

    // Bytes held, in use or not; read by the owner, or by others while no solve runs (false
    // then, and `bytes` untouched).
    std::size_t kept_bytes() const noexcept;
    bool kept_bytes_if_idle(std::size_t& bytes) noexcept;
    std::size_t in_use_bytes() const noexcept;  // handed out and not yet returned

private:
    friend block acquire(std::size_t bytes);
    friend void release(block& b) noexcept;
    struct state;
    state* s_;
};

// Test hook: while on for the calling thread, every block acquired is first filled with NaN
// bit patterns, so any read of memory its user did not write first shows in the results.
void set_poison_for_tests(bool on) noexcept;

// An array of trivially copyable T in work memory. Sizes are element counts; resizing never
// initialises new elements. Move-only; the memory returns to where it came from.
template <class T>
class work_array {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    work_array() = default;
    explicit work_array(std::uint64_t n) { resize_uninitialized(n); }
    work_array(work_array&& other) noexcept
        : block_(std::exchange(other.block_, {})), size_(std::exchange(other.size_, 0)) {}
    work_array& operator=(work_array&& other) noexcept {
        if (this != &other) {
            release(block_);
            block_ = std::exchange(other.block_, {});
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~work_array() { release(block_); }

    // n elements, contents unspecified; reuses the held memory when it is large enough.
    void resize_uninitialized(std::uint64_t n) {
        if (n > capacity()) take(n);
        size_ = n;
    }
    // Holds room for at least `most` elements; the contents are unspecified afterwards.
    void reserve_uninitialized(std::uint64_t most) {
        if (most > capacity()) take(most);
    }
    // n elements, the first min(n, size()) kept; room for `most` when the held memory is short.
    void resize_keeping(std::uint64_t n, std::uint64_t most = 0) {
        if (n > capacity()) {
            work_array grown;
            grown.take(most > n ? most : n);
            if (size_ != 0) std::memcpy(grown.data(), data(), size_ * sizeof(T));
            *this = std::move(grown);
        }
        size_ = n;
    }
    // n zeros.
    void assign_zeros(std::uint64_t n) {
        resize_uninitialized(n);
        if (n != 0) std::memset(static_cast<void*>(data()), 0, n * sizeof(T));
    }
    // Drops the elements and gives the memory back.
    void reset() noexcept {
        release(block_);
        size_ = 0;
    }

    T* data() noexcept { return static_cast<T*>(block_.data); }
    const T* data() const noexcept { return static_cast<const T*>(block_.data); }
    std::uint64_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::uint64_t capacity() const noexcept { return block_.bytes / sizeof(T); }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + size_; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size_; }
    // Index-checked, as views are.
    T& operator[](std::uint64_t i) {
        require(i < size_, "work_array: index out of range");
        return data()[i];
    }
    const T& operator[](std::uint64_t i) const {
        require(i < size_, "work_array: index out of range");
        return data()[i];
    }
    view<T> all() noexcept { return {size_, data()}; }
    view<const T> all() const noexcept { return {size_, data()}; }

private:
    // The old memory goes back first, so a growing array never holds two blocks at once.
    void take(std::uint64_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        release(block_);
        size_ = 0;
        block_ = acquire(static_cast<std::size_t>(n) * sizeof(T));
    }

    block block_;
    std::uint64_t size_ = 0;
};

}  // namespace utility::work_memory
