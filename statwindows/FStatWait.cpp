/*
 * Runs the waiting statistic in its window. ReadParams loads the stored parameters once the limits
 * that depend on the statistic and the range are known. StartStat passes the controls to TStatWait
 * and refuses when the combination length exceeds MaxCombLen; otherwise it starts the worker with
 * a snapshot of the sorts, which the worker reapplies when it finishes. ShowResults then lays out
 * the grids, fills the summary and draws the chart. Grid cells are read from StatWait through
 * callbacks, and column sorts run on a worker, being recorded only once they complete.
 */
#include "statwindows/FStatWait.h"

#include "controls/FloatSpin.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/ScopedSet.h"
#include "core/UGlobalUtils.h"
#include "engine/UGame.h"
#include "engine/UGameMan.h"
#include "platform/gui/HelpContext.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FMainCommands.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "stats/UStatFreqCombs.h"
#include "stats/UStatWait.h"
#include "statwindows/StatWaitParams.h"

#include <QChartView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <string>

namespace {

// The message passed to Refuse when the requested combination length exceeds MaxCombLen.
const QString NoMemoryText = QStringLiteral("Brak pamięci dla kombinacji o takiej długości.");

// Every value in the summary uses this "0.00" format pattern.
QString Real(double Value)
{
    return QString::fromStdString(FormatFloat("0.00", Value));
}

} // namespace

TfrmStatWait::TfrmStatWait(QWidget *Owner) : TGenStatForm(WaitStatIndex, QStringLiteral("> Oczekiwanie"), 2, Owner)
{
    platform::setHelpContext(this, 612);
    CreateControls();
    // The defaults, descending by draw and by group value, are the orders the statistic leaves its
    // tables in, so ReapplySorts changes nothing unless the user picked other sorts.
    SortMan.SetSort(DetailsEntry, DrawSortKey, -1);
    SortMan.SetSort(GroupsEntry, GroupValueSortKey, -1);
    Details = BindResultGrid(
        sgDetails, DetailsEntry,
        [this](int Col, int Row, TCellFormat &Format) { sgDetailsGetCellFormat(Col, Row, Format); },
        [this](int SortKey, int Direction) { return sgDetailsSortColumn(SortKey, Direction); });
    Groups = BindResultGrid(
        sgAggr, GroupsEntry,
        [this](int Col, int Row, TCellFormat &Format) { sgAggrGetCellFormat(Col, Row, Format); },
        [this](int SortKey, int Direction) { return sgAggrSortColumn(SortKey, Direction); });
    SetupTotal();
    ColourResultGrid(sgTotal);
    sgDetails->OnSelectCell = guardedCall([this](TStringGrid *, int, int ARow) { sgDetailsSelectCell(ARow); });
}

TfrmStatWait::~TfrmStatWait()
{
    // The statistic is released here, while the grids and handlers that read it still exist.
    FreeStat();
}

std::unique_ptr<TStat> TfrmStatWait::CreateStat()
{
    auto stat = std::make_unique<TStatWait>(&Game->Info, StatProgressHandler(), StatFinishedHandler());
    StatWait = stat.get();
    return stat;
}

void TfrmStatWait::ReadParams()
{
    // The limits that depend on the statistic and the range, known only now.
    seCombLen->SetMaxValue(StatWait->MaxCombLen());
    // The draws-count spin can never ask for more draws than the current range holds.
    seDrawsCount->SetMaxValue(Range.Range.Count);
    const TStoredRecord stored = ReadParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex),
                                                  TStatWaitParams::RecordSize);
    // A missing or invalid record falls back to default parameters.
    ApplyParams(stored.Valid() ? TStatWaitParams::Decode(stored.Bytes) : TStatWaitParams{});
}

void TfrmStatWait::ApplyParams(const TStatWaitParams &Params)
{
    SetStoredValue(seCombLen, Params.CombLen);
    (Params.WaitMode != 0 ? cbStat1 : cbStat2)->setChecked(true);
    // A stored percent outside 0..100 is ignored, leaving the spin's current value.
    if (Params.Percent >= 0 && Params.Percent <= 100)
        seCombPrecent->SetValue(Params.Percent);
    // A WindowDraws of zero keeps the spin's current value.
    if (Params.WindowDraws > 0)
        SetStoredValue(seDrawsCount, Params.WindowDraws);
}

void TfrmStatWait::WriteParams()
{
    TStatWaitParams p;
    p.Valid = 1;
    p.CombLen = uint8_t(SpinValue(seCombLen));
    p.WaitMode = cbStat1->isChecked();
    p.Percent = float(seCombPrecent->Value());
    p.WindowDraws = uint16_t(SpinValue(seDrawsCount));
    WriteParamsRecord(ParamsKey("Stats\\", Game->Info.Id, StatIndex), p.Encode());
}

