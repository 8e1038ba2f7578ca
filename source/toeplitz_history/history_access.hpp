// Internal controls of a history for tests and benchmarks only; solvers never include this.
#pragma once

#include <cstdint>

#include "toeplitz_history/toeplitz_history.hpp"

namespace toeplitz_history::detail {

// One block update as append is about to perform it: inputs f-g .. f-1 into rows f .. h-1.
struct block_event {
    std::int32_t f = 0;
    std::int32_t g = 0;
    std::int32_t h = 0;
    bool fft = false;
};

struct access {
    // Sends every block down the direct path (the reference for the FFT path).
    static void force_direct(toeplitz_history& history, bool on) { history.direct_only_ = on; }
    // Calls observer(context, block) in append after the provider calls, before the update.
    static void observe_blocks(toeplitz_history& history, block_observer observer, void* context) {
        history.observer_ = observer;
        history.observer_context_ = context;
    }
};

}  // namespace toeplitz_history::detail
