/*
 * Runs the series and breaks window around a TStatSerieBreak. ReadParams and WriteParams keep the
 * combination length and the two check boxes in a stored record. StartStat hands these to the
 * statistic and starts its worker with a snapshot of the sort manager, so ReapplySorts reorders
 * the fresh results there. ShowResults then fills the per-number tables (combination length 1
 * only), the virtual combinations table through Total1, the length distribution and the
 * min/max/mean summary. Header clicks sort the statistic's own data and redraw. The combinations
 * table is sorted on the worker, and double clicks open a combination's properties.
 */
#include "statwindows/FStatSerieBreak.h"

#include "controls/FloatSpin.h"
#include "controls/PBEdit.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "stats/UStatSerieBreak.h"
#include "statwindows/FCombProp.h"
#include "statwindows/StatSerieBreakParams.h"
#include "syswindows/SysFormats.h"

#include <QCheckBox>
#include <QTabWidget>

#include <algorithm>

// The fields follow TSerieBreakTexts in order: index, series flag, caption, runs name, genitive,
// length header, count prefix, combinations caption.
const TSerieBreakTexts SeriesTexts = {
    TfrmStatSerieBreak::SeriesStatIndex, true, QStringLiteral("> Serie liczb"), QStringLiteral("Serie"), QStringLiteral("serii"),
    QStringLiteral("Seria"), QStringLiteral("S"), QStringLiteral("Kombinacje:")};
const TSerieBreakTexts BreakTexts = {
    TfrmStatSerieBreak::BreakStatIndex, false, QStringLiteral("> Przerwy"), QStringLiteral("Przerwy"), QStringLiteral("przerw"),
    QStringLiteral("Przerwa"), QStringLiteral("P"), QStringLiteral("Kombinacje - przerwy:")};

namespace {

// The sort manager's grids.
enum TSortEntry { seDetails1 = 1, seDetails2 = 2, seTotal1 = 3, seTotal2 = 4 };
// Sort keys: the number or length columns and the count columns of the per-number tables; the
// combinations table's combination, minimum, maximum and mean; the distribution's length, count, share.
enum TDetailsKey { skNumber = 1, skCount = 2 };
// SortCombRowsBy gets key minus one, so skMin, skMax and skMean (2 to 4) reach it as 1 to 3.
enum TTotal1Key { skComb = 1, skMin = 2, skMax = 3, skMean = 4 };
enum TTotal2Key { skLength = 1, skRuns = 2, skShare = 3 };

// The summary's columns of the distribution rows: the length and the runs.
constexpr uint8_t LengthColumn = 0;
// These are the column indexes passed to SortSummary. Both the runs key and the share key sort by
// RunsColumn.
constexpr uint8_t RunsColumn = 6;
// From this many combination rows on the combinations table is left out of the report.
constexpr int MaxReportedCombRows = 65000;

// Minimum column widths handed to SetColWidth for sgDetails1 and sgDetails2.
constexpr int DetailsWidth = 42;
constexpr int Details2Width = 35;

QString Text(const std::string &S)
{
    return QString::fromStdString(S);
}

// Alternates by parity, so group 0 is light, 1 is dark and 2 is light again. Neighbouring length
// classes or numbers are told apart this way.
TColor Shade(int Group)
{
    return Group % 2 == 0 ? ResultShadeLight : ResultShadeDark;
}

// The stored sorts applied to the results of the statistic's worker (the statistic delivers every table
// ascending by number or length), on that worker.
void ReapplySorts(TStatSerieBreak &Stat, const TSortMan &SortMan, const TMyThread &Thread)
{
    // The per-number tables exist only for length-1 combinations. A count sort is re-applied
    // unless its stored direction is 2. Otherwise the number order is re-applied only for
    // direction 1, and other directions keep the delivered order.
    if (Stat.CombLen == 1) {
        if (const int dir = SortMan.GetSortDir(seDetails1, skCount); dir != 2)
            Stat.SortDetails1ByCount(dir);
        else if (SortMan.GetSortDir(seDetails1, skNumber) == 1)
            Stat.SortDetails1ByNum(1);
        if (const int dir = SortMan.GetSortDir(seDetails2, skCount); dir != 2)
            Stat.SortDetails2ByCount(dir);
        else if (SortMan.GetSortDir(seDetails2, skNumber) == 1)
            Stat.SortDetails2ByLen(1);
    }
    // The combinations are re-sorted only when they were computed. For example, skMean with
    // direction -1 calls SortCombRowsBy(3, -1, ...), while skComb is applied only for direction 1.
    if (Stat.ShowCombs) {
        const int key = SortMan.GetSortColumn(seTotal1);
        const int dir = SortMan.GetSortDir(seTotal1, key);
        if (key >= skMin && key <= skMean)
            Stat.SortCombRowsBy(key - 1, dir, &Thread);
        else if (key == skComb && dir == 1)
            Stat.SortCombRows(1, &Thread);
    }
    // The distribution always exists. Runs and share both sort by RunsColumn in the stored
    // direction, and length is re-applied only for direction 1.
    const int key = SortMan.GetSortColumn(seTotal2);
    const int dir = SortMan.GetSortDir(seTotal2, key);
    if (key == skRuns || key == skShare)
        Stat.SortSummary(RunsColumn, dir);
    else if (key == skLength && dir == 1)
        Stat.SortSummary(LengthColumn, 1);
}

} // namespace

