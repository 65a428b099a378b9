// How long each worker of the program takes to end after Stop, on the largest input its window accepts:
// the worker is started, told to stop when its own progress reaches about 1 % (early), 50 % (middle) and
// its end (late: the work after the last progress step, such as a merge or a sort), and the time from
// Terminate to the worker's end is printed. Closing a window stops its worker on the same path
// (terminate, then join), so the figures stand for closing too. A worker still running CapSeconds after
// Stop is reported as "> cap" and abandoned (the process ends without joining it); those cases run last.
// Over the shipped Lotto history. Run from a Release build: `bench_stop [case...]`, no case for all.
#include "bench/BenchSupport.h"
#include "core/ProgramParams.h"
#include "core/UGlobalThreads.h"
#include "core/WorkerRunner.h"
#include "engine/FilterKinds.h"
#include "engine/UEFilters.h"
#include "engine/UFltValue.h"
#include "engine/UGameMan.h"
#include "engine/UGuaranty.h"
#include "engine/UStatDrawsMan.h"
#include "engine/USysFull.h"
#include "engine/USysFullComp.h"
#include "engine/USysGuar.h"
#include "engine/USysOper.h"
#include "engine/USysRnd.h"
#include "engine/USysShort.h"
#include "engine/USysUser.h"
#include "engine/USysVar.h"
#include "output/HTTPGet.h"
#include "platform/Dispatcher.h"
#include "stats/UPredReduct.h"
#include "stats/UStatBestComb.h"
#include "stats/UStatDiff.h"
#include "stats/UStatFreq.h"
#include "stats/UStatSerieBreak.h"
#include "stats/UStatWait.h"
#include "syswindows/SystemCheck.h"
#include "tests/fixtures/StatDrawHistories.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each road's Start builds its input and hands the work to the TBenchRunner inside a TRun, whose
// progress callback stores the worker's position in an atomic. Calibrate runs a road once to its
// end to learn its time and its last progress position, unless the road gives its late position
// itself. Measure then starts a fresh run for each phase, polls the position until it reaches the
// phase, calls Stop and times the wait for the worker's end. A run past the cap is leaked together
// with what its worker reads, and main then leaves through std::_Exit.
constexpr double CapSeconds = 10;

// The worker of one run, as a window's runner holds it: Stop terminates and joins. Its end is signalled
// without a dispatcher.
class TBenchRunner : public TWorkerRunner {
public:
    // An abandoned worker still runs on its thread object, so the object is released and never
    // destroyed.
    ~TBenchRunner() override
    {
        if (Abandoned)
            (void)FThread.release();
    }
    // The end callback is ignored: the worker's end is signalled through FEnded and FEnd instead.
    // Any exception from the work is swallowed so that the end is still signalled and WaitEnd
    // never waits out the cap for a worker that already failed.
    void Run(TWorkerProc Work, std::function<void()>) override
    {
        FThread = std::make_unique<TMyThread2>();
        FThread->Proc = [this, Work = std::move(Work)](TMyThread &Thread) {
            try {
                Work(Thread);
            } catch (...) {
            }
            // Set under the lock so WaitEnd's predicate cannot miss it between its check and its
            // wait.
            const std::lock_guard lock(FLock);
            FEnded = true;
            FEnd.notify_all();
        };
        FThread->Resume();
    }
    // Only asks the worker to end; WaitEnd does the joining. Does nothing before Run.
    void Stop() override
    {
        if (FThread)
            FThread->Terminate();
    }
    // Polled by Calibrate and Measure from the measuring thread while the worker runs.
    bool Ended()
    {
        const std::lock_guard lock(FLock);
        return FEnded;
    }
    // After Stop: true once the worker has ended (and is joined) within the cap.
    bool WaitEnd()
    {
        std::unique_lock lock(FLock);
        // The predicate covers a worker that ended before the wait began and spurious wakeups. On
        // timeout Abandoned makes the destructor leave the thread object alone.
        if (!FEnd.wait_for(lock, std::chrono::duration<double>(CapSeconds), [this] { return FEnded; })) {
            Abandoned = true;
            return false;
        }
        // FEnded is already set, so the join needs no lock; the join returns once the worker's
        // Proc has returned.
        lock.unlock();
        FThread->WaitFor();
        return true;
    }

