/*
 * Keeps a registry of the statistic's tables, numbered from 1, and answers texts, sorts and
 * building steps for them. Each TTable sets either the detail pointers (details, groups) or the
 * pattern pointers. Every reader goes through TableOf, then branches on whether Patterns is set.
 * Tables are registered in the constructor. A derived Compute fills them with NewDetails,
 * GroupAndSummarize, ColumnMeans, NewPatterns, SetRightAligned and GroupPatterns, then calls
 * SortTablesByDraw. The readers index the resulting rows. Start runs Compute on a worker with
 * SortThread pointing at that worker.
 */
#include "stats/UStatTables.h"

#include "core/ProgramLocale.h"
#include "core/ScopedSet.h"
#include "core/UComb.h"
#include "core/USort.h"

#include <algorithm>
#include <stdexcept>

void TStatTables::AddDetailTable(TDets &ADetails, TGDets &AGroups, TValueFormat Format)
{
    // The pattern pointers stay null, which is what marks a detail table for the readers.
    Tables.push_back({&ADetails, &AGroups, Format, nullptr, nullptr, nullptr});
}

void TStatTables::AddPatternTable(TCDets &APatterns, TCGDets &APatternGroups, TPatternFormat Format)
{
    Tables.push_back({nullptr, nullptr, nullptr, &APatterns, &APatternGroups, Format});
}

const TStatTables::TTable &TStatTables::TableOf(int32_t Table) const
{
    // Table numbers run from 1; any other number throws std::out_of_range naming it.
    if (Table < 1 || Table > static_cast<int32_t>(Tables.size()))
        throw std::out_of_range("TStatTables: no table " + std::to_string(Table));
    return Tables[static_cast<size_t>(Table - 1)];
}

std::string TStatTables::ValueText(const TTable &T, int32_t Col, int32_t Value) const
{
    // Without a formatter the value is shown in plain decimal.
    return T.ValueFormat ? T.ValueFormat(Col, Value) : std::to_string(Value);
}

int32_t TStatTables::DrawOf(int32_t Table, int32_t Col, int32_t Row) const
{
    const TTable &t = TableOf(Table);
    // A pattern table has one column, so Col plays no part.
    if (t.Patterns)
        return t.Patterns->Item(Row, 0).Draw;
    // Detail columns are sorted independently, so the draw depends on Col as well as Row.
    return (*t.Details)[static_cast<size_t>(Row)][static_cast<size_t>(Col)].Draw;
}

// ---------------------------------------------------------------------------------------------------
// Texts

void TStatTables::GetDetailText(int32_t Table, int32_t Col, int32_t Row, std::string &S) const
{
    const TTable &t = TableOf(Table);
    if (t.Patterns) {
        const TDConfigItem item = t.Patterns->Item(Row, 0);
        S = t.PatternFormat(item.Pattern, t.Patterns->Width(), item.Len);
        return;
    }
    const int32_t value = (*t.Details)[static_cast<size_t>(Row)][static_cast<size_t>(Col)].Value;
    // A value of 0 gives an empty text.
    S = value == 0 ? "" : ValueText(t, Col, value) + " ";
}

void TStatTables::GetDrawLabel(int32_t Table, int32_t Col, int32_t Row, bool ShowDate, std::string &S) const
{
    const TStatDraw &draw = Draws[static_cast<size_t>(DrawOf(Table, Col, Row))];
    // The date is shown only when asked for and the draws are past draws; otherwise No is shown.
    S = ShowDate && FromDraws ? DateToStr(draw.Date) : std::to_string(draw.No);
}

void TStatTables::GetDrawText(int32_t Table, int32_t Col, int32_t Row, std::string &S) const
{
    const TStatDraw &draw = Draws[static_cast<size_t>(DrawOf(Table, Col, Row))];
    // At most K numbers are shown, and fewer if the draw holds fewer.
    CombToStr(draw.Numbers.data(), static_cast<uint8_t>(std::min<size_t>(draw.Numbers.size(), static_cast<size_t>(K))),
              "%2d ", S, 0);
}

void TStatTables::GetGroupValueText(int32_t Table, int32_t Col, int32_t Row, std::string &S) const
{
    const TTable &t = TableOf(Table);
    S.clear();
    if (t.PatternGroups) {
        // Only the first pattern grouping is read; an out-of-range Row leaves S empty.
        if (!t.PatternGroups->empty() && Row >= 0 && Row < (*t.PatternGroups)[0].Count) {
            const TCGSItem &item = (*t.PatternGroups)[0].Items[static_cast<size_t>(Row)];
            S = t.PatternFormat(item.Pattern.data(), static_cast<int32_t>(item.Pattern.size()), item.Len);
        }
        return;
    }
    // An out-of-range Col or Row leaves S empty.
    if (Col >= 0 && Col < static_cast<int32_t>(t.Groups->size()) && Row >= 0 &&
        Row < (*t.Groups)[static_cast<size_t>(Col)].Count)
        S = ValueText(t, Col, (*t.Groups)[static_cast<size_t>(Col)].Items[static_cast<size_t>(Row)].Value) + " ";
}

