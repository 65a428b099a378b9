/*
 * Implements the base statistics window. Init binds the window to a draws range or a system,
 * creates the statistic and gives it the window's worker. Compute moves State from 1 to 2, checks,
 * loads the data and starts the statistic. StatFinished, queued from the worker, shows the results
 * and sets State 0 when there is anything to show. Header sorts borrow State 2 through
 * SortInWorker and end in EndSort, which places or drops the staged sorts. HandleCommand
 * dispatches the main window's start, stop, range, draws-change and report commands.
 */
#include "statwindows/FStatGeneral.h"

#include "controls/RichView.h"
#include "engine/UGameMan.h"
#include "shell/FGlobalDrawsRange.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalSystems.h"
#include "shell/FGlobalViewers.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/FMainCommands.h"
#include "shell/ProgressPanel.h"
#include "shell/WindowWorkerRunner.h"
#include "statwindows/ClassTablePage.h"
#include "statwindows/PatternTablePage.h"
#include "syswindows/FSysGeneral.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>

#include <new>
#include <utility>

namespace {

const QString ComputingText = QStringLiteral("Generowanie statystyki...");
const QString NoMemoryText =
    QStringLiteral("Generacja statystyki została przerwana z powodu niewystarczającej ilości pamięci.");
const QString ReportWhileComputingText = QStringLiteral("Niedostępne podczas generowania statystyki.");
const QString OldDrawsText = QStringLiteral("Wyniki sprzed zmiany losowań");

} // namespace

TGenStatForm::TGenStatForm(int StatIndex, QString CaptionText, int SortEntries, QWidget *Owner)
    : TGenForm(Owner), StatIndex(StatIndex), CaptionText(std::move(CaptionText)), SortMan(SortEntries),
      FStatRunner(std::make_unique<TWindowWorkerRunner>(FRunner))
{
    // The runner's progress and status reach the panel; the statistic's handlers below are taken
    // from the same runner.
    FRunner.OnProgress = [this](int Pos, int Step) { Panel1->ShowPos(Pos, Step); };
    FRunner.OnStatus = [this](const QString &Text) { Panel1->SetText(Text); };
    txtDateDesc = new TRichView(this);
    SetupSummaryViewer(txtDateDesc);
    Panel1 = new TProgressPanel(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &Pos) {
        if (frmMain)
            frmMain->pStat1->popup(mapToGlobal(Pos));
    });
}

TGenStatForm::~TGenStatForm() = default;

void TGenStatForm::Init(bool AFromDraws, TGameData *AGame, TGenForm *AParentWindow, TSystem *ASystem)
{
    ChildKind = cwStat;
    FromDraws = AFromDraws;
    Game = AGame;
    ParentWindow = AParentWindow;
    System = ASystem;
    // A window over a system shares its parent window's number. A window over draws, or one with
    // no parent, takes a new number.
    WindowNo = FromDraws || !AParentWindow ? NextWindowNumber() : AParentWindow->WindowNo;
    setWindowTitle(WindowTag(*Game, WindowNo) + CaptionText);
    SetupControls();
    if (FromDraws)
        Range.Attach(Game, txtDateDesc);
    else
        ShowSystemDescription(*System, txtDateDesc);
    Stat = CreateStat();
    // Set before ReadParams and any start, so every run and sort of the statistic goes through the
    // window's worker.
    Stat->Runner = FStatRunner.get();
    ReadParams();
    UpdateMenu();
}

QHBoxLayout *TGenStatForm::NewRangeLine(QLabel *Caption)
{
    auto *line = new QHBoxLayout;
    if (Caption)
        line->addWidget(Caption);
    line->addWidget(txtDateDesc, 1);
    return line;
}

void TGenStatForm::UpdateMenu()
{
    // The commands are the active window's: a window computing behind it leaves them alone.
    if (!IsActiveChild())
        return;
    EnableCommands(cmdAll, false);
    // State 2 covers both a computation and a header sort, and either turns Start into Stop.
    const bool computing = State == 2;
    const bool report = !computing && HasReport() && Reportable();
    EnableCommands(cmdRead | (computing ? cmdStop : cmdStart) | (report ? cmdReport : 0), true);
    // While computing, Report stays off, and the text tells the user why.
    if (computing && HasReport())
        EnableCommands(cmdReport, false, ReportWhileComputingText);
    // This comes last so it overrides the enabling above: Start is off over an empty range or when
    // the window's parameters refuse.
    if ((FromDraws && Range.Empty()) || !CanStart())
        EnableCommands(cmdStart, false);
}

void TGenStatForm::Compute()
{
    // A Start during a run or a sort is ignored.
    if (!Stat || State == 2 || !CanStart())
        return;
    // State 1 before clearing makes HasResults answer false, so the cleared grids draw no rows.
    State = 1;
    ClearResults();
    EndOldDrawsLine();
    // An empty range or failed checks leave State 1 and no computation; the menu is refreshed
    // anyway.
    if ((FromDraws && Range.Empty()) || !CheckCompute()) {
        UpdateMenu();
        return;
    }
    PrepareCompute();
    State = 2;
    Panel1->Begin(ComputingText, 1);
    UpdateMenu();
    // If loading or starting throws, EndComputing puts State back to 1 and closes the panel before
    // the exception goes on.
    try {
        LoadData();
        // A refused start is finished at once, so StatFinished reports the statistic's state, such
        // as running out of memory.
        if (!StartStat())
            StatFinished();
    } catch (...) {
        EndComputing();
        throw;
    }
}