    // Read by the destructor; set only by WaitEnd on timeout.
    bool Abandoned = false;

private:
    std::unique_ptr<TMyThread2> FThread;
    std::mutex FLock;
    std::condition_variable FEnd;
    bool FEnded = false;
};

// One run of a road: its progress (0..10000 of its own bar) and its worker.
struct TRun {
    // Relaxed order is enough: the value is only compared with a phase threshold, never used to
    // reach other data.
    std::atomic<int32_t> Position{0};
    TBenchRunner Runner;
    TProgressProc Progress()
    {
        // The callback's second argument is ignored; only the position in 0..10000 is kept.
        return [this](int32_t Pos, int32_t) { Position.store(Pos, std::memory_order_relaxed); };
    }
};

// A road: Start begins the work of Run on its runner (the road keeps what the work reads in Keep).
struct TRoad {
    std::string Name;
    std::string Input;
    std::function<void(TRun &Run, std::shared_ptr<void> &Keep)> Start;
    // Set to 9999 by the classic and variable roads and to 9900 by the download road; zero makes
    // Calibrate run the road to its end to find the position.
    int32_t Late = 0; // the late phase's position when it is not where a run ends
};

// A run to its end without a stop: its time and the last position of its progress, which the late
// phase waits for. A road whose late phase is given is not run.
struct TCalibration {
    // Printed as "?" when the road's late position is given and no calibration run is made.
    std::string Time = "?";
    int32_t Last = 9900;
};

// Polls every millisecond until the worker ends, then joins it; WaitEnd returns at once here since
// the end is already signalled. The clock starts before Road.Start, so building the road's input,
// including static inputs built on their first use, counts in the printed time. Example: a run
// whose last progress report was 9950 makes the late phase wait for 9950.
TCalibration Calibrate(const TRoad &Road)
{
    TCalibration calibration;
    if (Road.Late > 0) {
        calibration.Last = Road.Late;
        return calibration;
    }
    TRun run;
    std::shared_ptr<void> keep;
    const auto start = Clock::now();
    Road.Start(run, keep);
    while (!run.Runner.Ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.Runner.WaitEnd();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::chrono::duration<double>(Clock::now() - start).count());
    calibration.Time = text;
    // The last position reported, not necessarily 10000; main raises it to at least 100.
    calibration.Last = run.Position.load();
    return calibration;
}

