#pragma once
// Holds a statistic's worker at a poll of a step (the first after Skip of them) until the worker is told to
// stop or the test releases it, so that a test can stop or close its window while the run is under way, or
// look at the window meanwhile.

#include "stats/UStatGeneral.h"
#include "tests/support/HangGuard.h"

#include <atomic>
#include <chrono>
#include <thread>

struct THold {
    TStatStep Step;
    int Skip = 0;
    std::atomic<bool> Reached{false};
    std::atomic<bool> Left{false};
    // Lets the held worker go on.
    std::atomic<bool> Released{false};
    // Polls after the hold: a worker that stops where it was held makes none.
    std::atomic<int> PollsAfter{0};

    void Attach(TStat &Stat)
    {
        Stat.OnPoll = [this](TStatStep At, const TMyThread &Thread) {
            if (Left)
                ++PollsAfter;
            if (At != Step || Skip-- > 0 || Reached.exchange(true))
                return;
            // The guard only ends a hang of a window that never stops its worker.
            const auto guard = std::chrono::steady_clock::now() + testsupport::HangGuard;
            while (!Thread.GetTerminated() && !Released && std::chrono::steady_clock::now() < guard)
                std::this_thread::yield();
            Left = true;
        };
    }
};