TfrmStatSerieBreak::TfrmStatSerieBreak(const TSerieBreakTexts &ATexts, QWidget *Owner)
    : TGenStatForm(ATexts.StatIndex, ATexts.Caption, 4, Owner), Texts(ATexts)
{
    // The help topic depends on which of the two windows this is.
    platform::setHelpContext(this, ATexts.IsSeries ? 604 : 605);
    CreateControls();
    // The combinations table draws its rows through sgTotal1GetCellFormat. The last callback makes
    // the table count as filled only while results exist and combinations were computed.
    Total1 = BindResultGrid(
        sgTotal1, seTotal1,
        [this](int Col, int Row, TCellFormat &Format) { sgTotal1GetCellFormat(Col, Row, Format); },
        [this](int SortKey, int Direction) { return sgTotal1SortColumn(SortKey, Direction); },
        [this] { return HasResults() && StatSB->ShowCombs; });
    SetupSummaryGrids();
    // sgTotal1 is left out here because BindResultGrid already handles it.
    for (TStringAlignGrid *grid : {sgDetails1, sgDetails2, sgTotal2, sgTotal3})
        ColourResultGrid(grid);
    // Header sorts run guarded. Entry is captured by reference and used synchronously inside
    // RunGuarded.
    sgDetails1->OnSortColumn = [this](TStringAlignGrid *, int, TSortCol &Entry) {
        RunGuarded([&] { sgDetails1SortColumn(Entry.SortKey, Entry.Direction); });
    };
    sgDetails2->OnSortColumn = [this](TStringAlignGrid *, int, TSortCol &Entry) {
        RunGuarded([&] { sgDetails2SortColumn(Entry.SortKey, Entry.Direction); });
    };
    sgTotal2->OnSortColumn = [this](TStringAlignGrid *, int, TSortCol &Entry) {
        RunGuarded([&] { sgTotal2SortColumn(Entry.SortKey, Entry.Direction); });
    };
    sgDetails1->OnSelectCell = guardedCall([this](TStringGrid *, int ACol, int ARow) { sgDetails1SelectCell(ACol, ARow); });
    sgDetails1->OnDblClick = guardedCall([this] { sgDetails1DblClick(); });
    sgTotal1->OnDblClick = guardedCall([this] { sgTotal1DblClick(); });
    connectGuarded(cbShowCombs, &QCheckBox::toggled, this, &TfrmStatSerieBreak::cbShowCombsClick);
    // All four sort entries (1 to 4) start with key 1 and direction -1.
    for (int entry = seDetails1; entry <= seTotal2; ++entry)
        SortMan.SetSort(entry, 1, -1);
}

TfrmStatSerieBreak::~TfrmStatSerieBreak()
{
    FreeStat();
}

std::unique_ptr<TStat> TfrmStatSerieBreak::CreateStat()
{
    auto stat = std::make_unique<TStatSerieBreak>(&Game->Info, Texts.IsSeries, StatProgressHandler(),
                                                  StatFinishedHandler());
    // A non-owning alias of the statistic, whose ownership passes to the caller. The destructor's
    // FreeStat releases it.
    StatSB = stat.get();
    return stat;
}

void TfrmStatSerieBreak::ReadParams()
{
    // The maximum is set before the stored length is applied, so any length up to MaxCombLen can
    // be restored.
    seCombLen->SetMaxValue(StatSB->MaxCombLen());
    // No validity byte: an unread record is all zero, its length outside the spin edit's range.
    const TStoredRecord stored =
        ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), TStatSerieBreakParams::RecordSize);
    const TStatSerieBreakParams params = TStatSerieBreakParams::Decode(stored.Bytes);
    SetStoredValue(seCombLen, params.CombLen);
    cbShowCombs->setChecked(params.ShowCombs != 0);
    cbCountStd->setChecked(params.CountStd != 0);
    // toggled fires only when the state changes. An explicit call keeps cbCountStd's enabled state
    // right when the stored value equals the current one.
    cbShowCombsClick();
}

