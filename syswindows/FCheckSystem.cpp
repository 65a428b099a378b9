/*
 * Checks a system of combinations from the owner window against a game's draws and shows what it
 * would have won, with costs, profit, a result table and charts. It can check a range of stored
 * draws, the last draw alone or the user's own numbers. StartCheck defers pCheckClick to the event
 * loop, which turns the chosen draws into masks and starts a TCheckJob on Runner. Runner later
 * calls CheckEnded, which merges the job's rows into Results and, for a range, groups them by day,
 * week, month or year. ShowResults then sizes the grid, whose cells CellText computes on demand,
 * and refreshes charts and costs. NoResults, CheckType and GroupType are shared state that every
 * display method reads, and ReadParams and WriteParams keep the user's choices between sessions.
 */
#include "syswindows/FCheckSystem.h"

#include "controls/StringAlignGrid.h"
#include "core/MoneyRange.h"
#include "core/ProgramLocale.h"
#include "core/ProgramParams.h"
#include "core/UComb.h"
#include "engine/UDrawsDB.h"
#include "engine/UGameMan.h"
#include "engine/USysGeneral.h"
#include "platform/gui/HelpContext.h"
#include "shell/FConfig.h"
#include "shell/FGlobalControls.h"
#include "shell/FGlobalGrids.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "shell/FSelectComb.h"
#include "platform/gui/ModalHooks.h"
#include "shell/GuardedConnect.h"
#include "shell/ParamsRecord.h"
#include "shell/ResultGrid.h"
#include "syswindows/CheckCharts.h"
#include "syswindows/CheckSystemParams.h"
#include "syswindows/FCheckSysDetails.h"
#include "syswindows/FSysGeneral.h"
#include "syswindows/SysFormats.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int RangeHeaderRows = 3; // blank, "Razem", blank
constexpr int TotalsRow = 1;
const QString NoDrawsText = QStringLiteral("Brak losowań");

} // namespace

// The order matters. CreateControls builds every widget that BindResultGrid and ConnectControls
// use. The default sort (key ckDate, direction 1) is set before any check, so ApplyStoredSort
// always has a key to read. OnFinished runs CheckEnded inside Guarded, and OnProgress forwards
// positions to DoProgress.
TfrmCheckSystem::TfrmCheckSystem(QWidget *Owner) : TGenForm(Owner)
{
    platform::setHelpContext(this, 502);
    ChildKind = cwCheckSystem;
    CreateControls();
    ResultGrid = BindResultGrid(
        Grid, SortMan, 1, [this] { return HasResults(); },
        [this](int Col, int Row, TCellFormat &Format) { GridCellFormat(Col, Row, Format); },
        [this](int SortKey, int Direction) { return GridSortColumn(SortKey, Direction); });
    SortMan.SetSort(1, ckDate, 1);
    Runner.OnProgress = [this](int Pos, int Step) { DoProgress(Pos, Step); };
    Runner.OnFinished = [this](const TTaskEnd &End) { Guarded([this, &End] { CheckEnded(End); }); };
    ConnectControls();
}

TfrmCheckSystem::~TfrmCheckSystem()
{
    FormDestroy();
}

void TfrmCheckSystem::ConnectControls()
{
    // Only the button that becomes checked reacts, so each switch of type runs rbTypeCheckClick
    // once and not again for the button being unchecked.
    for (QRadioButton *button : {rbRange, rbLastDraw, rbNumbers})
        connectGuarded(button, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked)
                rbTypeCheckClick();
        });
    // The grouping buttons follow the same rule: each change of period runs RegroupClick once.
    for (QRadioButton *button : {rbDay, rbWeek, rbMonth, rbYear})
        connectGuarded(button, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked)
                RegroupClick();
        });
    for (QCheckBox *box : {chkShowAllHits, chkShowChart})
        connectGuarded(box, &QCheckBox::clicked, this, &TfrmCheckSystem::HitsOptionClick);
    connectGuarded(pCheck, &QAction::triggered, this, &TfrmCheckSystem::StartCheck);
    connectGuarded(pDrawsRange, &QAction::triggered, this, [this] { Range.Edit(this); });
    connectGuarded(btnNums, &QPushButton::clicked, this, &TfrmCheckSystem::EnterOwnNumbers);
    const auto openWinsTable = [this] { OpenConfigDialog(this, Game->Info.Id); };
    connectGuarded(btnWinsTable, &QPushButton::clicked, this, openWinsTable);
    connectGuarded(pWinsTable, &QAction::triggered, this, openWinsTable);
    connectGuarded(pNums, &QAction::triggered, this, &TfrmCheckSystem::EnterOwnNumbers);
    connectGuarded(pReport, &QAction::triggered, this, [this] {
        if (HasResults())
            Report();
    });
    connectGuarded(btnDetails, &QPushButton::clicked, this, &TfrmCheckSystem::ShowDetails);
    connectGuarded(pDetails, &QAction::triggered, this, &TfrmCheckSystem::ShowDetails);
    // Moving the selection decides again whether the new row stands for a single draw whose
    // details can be shown. A double click opens the details only when that test passed.
    Grid->OnSelectCell = guardedCall([this](TStringGrid *, int, int ARow) { UpdateDetailsButton(ARow); });
    Grid->OnDblClick = guardedCall([this](TStringGrid *) {
        if (btnDetails->isEnabled())
            ShowDetails();
    });
}

