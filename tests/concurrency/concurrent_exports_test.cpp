// Concurrent calls through the shared library: eight threads run the six collocation exports on
// different settings, dimensions and lengths (each past the history's first FFT block, 32 steps)
// while another thread collects in a loop; every result equals the serial one to the bit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/export_support.hpp"

using namespace export_test;

namespace {

// Describes one export call: the solver, its setting row, the dimension b, the step count and the
// continuous-space flag.
struct job {
    solver s;
    setting row;
    int b, steps, continuous;
};

// Each of the eight entries is run by the worker with the same index, and every step count exceeds
// 32.
const job jobs[] = {
    {solver::vie1, {2, {1, 2}}, 1, 200, 0},       {solver::vie1_vec, {4, {1, 2, 4}}, 9, 40, 1},
    {solver::vie2, {3, {0, 1, 2, 3}}, 1, 260, 0}, {solver::vie2_vec, {4, {2, 3}}, 2, 130, 0},
    {solver::vide, {1, {0, 1}}, 1, 300, 0},       {solver::vide_vec, {3, {1, 3}}, 5, 70, 0},
    {solver::vie1_vec, {1, {1}}, 3, 200, 0},      {solver::vide_vec, {4, {0, 1, 2, 3, 4}}, 8, 34, 0},
};

call make_call(const job& j) {
    const int dd = j.row.d * j.row.d;
    // The dd / 3 extra samples stay below one step, so the step count is still `steps`; for d = 3
    // and 260 steps, a = 2341 + 3 = 2344.
    call c(j.s, j.row, j.steps * dd + 1 + dd / 3, j.b);
    // Makes the steps span [0, 1].
    c.fine_step = 1.0 / (j.steps * dd);
    c.continuous = j.continuous;
    c.fill_regular();
    return c;
}

// Ends the process when the test has not finished in time: a deadlock fails instead of hanging.
struct watchdog {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
    explicit watchdog(std::chrono::seconds limit) {
        thread = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait returns false only when the limit passes while done is still false; _Exit
            // then ends the process without running destructors, so a stuck thread cannot block
            // the exit.
            if (!finished.wait_for(lock, limit, [this] { return done; })) {
                std::fprintf(stderr, "concurrent solves and collections did not finish: deadlock\n");
                std::_Exit(3);
            }
        });
    }
    ~watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Setting done under the mutex means the watchdog cannot check the predicate and miss
            // the wake-up.
            done = true;
        }
        finished.notify_all();
        thread.join();
    }
};

}  // namespace

TEST(ConcurrentExports, EightThreadsWithCollectionGiveTheSerialResults) {
    ASSERT_EQ(kestrane_rt_init(), 1);
    constexpr int threads = 8, rounds = 10;
    watchdog guard(std::chrono::seconds(120));
    std::vector<call> serial;
    // The serial runs finish before any thread starts and give the reference bits each worker
    // compares against.
    for (const job& j : jobs) {
        serial.push_back(make_call(j));
        ASSERT_EQ(serial.back().run(), status_ok) << name(j.s) << " " << j.row.text();
        ASSERT_EQ(serial.back().steps, j.steps);
    }

    std::atomic<bool> done{false};
    std::atomic<long> collections{0};
    // The workers and the collector all wait here, so collection starts only when every worker is
    // ready to solve.
    std::latch start(threads + 1);
    std::thread collector([&] {
        start.arrive_and_wait();
        while (!done.load()) {
            kestrane_gc_collect();
            collections.fetch_add(1);
        }
    });
    std::vector<std::string> failures(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Each worker owns its call and buffers; serial[t] is only read.
            call c = make_call(jobs[t]);
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                const int status = c.run();
                // On the first mismatch the worker records it in its own slot and stops; failures
                // is read only after the joins.
                if (status != status_ok || c.steps != serial[t].steps || !same_bits(c.y, serial[t].y) ||
                    !same_bits(c.coefficients, serial[t].coefficients)) {
                    failures[t] = std::string(name(jobs[t].s)) + " " + jobs[t].row.text() + ", round " +
                                  std::to_string(round) + ": status " + std::to_string(status);
                    return;
                }
            }
        });
    for (std::thread& w : workers) w.join();
    // done is set only after every worker has joined, so collection runs during all rounds.
    done.store(true);
    collector.join();
    for (int t = 0; t < threads; ++t) EXPECT_TRUE(failures[t].empty()) << failures[t];
    EXPECT_GT(collections.load(), 0);
}
