/*
 * Checks that FreeInBackground destroys what it is handed on a thread other than the caller's, one
 * object after another in the order handed over.
 */
#include "core/BackgroundFree.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records the thread it goes on and its place among those gone.
struct TGoing {
    struct TLog {
        std::mutex Mutex;
        std::condition_variable Gone;
        std::vector<int> Order;
        std::vector<std::thread::id> Threads;
    };
    TLog *Log;
    int No;
    TGoing(TLog &ALog, int ANo) : Log(&ALog), No(ANo) {}
    // The move empties the source's log, so only the object that reaches its last owner records
    // its destruction; the moved-from temporaries record nothing.
    TGoing(TGoing &&Other) noexcept : Log(Other.Log), No(Other.No) { Other.Log = nullptr; }
    ~TGoing()
    {
        if (!Log)
            return;
        const std::lock_guard<std::mutex> lock(Log->Mutex);
        Log->Order.push_back(No);
        Log->Threads.push_back(std::this_thread::get_id());
        Log->Gone.notify_all();
    }
};

} // namespace

TEST(BackgroundFreeTest, WhatIsHandedOverGoesOnAnotherThreadInItsOrder)
{
    TGoing::TLog log;
    for (int no = 0; no < 50; ++no)
        FreeInBackground(TGoing(log, no));
    std::unique_lock<std::mutex> lock(log.Mutex);
    // Waits under the log's mutex until all 50 destructors have recorded; each one notifies,
    // waking this check.
    log.Gone.wait(lock, [&] { return log.Order.size() == 50; });
    for (int no = 0; no < 50; ++no) {
        EXPECT_EQ(log.Order[size_t(no)], no);
        EXPECT_NE(log.Threads[size_t(no)], std::this_thread::get_id());
    }
}