TSystem *TfrmCheckSystem::System() const
{
    // Returns null until Init gives the window an owner.
    return OwnerWindow ? OwnerWindow->System.get() : nullptr;
}

// Must run once after construction and before any check. It links the window to its game and
// system, attaches the range editor to txtDateDesc, restores the stored choices and builds empty
// columns.
void TfrmCheckSystem::Init(TGameData *AGame, TGenSysForm *AOwnerWindow)
{
    Game = AGame;
    OwnerWindow = AOwnerWindow;
    ParentWindow = AOwnerWindow;
    WindowNo = AOwnerWindow->WindowNo;
    ShowCaption();
    Range.Attach(Game, txtDateDesc);
    ShowLastDate();
    DrawCount = 0;
    ResetResults();
    ShowCosts();
    chkShowAllHits->setEnabled(System()->FullBet);
    ReadParams();
    SetupColumns();
    ResultGrid->ShowRows(0);
    UpdateMenu();
}

// When the owner switches systems, a running check of the old system is stopped and its results
// are dropped before the costs are computed for the new system.
void TfrmCheckSystem::OwnerSystemChanged()
{
    StopCheck();
    ShowCaption();
    ResetResults();
    if (const TSystem *system = System())
        chkShowAllHits->setEnabled(system->FullBet);
    ClearResults();
    ShowCosts();
}

void TfrmCheckSystem::ShowCaption()
{
    if (const TSystem *system = System())
        setWindowTitle(WindowTag(*Game, WindowNo) + QStringLiteral("> Sprawdzenie systemu: ") +
                       QString::fromStdString(system->GetDescription(true)));
}

void TfrmCheckSystem::UpdateMenu()
{
    // Only the active child drives the shared commands. While a check runs, only read and stop are
    // offered. Otherwise start is held back while a check is already queued, and report appears
    // only with results. For example, an idle window with results gets cmdRead | cmdStart |
    // cmdReport.
    if (!IsActiveChild())
        return;
    EnableCommands(cmdAll, false);
    if (Checking())
        EnableCommands(cmdRead | cmdStop, true);
    else
        EnableCommands(cmdRead | (FCheckQueued ? 0 : cmdStart) | (HasResults() ? cmdReport : 0), true);
}

void TfrmCheckSystem::FormActivate()
{
    UpdateMenu();
}

void TfrmCheckSystem::ShowLastDate()
{
    const TDrawsManager &draws = *Game->DrawsMan;
    eLastDate->setText(draws.Count() > 0 ? QString::fromStdString(DateToStr(draws.GetDraw(draws.Count() - 1).Date))
                                         : NoDrawsText);
}

