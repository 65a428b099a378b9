/*
 * A report passes when none has passed since construction or Reset, or when Interval has gone by
 * on Clock since the last one.
 */
#include "core/ProgressThrottle.h"

TProgressThrottle::TProgressThrottle(std::chrono::milliseconds Interval) : FInterval(Interval) {}

bool TProgressThrottle::Pass()
{
    const std::chrono::steady_clock::time_point now = Clock();
    if (FPassed && now - FLast < FInterval)
        return false;
    FPassed = true;
    FLast = now;
    return true;
}

void TProgressThrottle::Reset()
{
    FPassed = false;
}
