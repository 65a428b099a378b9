#include "core/BackgroundFree.h"

#include <condition_variable>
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
        }
        FWake.notify_one();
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
            lock.unlock();
            garbage.reset();
            lock.lock();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::shared_ptr<void>> FQueue;
    bool FEnding = false;
    std::thread FThread;
};

} // namespace

void FreeInBackground(std::shared_ptr<void> Garbage)
{
    static TFreeThread thread;
    thread.Hand(std::move(Garbage));
}