void TfrmCheckSystem::ReadParams()
{
    const TStoredRecord stored =
        ReadParamsRecord(ParamsKey("Tools\\", Game->Info.Id, TCheckSystemParams::ToolIndex), TCheckSystemParams::RecordSize);
    const TCheckSystemParams params = TCheckSystemParams::Decode(stored.Bytes);
    const std::array<QRadioButton *, 3> types = {rbRange, rbLastDraw, rbNumbers};
    // An index outside the button array falls back to button 0, so a record with an unknown value
    // still selects a valid type. The grouping below is handled the same way.
    types[params.CheckType < types.size() ? params.CheckType : 0]->setChecked(true);
    chkShowChart->setChecked(params.ShowChart != 0);
    const std::array<QRadioButton *, 4> groups = {rbDay, rbWeek, rbMonth, rbYear};
    groups[params.GroupType < groups.size() ? params.GroupType : 0]->setChecked(true);
    // Read back from the buttons and not from params.GroupType, so the clamped value is the one
    // used.
    GroupType = CheckedIndex(groups);
    chkShowAllHits->setChecked(params.ShowAllHits != 0);
    ShowAllHits = chkShowAllHits->isChecked();
    OwnNumbers = params.UsableOwnNumbers(Game->Info.MaxNumber, Game->Info.Drawn);
    ShowOwnNumbers();
    // Called directly because setChecked on a button that is already checked (rbRange is checked
    // at creation) emits no toggled signal, so the panels would otherwise not be updated.
    rbTypeCheckClick();
}

void TfrmCheckSystem::WriteParams()
{
    TCheckSystemParams params;
    params.GroupType = CheckedIndex(std::array<QRadioButton *, 4>{rbDay, rbWeek, rbMonth, rbYear});
    params.CheckType = CheckedIndex(std::array<QRadioButton *, 3>{rbRange, rbLastDraw, rbNumbers});
    params.ShowAllHits = chkShowAllHits->isChecked();
    params.ShowChart = chkShowChart->isChecked();
    // No more numbers are written than the record's fixed array holds; any beyond that are
    // dropped.
    params.OwnCount = uint8_t(std::min(OwnNumbers.size(), params.OwnNumbers.size()));
    std::copy_n(OwnNumbers.begin(), params.OwnCount, params.OwnNumbers.begin());
    WriteParamsRecord(ParamsKey("Tools\\", Game->Info.Id, TCheckSystemParams::ToolIndex), params.Encode());
}

void TfrmCheckSystem::ShowOwnNumbers()
{
    eNumbers->setText(NumbersText(OwnNumbers.data(), OwnNumbers.size(), "  %d"));
}

void TfrmCheckSystem::EnterOwnNumbers()
{
    const std::optional<TSelectedComb> chosen =
        SelectNumbers(this, {1, Game->Info.Drawn, Game->Info.MaxNumber, OwnNumbers, {}});
    if (!chosen)
        return;
    OwnNumbers = chosen->Numbers;
    // Hits are counted by merging ascending numbers.
    std::sort(OwnNumbers.begin(), OwnNumbers.end());
    ShowOwnNumbers();
}

void TfrmCheckSystem::rbTypeCheckClick()
{
    // Every alternative is hidden first and then the one for the checked type is shown. Exactly
    // one of the range panel, the last-draw panel or the own-numbers field ends up visible, and
    // the chart option is enabled only for ranges.
    pnlRange->hide();
    pnlLastDraw->hide();
    eNumbers->hide();
    btnNums->setEnabled(false);
    pNums->setEnabled(false);
    chkShowChart->setEnabled(false);
    if (rbRange->isChecked()) {
        pnlRange->show();
        chkShowChart->setEnabled(true);
        gbParams->setTitle(QStringLiteral("Zakres losowań"));
    } else if (rbLastDraw->isChecked()) {
        pnlLastDraw->show();
        gbParams->setTitle(QStringLiteral("Ostatnie losowanie"));
    } else {
        eNumbers->show();
        btnNums->setEnabled(true);
        pNums->setEnabled(true);
        gbParams->setTitle(QStringLiteral("Własne liczby"));
    }
    // Grouping by period applies only to range checks, the only type with many dated rows.
    for (QRadioButton *button : {rbDay, rbWeek, rbMonth, rbYear})
        button->setEnabled(rbRange->isChecked());
}

void TfrmCheckSystem::StartCheck()
{
    // FCheckQueued stops repeated start commands from queuing more than one check, and UpdateMenu
    // withholds cmdStart while it is set.
    if (FCheckQueued)
        return;
    FCheckQueued = true;
    UpdateMenu();
    // What waits in the event loop goes first.
    Later([this] {
        FCheckQueued = false;
        Guarded([this] { pCheckClick(); });
        UpdateMenu();
    });
}

