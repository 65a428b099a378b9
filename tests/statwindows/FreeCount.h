#pragma once
// Counts the frees (operator delete of anything allocated) the calling thread makes while a TFreeCount
// of it lives: the test binary's operators new and delete count through it.

class TFreeCount {
public:
    TFreeCount();
    ~TFreeCount();
    TFreeCount(const TFreeCount &) = delete;
    TFreeCount &operator=(const TFreeCount &) = delete;

    long Frees() const { return FFrees; }

private:
    long FFrees = 0;
    long *FOuter;
};
