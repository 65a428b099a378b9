/*
 * A single worker thread, made on first use, frees the holders handed to it in the order they
 * came. Hand queues a holder and counts it in FHanded under the mutex. Run frees each holder and
 * then counts it in FFreed, and WaitFreed compares the two counts. The thread lives in a
 * function-local static, so at program exit its destructor sets FEnding, and the loop empties the
 * queue before the join returns.
 */
#include "core/BackgroundFree.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class TFreeThread {
public:
    TFreeThread() : FThread([this] { Run(); }) {}
    ~TFreeThread()
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FEnding = true;
        }
        FWake.notify_one();
        FThread.join();
    }

    void Hand(std::shared_ptr<void> Garbage)
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FQueue.push_back(std::move(Garbage));
            ++FHanded;
        }
        FWake.notify_one();
    }

    bool WaitFreed(const std::function<bool()> &Stopped)
    {
        std::unique_lock<std::mutex> lock(FMutex);
        const uint64_t handed = FHanded;
        // The target is read once on entry, so things handed over after the call are not waited
        // for. The 10 ms timed wait is what lets Stopped be asked again while the freeing goes on.
        while (FFreed < handed) {
            if (Stopped && Stopped())
                return false;
            FFreedOne.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    }

    int Pending()
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        return int(FHanded - FFreed);
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(FMutex);
        for (;;) {
            FWake.wait(lock, [this] { return FEnding || !FQueue.empty(); });
            if (FQueue.empty())
                return;
            std::shared_ptr<void> garbage = std::move(FQueue.front());
            FQueue.pop_front();
            // The lock is released while the holder's destructor runs, so Hand and Pending are not
            // held up by a slow free.
            lock.unlock();
            garbage.reset();
            lock.lock();
            ++FFreed;
            FFreedOne.notify_all();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FFreedOne;
    std::deque<std::shared_ptr<void>> FQueue;
    uint64_t FHanded = 0;
    uint64_t FFreed = 0;
    bool FEnding = false;
    std::thread FThread;
};

TFreeThread &FreeThread()
{
    static TFreeThread thread;
    return thread;
}

} // namespace

void FreeInBackground(std::shared_ptr<void> Garbage)
{
    FreeThread().Hand(std::move(Garbage));
}

bool WaitBackgroundFreed(const std::function<bool()> &Stopped)
{
    return FreeThread().WaitFreed(Stopped);
}

int BackgroundFreePending()
{
    return FreeThread().Pending();
}
