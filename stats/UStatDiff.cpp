/*
 * Fills the four difference tables of a draw list in five passes. BuildDiffClasses finds which
 * neighbour differences occur anywhere and numbers them as columns, and the counting pass depends
 * on that numbering; the position, repeat and number passes stand alone. Each pass walks every
 * draw once, reports it through DrawDone, then hands its table to the inherited grouping and
 * summary helpers. The tables are sorted by draw only at the end, and FreeResults clears what
 * Compute builds beyond the base's own results.
 */
#include "stats/UStatDiff.h"

#include "core/ProgramLocale.h"
#include "core/ScopedSet.h"
#include "stats/UExpVal.h"

#include <algorithm>
#include <utility>

TStatDiffs::TStatDiffs(const TGameInfo *Game, TSystem *Source, TProgressProc OnProgress, TFinishedProc AOnFinished)
    : TStatTables(Game, Source, std::move(OnProgress))
{
    OnFinished = std::move(AOnFinished);
    AddDetailTable(DiffCounts, DiffCountGroups);
    AddDetailTable(DiffPositions, DiffPositionGroups);
    AddPatternTable(DiffRepeats, DiffRepeatGroups, JoinedPattern);
    AddDetailTable(NumberPositions, NumberPositionGroups);
}

void TStatDiffs::FreeResults()
{
    TStatTables::FreeResults();
    ClassCount = 0;
    DiffCaptions.clear();
    for (TTDets *summary : {&DiffCountSummary, &DiffPositionSummary, &NumberPositionSummary})
        TTDets().swap(*summary);
    DiffPositionMeans.clear();
    NumberPositionMeans.clear();
}

void TStatDiffs::Compute(const TMyThread *Thread)
{
    // Five passes over the draws.
    Progress.Init(10000.0, 5 * static_cast<int64_t>(DrawCount), 0);
    BuildDiffClasses(Thread);
    CalcDiffCounts(Thread);
    CalcDiffPositions(Thread);
    CalcDiffRepeats(Thread);
    CalcNumberPositions(Thread);
    SortTablesByDraw();
}

void TStatDiffs::BuildDiffClasses(const TMyThread *Thread)
{
    DiffPresent.assign(static_cast<size_t>(N), false);
    for (const TStatDraw &draw : Draws) {
        // Numbers ascend and are distinct in 1..N, so a neighbour difference runs from 1 to N - K
        // + 1 and indexes DiffPresent by d - 1; with N 49 and K 6 the widest is 44.
        for (int32_t j = 1; j < K; ++j)
            DiffPresent[draw.Numbers[static_cast<size_t>(j)] - draw.Numbers[static_cast<size_t>(j) - 1] - 1u] = true;
        DrawDone(Thread);
    }
    ClassCount = 0;
    DiffCaptions.clear();
    ClassOf.assign(static_cast<size_t>(std::max(N - K + 1, 0)), 0);
    // Classes take ascending differences: if only 1, 4 and 12 occur, they become columns 0, 1, 2
    // captioned "01", "04", "12". A d past N - K + 1 is never present, so ClassOf stays in range.
    for (int32_t d = 1; d <= N; ++d)
        if (DiffPresent[static_cast<size_t>(d) - 1]) {
            DiffCaptions.push_back(FormatFloat("00", d));
            ClassOf[static_cast<size_t>(d) - 1] = ClassCount++;
        }
}

void TStatDiffs::CalcDiffCounts(const TMyThread *Thread)
{
    TTDets().swap(DiffCountSummary);
    NewDetails(DiffCounts, ClassCount);
    for (int32_t i = 0; i < DrawCount; ++i) {
        const TDynByteArr &x = NumbersOf(i);
        // A draw 1 2 3 10 adds 2 to the class of difference 1 and 1 to the class of 7.
        for (int32_t j = 1; j < K; ++j)
            ++DiffCounts[static_cast<size_t>(i)][static_cast<size_t>(ClassOf[x[static_cast<size_t>(j)] - x[static_cast<size_t>(j) - 1] - 1u])].Value;
        DrawDone(Thread);
    }
    GroupAndSummarize(DiffCounts, DiffCountGroups, DiffCountSummary, ClassCount, WidestGroup1);
}

