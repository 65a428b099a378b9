/*
 * Builds the sort work that a table page runs on the worker after a click on a header, and after a
 * computation applies the stored sorts again. Each work lambda holds Stat.SortThread at the
 * polling thread through a TScopedSet for as long as its sort runs, then calls one of Stat's four
 * sort methods. ReapplyTableSorts reads both SortMan entries and sorts only where the stored order
 * differs from the one the statistic leaves. The details are handled first, then the groups.
 */
#include "statwindows/ClassTableSource.h"

#include "core/ScopedSet.h"
#include "core/UGlobalSort.h"

#include <algorithm>

namespace {

// SortMan's column keys of a table: 1 the draw (group value), 2 the value (group count).
constexpr int ByDraw = 1;
constexpr int ByValue = 2;
// This is a direction, not a key: GetSortDir gives 2 for a column that is not sorted. It has the
// same number as ByValue, but it is only compared with directions.
constexpr int NotSorted = 2;

} // namespace

int TClassTableSource::GroupRows() const
{
    // The height of the grouping table is its longest list. It is 0 when there are no groups.
    int rows = 0;
    for (const TGItem &group : Groups)
        rows = std::max(rows, group.Count);
    return rows;
}

TTableSortWork DetailsSortWork(TStatTables &Stat, int Table, int SortKey, int Direction)
{
    // Stat is captured by reference and must outlive the work. Table, SortKey and Direction are
    // copied, so later clicks cannot change a queued sort.
    return [&Stat, Table, SortKey, Direction](const TMyThread &Thread) {
        const TScopedSet<const TMyThread *> polled(Stat.SortThread, &Thread);
        if (SortKey == ByDraw)
            Stat.SortDetailsByDraw(Table, Direction);
        else
            Stat.SortDetailsByValue(Table, Direction);
    };
}

TTableSortWork GroupsSortWork(TStatTables &Stat, int Table, int SortKey, int Direction)
{
    return [&Stat, Table, SortKey, Direction](const TMyThread &Thread) {
        const TScopedSet<const TMyThread *> polled(Stat.SortThread, &Thread);
        // On the groups, key 1 sorts by the group's value and key 2 by its count, not by draw or
        // value as on the details.
        if (SortKey == ByDraw)
            Stat.SortGroupsByValue(Table, Direction);
        else
            Stat.SortGroupsByCount(Table, Direction);
    };
}

void ReapplyTableSorts(TStatTables &Stat, int Table, const TSortMan &SortMan, int DetailsEntry, int GroupsEntry,
                       int NativeDrawDir)
{
    // A sort by draw takes precedence. The value column is consulted only when draw is unsorted. A
    // stored draw direction equal to NativeDrawDir needs no work, because the statistic already
    // leaves its details that way.
    const int byDraw = SortMan.GetSortDir(DetailsEntry, ByDraw);
    if (byDraw == NotSorted) {
        const int byValue = SortMan.GetSortDir(DetailsEntry, ByValue);
        if (byValue != NotSorted)
            Stat.SortDetailsByValue(Table, byValue);
    } else if (byDraw != NativeDrawDir) {
        Stat.SortDetailsByDraw(Table, byDraw);
    }
    const int byGroupValue = SortMan.GetSortDir(GroupsEntry, ByDraw);
    if (byGroupValue == NotSorted) {
        const int byCount = SortMan.GetSortDir(GroupsEntry, ByValue);
        if (byCount != NotSorted)
            Stat.SortGroupsByCount(Table, byCount);
    } else if (byGroupValue == 1) {
        Stat.SortGroupsByValue(Table, 1);
    }
}