void TfrmCheckSystem::ResetResults()
{
    if (const TSystem *system = System())
        Results.Reset(Game->Info, system->N, system->K);
    DrawCount = 1;
}

void TfrmCheckSystem::ClearResults()
{
    NoResults = true;
    pcChart->hide();
    pReport->setEnabled(false);
    UpdateDetailsButton(Grid->Row());
    SetupColumns();
    ResultGrid->ShowRows(0);
    ClearCosts();
    UpdateMenu();
}

void TfrmCheckSystem::pCheckClick()
{
    const TSystem *system = System();
    if (!system)
        return;
    // The limit the system window opens a check under holds for every system it takes later.
    if (system->ViewCount() > Limits.MaxCombOutput) {
        MsgBox(QStringLiteral("Nie można sprawdzić systemu, który ma ") + MoreCombsThanText(Limits.MaxCombOutput) +
                   QStringLiteral("."),
               QString(), MsgFlagsNotice);
        return;
    }
    // An own-numbers check with no numbers asks for them first. If that dialog is cancelled, the
    // list stays empty and the check is abandoned.
    if (rbNumbers->isChecked() && OwnNumbers.empty())
        EnterOwnNumbers();
    if (rbNumbers->isChecked() && OwnNumbers.empty())
        return;
    // Any running check is stopped before Results is reset for the new one.
    StopCheck();
    CheckType = CheckedIndex(std::array<QRadioButton *, 3>{rbRange, rbLastDraw, rbNumbers});
    ResetResults();
    ClearResults();
    std::vector<TCheckDraw> draws = CheckedDraws();
    // RangeDraws and LastDraw have already told the user why there is nothing to check.
    if (draws.empty())
        return;
    // The costs are multiplied by DrawCount: the number of draws for a range, one for the other
    // types.
    DrawCount = CheckType == ctRange ? int(draws.size()) : 1;
    // The job's parameters are set aside here and become ReportParams only when results are shown.
    // A report therefore describes the finished check even if the range is edited in the meantime.
    FJobParams = {Range.Range, CheckType, CheckType == ctNumbers ? OwnNumbers : TDynByteArr()};
    const auto job = std::make_shared<TCheckJob>(Results, *system, std::move(draws));
    // The total work is combinations times draws. For example, 84 combinations over 200 draws give
    // 16800 steps.
    job->Progress.Init(10000, int64_t(system->ViewCount()) * DrawCount, 0);
    job->Progress.OnProgress = Runner.LatestProgressHandler();
    // The lambda holds its own shared pointer to the job and its own copy of Checker. The job the
    // thread works on therefore outlives a reset of FJob by StopCheck.
    Runner.Start([job, checker = Checker](TMyThread &Thread) { checker(*job, Thread); });
    FJob = job;
    SetStatusText(QStringLiteral("Sprawdzanie systemu..."));
    UpdateMenu();
}

std::vector<TCheckDraw> TfrmCheckSystem::CheckedDraws()
{
    if (CheckType == ctRange)
        return RangeDraws();
    if (CheckType == ctLastDraw)
        return LastDraw();
    // Own numbers form one draw with index -1 and date 0, since they belong to no stored draw.
    return {{MaskOf(OwnNumbers.data(), int(OwnNumbers.size())), -1, 0}};
}

std::vector<TCheckDraw> TfrmCheckSystem::RangeDraws()
{
    // Fills StatDraws with the draws of the chosen range. RowLabel and CheckedNumbers later look
    // draws up there by each row's Index.
    const int32_t count = StatDrawsMan.LoadRange(StatDraws, *Game->DrawsMan, Range.Range);
    if (count == 0) {
        MsgBox(NoDrawsText, QString(), MsgFlagsNotice);
        return {};
    }
    StatDrawsMan.SortByDate(StatDraws, 1);
    return CheckDrawsOf(StatDraws);
}

std::vector<TCheckDraw> TfrmCheckSystem::LastDraw()
{
    const TDrawsManager &draws = *Game->DrawsMan;
    if (draws.Count() == 0) {
        MsgBox(NoDrawsText, QString(), MsgFlagsNotice);
        return {};
    }
    // The last draw's index travels in the TCheckDraw, and RowLabel shows it as Index + 1.
    const int32_t last = draws.Count() - 1;
    const TDraw &draw = draws.GetDraw(last);
    return {{MaskOf(draw.Numbers.data(), int(draw.Numbers.size())), last, draw.Date}};
}