void TStatDiffs::CalcDiffPositions(const TMyThread *Thread)
{
    PositionCount = std::max(K - 1, 0);
    NewDetails(DiffPositions, PositionCount);
    for (int32_t i = 0; i < DrawCount; ++i) {
        const TDynByteArr &x = NumbersOf(i);
        for (int32_t j = 0; j < PositionCount; ++j)
            DiffPositions[static_cast<size_t>(i)][static_cast<size_t>(j)].Value =
                x[static_cast<size_t>(j) + 1] - x[static_cast<size_t>(j)];
        DrawDone(Thread);
    }
    GroupAndSummarize(DiffPositions, DiffPositionGroups, DiffPositionSummary, PositionCount, WidestGroup2);
    ColumnMeans(DiffPositions, PositionCount, DiffPositionMeans);
    // The expected gap at position j is the expected (j + 2)-th smallest number minus the expected
    // (j + 1)-th; an empty pool gives 0.
    for (int32_t j = 0; j < PositionCount; ++j)
        DiffPositionSummary[static_cast<size_t>(j)].Expected =
            PoolSize < 1 ? 0 : ExpKthSmallest(PoolSize, K, j + 2) - ExpKthSmallest(PoolSize, K, j + 1);
}

void TStatDiffs::CalcDiffRepeats(const TMyThread *Thread)
{
    // Each repeated difference takes at least two of the K - 1 differences, so at most K / 2 can
    // repeat.
    NewPatterns(DiffRepeats, K / 2);
    RepeatBuf.assign(static_cast<size_t>(N), 0);
    TDynByteArr repeated(static_cast<size_t>(K));
    MaxRepeats = 0;
    for (int32_t i = 0; i < DrawCount; ++i) {
        const TDynByteArr &x = NumbersOf(i);
        for (int32_t j = 1; j < K; ++j)
            ++RepeatBuf[x[static_cast<size_t>(j)] - x[static_cast<size_t>(j) - 1] - 1u];
        // Each repeated difference taken once, its counter cleared for the next draw.
        int32_t n = 0;
        // The first occurrence of a difference reads its full count and clears it, so later
        // occurrences see 0 and are skipped, and RepeatBuf is all zeros again for the next draw.
        // Gaps 2 5 2 2 5 give the counts 3 and 2.
        for (int32_t j = 1; j < K; ++j) {
            uint8_t &counter = RepeatBuf[x[static_cast<size_t>(j)] - x[static_cast<size_t>(j) - 1] - 1u];
            if (counter > 1)
                repeated[static_cast<size_t>(n++)] = counter;
            counter = 0;
        }
        MaxRepeats = std::max(MaxRepeats, n);
        SetRightAligned(DiffRepeats, i, repeated.data(), n);
        DrawDone(Thread);
    }
    GroupPatterns(DiffRepeats, DiffRepeatGroups, WidestGroup3);
}

void TStatDiffs::CalcNumberPositions(const TMyThread *Thread)
{
    NumberCount = K;
    NewDetails(NumberPositions, NumberCount);
    for (int32_t i = 0; i < DrawCount; ++i) {
        const TDynByteArr &x = NumbersOf(i);
        for (int32_t j = 0; j < NumberCount; ++j)
            NumberPositions[static_cast<size_t>(i)][static_cast<size_t>(j)].Value = x[static_cast<size_t>(j)];
        DrawDone(Thread);
    }
    GroupAndSummarize(NumberPositions, NumberPositionGroups, NumberPositionSummary, NumberCount, WidestGroup4);
    ColumnMeans(NumberPositions, NumberCount, NumberPositionMeans);
    for (int32_t j = 0; j < NumberCount; ++j)
        NumberPositionSummary[static_cast<size_t>(j)].Expected = PoolSize < 1 ? 0 : ExpKthSmallest(PoolSize, K, j + 1);
}
