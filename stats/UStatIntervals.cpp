/*
 * Counts, for each working draw, how many of its numbers fall into each user range. SetIntervals
 * keeps the ranges and their labels and maps each number to its first range. Compute then fills
 * one column per range, groups and summarizes those columns, sets the expected count over past
 * draws and the running means.
 */
#include "stats/UStatIntervals.h"

#include "core/ProgramLocale.h"
#include "stats/UExpVal.h"

#include <algorithm>
#include <utility>

TStatIntervals::TStatIntervals(const TGameInfo *Game, TSystem *Source, TProgressProc OnProgress)
    : TSingleTableStat(Game, Source, std::move(OnProgress))
{
    AddDetailTable(Details, Groups);
}

void TStatIntervals::SetIntervals(const TIntervals &AIntervals)
{
    Intervals = AIntervals;
    IntervalCount = static_cast<int32_t>(Intervals.size());
    IntervalLabels.clear();
    for (const TInterval &range : Intervals)
        IntervalLabels.push_back(FormatFloat("00", range.From) + ".." + FormatFloat("00", range.To));
    MapNumbers();
}

void TStatIntervals::MapNumbers()
{
    // The max keeps a negative N from becoming a huge size; any number that no range holds stays
    // -1.
    IntervalOf.assign(static_cast<size_t>(std::max(N, 0)), -1);
    for (int32_t v = 1; v <= N; ++v)
        for (int32_t j = 0; j < IntervalCount; ++j) {
            const TInterval &range = Intervals[static_cast<size_t>(j)];
            if (range.From <= v && v <= range.To) {
                // The break makes the first matching range win: with 1..10 and 5..15, number 7
                // maps to range 0.
                IntervalOf[static_cast<size_t>(v) - 1] = j;
                break;
            }
        }
}

void TStatIntervals::Compute(const TMyThread *Thread)
{
    Progress.Init(10000.0, DrawCount, 0);
    // The ranges may have been set before a system was loaded and gave the statistic its N.
    if (static_cast<int32_t>(IntervalOf.size()) != N)
        MapNumbers();
    // Summarize keeps Expected of rows already there, so emptying first stops stale expected
    // values surviving, for example over a system.
    TTDets().swap(SummaryRows);
    NewDetails(Details, IntervalCount);
    for (int32_t i = 0; i < DrawCount; ++i) {
        TDetRow &row = Details[static_cast<size_t>(i)];
        for (const uint8_t v : Draws[static_cast<size_t>(i)].Numbers) {
            // Numbers outside 1..N get -1 and are not counted.
            const int32_t range = v >= 1 && v <= N ? IntervalOf[v - 1u] : -1;
            if (range != -1)
                ++row[static_cast<size_t>(range)].Value;
        }
        DrawDone(Thread);
    }
    Group(Details, Groups, IntervalCount);
    Summarize(Details, SummaryRows, IntervalCount);
    if (FromDraws)
        for (int32_t j = 0; j < IntervalCount; ++j) {
            // Only the part of a range within 1..N can be drawn.
            const int32_t from = std::max<int32_t>(Intervals[static_cast<size_t>(j)].From, 1);
            const int32_t to = std::min<int32_t>(Intervals[static_cast<size_t>(j)].To, N);
            // A range entirely above N (50..60 with N 49 gives from 50, to 49) expects 0.
            SummaryRows[static_cast<size_t>(j)].Expected = from <= to ? ExpInterval(N, K, from, to) : 0;
        }
    ColumnMeans(Details, IntervalCount, RunningMeans);
}

