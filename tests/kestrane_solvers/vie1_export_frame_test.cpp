// The collocation export frame: a call registers its thread even when it is refused at once,
// and the first-kind refusal reads the k array only for the settings it may refuse.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kestrane.h"
#include "kestrane_solvers/collocation_export.hpp"
#include "kestrane_solvers/runtime.hpp"

namespace ks = kestrane_solvers;

TEST(Vie1ExportFrame, RefusedCallsStillRegisterTheirThread) {
    ASSERT_EQ(kestrane_rt_init(), 1);
    struct refused {
        int a, b, d;
        int status;
    };
    for (const refused r : {refused{5, 1, 0, status_unsupported_setting}, refused{5, 0, 1, status_unsupported_setting},
                            refused{3, 2147483647, 1, status_too_large}}) {
        bool before = true, after = false;
        int status = -1;
        std::thread caller([&] {
            before = ks::memory_manager::is_registered();
            std::vector<double> data(8, 1.0);
            const int k[] = {1};
            int steps = -1;
            status = kestrane_solve_vie1_vec(data.data(), data.data(), r.a, r.b, data.data(), 0.5, r.d, k, 1, 0, 0,
                                             data.data(), nullptr, &steps);
            after = ks::memory_manager::is_registered();
        });
        caller.join();
        EXPECT_FALSE(before);
        EXPECT_TRUE(after);
        EXPECT_EQ(status, r.status);
    }
}

TEST(Vie1ExportFrame, FirstKindRefusesExactlyRows12_27And35) {
    // (3; 1), (4; 1) and (4; 1, 2), and no other row.
    for (int row = 1; row <= ks::num_settings; ++row) {
        const bool refused = row == 12 || row == 27 || row == 35;
        EXPECT_EQ(ks::supported_settings[row - 1].first_kind_refused, refused) << "row " << row;
    }
}