void TfrmStatSerieBreak::WriteParams()
{
    TStatSerieBreakParams params;
    params.CombLen = SpinValue(seCombLen);
    params.ShowCombs = cbShowCombs->isChecked();
    params.CountStd = cbCountStd->isChecked();
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), params.Encode());
}

void TfrmStatSerieBreak::cbShowCombsClick()
{
    // StartStat also ANDs the two boxes, so a checked but disabled cbCountStd has no effect.
    cbCountStd->setEnabled(cbShowCombs->isChecked());
}

void TfrmStatSerieBreak::ClearResults()
{
    // Each grid is cut back to its header plus one blanked row.
    for (TStringAlignGrid *grid : {sgDetails1, sgDetails2, sgTotal2}) {
        grid->setRowCount(2);
        grid->ClearRows(1, 1);
        grid->InvalidateGrid();
    }
    Total1->ShowRows(0);
    // Only column 1 is cleared, so sgTotal3 keeps its row labels.
    for (int row = 1; row < sgTotal3->RowCount(); ++row)
        sgTotal3->setCells(1, row, QString());
    eSelComb->clear();
}

bool TfrmStatSerieBreak::StartStat()
{
    // The standard-count flag is passed only when combinations are shown as well.
    StatSB->SetParams(SpinValue(seCombLen), cbShowCombs->isChecked(), cbShowCombs->isChecked() && cbCountStd->isChecked(),
                      false, {});
    UpdateMenu();
    // The sorts taken now: the GUI thread may record others meanwhile.
    StatSB->Start([stat = StatSB, sorts = SortMan](const TMyThread &Thread) { ReapplySorts(*stat, sorts, Thread); });
    return true;
}

bool TfrmStatSerieBreak::ShowResults()
{
    // Later handlers test FCombLen, the length of the shown results, rather than the spin edit,
    // which the user may already have changed.
    FCombLen = StatSB->CombLen;
    const bool details = FCombLen == 1;
    ShowDetailPages(details);
    if (details) {
        ShowDetails1();
        ShowDetails2();
    }
    Total1->ShowRows(StatSB->ShowCombs ? StatSB->CombRowCount : 0);
    const int total1Key = SortMan.GetSortColumn(seTotal1);
    Total1->MarkSort(total1Key, SortMan.GetSortDir(seTotal1, total1Key));
    ShowTotal2();
    ShowTotal3();
    // If the parameters page is in front, the view moves to the summary. Any other page the user
    // is on stays.
    if (PageControl2->currentWidget() == TabSheet1)
        PageControl2->setCurrentWidget(TabSheet4);
    return true;
}

void TfrmStatSerieBreak::ShowDetailPages(bool Shown)
{
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet2), Shown);
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet3), Shown);
}

// When sorted by number, column 0 is the fixed number column and gives -1, and column 1 gives
// class 0. When sorted by count, columns 2c and 2c+1 both give class c, so column 5 gives 2.
int TfrmStatSerieBreak::Details1Class(int Col) const
{
    if (sgDetails1->FixedCols() == 1)
        return Col - 1;
    return Col / 2;
}