void TfrmCheckSystem::CheckEnded(const TTaskEnd &End)
{
    // The job is moved out of FJob, so the window holds no job once the end has been handled.
    const std::shared_ptr<TCheckJob> job = std::move(FJob);
    ClearStatus();
    // A failed run leaves Results reset and shows the failure text. The grid keeps the empty state
    // that ClearResults set when the check started.
    if (End.Failed) {
        ResetResults();
        UpdateMenu();
        MsgBox(QString::fromStdString(End.FailureText), QString(), MsgFlagsNotice);
        return;
    }
    for (TCheckRow &row : job->Rows)
        Results.AddResult(std::move(row));
    // Range rows are grouped by the period checked now, which may differ from the period checked
    // when the check started.
    if (CheckType == ctRange) {
        GroupType = CheckedIndex(std::array<QRadioButton *, 4>{rbDay, rbWeek, rbMonth, rbYear});
        Results.Group(TCheckGroup(GroupType));
    } else {
        // The other types have a single row, which is shown as it is.
        Results.Shown = Results.DrawResults;
    }
    ShowResults();
}

void TfrmCheckSystem::StopCheck()
{
    if (!Checking())
        return;
    Runner.Stop();
    FJob.reset();
    ClearStatus();
    ResetResults();
    UpdateMenu();
}

void TfrmCheckSystem::ClearStatus()
{
    ProgressClear();
    SetStatusText(QString());
}

void TfrmCheckSystem::ShowResults()
{
    const bool range = CheckType == ctRange;
    // A range needs one grid row per shown result plus the three header rows; for example, 12
    // monthly rows give 15. The other types need one row.
    ResultGrid->ShowRows(range ? int(Results.Shown.size()) + RangeHeaderRows : 1);
    RebuildCharts();
    if (range)
        ApplyStoredSort();
    NoResults = false;
    SetupColumns();
    Grid->InvalidateGrid();
    ShowCosts();
    // The table page opens only from the parameters page, so a user on the chart page stays there.
    if (PageControl1->currentWidget() == tsParams)
        PageControl1->setCurrentWidget(tsTable);
    UpdateDetailsButton(Grid->Row());
    ReportParams = FJobParams;
    pReport->setEnabled(true);
    UpdateMenu();
}

void TfrmCheckSystem::ApplyStoredSort()
{
    const int key = SortMan.GetSortColumn(1);
    const int direction = SortMan.GetSortDir(1, key);
    // Date with direction 1 is the default set in the constructor. Results.Sort is called only for
    // any other key or direction, while the marker is always set.
    if (key != ckDate || direction != 1)
        Results.Sort(key, direction);
    ResultGrid->MarkSort(key, direction);
}

void TfrmCheckSystem::RegroupClick()
{
    // GroupType follows the buttons even without results, so RowLabel and UpdateDetailsButton read
    // the current choice.
    GroupType = CheckedIndex(std::array<QRadioButton *, 4>{rbDay, rbWeek, rbMonth, rbYear});
    // Only the rows of a range check have dates to group by.
    if (NoResults || CheckType != ctRange)
        return;
    Results.Group(TCheckGroup(GroupType));
    ResultGrid->ShowRows(int(Results.Shown.size()) + RangeHeaderRows);
    ApplyStoredSort();
    SetupColumns();
    ShowCosts();
    Grid->InvalidateGrid();
    UpdateDetailsButton(Grid->Row());
    RebuildCharts();
}

bool TfrmCheckSystem::GridSortColumn(int SortKey, int Direction)
{
    // Returning false refuses the sort. Only range results have several rows, and only keys from
    // ckDate to ckWin are sortable.
    if (CheckType != ctRange || SortKey < ckDate || SortKey > ckWin)
        return false;
    Results.Sort(SortKey, Direction);
    Grid->InvalidateGrid();
    RebuildCharts();
    return true;
}

TCheckColumns TfrmCheckSystem::Columns() const
{
    const THitsInfo &info = Results.HitsInfo;
    // The label column is present for every type except own numbers, which matches CellText giving
    // column 0 a label only then.
    return {CheckType != ctNumbers, info.HighHits, 0, ShowAllHits ? info.RowCount : info.LevelCount, false};
}

