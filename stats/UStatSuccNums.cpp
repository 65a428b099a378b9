/*
 * Finds the runs of consecutive numbers in each draw and builds two tables from them: per-length
 * run counts and run-length patterns. Compute makes three passes over the draws: a first pass
 * collects which run lengths occur and the longest run, a second fills Details with one column per
 * occurring length, and a third builds each draw's pattern from RunPattern. The progress total of
 * 2 × DrawCount matches the two passes that call DrawDone. Afterwards every table is put in
 * latest-draw-first order.
 */
#include "stats/UStatSuccNums.h"

#include <algorithm>
#include <utility>

TStatSucc::TStatSucc(const TGameInfo *Game, TSystem *Source, TProgressProc OnProgress)
    : TStatTables(Game, Source, std::move(OnProgress))
{
    // The registration order makes Details table 1 and Patterns table 2.
    AddDetailTable(Details, Groups);
    AddPatternTable(Patterns, PatternGroups, JoinedPattern);
}

int32_t TStatSucc::CountRuns(const uint8_t *Numbers, TDynIntArr &Counts, int32_t K)
{
    // len is the current run length, 1 outside a run; longest stays 0 until a run is seen. With K
    // = 1 the loop never runs and the result is 0.
    int32_t len = 1, longest = 0;
    for (int32_t i = 1; i < K; ++i) {
        if (Numbers[i] - Numbers[i - 1] == 1) {
            longest = std::max(longest, ++len);
            // A run that reaches the last number has no break after it, so it is counted here. For
            // 3 4 5 9 10, Counts[3] is counted at 9 and Counts[2] at 10.
            if (i == K - 1)
                ++Counts[static_cast<size_t>(len)];
        } else if (len > 1) {
            ++Counts[static_cast<size_t>(len)];
            len = 1;
        }
    }
    return longest;
}

int32_t TStatSucc::RunPattern(const uint8_t *Numbers)
{
    // The buffer is zeroed so the bytes after the last run stay 0. It must already have been sized
    // by Compute.
    std::fill(PatternBuf.begin(), PatternBuf.end(), 0);
    int32_t runs = 0, len = 1;
    const auto close = [&] {
        if (len > 1)
            PatternBuf[static_cast<size_t>(runs++)] = static_cast<uint8_t>(len);
        len = 1;
    };
    for (int32_t i = 1; i < K; ++i) {
        if (Numbers[i] - Numbers[i - 1] == 1)
            ++len;
        else
            close();
    }
    close();
    return runs;
}

void TStatSucc::Compute(const TMyThread *Thread)
{
    Progress.Init(10000.0, 2 * static_cast<int64_t>(DrawCount), 0);
    TTDets().swap(SummaryRows);
    LongestRun = 1;
    // There are K + 1 counters, so index K fits a run spanning the whole draw.
    RunCounts.assign(static_cast<size_t>(K) + 1, 0);
    for (const TStatDraw &draw : Draws)
        LongestRun = std::max(LongestRun, CountRuns(draw.Numbers.data(), RunCounts, K));
    Lengths.clear();
    // Columns start at length 2. For example, if only runs of 2 and 3 occur, Lengths is {2, 3}.
    for (int32_t len = 2; len <= K; ++len)
        if (RunCounts[static_cast<size_t>(len)] > 0)
            Lengths.push_back(len);
    LengthCount = static_cast<int32_t>(Lengths.size());

    // Without any run there are no columns; every draw's pattern still says so.
    NewDetails(Details, LengthCount);
    for (int32_t i = 0; i < DrawCount; ++i) {
        // The counters are reset for each draw, so each row holds only that draw's counts.
        std::fill(RunCounts.begin(), RunCounts.end(), 0);
        CountRuns(Draws[static_cast<size_t>(i)].Numbers.data(), RunCounts, K);
        for (int32_t j = 0; j < LengthCount; ++j)
            Details[static_cast<size_t>(i)][static_cast<size_t>(j)].Value =
                RunCounts[static_cast<size_t>(Lengths[static_cast<size_t>(j)])];
        DrawDone(Thread);
    }
    GroupAndSummarize(Details, Groups, SummaryRows, LengthCount, WidestGroup);
    ColumnMeans(Details, LengthCount, RunningMeans);

    NewPatterns(Patterns, K / 2);
    PatternBuf.assign(static_cast<size_t>(PatternWidth), 0);
    MaxRuns = 0;
    for (int32_t i = 0; i < DrawCount; ++i) {
        const int32_t runs = RunPattern(Draws[static_cast<size_t>(i)].Numbers.data());
        MaxRuns = std::max(MaxRuns, runs);
        // SetRightAligned sorts PatternBuf, so the stored pattern holds the lengths in ascending
        // order, not in order of occurrence.
        SetRightAligned(Patterns, i, PatternBuf.data(), runs);
        DrawDone(Thread);
    }
    GroupPatterns(Patterns, PatternGroups, WidestPatternGroup);
    SortTablesByDraw();
}