void TfrmStatSerieBreak::ShowDetails1()
{
    const TStatSerieBreak &stat = *StatSB;
    const int lengths = stat.LenCount;
    const bool byNumber = SortMan.GetSortColumn(seDetails1) == skNumber;
    const int direction = SortMan.GetSortDir(seDetails1, SortMan.GetSortColumn(seDetails1));
    // Sorted by number the numbers stand once, in a fixed column; sorted by count each column is in
    // its own order, so each count has its number beside it.
    TStringAlignGrid *grid = sgDetails1;
    grid->setFixedCols(0);
    // With 3 length classes, the table has 4 columns when sorted by number and 6 when sorted by
    // count.
    grid->setColCount(byNumber ? lengths + 1 : 2 * lengths);
    grid->setRowCount(stat.N + 1);
    grid->setFixedCols(byNumber ? 1 : 0);
    grid->setSortByClick(true);
    grid->SortCols.assign(size_t(grid->ColCount()), TSortCol{});
    std::string text;
    // Fills one number column: header "L", centred, the numbers of the given class in row order,
    // and sort key skNumber with the current direction.
    const auto numberColumn = [&](int Col, int Class) {
        grid->setCells(Col, 0, QStringLiteral("L"));
        grid->SetAlignCol(Col, alCenter);
        grid->SetFixedAlignCol(Col, alCenter);
        grid->SortCols[size_t(Col)] = TSortCol{int8_t(direction), skNumber};
        for (int row = 0; row < stat.N; ++row) {
            stat.GetDetails1NumText(Class, row, text);
            grid->setCells(Col, row + 1, Text(text));
        }
    };
    // The single shared number column takes class 0's numbers.
    if (byNumber)
        numberColumn(0, 0);
    for (int c = 0; c < lengths; ++c) {
        const int col = byNumber ? c + 1 : 2 * c + 1;
        if (!byNumber) {
            numberColumn(col - 1, c);
            grid->SetColorCol(col - 1, Shade(c));
        }
        // The header is the prefix plus the run length, for example "S3" for series of length 3.
        grid->setCells(col, 0, Texts.CountPrefix + QString::number(stat.Lengths[size_t(c)]));
        grid->SetAlignCol(col, alRight);
        grid->SetColorCol(col, Shade(c));
        grid->SortCols[size_t(col)] = TSortCol{int8_t(direction), skCount};
        for (int row = 0; row < stat.N; ++row) {
            stat.GetDetails1CountText(c, row, text);
            grid->setCells(col, row + 1, Text(text));
        }
    }
    for (int col = 0; col < grid->ColCount(); ++col)
        SetColWidth(grid, col, DetailsWidth, ColTexts(grid, col));
    // The sort mark goes on the column the stored sort names.
    grid->SetSortDirection(SortMan.GetSortColumn(seDetails1), direction, true);
    grid->UpdateSortMarks();
    // The cursor back on the column of the length class selected before.
    if (SelClass >= 0 && SelClass < lengths)
        grid->setCol(byNumber ? SelClass + 1 : 2 * SelClass + 1);
    grid->InvalidateGrid();
}

void TfrmStatSerieBreak::ShowDetails2()
{
    const TStatSerieBreak &stat = *StatSB;
    TStringAlignGrid *grid = sgDetails2;
    const int direction = SortMan.GetSortDir(seDetails2, SortMan.GetSortColumn(seDetails2));
    grid->setColCount(2 * stat.N);
    // There is at least one data row even when WidestCount is 0, and it is cleared so an empty
    // table shows a blank row.
    grid->setRowCount(std::max(stat.WidestCount, 1) + 1);
    grid->ClearRows(1, grid->RowCount() - 1);
    grid->setSortByClick(true);
    grid->SortCols.assign(size_t(grid->ColCount()), TSortCol{});
    std::string text;
    // Number n takes columns 2n (lengths) and 2n+1 (counts "I"). For example, number 0 is headed
    // "1" in column 0.
    for (int number = 0; number < stat.N; ++number) {
        const int col = 2 * number;
        grid->setCells(col, 0, QString::number(number + 1));
        grid->setCells(col + 1, 0, QStringLiteral("I"));
        grid->SortCols[size_t(col)] = TSortCol{int8_t(direction), skNumber};
        grid->SortCols[size_t(col + 1)] = TSortCol{int8_t(direction), skCount};
        for (int c = col; c <= col + 1; ++c) {
            grid->SetAlignCol(c, alRight);
            grid->SetColorCol(c, Shade(number));
        }
        for (int row = 0; row < stat.WidestCount; ++row) {
            stat.GetDetails2LenText(number, row, text);
            grid->setCells(col, row + 1, Text(text));
            stat.GetDetails2CountText(number, row, text);
            grid->setCells(col + 1, row + 1, Text(text));
        }
    }
    for (int col = 0; col < grid->ColCount(); ++col)
        SetColWidth(grid, col, Details2Width, ColTexts(grid, col));
    grid->SetSortDirection(SortMan.GetSortColumn(seDetails2), direction, true);
    grid->UpdateSortMarks();
    grid->InvalidateGrid();
}

void TfrmStatSerieBreak::sgDetails1SortColumn(int SortKey, int Direction)
{
    // Not while a header sort runs on the worker, which uses the statistic's sorter.
    if (State != 0 || FCombLen != 1)
        return;
    if (SortKey == skNumber)
        StatSB->SortDetails1ByNum(Direction);
    else
        StatSB->SortDetails1ByCount(Direction);
    // The class is read from the cursor before the layout changes, so ShowDetails1 can return the
    // cursor to the same class in the new column order.
    SelClass = Details1Class(sgDetails1->Col());
    SortMan.SetSort(seDetails1, SortKey, Direction);
    ShowDetails1();
}

