// The per-thread store of work memory: reuse by the next solve, the bound on what it keeps,
// release while idle only, and arrays that keep or drop their contents as documented.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "utility/work_memory.hpp"

namespace {

namespace wm = utility::work_memory;
using wm::work_array;

// One solve's worth of arrays of the given element counts; returns their addresses.
std::vector<const double*> solve_with(wm::store& store, const std::vector<std::uint64_t>& sizes) {
    store.begin_solve();
    std::vector<const double*> addresses;
    {
        std::vector<work_array<double>> arrays;
        for (std::uint64_t n : sizes) {
            arrays.emplace_back(n);
            for (double& x : arrays.back()) x = 1.0;  // touch it
            addresses.push_back(arrays.back().data());
        }
        EXPECT_EQ(wm::current(), &store);
    }
    store.end_solve();
    EXPECT_EQ(wm::current(), nullptr);
    return addresses;
}

TEST(WorkMemory, ARepeatedSolveReusesTheSameBlocks) {
    wm::store store;
    const std::vector<std::uint64_t> sizes = {100, 1 << 20, 70000, 3, 1 << 16};
    const auto first = solve_with(store, sizes);
    const std::size_t kept = store.kept_bytes();
    EXPECT_GE(kept, sizeof(double) * ((1 << 20) + 70000 + (1 << 16)));
    EXPECT_EQ(store.in_use_bytes(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(solve_with(store, sizes), first);
        EXPECT_EQ(store.kept_bytes(), kept);
    }
}

TEST(WorkMemory, KeepsNoMoreThanTheLargestRecentSolve) {
    wm::store store;
    solve_with(store, {1 << 21, 1 << 20});
    const std::size_t large = store.kept_bytes();
    // A smaller solve takes blocks it fits in; nothing new is needed, nothing is given back.
    solve_with(store, {1000});
    EXPECT_EQ(store.kept_bytes(), large);
    // A solve of other shapes takes the blocks it fits in and adds what it lacks: the store
    // keeps no more than that solve had in hand.
    for (int i = 0; i < 3; ++i) {
        solve_with(store, {(1 << 20) + 8, (1 << 19) + 8, 5000});
        EXPECT_LE(store.kept_bytes(), large + 5000 * sizeof(double) + 64);
    }
    // Once the large solves are no longer recent, only the small one's block is kept.
    for (int i = 0; i < 10; ++i) solve_with(store, {1000});
    EXPECT_LE(store.kept_bytes(), 5000 * sizeof(double) + 64);
}

TEST(WorkMemory, ReleaseWaitsForTheSolveToEnd) {
    wm::store store;
    solve_with(store, {1 << 18});
    store.begin_solve();
    bool released = true;
    std::thread other([&] { released = store.try_release_all(); });
    other.join();
    EXPECT_FALSE(released);
    EXPECT_GT(store.kept_bytes(), 0u);
    store.end_solve();
    std::thread later([&] { released = store.try_release_all(); });
    later.join();
    EXPECT_TRUE(released);
    EXPECT_EQ(store.kept_bytes(), 0u);
}

TEST(WorkMemory, OutsideASolveArraysAreTheirOwn) {
    EXPECT_EQ(wm::current(), nullptr);
    work_array<double> a(1 << 18);
    a[0] = 2.0;
    EXPECT_EQ(a.size(), 1u << 18);
    a.reset();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.capacity(), 0u);
}

TEST(WorkMemory, ArraysGrowAsDocumented) {
    work_array<double> a;
    a.assign_zeros(5);
    for (double x : a) EXPECT_EQ(x, 0.0);
    a[1] = 7.0;
    a.resize_keeping(100000, 200000);
    EXPECT_EQ(a.size(), 100000u);
    EXPECT_GE(a.capacity(), 200000u);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(a[1], 7.0);
    const double* held = a.data();
    a.resize_uninitialized(150000);  // fits: no new memory
    EXPECT_EQ(a.data(), held);
    EXPECT_THROW(a[150000], utility::precondition_failure);
    work_array<double> b = std::move(a);
    EXPECT_EQ(b.data(), held);
    EXPECT_TRUE(a.empty());
    EXPECT_THROW(work_array<double>(UINT64_MAX / 4), std::bad_alloc);
}

TEST(WorkMemory, PoisonFillsFreshArraysWithNaN) {
    wm::set_poison_for_tests(true);
    work_array<double> a(1000), b(1 << 17);
    wm::set_poison_for_tests(false);
    EXPECT_TRUE(std::isnan(a[0]) && std::isnan(a[999]));
    EXPECT_TRUE(std::isnan(b[12345]));
}

}  // namespace
