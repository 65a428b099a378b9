// The readers and display orders of the series and breaks tables.
#include "stats/UStatSerieBreak.h"

#include "core/ProgramLocale.h"
#include "core/UComb.h"
#include "core/USort.h"

#include <utility>

namespace {

// Every numeric cell text in this file is the decimal value followed by one blank.
std::string CellText(int64_t Value)
{
    return std::to_string(Value) + " ";
}

} // namespace

// The display column Col goes through Lengths[Col], then SlotOf, then LenColumn to find the
// storage column of Details1. Row indexes the sorted rows directly.
const TDetItem &TStatSerieBreak::Details1Cell(int32_t Col, int32_t Row) const
{
    const int32_t column = LenColumn[static_cast<size_t>(SlotOf(Lengths[static_cast<size_t>(Col)]))];
    return Details1[static_cast<size_t>(Row)][static_cast<size_t>(column)];
}

void TStatSerieBreak::GetDetails1Comb(int32_t Col, int32_t Row, TDynByteArr &Comb) const
{
    // Comb holds a single entry: the cell's Draw.
    Comb.assign(1, static_cast<uint8_t>(Details1Cell(Col, Row).Draw));
}

void TStatSerieBreak::GetDetails1NumText(int32_t Col, int32_t Row, std::string &S) const
{
    S = CellText(Details1Cell(Col, Row).Draw);
}

void TStatSerieBreak::GetDetails1CountText(int32_t Col, int32_t Row, std::string &S) const
{
    const int32_t runs = Details1Cell(Col, Row).Value;
    // A count of 0 gives an empty text, so cells with no runs stay blank.
    S = runs == 0 ? std::string() : CellText(runs);
}

void TStatSerieBreak::GetDetails2LenText(int32_t Col, int32_t Row, std::string &S) const
{
    const auto &items = Details2[static_cast<size_t>(Col)].Items;
    // Columns of Details2 can hold different numbers of items, so a Row past this column's items
    // gives an empty text rather than an index out of range.
    S = static_cast<size_t>(Row) < items.size() ? CellText(items[static_cast<size_t>(Row)].Value) : std::string();
}

void TStatSerieBreak::GetDetails2CountText(int32_t Col, int32_t Row, std::string &S) const
{
    const auto &items = Details2[static_cast<size_t>(Col)].Items;
    S = static_cast<size_t>(Row) < items.size() ? CellText(items[static_cast<size_t>(Row)].Draws) : std::string();
}

void TStatSerieBreak::GetCombRowComb(int32_t Row, TDynByteArr &Comb) const
{
    Comb.resize(static_cast<size_t>(CombLen));
    // The row stores only its combination's Index; the numbers are rebuilt from it with N and
    // CombLen on each call.
    IndexToComb(static_cast<uint8_t>(N), static_cast<uint8_t>(CombLen), Comb.data(),
                CombRows[static_cast<size_t>(Row)].Index);
}

void TStatSerieBreak::GetCombRowText(int32_t Row, std::string &S) const
{
    TDynByteArr comb;
    GetCombRowComb(Row, comb);
    CombToStr(comb.data(), static_cast<uint8_t>(CombLen), "%2d ", S);
}