void TGenStatForm::LoadData()
{
    if (FromDraws)
        Stat->LoadDraws(Range.Range, *Game->DrawsMan, LoadDirection());
    else
        Stat->LoadSystem();
}

void TGenStatForm::StatFinished()
{
    // A stopped run has been dealt with already.
    if (State != 2)
        return;
    EndComputing();
    // EndComputing left State 1. Only a computed statistic whose ShowResults answers true moves to
    // 0; a computation with nothing to show stays at 1.
    if (Stat->State == ssComputed && ShowWorkerResults())
        State = 0;
    EndOldDrawsLine();
    UpdateMenu();
    if (Stat->State == ssNoMemory)
        MsgBox(NoMemoryText, QString(), MsgFlagsNotice);
    else if (Stat->State == ssFailed)
        MsgBox(QString::fromStdString(Stat->FailureText), QString(), MsgFlagsNotice);
}

bool TGenStatForm::ShowWorkerResults()
{
    // HasResults answers true while ShowResults fills the grids, although State is still 1. The
    // rollback restores the flag even if ShowResults throws.
    const QScopedValueRollback<bool> showing(FShowingResults, true);
    return ShowResults();
}

void TGenStatForm::EndComputing()
{
    Panel1->End();
    State = 1;
    UpdateMenu();
}

void TGenStatForm::StopComputing()
{
    if (State != 2)
        return;
    // Stopping a sort keeps the results. FSortEnd stays Stopped unless the worker finished first,
    // so EndSort drops the staged sorts.
    if (FSortGrid) {
        Stat->StopWorker();
        EndSort();
        return;
    }
    EndComputing();
    if (Stat)
        Stat->StopWorker();
    // By default this clears every table, because a stopped computation's results are not kept.
    ResultsStopped();
    EndOldDrawsLine();
}

std::unique_ptr<TResultGrid> TGenStatForm::BindResultGrid(TStringAlignGrid *Grid, int SortIndex,
                                                          TResultGrid::TCellProc Cell,
                                                          TResultGrid::TSortProc Sort,
                                                          std::function<bool()> Shown)
{
    // By default the grid draws rows only while the window has results.
    if (!Shown)
        Shown = [this] { return HasResults(); };
    return ::BindResultGrid(Grid, SortMan, SortIndex, std::move(Shown), std::move(Cell), std::move(Sort));
}

void TGenStatForm::SortInWorker(TResultGrid &Grid, std::function<void(const TMyThread &Thread)> Sort,
                                std::function<void()> Sorted)
{
    if (State != 0)
        return;
    State = 2;
    FSortGrid = &Grid;
    FSorted = std::move(Sorted);
    // The end flag starts as Stopped, so a sort cut short by EStatStopped keeps that value. The
    // lambda holds its own shared copy, so the flag outlives a newer sort's flag replacing it.
    FSortEnd = std::make_shared<std::atomic<TSortEnd>>(TSortEnd::Stopped);
    // The statistic stages the sorted order instead of placing it, so the grids keep drawing the
    // old order while the sort runs.
    Stat->StagingSorts = true;
    Panel1->Begin(ComputingText, 1);
    UpdateMenu();
    FStatRunner->Run(
        [end = FSortEnd, Sort = std::move(Sort)](TMyThread &Thread) {
            try {
                Sort(Thread);
                *end = TSortEnd::Done;
            } catch (const EStatStopped &) {
                // Stopped: the results stay as they were.
            } catch (const std::bad_alloc &) {
                *end = TSortEnd::NoMemory;
            }
        },
        [this] { Guarded([this] { EndSort(); }); });
}

void TGenStatForm::EndSort()
{
    if (!FSortGrid)
        return;
    TResultGrid &grid = *FSortGrid;
    // The fields are cleared first, so SortRunning answers false by the time sorted runs.
    const std::function<void()> sorted = std::move(FSorted);
    FSortGrid = nullptr;
    FSorted = nullptr;
    Panel1->End();
    // The polls of a stopped sort leave the statistic's state; its results are whole.
    Stat->State = ssComputed;
    Stat->StagingSorts = false;
    State = 0;
    // This is read only after the worker's end callback, when the worker no longer writes it.
    const TSortEnd end = *FSortEnd;
    if (end == TSortEnd::Done) {
        Stat->PlaceSorted();
        sorted();
        // The rows in their new order.
        update();
    } else {
        // The staged order is discarded, and the header goes back to the sort its SortMan entry
        // records.
        Stat->DropSorted();
        grid.MarkRecordedSort();
    }
    UpdateMenu();
    if (end == TSortEnd::NoMemory)
        MsgBox(NoMemoryText, QString(), MsgFlagsNotice);
}

