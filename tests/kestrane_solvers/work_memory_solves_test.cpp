// Whole solves and the threads' work memory: a solve gives the same bits on every vector path
// the processor runs, whether its memory is fresh, left over from other solves, or filled with
// NaN before use (so nothing is read before it is written); a thread's store is reused by its
// next solve, released by kestrane_gc_collect and when the thread ends.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kestrane.h"
#include "kestrane_solvers/runtime.hpp"
#include "solve_table.hpp"
#include "toeplitz_history/fft.hpp"
#include "utility/work_memory.hpp"

namespace {

namespace mm = kestrane_solvers::memory_manager;
using toeplitz_history::detail::vector_path;

class WorkMemorySolves : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

// Runs `body` on a thread of its own, which registers on its first solve and ends afterwards.
template <class Body>
void on_new_thread(Body&& body) {
    std::thread worker(std::forward<Body>(body));
    worker.join();
}

TEST_F(WorkMemorySolves, EveryPathAndEveryStateOfMemoryGivesTheSameBits) {
    const auto cases = solve_table::cases();
    // Reference: the two-lane path on a fresh thread, memory as the system hands it out.
    std::vector<solve_table::solve_result> reference(cases.size());
    on_new_thread([&] {
        const vector_path sse2 = vector_path::sse2;
        toeplitz_history::detail::set_vector_path_for_tests(&sse2);
        for (std::size_t i = 0; i < cases.size(); ++i) reference[i] = solve_table::run(cases[i]);
    });
    for (vector_path path : {vector_path::sse2, vector_path::avx2}) {
        if (!toeplitz_history::detail::vector_path_supported(path)) continue;
        on_new_thread([&] {
            toeplitz_history::detail::set_vector_path_for_tests(&path);
            // In reverse, so each solve starts in memory other shapes used; the second round
            // fills every array with NaN before the solve gets it.
            for (bool poison : {false, true}) {
                utility::work_memory::set_poison_for_tests(poison);
                for (std::size_t i = cases.size(); i-- > 0;)
                    EXPECT_TRUE(solve_table::same_bits(solve_table::run(cases[i]), reference[i]))
                        << solve_table::describe(cases[i]) << ", path " << static_cast<int>(path) << ", poison "
                        << poison;
            }
            utility::work_memory::set_poison_for_tests(false);
        });
    }
}

TEST_F(WorkMemorySolves, AThreadReusesItsMemoryUntilCollectedOrEnded) {
    const solve_table::solve_case big{solve_table::family::vie2_vec, 10, 3, 1100};
    const solve_table::solve_case small{solve_table::family::vie2, 1, 1, 150};
    kestrane_gc_collect();
    const std::size_t before = mm::kept_work_memory();
    std::size_t after_first = 0, after_second = 0, after_small = 0, after_collect = 0;
    std::size_t after_again = 0;
    on_new_thread([&] {
        solve_table::run(big);
        after_first = mm::kept_work_memory();
        solve_table::run(big);
        after_second = mm::kept_work_memory();
        solve_table::run(small);
        after_small = mm::kept_work_memory();
        kestrane_gc_collect();
        after_collect = mm::kept_work_memory();
        solve_table::run(big);
        after_again = mm::kept_work_memory();
    });
    EXPECT_GT(after_first, before);
    EXPECT_EQ(after_second, after_first);  // the same blocks again, nothing new
    EXPECT_EQ(after_small, after_first);   // a smaller solve fits in what is kept
    EXPECT_EQ(after_collect, 0u);          // every idle store released
    EXPECT_EQ(after_again, after_first);
    EXPECT_EQ(mm::kept_work_memory(), 0u);  // the thread's end took its store along
}

TEST_F(WorkMemorySolves, CollectionLeavesASolvingThreadAlone) {
    // Many solves on a new thread while another collects over and over: the new thread's
    // registration (which pauses collections, then waits for the library lock) meets a collector
    // holding that lock without a deadlock, and every result stays right.
    const solve_table::solve_case c{solve_table::family::vie2, 56, 1, 600};
    const auto expected = solve_table::run(c);
    std::atomic<bool> done{false};
    std::thread collector([&] {
        while (!done.load()) kestrane_gc_collect();
    });
    on_new_thread([&] {
        for (int i = 0; i < 40; ++i) EXPECT_TRUE(solve_table::same_bits(solve_table::run(c), expected));
    });
    done = true;
    collector.join();
}

}  // namespace