void TfrmStatSerieBreak::sgDetails2SortColumn(int SortKey, int Direction)
{
    // Not while a header sort runs on the worker, which uses the statistic's sorter.
    if (State != 0 || FCombLen != 1)
        return;
    if (SortKey == skNumber)
        StatSB->SortDetails2ByLen(Direction);
    else
        StatSB->SortDetails2ByCount(Direction);
    SortMan.SetSort(seDetails2, SortKey, Direction);
    ShowDetails2();
}

void TfrmStatSerieBreak::sgDetails1SelectCell(int Col, int Row)
{
    SelClass = Details1Class(Col);
    eSelComb->clear();
    // Grid rows 1 to N map to statistic rows 0 to N-1. The fixed number column gives class -1 and
    // is rejected.
    if (!HasResults() || FCombLen != 1 || SelClass < 0 || SelClass >= StatSB->LenCount || Row < 1 || Row > StatSB->N)
        return;
    TDynByteArr comb;
    StatSB->GetDetails1Comb(SelClass, Row - 1, comb);
    // Only the first number is shown, since per-number results exist only for length-1
    // combinations.
    eSelComb->setText(QString::asprintf("%2d ", comb.front()));
}

void TfrmStatSerieBreak::sgDetails1DblClick()
{
    // Only a data cell of a number's row: not the header nor the fixed number column.
    const TGridCoord cell = sgDetails1->DblClickCell();
    if (!HasResults() || FCombLen != 1 || cell.Y < 1 || cell.Y > StatSB->N)
        return;
    const int lengthClass = Details1Class(cell.X);
    if (cell.X < 0 || lengthClass < 0 || lengthClass >= StatSB->LenCount)
        return;
    TDynByteArr comb;
    StatSB->GetDetails1Comb(lengthClass, cell.Y - 1, comb);
    ShowCombProperties(comb);
}

void TfrmStatSerieBreak::sgTotal1GetCellFormat(int Col, int Row, TCellFormat &Format)
{
    // Rows past CombRowCount are left unformatted.
    if (Row >= StatSB->CombRowCount)
        return;
    std::string text;
    // Column 0 is the ordinal and column 1 the combination. Columns 2 to 5 read the statistic's
    // cells by tags 1, 2, 3 and 5, and tag 5 is read only when CountStd is set.
    static constexpr int Tags[] = {0, 0, 1, 2, 3, 5};
    if (Col == 0)
        Format.Text = CountText(Row + 1) + QLatin1Char(' ');
    else if (Col == 1)
        StatSB->GetCombRowText(Row, text);
    else if (Col < int(std::size(Tags)) && (Tags[Col] != 5 || StatSB->CountStd))
        StatSB->GetCombRowCellText(Row, Tags[Col], text);
    // Column 0 already has its text. Any other column gets the fetched text, which stays empty
    // past the table or when tag 5 is skipped.
    if (Col > 0)
        Format.Text = Text(text);
}

bool TfrmStatSerieBreak::sgTotal1SortColumn(int SortKey, int Direction)
{
    TStatSerieBreak *stat = StatSB;
    // The sort runs on the worker through the same key mapping as ReapplySorts. Total1 records the
    // sort only after it has finished.
    SortInWorker(
        *Total1,
        [stat, SortKey, Direction](const TMyThread &Thread) {
            if (SortKey == skComb)
                stat->SortCombRows(Direction, &Thread);
            else
                stat->SortCombRowsBy(SortKey - 1, Direction, &Thread);
        },
        [this, SortKey, Direction] { Total1->RecordSort(SortKey, Direction); });
    // Recorded and marked once sorted.
    return false;
}

void TfrmStatSerieBreak::sgTotal1DblClick()
{
    // Only a result row: not the header, nor the empty row of a table without combinations.
    const TGridCoord cell = sgTotal1->DblClickCell();
    // Valid rows are 1 to CombRowCount. A negative X means the click missed a column.
    if (!HasResults() || !StatSB->ShowCombs || cell.X < 0 || cell.Y < 1 || cell.Y > StatSB->CombRowCount)
        return;
    TDynByteArr comb;
    StatSB->GetCombRowComb(cell.Y - 1, comb);
    ShowCombProperties(comb);
}

