// The classic generator's memory a combination, the figure its count limit stands on. Each run builds one
// system in a process of its own (so that no memory freed by an earlier run is reused), on a thread of
// its own as the window's worker does; "peak_B" is the resident memory the run added at its peak (the
// kernel's high-water mark) divided by the combinations, "kept_B" what the finished system still holds
// a combination once the heap has given back what the run freed. Run from a Release build:
// `bench_sysshort_memory` (the largest sizes take minutes), or one game with --benchmark_filter.
#include "bench/BenchSupport.h"
#include "core/RuntimeRandom.h"
#include "engine/UGameMan.h"
#include "engine/USysShort.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string &Field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(Field + ":", 0) == 0)
            return std::stod(line.substr(Field.size() + 1)) * 1024.0;
    return 0;
}

struct TRunMemory {
    bool Built = false;
    double Peak = 0; // bytes beyond what the process held before the run
    double Kept = 0;
};

// One run of the generator in a child process.
TRunMemory measureRun(int N, int K, int32_t Count, bool RandomTies)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        TGameData game;
        game.Info.MaxNumber = uint8_t(N);
        SetRuntimeRandSeed(12345);
        auto system = std::make_unique<TSysShort>(&game);
        system->RandomTies = RandomTies;
        system->SetParams(N, K, Count);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = statusBytes("VmRSS");
        TRunMemory run;
        std::thread([&] { run.Built = system->Generate(true) && system->GetCount() == Count; }).join();
        run.Peak = statusBytes("VmHWM") - before;
        malloc_trim(0);
        run.Kept = statusBytes("VmRSS") - before;
        (void)!write(channel[1], &run, sizeof run);
        _exit(0);
    }
    close(channel[1]);
    TRunMemory run;
    if (child < 0 || read(channel[0], &run, sizeof run) != sizeof run)
        run = {};
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return run;
}

// Arguments: numbers, numbers per combination, combinations, random ties (0 or 1).
void BM_SysShortPeak(benchmark::State &state)
{
    const int32_t count = int32_t(state.range(2));
    TRunMemory run;
    for (auto _ : state)
        run = measureRun(int(state.range(0)), int(state.range(1)), count, state.range(3) != 0);
    if (!run.Built)
        state.SkipWithError("the system was not built");
    state.counters["peak_B"] = run.Peak / count;
    state.counters["kept_B"] = run.Kept / count;
    state.counters["peak_MB"] = run.Peak / 1048576.0;
}

} // namespace

// 6 of 49 (its ranks in a bit set), 10 of 80 (hashed) and 5 of 42, from a few thousand combinations to
// the most the generator is asked for; 12 of 49 and 8 of 80 for the largest bets hashed.
BENCHMARK(BM_SysShortPeak)
    ->ArgNames({"n", "k", "count", "random"})
    ->Args({49, 6, 10'000, 0})
    ->Args({49, 6, 200'000, 0})
    ->Args({49, 6, 1'000'000, 0})
    ->Args({49, 6, 1'000'000, 1})
    ->Args({49, 6, 3'000'000, 0})
    ->Args({80, 10, 10'000, 0})
    ->Args({80, 10, 200'000, 0})
    ->Args({80, 10, 1'000'000, 0})
    ->Args({80, 10, 1'000'000, 1})
    ->Args({80, 10, 4'000'000, 0})
    ->Args({80, 10, 12'000'000, 0})
    ->Args({80, 10, 20'000'000, 0})
    ->Args({42, 5, 10'000, 0})
    ->Args({42, 5, 200'000, 0})
    ->Args({42, 5, 800'000, 0})
    ->Args({49, 12, 1'000'000, 0})
    ->Args({80, 8, 1'000'000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