void TfrmStatWait::ClearResults()
{
    Details->ShowRows(0);
    Groups->ShowRows(0);
    // Row 0 holds the captions, so only the value column of the rows below it is cleared.
    for (int row = 1; row < sgTotal->RowCount(); ++row)
        sgTotal->setCells(1, row, QString());
    eSelComb->clear();
}

void TfrmStatWait::PrepareCompute()
{
    Chart1->hide();
}

bool TfrmStatWait::StartStat()
{
    const int k = SpinValue(seCombLen);
    // The spin holds a percent and the statistic takes a fraction: 25 in the spin is passed as
    // 0.25. The mode is 1 when cbStat1 is checked.
    StatWait->SetParams(cbStat1->isChecked() ? 1 : 0, k, float(seCombPrecent->Value() / 100), SpinValue(seDrawsCount));
    const int most = StatWait->MaxCombLen();
    if (most < k) {
        // The counters of K-combinations do not fit: only what fits can be asked for.
        seCombLen->SetMaxValue(most);
        StatWait->Refuse(NoMemoryText.toStdString());
        return false;
    }
    // The sorts taken now: the GUI thread may record others meanwhile.
    StatWait->Start([stat = StatWait, sorts = SortMan] { ReapplySorts(*stat, sorts); });
    UpdateMenu();
    return true;
}

bool TfrmStatWait::ShowResults()
{
    eSelComb->clear();
    LayoutGrids();
    Details->MarkRecordedSort();
    Groups->MarkRecordedSort();
    ShowSummary();
    // A direction of 2 for the draw key means the details are sorted by value, as ReapplySorts
    // also reads it. Only otherwise is the chart drawn in draw order with the running mean.
    DrawChart(SortMan.GetSortDir(DetailsEntry, DrawSortKey) != 2);
    PageControl1->setCurrentIndex(0);
    return true;
}

void TfrmStatWait::ReapplySorts(TStatWait &Stat, const TSortMan &Sorts)
{
    // The statistic leaves the details by draw (-1) and the groups by value (-1).
    const int detailsDir = Sorts.GetSortDir(DetailsEntry, DrawSortKey);
    // A direction of 2 sorts the details by value in that key's direction, and 1 sorts them
    // ascending by draw. Any other value keeps the statistic's own descending draw order. The
    // groups are handled the same way.
    if (detailsDir == 2)
        Stat.SortDetailsByValue(Sorts.GetSortDir(DetailsEntry, ValueSortKey));
    else if (detailsDir == 1)
        Stat.SortDetailsByDraw(1);
    const int groupsDir = Sorts.GetSortDir(GroupsEntry, GroupValueSortKey);
    if (groupsDir == 2)
        Stat.SortGroupsByCount(Sorts.GetSortDir(GroupsEntry, GroupCountSortKey));
    else if (groupsDir == 1)
        Stat.SortGroupsByValue(1);
}

void TfrmStatWait::ShowSummary()
{
    // The summary relies on at least one summary row being present.
    const TSummaryItem &s = StatWait->SummaryRows[0];
    // No start reached the share: nothing to summarise.
    if (s.Max < 0)
        return;
    // The means are also shown as a share of all K-combinations in mode 0. For N = 49 and CombLen
    // = 2, all is 1176, so a mean of 588 reads "588.00 (50.00%)".
    const long double all = Binomial(StatWait->N, StatWait->CombLen);
    const auto mean = [&](double Value) {
        QString text = Real(Value);
        if (StatWait->Mode == 0)
            text += QStringLiteral(" (") + Real(double(Value / all * 100)) + QStringLiteral("%)");
        return text + QLatin1Char(' ');
    };
    sgTotal->setCells(1, 1, QString::number(s.Min) + QLatin1Char(' '));
    sgTotal->setCells(1, 2, QString::number(s.Max) + QLatin1Char(' '));
    sgTotal->setCells(1, 3, mean(s.Mean));
    sgTotal->setCells(1, 4, mean(s.Expected));
    sgTotal->setCells(1, 5, Real(s.StdDev) + QLatin1Char(' '));
    SetColWidth(sgTotal, 1, 100, ColTexts(sgTotal, 1));
    FitGridWidth(sgTotal);
}