void TfrmCheckSystem::SetupColumns()
{
    ResultGrid->SetColumns(Columns().Columns({QStringLiteral("Los."), 65, alCenter, ckDate, 1, true}));
    // For a range, the three header rows are skipped when the widest rows are measured, but the
    // totals row is still included.
    if (HasResults() && CheckType == ctRange)
        WidenToWidestRows(*ResultGrid, Results.Shown, RangeHeaderRows, {TotalsRow});
    else if (HasResults())
        WidenToWidestRows(*ResultGrid, Results.Shown, 0);
    KeepColumnsInView(Grid);
    if (HasResults() && CheckType == ctRange)
        ResultGrid->MarkSort(SortMan.GetSortColumn(1), SortMan.GetSortDir(1, SortMan.GetSortColumn(1)));
}

void TfrmCheckSystem::HitsOptionClick()
{
    ShowAllHits = chkShowAllHits->isChecked();
    SetupColumns();
    Grid->InvalidateGrid();
}

QString TfrmCheckSystem::RowLabel(const TCheckRow &Row) const
{
    if (CheckType == ctLastDraw)
        return QString::number(Row.Index + 1);
    // Day grouping passes the draw's own number, looked up in StatDraws by the row's Index; the
    // other groupings pass 0.
    return GroupRowLabel(Row, TCheckGroup(GroupType), GroupType == cgDay ? StatDraws[size_t(Row.Index)].No : 0);
}

QString TfrmCheckSystem::CellText(int Col, int Row) const
{
    // For a range, grid row 0 is blank, TotalsRow shows Results.Totals, row 2 is blank, and
    // Shown[i] sits at grid row i + 3; for example, row 5 shows Shown[2]. The other types show
    // their single row at grid row 0. Any other row yields empty text.
    if (NoResults)
        return {};
    const bool range = CheckType == ctRange;
    const TCheckRow *row = nullptr;
    if (!range)
        row = Row == 0 && !Results.Shown.empty() ? &Results.Shown.front() : nullptr;
    else if (Row == TotalsRow)
        row = &Results.Totals;
    else if (Row >= RangeHeaderRows && size_t(Row - RangeHeaderRows) < Results.Shown.size())
        row = &Results.Shown[size_t(Row - RangeHeaderRows)];
    if (!row)
        return {};
    const bool totals = range && Row == TotalsRow;
    if (Col == 0 && CheckType != ctNumbers)
        return totals ? QStringLiteral("Razem") : RowLabel(*row);
    return Columns().CellText(*row, Col, !range ? ztShown : totals ? ztTotals : ztBlank);
}

void TfrmCheckSystem::GridCellFormat(int Col, int Row, TCellFormat &Format) const
{
    Format.Text = CellText(Col, Row);
    if (CheckType == ctRange && Row == TotalsRow)
        Format.Font.Style |= fsBold;
}

void TfrmCheckSystem::RebuildCharts()
{
    pcChart->hide();
    // Nothing is drawn unless the chart option is both checked and enabled, and it is enabled only
    // while the range type is selected.
    if (!chkShowChart->isChecked() || !chkShowChart->isEnabled())
        return;
    // Draw numbers replace dates on the axis only for day grouping when the program is set not to
    // show dates.
    const bool drawNumbers = CheckType == ctRange && GroupType == cgDay && !ProgramParams.StatShowDate;
    QStringList labels;
    for (const TCheckRow &row : Results.Shown)
        labels << RowLabel(row);
    const THitsInfo &info = Results.HitsInfo;
    pcChart->ShowRows(Results.Shown, labels, drawNumbers, {info.HighHits, 0, info.RowCount, info.LowHits});
}