void TStatSerieBreak::GetCombRowCellText(int32_t Row, int32_t Col, std::string &S) const
{
    const TSerieCombItem &row = CombRows[static_cast<size_t>(Row)];
    // Only columns 1, 2, 3 and 5 have a text here; any other Col clears S. Mean and StdDev get two
    // decimals.
    switch (Col) {
    case 1: S = CellText(row.Min); break;
    case 2: S = CellText(row.Max); break;
    case 3: S = FormatFloat("0.00", row.Mean) + " "; break;
    case 5: S = FormatFloat("0.00", row.StdDev) + " "; break;
    default: S.clear(); break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Sorting

void TStatSerieBreak::SortDetails1(TCellCompare Compare, int32_t Dir)
{
    // The width comes from the first row, so every row must have that many cells. Each column is
    // sorted on its own: cells move only within column c, so afterwards a row no longer holds one
    // draw.
    const size_t width = Details1.empty() ? 0 : Details1.front().size();
    for (size_t c = 0; c < width; ++c) {
        Sort.SetCallbacks(
            Dir, [this, c](int I, int J) { std::swap(Details1[I][c], Details1[J][c]); },
            [this, c, Compare](int I, int J, int P) { return Compare(Details1[I][c], Details1[J][c], P); });
        // With Details1 empty the range is 0 to -1.
        Sort.Sort(0, static_cast<int>(Details1.size()) - 1);
    }
}

void TStatSerieBreak::SortDetails1ByNum(int32_t Dir)
{
    SortDetails1([](const TDetItem &A, const TDetItem &B, int32_t P) { return CompareKeys(A.Draw, B.Draw, P); },
                 Dir);
}

void TStatSerieBreak::SortDetails1ByCount(int32_t Dir)
{
    SortDetails1(
        [](const TDetItem &A, const TDetItem &B, int32_t P) {
            const int result = CompareKeys(A.Value, B.Value, P);
            // Ties on the run count fall back to Draw in the fixed direction -1, whatever Dir is.
            return result != 0 ? result : CompareKeys(A.Draw, B.Draw, -1);
        },
        Dir);
}

void TStatSerieBreak::SortDetails2ByLen(int32_t Dir)
{
    // Each column of Details2 is sorted independently of the others.
    for (int32_t c = 0; c < static_cast<int32_t>(Details2.size()); ++c)
        SortGroupColumn(Details2, c, &TStatDetails::CompareGroupValue, Dir);
}

void TStatSerieBreak::SortDetails2ByCount(int32_t Dir)
{
    for (int32_t c = 0; c < static_cast<int32_t>(Details2.size()); ++c)
        SortGroupColumn(Details2, c, &TStatDetails::CompareGroupCount, Dir);
}

void TStatSerieBreak::SortSummary(uint8_t Col, int32_t Dir)
{
    TStatDetails::SortSummary(LenRows, Col, Dir);
}

void TStatSerieBreak::SortCombRowsOn(TRowCompare Compare, int32_t Dir, const TMyThread *AThread)
{
    // On a worker a copy is sorted, which takes the rows' place once whole: a stop leaves them as they were.
    std::vector<TSerieCombItem> sorted;
    // The callbacks below work on the copy when a worker is given and on CombRows directly
    // otherwise. Both callbacks hold rows by reference, which stays valid because RunSort finishes
    // inside this call.
    if (AThread)
        sorted = PolledCopy(CombRows, *AThread);
    std::vector<TSerieCombItem> &rows = AThread ? sorted : CombRows;
    Sort.SetCallbacks(
        Dir, [&rows](int I, int J) { std::swap(rows[size_t(I)], rows[size_t(J)]); },
        [&rows, Compare = std::move(Compare)](int I, int J, int P) {
            return Compare(rows[size_t(I)], rows[size_t(J)], P);
        });
    RunSort(CombRowCount, AThread);
    if (AThread)
        StageSorted([this, sorted = std::move(sorted)]() mutable { CombRows.swap(sorted); });
}

void TStatSerieBreak::SortCombRows(int32_t Dir, const TMyThread *AThread)
{
    const auto byIndex = [](const TSerieCombItem &A, const TSerieCombItem &B, int32_t P) {
        return CompareKeys(A.Index, B.Index, P);
    };
    SortCombRowsOn(byIndex, Dir, AThread);
}

void TStatSerieBreak::SortCombRowsBy(int32_t Col, int32_t Dir, const TMyThread *AThread)
{
    // Columns without a key leave the rows in their order.
    if (Col != 1 && Col != 2 && Col != 3 && Col != 5)
        return;
    // Every key is read as a double so one comparator serves the integer Min and Max as well as
    // Mean and StdDev.
    const auto key = [Col](const TSerieCombItem &Row) -> double {
        switch (Col) {
        case 1: return Row.Min;
        case 2: return Row.Max;
        case 3: return Row.Mean;
        default: return Row.StdDev;
        }
    };
    SortCombRowsOn(
        [key](const TSerieCombItem &A, const TSerieCombItem &B, int32_t P) {
            const int result = CompareKeys(key(A), key(B), P);
            // Equal keys are ordered by Index in the fixed direction -1, independent of Dir.
            return result != 0 ? result : CompareKeys(A.Index, B.Index, -1);
        },
        Dir, AThread);
}
