#pragma once
// Thins out a worker's stream of progress reports to at most one in each interval, so that the GUI
// thread is never handed more than it can show.

#include <chrono>
#include <functional>

class TProgressThrottle {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TProgressThrottle(std::chrono::milliseconds Interval);

    // True for the first report and for each reported Interval or more after the last one let through.
    bool Pass();
    // The next report passes.
    void Reset();

    // The time the reports are measured by (tests give their own).
    TClock Clock = [] { return std::chrono::steady_clock::now(); };

private:
    std::chrono::milliseconds FInterval;
    std::chrono::steady_clock::time_point FLast;
    bool FPassed = false;
};