void TfrmStatSerieBreak::sgTotal2SortColumn(int SortKey, int Direction)
{
    if (State != 0)
        return;
    // Any key other than skLength sorts by the runs column.
    StatSB->SortSummary(SortKey == skLength ? LengthColumn : RunsColumn, Direction);
    SortMan.SetSort(seTotal2, SortKey, Direction);
    ShowTotal2();
}

void TfrmStatSerieBreak::ShowTotal2()
{
    const TTDets &rows = StatSB->LenRows;
    // The table has at least one data row, and row 1 is blanked so an empty distribution shows an
    // empty line. A share of 0.1234 is written as "12.34% ".
    sgTotal2->setRowCount(std::max<int>(int(rows.size()), 1) + 1);
    sgTotal2->ClearRows(1, 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = int(r) + 1;
        sgTotal2->setCells(0, row, QString::number(rows[r].Key) + QLatin1Char(' '));
        sgTotal2->setCells(1, row, CountText(rows[r].Sum) + QLatin1Char(' '));
        sgTotal2->setCells(2, row, Text(FormatFloat("0.00", rows[r].Percent * 100)) + QStringLiteral("% "));
    }
    for (int col = 0; col < 3; ++col)
        SetColWidth(sgTotal2, col, col == 2 ? 70 : 60, ColTexts(sgTotal2, col));
    KeepColumnsInView(sgTotal2);
    const int key = SortMan.GetSortColumn(seTotal2);
    sgTotal2->SetSortDirection(key, SortMan.GetSortDir(seTotal2, key), true);
    sgTotal2->UpdateSortMarks();
    sgTotal2->InvalidateGrid();
}

void TfrmStatSerieBreak::ShowTotal3()
{
    const TStatSerieBreak &stat = *StatSB;
    // Rows 1 to 3 of column 1 hold the minimum, the maximum and the mean run length.
    sgTotal3->setCells(1, 1, QString::number(stat.MinLen) + QLatin1Char(' '));
    sgTotal3->setCells(1, 2, QString::number(stat.MaxLen) + QLatin1Char(' '));
    sgTotal3->setCells(1, 3, Text(FormatFloat("0.00", stat.MeanLen)) + QLatin1Char(' '));
    SetColWidth(sgTotal3, 1, 80, ColTexts(sgTotal3, 1));
    FitGridWidth(sgTotal3);
}

void TfrmStatSerieBreak::ShowCombProperties(const TDynByteArr &Comb)
{
    ::ShowCombProperties(*Game, Comb, Stat->Range, Stat->Draws);
}

std::string TfrmStatSerieBreak::ReportSheetName(const QString &PageName) const
{
    // A sheet's name cannot hold a slash.
    return QString(PageName).replace(QLatin1Char('/'), QLatin1Char('|')).toStdString();
}

void TfrmStatSerieBreak::Report()
{
    const QString details1 = QStringLiteral("Szczegóły - ") + Texts.Runs + QStringLiteral("/Liczby");
    const QString details2 = QStringLiteral("Szczegóły - Liczby/") + Texts.Runs;
    const std::string distribution = "Rozkład " + Texts.RunsOf.toStdString();
    const bool perNumber = FCombLen == 1;
    // The combinations table is exported only if it was computed and has at most
    // MaxReportedCombRows rows.
    const bool combs = StatSB->ShowCombs && StatSB->CombRowCount <= MaxReportedCombRows;
    const std::string summary = "Podsumowanie";
    // The two per-number tables get their own sheets and only for length 1. The last three tables
    // all go to the "Podsumowanie" sheet.
    const std::vector<TReportItem> items = {
        {details1, ReportSheetName(details1), sgDetails1, perNumber},
        {details2, ReportSheetName(details2), sgDetails2, perNumber},
        {QStringLiteral("Podsumowanie - Kombinacje"), summary, sgTotal1, combs, "Kombinacje"},
        {QStringLiteral("Podsumowanie - ") + Text(distribution), summary, sgTotal2, true, distribution},
        {QStringLiteral("Podsum. - ") + Text(distribution) + QStringLiteral(" - podsum."), summary, sgTotal3, true,
         distribution + " - podsumowanie"},
    };
    // The report header appends the shown combination length, not the spin edit's value.
    const std::string header = ReportHeader(Texts.Runs.toStdString(), " Zakres losowań") + " #" +
                               " Długość kombinacji  : " + std::to_string(FCombLen) + "#";
    ReportTables(items, header, CountChar(header, '#') + 4);
}