void TfrmStatWait::sgDetailsGetCellFormat(int Col, int Row, TCellFormat &Format)
{
    // Rows past the end of the details are left blank.
    if (Row >= int(StatWait->Details.size()))
        return;
    std::string text;
    switch (Col) {
    case 0:
        // Column 0 shows the draw label, column 1 the value and any later column the percent text.
        StatWait->GetDrawLabel(Row, ProgramParams.StatShowDate, text);
        break;
    case 1:
        StatWait->GetDetailText(Row, text);
        break;
    default:
        StatWait->GetDetailPercentText(Row, text);
        break;
    }
    Format.Text = QString::fromStdString(text);
}

void TfrmStatWait::sgAggrGetCellFormat(int Col, int Row, TCellFormat &Format)
{
    std::string text;
    // In mode 0 the groups show a percent column before the count, while in other modes column 1
    // already holds the count.
    if (Col == 0)
        StatWait->GetGroupValueText(Row, text);
    else if (Col == 1 && StatWait->Mode == 0)
        StatWait->GetGroupPercentText(Row, text);
    else
        StatWait->GetGroupCountText(Row, text);
    Format.Text = QString::fromStdString(text);
}

bool TfrmStatWait::sgDetailsSortColumn(int SortKey, int Direction)
{
    SortInWorker(
        *Details,
        [stat = StatWait, SortKey, Direction](const TMyThread &Thread) {
            // While this scope lasts, the statistic's SortThread points at the worker doing the
            // sort.
            const TScopedSet<const TMyThread *> polled(stat->SortThread, &Thread);
            if (SortKey == DrawSortKey)
                stat->SortDetailsByDraw(Direction);
            else
                stat->SortDetailsByValue(Direction);
        },
        [this, SortKey, Direction] {
            // This runs after the sort finishes: the sort is recorded, the selected numbers no
            // longer match their row, and the chart is redrawn in the new order.
            Details->RecordSort(SortKey, Direction);
            eSelComb->clear();
            DrawChart(SortKey == DrawSortKey);
        });
    // Recorded and marked once sorted.
    return false;
}

bool TfrmStatWait::sgAggrSortColumn(int SortKey, int Direction)
{
    SortInWorker(
        *Groups,
        [stat = StatWait, SortKey, Direction](const TMyThread &Thread) {
            const TScopedSet<const TMyThread *> polled(stat->SortThread, &Thread);
            if (SortKey == GroupValueSortKey)
                stat->SortGroupsByValue(Direction);
            else
                stat->SortGroupsByCount(Direction);
        },
        [this, SortKey, Direction] { Groups->RecordSort(SortKey, Direction); });
    // As with the details, the completion handler records the sort, not the grid.
    return false;
}

void TfrmStatWait::sgDetailsSelectCell(int Row)
{
    // Grid rows start at 1 below the caption row, so row 1 maps to detail 0. A selection is
    // ignored unless State is 0.
    if (State != 0 || Row < 1 || Row > int(StatWait->Details.size()))
        return;
    std::string text;
    StatWait->GetDrawText(Row - 1, text);
    eSelComb->setText(QString::fromStdString(text));
}

bool TfrmStatWait::HandleCommand(CommandEvent &Command)
{
    const bool handled = TGenStatForm::HandleCommand(Command);
    // A new range, or new draws in it, bound the draws count anew.
    if (Command.type() == WM_DRAWS_RANGE || ChangedDrawsGame(Command))
        seDrawsCount->SetMaxValue(Range.Range.Count);
    return handled;
}

std::string TfrmStatWait::ReportHeaderText() const
{
    const TStatWait &stat = *StatWait;
    std::string header = ReportHeader("Oczekiwanie", " Zakres losowań") +
                         " Długość kombinacji  : " + std::to_string(stat.CombLen) + "#";
    // Percent is stored as a fraction, so 0.25 is printed as "25.00".
    if (stat.Mode == 1)
        header += " Rodzaj statystyki   : Oczekiwanie (liczba losowań) na x% wszystkich kombinacji #"
                  "  Procent kombinacji : " + FormatFloat("0.00", double(stat.Percent) * 100) + "#";
    else
        header += " Rodzaj statystyki   : Liczba kombinacji w n losowaniach #"
                  "   Liczba losowań    : " + std::to_string(stat.Window) + "#";
    return header;
}

void TfrmStatWait::Report()
{
    const std::string header = ReportHeaderText();
    // Each of the three grids is reported under its own title after the shared header.
    ReportTables({{QStringLiteral("Szczegóły"), "Szczegóły", sgDetails},
                  {QStringLiteral("Szczegóły - grupowanie"), "Szczegóły - grupowanie", sgAggr},
                  {QStringLiteral("Szczegóły - podsumowanie"), "Szczegóły - podsumowanie", sgTotal}},
                 header, CountChar(header, '#') + 3);
}
