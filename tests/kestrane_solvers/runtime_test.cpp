// Initialisation, thread registration and collection: threads that run library code are
// registered once, a thread registered through the fiber-local slot is unregistered when it
// ends, and collections wait out registrations without holding the lock they need.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "kestrane.h"
#include "kestrane_solvers/runtime.hpp"

namespace ks = kestrane_solvers;
namespace mm = kestrane_solvers::memory_manager;

// SetUpTestSuite runs once on the test thread before any test here, so each test starts after a
// successful init with that thread already registered.
class Runtime : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

// Snapshots the lock, the slot and the registration count, then inits again: a repeated init must
// keep the same lock and slot and register no thread, and the slot must be allocated, since -1
// means none.
TEST_F(Runtime, RepeatedInitCreatesNothing) {
    std::mutex* lock = ks::library_lock;
    const std::int32_t slot = ks::thread_fls_index;
    const std::size_t registered = mm::registered_count();
    EXPECT_EQ(kestrane_rt_init(), 1);
    EXPECT_EQ(ks::library_lock, lock);
    EXPECT_EQ(ks::thread_fls_index, slot);
    EXPECT_NE(slot, -1);
    EXPECT_EQ(mm::registered_count(), registered);
}

TEST_F(Runtime, InitialisingThreadTakesTheFastPath) {
    // The test thread ran init in SetUpTestSuite, so attaching it again must add no registration.
    EXPECT_TRUE(mm::is_registered());
    const std::size_t registered = mm::registered_count();
    ks::attach_calling_thread();
    EXPECT_EQ(mm::registered_count(), registered);
}

TEST_F(Runtime, ThreadRegistersOnceAndIsUnregisteredWhenItEnds) {
    const std::size_t before = mm::registered_count();
    std::size_t after_first = 0, after_second = 0;
    bool registered_before = true;
    std::thread worker([&] {
        registered_before = mm::is_registered();
        ks::attach_calling_thread();
        after_first = mm::registered_count();
        ks::attach_calling_thread();
        after_second = mm::registered_count();
    });
    worker.join();
    EXPECT_FALSE(registered_before);
    EXPECT_EQ(after_first, before + 1);
    EXPECT_EQ(after_second, before + 1);
    // The count read after join is back to before: the worker's end removed its registration
    // through the slot.
    EXPECT_EQ(mm::registered_count(), before);
}

TEST_F(Runtime, ConcurrentFirstRegistrationsAllSucceed) {
    const std::size_t before = mm::registered_count();
    constexpr int threads = 8;
    std::atomic<int> ready{0}, registered{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Each worker spins until all eight are ready so that the first attaches race, then
            // waits on release so that all eight are still registered when the count is checked.
            ++ready;
            while (ready.load() < threads) std::this_thread::yield();
            ks::attach_calling_thread();
            if (mm::is_registered()) ++registered;
            while (!release.load()) std::this_thread::yield();
        });
    while (registered.load() < threads) std::this_thread::yield();
    EXPECT_EQ(mm::registered_count(), before + threads);
    release = true;
    for (auto& w : workers) w.join();
    EXPECT_EQ(mm::registered_count(), before);
}

TEST_F(Runtime, CollectRegistersAnUnseenThreadFirst) {
    const std::size_t before = mm::registered_count();
    const std::uint64_t collections = mm::collection_count();
    std::size_t during = 0;
    std::thread worker([&] {
        // An unregistered worker's collect call registers it first and then runs one collection;
        // the registration goes when the worker ends.
        kestrane_gc_collect();
        during = mm::registered_count();
    });
    worker.join();
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(mm::collection_count(), collections + 1);
    EXPECT_EQ(mm::registered_count(), before);
}

TEST_F(Runtime, WithoutASlotThreadsStayRegistered) {
    const std::int32_t slot = ks::thread_fls_index;
    // With no slot, nothing removes the worker's registration when it ends. The slot is restored
    // before the check, and later tests compare against their own snapshots, so the extra
    // registration does not disturb them.
    ks::thread_fls_index = -1;
    const std::size_t before = mm::registered_count();
    std::thread worker([] { ks::attach_calling_thread(); });
    worker.join();
    ks::thread_fls_index = slot;
    EXPECT_EQ(mm::registered_count(), before + 1);
}

TEST_F(Runtime, CollectionWaitsWhilePaused) {
    mm::pause();
    std::atomic<bool> collected{false};
    std::thread collector([&] {
        mm::full_collection();
        collected = true;
    });
    // The 50 ms sleep only gives the collector time to reach its wait; the check shows that it has
    // not finished, not that it is blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(collected.load());
    mm::resume();
    collector.join();
    EXPECT_TRUE(collected.load());
}

// A registration pauses collections and then takes library_lock. An explicit collection that
// starts meanwhile must leave the lock to it: the registration gets the lock while the
// collection waits, and the collection runs once the pause ends.
TEST_F(Runtime, CollectionLeavesTheLockToARegistrationInFlight) {
    const std::uint64_t before = mm::collection_count();
    mm::pause();  // a registration in flight, about to take the lock
    std::thread collector([] { kestrane_gc_collect(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bool locked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The lock is polled with try_lock under a 5 s deadline rather than taken with lock(), so a
    // collection that holds it while waiting fails the test instead of hanging it.
    while (!(locked = ks::library_lock->try_lock()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(locked) << "the collection holds library_lock while it waits for the pause";
    // Unlocking before resume lets the collection take the lock and run once.
    if (locked) ks::library_lock->unlock();
    EXPECT_EQ(mm::collection_count(), before);
    mm::resume();
    collector.join();
    EXPECT_EQ(mm::collection_count(), before + 1);
}