void TStatTables::GetGroupCountText(int32_t Table, int32_t Col, int32_t Row, std::string &S) const
{
    const TTable &t = TableOf(Table);
    S.clear();
    if (t.PatternGroups) {
        if (!t.PatternGroups->empty() && Row >= 0 && Row < (*t.PatternGroups)[0].Count)
            S = std::to_string((*t.PatternGroups)[0].Items[static_cast<size_t>(Row)].Draws) + " ";
        return;
    }
    if (Col >= 0 && Col < static_cast<int32_t>(t.Groups->size()) && Row >= 0 &&
        Row < (*t.Groups)[static_cast<size_t>(Col)].Count)
        S = std::to_string((*t.Groups)[static_cast<size_t>(Col)].Items[static_cast<size_t>(Row)].Draws) + " ";
}

std::string TStatTables::JoinedPattern(const uint8_t *Pattern, int32_t Width, int32_t Len)
{
    // For example, Width 3, pattern {0, 2, 3} and Len 2 give "2 - 3".
    if (Len <= 0)
        return "0";
    std::string text;
    // The start is clamped at 0 when Len exceeds Width.
    for (int32_t i = std::max(Width - Len, 0); i < Width; ++i)
        text += (text.empty() ? "" : " - ") + std::to_string(Pattern[i]);
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Sorting

void TStatTables::SortDetailsByDraw(int32_t Table, int32_t Dir)
{
    // Each sort passes a comparator for each table kind, and SortDetails picks the one matching
    // the table.
    SortDetails(Table, &TStatDetails::CompareDetDraw, &TStatDetails::CompareConfigDraw, Dir);
}

void TStatTables::SortDetailsByValue(int32_t Table, int32_t Dir)
{
    SortDetails(Table, &TStatDetails::CompareDetValue, &TStatDetails::CompareConfigPattern, Dir);
}

void TStatTables::SortGroupsByValue(int32_t Table, int32_t Dir)
{
    SortGroups(Table, &TStatDetails::CompareGroupValue, &TStatDetails::CompareCGPattern, Dir);
}

void TStatTables::SortGroupsByCount(int32_t Table, int32_t Dir)
{
    SortGroups(Table, &TStatDetails::CompareGroupCount, &TStatDetails::CompareCGCount, Dir);
}

void TStatTables::SortDetails(int32_t Table, TCompareMethod CellCompare, TCompareMethod PatternCompare, int32_t Dir)
{
    const TTable &t = TableOf(Table);
    if (t.Patterns) {
        // A pattern table is sorted as its single column 0.
        SortWhole(*t.Patterns, [&](TCDets &Patterns) { SortConfigTable(Patterns, 0, PatternCompare, Dir); });
        return;
    }
    SortWhole(*t.Details, [&](TDets &Details) {
        const int32_t cols = Details.empty() ? 0 : static_cast<int32_t>(Details.front().size());
        // Columns are sorted one after another, each moving only its own cells.
        for (int32_t c = 0; c < cols; ++c)
            SortDetColumn(Details, c, CellCompare, Dir);
    });
}

void TStatTables::SortGroups(int32_t Table, TCompareMethod ValueCompare, TCompareMethod PatternCompare, int32_t Dir)
{
    const TTable &t = TableOf(Table);
    if (t.PatternGroups) {
        // An empty pattern grouping is left as it is.
        if (!t.PatternGroups->empty())
            SortWhole(*t.PatternGroups, [&](TCGDets &Groups) { SortCGTable(Groups, 0, PatternCompare, Dir); });
        return;
    }
    SortWhole(*t.Groups, [&](TGDets &Groups) {
        for (size_t c = 0; c < Groups.size(); ++c)
            SortGroupColumn(Groups, static_cast<int32_t>(c), ValueCompare, Dir);
    });
}

bool TStatTables::NumberedInOrder() const
{
    // The numbering must strictly ascend: an equal or falling No gives false. No draws or a single
    // draw gives true.
    for (size_t i = 1; i < Draws.size(); ++i)
        if (Draws[i - 1].No >= Draws[i].No)
            return false;
    return true;
}

// The order the sort by draw gives, latest first. With the draws numbered in their order (as loaded oldest
// first) every item's row follows from its draw, so a million rows need no sort.
void TStatTables::SortTablesByDraw()
{
    if (!NumberedInOrder()) {
        // When the numbering is out of order, every table is fully sorted by draw with Dir 1.
        for (int32_t table = 1; table <= static_cast<int32_t>(Tables.size()); ++table)
            SortDetailsByDraw(table, 1);
        return;
    }
    // Draw i goes to row DrawCount - 1 - i. With DrawCount 5, draw 4 lands in row 0 and draw 0 in
    // row 4.
    const auto rowOf = [this](int32_t Draw) { return static_cast<size_t>(DrawCount - 1 - Draw); };
    for (const TTable &t : Tables) {
        if (t.Patterns) {
            // Each draw holds exactly one row, so every row of placed is written once.
            TCDets placed;
            placed.Assign(t.Patterns->RowCount(), 1, t.Patterns->Width());
            for (int32_t r = 0; r < t.Patterns->RowCount(); ++r) {
                const TDConfigItem item = t.Patterns->Item(r, 0);
                const auto row = static_cast<int32_t>(rowOf(item.Draw));
                placed.SetItem(row, 0, item.Draw, item.Len);
                std::copy_n(item.Pattern, t.Patterns->Width(), placed.Pattern(row, 0));
            }
            *t.Patterns = std::move(placed);
            continue;
        }
        TDets &dets = *t.Details;
        // Checks whether every cell of row r still belongs to draw r, as NewDetails left it. In
        // that case, reversing whole rows gives the target order.
        const auto unmoved = [&dets] {
            for (size_t r = 0; r < dets.size(); ++r)
                for (const TDetItem &cell : dets[r])
                    if (cell.Draw != static_cast<int32_t>(r))
                        return false;
            return true;
        };
        if (unmoved()) { // rows as made: whole rows change places
            std::reverse(dets.begin(), dets.end());
            continue;
        }
        const size_t cols = dets.empty() ? 0 : dets.front().size();
        // Otherwise each column is scattered by its cells' draws into the buffer, then copied
        // back. The buffer is reused for every column.
        std::vector<TDetItem> column(dets.size());
        for (size_t c = 0; c < cols; ++c) {
            for (const TDetRow &row : dets)
                column[rowOf(row[c].Draw)] = row[c];
            for (size_t r = 0; r < dets.size(); ++r)
                dets[r][c] = column[r];
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Computing

void TStatTables::Start(std::function<void()> Arrange)
{
    // Any running worker is dropped before the new one starts.
    DropWorker();
    State = ssParams;
    StartWorker([this, Arrange = std::move(Arrange)](TMyThread &AThread) {
        // The sorts and groupings over a system's many rows poll too.
        const TScopedSet<const TMyThread *> sorting(SortThread, &AThread);
        Compute(&AThread);
        if (Arrange)
            Arrange();
        // This is reached only if Compute and Arrange return normally; a thrown EStatStopped skips
        // it.
        State = ssComputed;
    });
}

void TStatTables::Finished()
{
    if (OnFinished)
        OnFinished();
}

void TStatTables::DrawDone(const TMyThread *Thread, int32_t Steps)
{
    // Progress advances even without a worker; only a worker is polled for a stop.
    Progress.Advance(Steps);
    if (Thread && Poll(TStatStep::Counting, *Thread))
        throw EStatStopped{};
}

void TStatTables::FreeResults()
{
    for (const TTable &t : Tables) {
        if (t.Details) {
            // Swapping with an empty TDets releases the storage, not only the elements.
            TDets().swap(*t.Details);
            FreeGDets(*t.Groups);
        } else {
            FreeCDets(*t.Patterns);
            FreeCGDets(*t.PatternGroups);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Building

void TStatTables::NewDetails(TDets &ADetails, int32_t Cols) const
{
    // A negative Cols gives rows without cells. Each cell starts with its row's draw.
    ADetails.assign(static_cast<size_t>(DrawCount), TDetRow(static_cast<size_t>(std::max(Cols, 0))));
    for (int32_t i = 0; i < DrawCount; ++i)
        for (TDetItem &cell : ADetails[static_cast<size_t>(i)])
            cell.Draw = i;
}

void TStatTables::GroupAndSummarize(const TDets &ADetails, TGDets &AGroups, TTDets &ASummary, int32_t Cols,
                                    int32_t &Widest)
{
    Group(ADetails, AGroups, Cols);
    // Widest is taken from WidestCount as Group leaves it, before Summarize runs.
    Widest = WidestCount;
    Summarize(ADetails, ASummary, Cols);
}

void TStatTables::NewPatterns(TCDets &APatterns, int32_t Width)
{
    PatternWidth = Width;
    // The pattern table has one column, and each row starts with its own draw and Len 0.
    APatterns.Assign(DrawCount, 1, Width);
    for (int32_t i = 0; i < DrawCount; ++i)
        APatterns.SetItem(i, 0, i, 0);
}

void TStatTables::SetRightAligned(TCDets &APatterns, int32_t Row, uint8_t *Values, int32_t Count)
{
    // The caller's Values are sorted in place. For example, Width 3 and Values {3, 2} give the
    // pattern {0, 2, 3} with Len 2.
    SortBytes(Values, Count);
    uint8_t *pattern = APatterns.Pattern(Row, 0);
    const int32_t width = APatterns.Width();
    const int32_t kept = std::min(Count, width); // the callers' widths hold every entry
    std::fill(pattern, pattern + width, 0);
    std::copy(Values + (Count - kept), Values + Count, pattern + (width - kept));
    // The row keeps its draw; Len is set to Count.
    APatterns.SetItem(Row, 0, APatterns.Item(Row, 0).Draw, Count);
}

void TStatTables::GroupPatterns(TCDets &APatterns, TCGDets &APatternGroups, int32_t &Widest)
{
    GroupConfigs(APatterns, APatternGroups, 1);
    // Widest is taken from WidestCount as GroupConfigs leaves it.
    Widest = WidestCount;
}