TProgressProc TGenStatForm::StatProgressHandler()
{
    return FRunner.LatestProgressHandler();
}

TStat::TStatusProc TGenStatForm::StatStatusHandler()
{
    return FRunner.StatusHandler();
}

TTaskRunner::TReportProc TGenStatForm::StatReportHandler() const
{
    return FRunner.ReportHandler();
}

TStat::TFinishedProc TGenStatForm::StatFinishedHandler()
{
    // The worker calls this; Guarded runs StatFinished, and the window is updated there.
    return [this] { Guarded([this] { StatFinished(); }); };
}

bool TGenStatForm::HandleCommand(CommandEvent &Command)
{
    const QEvent::Type code = Command.type();
    if (code == WM_TASK_START) {
        Compute();
    } else if (code == WM_TASK_STOP) {
        StopComputing();
    } else if (code == WM_DRAWS_RANGE) {
        // Only windows over draws take a range; false leaves the command unhandled.
        if (!FromDraws)
            return false;
        if (Range.Edit(this)) {
            // The line shows the range edited, as it does over figures of another range.
            FOldDrawsFigures = false;
            RangeEdited();
        }
    } else if (const std::optional<int> gameId = ChangedDrawsGame(Command)) {
        if (FromDraws && Range.DrawsChanged(*gameId)) {
            // Example: draws are added while results are shown. The flag is set, and the line
            // names the range the results counted, with the old-draws word.
            if (ShowsFigures()) {
                // Until the next computation the line names the draws the figures count.
                FOldDrawsFigures = true;
                ShowDrawsRange(Stat->Range, txtDateDesc, false, OldDrawsText);
            }
            UpdateMenu();
        }
    } else if (code == WM_SYS_REPORT) {
        // This is the same condition that enables the Report command in UpdateMenu.
        if (State != 2 && HasReport() && Reportable())
            Report();
    } else {
        return false;
    }
    return true;
}

bool TGenStatForm::ShowsFigures() const
{
    return State == 2 || HasResults() || Reportable();
}

void TGenStatForm::EndOldDrawsLine()
{
    // The line goes back to the window's range only once no figures over the old draws remain, for
    // example after Compute clears them.
    if (!FOldDrawsFigures || ShowsFigures())
        return;
    FOldDrawsFigures = false;
    Range.Refresh();
}

void TGenStatForm::FormActivate()
{
    UpdateMenu();
}

void TGenStatForm::FormShow()
{
    // A window opened from the main window with no Init of its own is set up over the current
    // game.
    if (!Game && Games.CurrentGame())
        Init(true, Games.CurrentGame(), nullptr, nullptr);
    CenterChildForm(this);
}

void TGenStatForm::FormDestroy()
{
    // This runs once, although both closing and FreeStat call it.
    if (FDestroyed)
        return;
    FDestroyed = true;
    StopComputing();
    if (IsActiveChild())
        FormDeactivate();
    if (Game)
        WriteParams();
}

void TGenStatForm::FreeStat()
{
    FormDestroy();
    // State 1 stops HasResults, so no grid or page reads the statistic once its sources are
    // dropped and it is freed.
    State = 1;
    for (TClassTablePage *page : FClassPages)
        page->SetSource(nullptr);
    for (TPatternTablePage *page : FPatternPages)
        page->SetSource(nullptr);
    Stat.reset();
}

TTableSortRoad TGenStatForm::TableSortRoad()
{
    return [this](TResultGrid &Grid, TTableSortWork Sort, std::function<void()> Sorted) {
        SortInWorker(Grid, std::move(Sort), std::move(Sorted));
    };
}

TClassTablePage *TGenStatForm::NewClassPage(TClassTableLayout Layout)
{
    auto *page = new TClassTablePage(
        this, SortMan, std::move(Layout), [this] { return HasResults(); }, TableSortRoad());
    FClassPages.push_back(page);
    return page;
}

TPatternTablePage *TGenStatForm::NewPatternPage(int DetailsEntry, int GroupsEntry)
{
    auto *page = new TPatternTablePage(this, SortMan, DetailsEntry, GroupsEntry, [this] { return HasResults(); },
                                       TableSortRoad());
    FPatternPages.push_back(page);
    return page;
}

bool TGenStatForm::StartTableStat(TStatTables &TableStat, int NativeDrawDir)
{
    // Taken now: the GUI thread may record other sorts meanwhile.
    std::vector<std::function<void()>> sorts;
    for (const TClassTablePage *page : FClassPages)
        sorts.push_back(page->StoredSorts(NativeDrawDir));
    for (const TPatternTablePage *page : FPatternPages)
        sorts.push_back(page->StoredSorts(NativeDrawDir));
    TableStat.Start([sorts = std::move(sorts)] {
        for (const std::function<void()> &sort : sorts)
            sort();
    });
    // Always true: refusals are not reported through this path.
    return true;
}

void TGenStatForm::closeEvent(QCloseEvent *event)
{
    // Guarded runs FormDestroy, and the close is then accepted in every case.
    Guarded([this] { FormDestroy(); });
    event->accept();
}