void TfrmCheckSystem::ShowCosts()
{
    const TSystem *system = System();
    if (!system)
        return;
    const std::optional<Currency> cost = SystemCost(Game->Info, system->K, system->ViewCount());
    txtSystemCost->setText(CostText(cost));
    // Win, total, profit and average appear only after a check covering at least one draw.
    if (NoResults || DrawCount <= 0)
        return;
    const std::optional<Currency> &win = Results.Totals.Win;
    txtWin->setText(CostText(win));
    std::optional<Currency> total;
    std::optional<Currency> profit;
    std::optional<Currency> average;
    // Each derived sum stays empty when one of its inputs is empty or InMoneyRange yields nothing.
    // For example, a cost of 20 over 50 draws gives a total of 1000. A win of 700 then gives a
    // profit of -300, whose average is -6 per draw with day grouping or -25 per row with 12
    // monthly rows.
    if (cost)
        total = InMoneyRange([&] { return *cost * DrawCount; });
    if (total && win)
        profit = InMoneyRange([&] { return *win - *total; });
    if (profit && CheckType == ctRange)
        average = *profit / (GroupType == cgDay ? DrawCount : int(Results.Shown.size()));
    txtTotalCost->setText(CostText(total));
    txtProfit->setText(CostText(profit));
    txtAvgProfit->setText(CheckType == ctRange ? CostText(average) : QString());
}

void TfrmCheckSystem::ClearCosts()
{
    for (QLineEdit *field : {txtSystemCost, txtTotalCost, txtWin, txtProfit, txtAvgProfit})
        field->clear();
}

TDynByteArr TfrmCheckSystem::CheckedNumbers() const
{
    if (CheckType == ctNumbers)
        return OwnNumbers;
    if (CheckType == ctLastDraw) {
        const TDrawsManager &draws = *Game->DrawsMan;
        return draws.Count() > 0 ? draws.GetDraw(draws.Count() - 1).Numbers : TDynByteArr();
    }
    // For a range, the selected grid row is mapped to a shown row, and that row's Index finds its
    // draw in StatDraws.
    const int row = Grid->Row() - (RangeHeaderRows + 1);
    if (row < 0 || size_t(row) >= Results.Shown.size())
        return {};
    return StatDraws[size_t(Results.Shown[size_t(row)].Index)].Numbers;
}

void TfrmCheckSystem::ShowDetails()
{
    const TSystem *system = System();
    const TDynByteArr numbers = CheckedNumbers();
    // Nothing opens without a system, an enabled details button and numbers to look up.
    if (!system || !btnDetails->isEnabled() || numbers.empty())
        return;
    TfrmCheckSysDetails details(this);
    details.Init(*system, numbers, ShowAllHits, Results.HitsInfo);
    platform::execModal(details);
}

void TfrmCheckSystem::UpdateDetailsButton(int GridRow)
{
    // Details need a single draw. That holds for the last draw and for own numbers. For a range it
    // holds only with day grouping, where each row is one draw, and only below the header rows.
    const bool enabled = HasResults() && (CheckType != ctRange || (GroupType == cgDay && GridRow >= RangeHeaderRows + 1));
    btnDetails->setEnabled(enabled);
    pDetails->setEnabled(enabled);
}

bool TfrmCheckSystem::HandleCommand(CommandEvent &Command)
{
    const QEvent::Type code = Command.type();
    // Returns true for every command handled here and false so that other handlers can try.
    if (code == WM_TASK_START) {
        StartCheck();
    } else if (code == WM_TASK_STOP) {
        StopCheck();
    } else if (code == WM_SYS_REPORT) {
        if (HasResults())
            Report();
    } else if (code == WM_DRAWS_RANGE) {
        Range.Edit(this);
    } else if (const std::optional<int> gameId = ChangedDrawsGame(Command)) {
        // When Range.DrawsChanged reports nothing to update, the command is still consumed, with
        // no further work.
        if (!Range.DrawsChanged(*gameId))
            return true;
        ShowLastDate();
        // Own numbers do not depend on the history.
        if (CheckType != ctNumbers) {
            StopCheck();
            ClearResults();
        }
    } else {
        return false;
    }
    return true;
}

void TfrmCheckSystem::FormDestroy()
{
    // Runs from both closeEvent and the destructor; FDestroyed turns the second call into a no-op.
    if (FDestroyed)
        return;
    FDestroyed = true;
    // A check that goes with the window takes its status with it.
    const bool checking = Checking();
    Runner.Stop();
    if (checking)
        ClearStatus();
    if (IsActiveChild())
        FormDeactivate();
    // Parameters are written only when Init supplied a game, since the storage key depends on it.
    if (Game)
        WriteParams();
}

void TfrmCheckSystem::closeEvent(QCloseEvent *event)
{
    // State is saved while the window still exists, and then the close goes ahead.
    Guarded([this] { FormDestroy(); });
    event->accept();
}