// Milliseconds from Stop to the worker's end once its progress has reached Phase; "-" when the worker
// ended before.
std::string Measure(const TRoad &Road, int32_t Phase)
{
    // Held by pointer so it can be released, not destroyed, when its worker passes the cap.
    auto run = std::make_unique<TRun>();
    std::shared_ptr<void> keep;
    Road.Start(*run, keep);
    // Polls every 100 µs; a worker that ends before the phase leaves the loop through Ended.
    while (run->Position.load(std::memory_order_relaxed) < Phase && !run->Runner.Ended())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // No stop is timed for a worker that ended before reaching the phase.
    if (run->Runner.Ended())
        return "-";
    // The time covers Stop and the join, as a window's stop does.
    const auto start = Clock::now();
    run->Runner.Stop();
    if (!run->Runner.WaitEnd()) {
        (void)run.release();
        (void)new std::shared_ptr<void>(std::move(keep)); // the abandoned worker still reads it
        char text[32];
        std::snprintf(text, sizeof text, "> %.0f s", CapSeconds);
        return text;
    }
    char text[32];
    // Example: a worker joined 12.34 ms after Stop is printed as "12.3".
    std::snprintf(text, sizeof text, "%.1f", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return text;
}

// A server on the loopback that answers each request with a body of ServedBytes, sent in blocks of
// 1,000 bytes every 10 ms up to 99 % of it, then holds the connection without sending more until the
// client goes (at most two minutes).
constexpr int ServedBytes = 1000000;

// Built once on the first download run; later calls return the same port.
int LoopbackServer()
{
    static const int port = [] {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        // Port zero in the zeroed address lets the system pick a free port, which getsockname then
        // reads back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || listen(listener, 8) != 0)
            throw std::runtime_error("no loopback server");
        getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        // Detached: it accepts clients for the rest of the process and is never joined.
        std::thread([listener] {
            for (;;) {
                const int client = accept(listener, nullptr, nullptr);
                if (client < 0)
                    return;
                // One detached thread per connection, so a stalled connection does not block the
                // next accept.
                std::thread([client] {
                    std::string request;
                    char buffer[1000] = {};
                    // Reads until the blank line ending the request head; a closed or failed
                    // socket ends the reading early.
                    while (request.find("\r\n\r\n") == std::string::npos) {
                        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                        if (got <= 0)
                            break;
                        request.append(buffer, size_t(got));
                    }
                    const std::string head =
                        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(ServedBytes) + "\r\n\r\n";
                    // MSG_NOSIGNAL makes a send to a client that has gone fail with an error
                    // instead of raising SIGPIPE.
                    bool open = send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
                    // The body blocks are the buffer's current bytes. Example: 99 % of 1,000,000
                    // is 990,000 bytes, 990 blocks of 1,000 at 10 ms, about 9.9 s of sending.
                    for (int sent = 0; open && sent < ServedBytes * 99 / 100; sent += int(sizeof buffer)) {
                        open = send(client, buffer, sizeof buffer, MSG_NOSIGNAL) > 0;
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    // Up to 1,200 polls of 100 ms, two minutes; poll returns zero only when
                    // nothing arrived, so a closed client or any further data ends the hold.
                    for (int i = 0; open && i < 1200; ++i) {
                        pollfd wait{client, POLLIN, 0};
                        open = poll(&wait, 1, 100) == 0;
                    }
                    close(client);
                }).detach();
            }
        }).detach();
        // The port comes back in network order and is converted to the host's.
        return int(ntohs(address.sin_port));
    }();
    return port;
}

// The type-erased copy in Keep keeps the object alive as long as the road's run, while the
// returned pointer goes into the worker's closure.
template <typename T> std::shared_ptr<T> keepNew(std::shared_ptr<void> &Keep, std::unique_ptr<T> Object)
{
    std::shared_ptr<T> shared = std::move(Object);
    Keep = shared;
    return shared;
}

const TGameData &Lotto()
{
    // The shipped Lotto game's info, built once and shared by every road.
    static const TGameData game = [] {
        TGameData data;
        data.Info = shippedGame("Lotto");
        return data;
    }();
    return game;
}

// A game of 80 numbers; the generator reads nothing else of it.
const TGameData &EightyNumbers()
{
    // Only MaxNumber is set; every other field keeps its default.
    static const TGameData game = [] {
        TGameData data;
        data.Info.MaxNumber = 80;
        return data;
    }();
    return game;
}

// A random system of Count rows of 6 of 49.
std::shared_ptr<TSysRnd> RandomSystem(int32_t Count)
{
    // Generated on the calling thread, with no thread to stop it.
    auto system = std::make_shared<TSysRnd>(&Lotto());
    system->SetParams(49, 6, Count);
    system->Generate();
    return system;
}

const std::shared_ptr<TSysShort> &GuaranteeSystem()
{
    // Built once and shared by every guarantee run, so only the first run pays for the 20,000
    // rows.
    static const std::shared_ptr<TSysShort> system = [] {
        auto s = std::make_shared<TSysShort>(&Lotto());
        s->RandomTies = false;
        s->SetParams(49, 6, 20000);
        s->Generate(true);
        return s;
    }();
    return system;
}

// A system's generation on the window's road.
template <typename TSys>
void Generate(TRun &Run, std::shared_ptr<void> &Keep, std::unique_ptr<TSys> System,
              std::function<void(TSys &S, const TMyThread &Thread)> Build)
{
    // Keeps the system on the road and routes its progress to the run before the work starts; the
    // end callback is empty.
    auto system = keepNew(Keep, std::move(System));
    system->Progress.OnProgress = Run.Progress();
    Run.Runner.Run([system, Build](TMyThread &Thread) { Build(*system, Thread); }, {});
}

// A classic system of Count rows of K of N, without random ties, generated on the window's road.
TRoad ClassicRoad(const std::string &Name, const std::string &Input, const TGameData &Game, int N, int K, int32_t Count)
{
    // Game is captured by reference; both games passed here are function-local statics, so the
    // reference stays valid for every run.
    return {Name, Input, [&Game, N, K, Count](TRun &Run, auto &Keep) {
                auto system = std::make_unique<TSysShort>(&Game);
                system->RandomTies = false;
                system->SetParams(N, K, Count);
                Generate<TSysShort>(Run, Keep, std::move(system),
                                    [](TSysShort &S, const TMyThread &T) { S.Generate(true, &T); });
            }, 9999};
}

// A statistic started on the runner, as its window starts it.
template <typename TS>
std::shared_ptr<TS> Statistic(TRun &Run, std::shared_ptr<void> &Keep, std::unique_ptr<TS> Stat)
{
    // Setting Runner makes the statistic's own Start run its work on the bench runner; the caller
    // still calls Start.
    auto stat = keepNew(Keep, std::move(Stat));
    stat->Runner = &Run.Runner;
    return stat;
}

std::vector<TRoad> Roads()
{
    std::vector<TRoad> roads;
    // One block of all 49 numbers with 6 hits, checked against the shared 20,000-row system.
    roads.push_back({"guarantee", "classic 49/6, 20,000 rows, 6 of 49, precision 1", [](TRun &Run, auto &Keep) {
                         TBlock all;
                         all.Size = 49;
                         all.Hits = 6;
                         for (int i = 1; i <= 49; ++i)
                             all.Numbers.push_back(uint8_t(i));
                         auto set = keepNew(Keep, std::make_unique<TSetGuaranty>(&Lotto(), 0.0, *GuaranteeSystem()));
                         set->Add(std::make_unique<TGuaranty>(&Lotto(), Run.Progress(), TBlocks{all}, set->System));
                         Run.Runner.Run([set](TMyThread &Thread) { CalcSetGuaranty(*set, Thread, {}); }, {});
                     }});
    roads.push_back({"random", "49/6, 13,983,816 rows", [](TRun &Run, auto &Keep) {
                         auto system = std::make_unique<TSysRnd>(&Lotto());
                         // Newton[49][6] is the number of 6-of-49 rows, so the random system holds
                         // all of them.
                         system->SetParams(49, 6, int32_t(Newton[49][6]));
                         Generate<TSysRnd>(Run, Keep, std::move(system),
                                           [](TSysRnd &S, const TMyThread &T) { S.Generate(&T); });
                     }});
    roads.push_back({"full", "32/6, 906,192 rows", [](TRun &Run, auto &Keep) {
                         auto system = std::make_unique<TSysFull>(&Lotto());
                         system->SetParams(32, 6);
                         Generate<TSysFull>(Run, Keep, std::move(system),
                                            [](TSysFull &S, const TMyThread &) { S.Generate(); });
                     }});
    roads.push_back({"fullcomp", "3 of 9 + 3 of 40, 829,920 rows", [](TRun &Run, auto &Keep) {
                         auto system = std::make_unique<TSysFullComp>(&Lotto());
                         system->SetParams(9, 3, 3, 40);
                         Generate<TSysFullComp>(Run, Keep, std::move(system),
                                                [](TSysFullComp &S, const TMyThread &) { S.Generate(); });
                     }});
    // Like the statistics, this system starts its work on the runner through its own Start.
    roads.push_back({"guaranteed", "49/6, 4 if 6", [](TRun &Run, auto &Keep) {
                         auto system = keepNew(Keep, std::make_unique<TSysGuar>(&Lotto()));
                         system->SetParams(49, 6, 4, 6);
                         system->Progress.OnProgress = Run.Progress();
                         system->Runner = &Run.Runner;
                         system->Start();
                     }});
    roads.push_back({"complement", "of a random 30/6 system of 1,000 rows: 592,775 rows",
                     [](TRun &Run, auto &Keep) {
                         // Built anew on each Start, on the calling thread; Keep holds it with the
                         // operation for the worker.
                         auto source = std::make_shared<TSysRnd>(&Lotto());
                         source->SetParams(30, 6, 1000);
                         source->Generate();
                         auto oper = std::make_shared<TSysOper>(Run.Progress());
                         Keep = std::make_shared<std::pair<std::shared_ptr<TSysRnd>, std::shared_ptr<TSysOper>>>(source, oper);
                         oper->Reset(&Lotto());
                         Run.Runner.Run([source, oper](TMyThread &T) {
                             // Finish runs only when Complement returns true.
                             if (oper->Complement(*source, true, &T))
                                 oper->Finish();
                         }, {});
                     }});
    roads.push_back({"union", "two random 6/49 systems of 1,000,000 rows", [](TRun &Run, auto &Keep) {
                         // Static: the two million-row systems are generated once, inside the
                         // first run's calibration time, and shared by later runs.
                         static const std::shared_ptr<TSysRnd> a = RandomSystem(1000000), b = RandomSystem(1000000);
                         auto oper = keepNew(Keep, std::make_unique<TSysOper>(Run.Progress()));
                         oper->Reset(&Lotto());
                         Run.Runner.Run([oper](TMyThread &T) {
                             if (oper->Union({a.get(), b.get()}, true, &T))
                                 oper->Finish();
                         }, {});
                     }});
    roads.push_back({"compose", "two 6/49 systems of 30,000 rows sharing 1: 9 x 10^8 tuples",
                     [](TRun &Run, auto &Keep) {
                         static const std::shared_ptr<TSysUser> a = [] {
                             auto s = std::make_shared<TSysUser>(&Lotto());
                             s->SetParams(6, 0);
                             // row(6, 1) starts every row at 1 and its first number is never
                             // changed, so all 30,000 rows share 1; the other five come from
                             // successive combinations of rest, each shifted up by one.
                             TDynByteArr rest, row(6, 1);
                             for (int i = 0; i < 30000; ++i) {
                                 NextComb(rest, 48, 5, i == 0);
                                 for (int j = 0; j < 5; ++j)
                                     row[size_t(j) + 1] = uint8_t(rest[size_t(j)] + 1);
                                 s->AppendComb(row.data());
                             }
                             s->RefreshView(true);
                             return s;
                         }();
                         auto oper = keepNew(Keep, std::make_unique<TSysOper>(Run.Progress()));
                         oper->Reset(&Lotto());
                         Run.Runner.Run([oper](TMyThread &T) {
                             // The system composed with itself: 30,000 × 30,000 = 9 × 10^8 tuples.
                             if (oper->Compose({a.get(), a.get()}, true, &T))
                                 oper->Finish();
                         }, {});
                     }});
    roads.push_back({"filter", "full 49/6 (too many), sum 100..200", [](TRun &Run, auto &Keep) {
                         RegisterFilterKinds();
                         auto system = std::make_shared<TSysFull>(&Lotto());
                         system->SetParams(49, 6);
                         // A group filter holding one sum filter of the range 100..200; Build runs
                         // before the work starts.
                         auto set = std::make_shared<TGroupFilter>(&Lotto(), 49, 6, system->Key);
                         auto filter = std::make_unique<TFltSum>(&Lotto(), 49, 6, system->Key);
                         filter->Params = TRangeBlock{rmRange, 100, 200};
                         set->AddFilter(filter.release(), false);
                         set->Build();
                         // Keep holds the full system and the filter set, both read by the worker.
                         Keep = std::make_shared<std::pair<decltype(system), decltype(set)>>(system, set);
                         Run.Runner.Run([system, set, progress = Run.Progress()](TMyThread &T) {
                             system->MarkByFilter(*set, T, progress);
                         }, {});
                     }});
    roads.push_back({"explore", "full 49/6 (too many), sum against every draw", [](TRun &Run, auto &Keep) {
                         auto system = std::make_shared<TSysFull>(&Lotto());
                         system->SetParams(49, 6);
                         std::shared_ptr<TEFilter> filter =
                             CreateEFilter(efltSum, &Lotto(), 49, system->Key, Newton[49][6], 6);
                         TDrawsRange range;
                         // The default range of draws, applied to the shipped history.
                         DefaultDrawsRange(range);
                         filter->SetDrawsRange(range, testsupport::LottoHistory());
                         Keep = std::make_shared<std::pair<decltype(system), decltype(filter)>>(system, filter);
                         Run.Runner.Run([system, filter, progress = Run.Progress()](TMyThread &T) {
                             system->CollectEFilters({filter.get()}, nullptr, T, progress);
                         }, {});
                     }});
    roads.push_back({"syscheck", "65,000 rows of 6/49 against every draw", [](TRun &Run, auto &Keep) {
                         // Static and built once, with Limits.MaxCombOutput rows.
                         static const std::shared_ptr<TSysRnd> system = RandomSystem(Limits.MaxCombOutput);
                         auto draws = std::make_shared<TStatDraws>();
                         TDrawsRange every;
                         StatDrawsMan.LoadRange(*draws, testsupport::LottoHistory(), every);
                         // The draws are sorted by date before the check is built on them.
                         StatDrawsMan.SortByDate(*draws, 1);
                         auto check = std::make_shared<TSystemCheck>();
                         check->Reset(Lotto().Info, system->N, system->K);
                         auto job = std::make_shared<TCheckJob>(*check, *system, CheckDrawsOf(*draws));
                         // 10,000 progress steps spread over rows × draws units of work.
                         job->Progress.Init(10000, int64_t(system->ViewCount()) * int64_t(draws->size()), 0);
                         job->Progress.OnProgress = Run.Progress();
                         Keep = std::make_shared<std::tuple<decltype(draws), decltype(check), decltype(job)>>(draws, check, job);
                         Run.Runner.Run([job](TMyThread &T) { job->Execute(T); }, {});
                     }});
    roads.push_back({"frequency", "sextuples never drawn, every draw", [](TRun &Run, auto &Keep) {
                         // Second parameter zero, as in the never-drawn frequency benchmark.
                         auto stat = Statistic(Run, Keep, std::make_unique<TStatFreq>(&Lotto().Info, nullptr, Run.Progress(), nullptr, nullptr));
                         stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), 1);
                         stat->SetParams(6, 0, {}, false, 0, false);
                         stat->Start();
                     }});
    roads.push_back({"frequency4", "quadruples, every draw", [](TRun &Run, auto &Keep) {
                         auto stat = Statistic(Run, Keep, std::make_unique<TStatFreq>(&Lotto().Info, nullptr, Run.Progress(), nullptr, nullptr));
                         stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), 1);
                         stat->SetParams(4, 1, {}, false, 0, false);
                         stat->Start();
                     }});
    // One lambda serves both roads; the captured flag tells the statistic which of the two it
    // computes.
    for (const bool series : {true, false})
        roads.push_back({series ? "series" : "breaks", "sextuples with their spread, every draw",
                         [series](TRun &Run, auto &Keep) {
                             auto stat = Statistic(Run, Keep, std::make_unique<TStatSerieBreak>(&Lotto().Info, series, Run.Progress(), nullptr));
                             stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), -1);
                             stat->SetParams(6, true, true, false, {});
                             stat->Start();
                         }});
    roads.push_back({"waiting", "the longest k, 50 % of all, every draw", [](TRun &Run, auto &Keep) {
                         auto stat = Statistic(Run, Keep, std::make_unique<TStatWait>(&Lotto().Info, Run.Progress(), nullptr));
                         stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), -1);
                         // The longest combination length the statistic allows, from 1 upwards.
                         stat->SetParams(1, stat->MaxCombLen(), 0.5f, 50);
                         stat->Start();
                     }});
    roads.push_back({"differences", "a system of 1,000,000 rows", [](TRun &Run, auto &Keep) {
                         static const std::shared_ptr<TSysRnd> system = RandomSystem(1000000);
                         // The statistic reads the shared million-row system through its pointer,
                         // so the system must outlive every run; being static, it does.
                         auto stat = Statistic(Run, Keep, std::make_unique<TStatDiffs>(&Lotto().Info, system.get(), Run.Progress()));
                         stat->LoadSystem();
                         stat->Start();
                     }});
    roads.push_back({"optimal", "exhaustive, 6 of all 49, by prize, every draw", [](TRun &Run, auto &Keep) {
                         auto stat = Statistic(Run, Keep, std::make_unique<TStatBestComb>(&Lotto().Info, Run.Progress(), nullptr, nullptr));
                         stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), -1);
                         std::vector<uint8_t> pool;
                         // The pool holds every number from 1 to 49.
                         for (int n = 1; n <= 49; ++n)
                             pool.push_back(uint8_t(n));
                         stat->SetParams(false, 0, 6, pool.data(), 49, nullptr, 0, false, 3, 6, false);
                         stat->Start();
                     }});
    roads.push_back({"reduction", "49 key numbers, hit level 6, every draw", [](TRun &Run, auto &Keep) {
                         auto stat = Statistic(Run, Keep, std::make_unique<TPredReduct>(&Lotto().Info, Run.Progress(), nullptr));
                         stat->LoadDraws(TDrawsRange{}, testsupport::LottoHistory(), -1);
                         std::vector<uint8_t> key;
                         // Every number from 1 to 49 serves as a key number.
                         for (int n = 1; n <= 49; ++n)
                             key.push_back(uint8_t(n));
                         stat->SetParams(49, key.data(), 6, 6);
                         stat->Start();
                     }});
    roads.push_back({"download", "1 MB from a loopback server that stalls at 99 %", [](TRun &Run, auto &Keep) {
                         static const std::filesystem::path folder = std::filesystem::temp_directory_path();
                         auto get = keepNew(Keep, std::make_unique<THTTPGetFile>());
                         get->URL = "http://127.0.0.1:" + std::to_string(LoopbackServer()) + "/draws.zip";
                         // The process id in the name keeps two benchmark processes from writing
                         // the same file.
                         get->FileName = (folder / ("bench_stop_" + std::to_string(getpid()) + ".zip")).string();
                         get->OnProgress = [progress = Run.Progress()](int32_t Bytes) {
                             // Bytes scaled to 0..10000: 500,000 bytes give 5000, and the server's
                             // stall at 990,000 bytes gives 9900, the road's late position, which
                             // spares a calibration run waiting out the two-minute hold.
                             progress(int32_t(int64_t(Bytes) * 10000 / ServedBytes), 0);
                         };
                         Run.Runner.Run([get](TMyThread &T) {
                             // The download reads the thread through this pointer, the same thread
                             // Stop terminates.
                             get->Thread = &T;
                             get->GetFile();
                             std::error_code error;
                             // The error code overload keeps a missing file from throwing on the
                             // worker.
                             std::filesystem::remove(get->FileName, error);
                         }, {});
                     }, 9900});
    // Late: the search for the last two rows, minutes long at this size.
    roads.push_back(ClassicRoad("classic", "49/6, 3,000,000 rows, no random ties", Lotto(), 49, 6, 3000000));
    // Its walk at 1.7 GB; late: storing the rows after the walk.
    roads.push_back(ClassicRoad("classic80", "80/10, 20,000,000 rows, no random ties", EightyNumbers(), 80, 10, 20000000));
    // Late is 9999, so Calibrate skips the full run and the late phase waits for that position.
    roads.push_back({"variable", "49/6, V 1, 1,712,304 rows", [](TRun &Run, auto &Keep) {
                         auto system = std::make_unique<TSysVar>(&Lotto());
                         system->SetParams(49, 6, 1712304, 1);
                         Generate<TSysVar>(Run, Keep, std::move(system),
                                           [](TSysVar &S, const TMyThread &T) { S.Generate(&T); });
                     }, 9999});
    return roads;
}

} // namespace

int main(int argc, char **argv)
{
    // The queue dispatcher is installed before any worker runs.
    platform::installDispatcher(std::make_shared<platform::QueueDispatcher>());
    // Raises the row limit to its high value so the largest inputs listed are accepted.
    Limits.MaxComb = Limits.MaxCombHigh;
    // Names on the command line select roads; an empty list runs all.
    std::vector<std::string> only(argv + 1, argv + argc);
    std::printf("%-12s %-50s %8s %9s %9s %9s\n", "worker", "largest input", "run s", "early ms", "middle ms",
                "late ms");
    bool abandoned = false;
    for (const TRoad &road : Roads()) {
        if (!only.empty() && std::find(only.begin(), only.end(), road.Name) == only.end())
            continue;
        const TCalibration calibration = Calibrate(road);
        // 100 and 5000 are 1 % and 50 % of the 10,000-step bar; the late phase is never below 100.
        const int32_t phases[3] = {100, 5000, std::max(calibration.Last, 100)};
        std::string figures[3];
        for (int p = 0; p < 3; ++p) {
            figures[p] = Measure(road, phases[p]);
            // Only the cap's text "> N s" starts with '>'.
            abandoned = abandoned || figures[p][0] == '>';
        }
        std::printf("%-12s %-50s %8s %9s %9s %9s\n", road.Name.c_str(), road.Input.c_str(),
                    calibration.Time.c_str(), figures[0].c_str(), figures[1].c_str(), figures[2].c_str());
        // Flushed per road so each row shows as soon as it is measured, even if a later one hangs.
        std::fflush(stdout);
    }
    if (abandoned)
        std::_Exit(0); // a worker past the cap still runs
    return 0;
}
