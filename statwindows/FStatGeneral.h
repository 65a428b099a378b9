#pragma once
// The base of the statistics windows: over the draws of a game (opened from the main window) or over the
// combinations of a system (a dependent window of its system window). It keeps the window's draws range,
// the statistic and the result state, switches the main window's commands by that state, computes and
// sorts on the window's worker, stops, records the sorts of its grids, and writes the window's
// parameters when it goes. Each window adds its parameters, grids, charts and report.
//
// State machine: State 1 no results, 2 computing or sorting, 0 results shown.

#include "core/UGlobalProgress.h"
#include "core/UGlobalSort.h"
#include "output/FExcelReport.h"
#include "output/FGlobalReport.h"
#include "shell/DrawsRangeBinding.h"
#include "shell/ResultGrid.h"
#include "shell/TaskRunner.h"
#include "shell/UGeneralForm.h"
#include "stats/UStatGeneral.h"
#include "statwindows/ClassTableSource.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class TClassTablePage;
class TPatternTablePage;
class TProgressPanel;
class TRichView;
class TStringAlignGrid;
class TSystem;
struct TClassTableLayout;
struct TGameData;

class TGenStatForm : public TGenForm {
    Q_OBJECT

public:
    // CaptionText follows the window tag ("> Częstotliwości"); SortEntries: the sortable grids, numbered
    // from 1 in SortMan.
    TGenStatForm(int StatIndex, QString CaptionText, int SortEntries, QWidget *Owner = nullptr);
    ~TGenStatForm() override;

    // Sets the window up over Game's draws (AFromDraws) or over ASystem of the system window
    // AParentWindow. Windows opened from the main window with no Init of their own are set up on the
    // current game when first shown.
    void Init(bool AFromDraws, TGameData *AGame, TGenForm *AParentWindow, TSystem *ASystem);

    const int StatIndex;
    const QString CaptionText;

    bool FromDraws = true;
    TGameData *Game = nullptr;
    TSystem *System = nullptr;
    // The window's own draws range (Range.Range) and its line in txtDateDesc.
    TDrawsRangeBinding Range;
    std::unique_ptr<TStat> Stat;
    uint8_t State = 1;
    TSortMan SortMan;
    // The report items the user ticked last (windows with several tables).
    std::vector<bool> ReportItems;

    // Built by the base, placed by the window: the range (or system) line and the progress panel.
    TRichView *txtDateDesc;
    TProgressPanel *Panel1;
    // The range line to place: Caption (none when null) and txtDateDesc, which takes the width.
    QHBoxLayout *NewRangeLine(QLabel *Caption);

    // Results are shown, or being shown after a computation (ShowResults reads them), or shown as they
    // were while a header sort runs.
    bool HasResults() const { return State == 0 || FShowingResults || SortRunning(); }
    // A header sort runs on the worker: what it sorts stays as shown until the sort ends.
    bool SortRunning() const { return FSortGrid != nullptr; }
    // Switches the main window's commands to the window's state, while it is the active child window.
    void UpdateMenu();
    // WM_TASK_START: clears the results and computes anew.
    void Compute();
    // WM_TASK_STOP: a running worker is stopped and waited for; a computation's results are dropped, a
    // sort leaves the results as they were before it.
    void StopComputing();
    // The window's worker is running.
    bool WorkerRunning() const { return FRunner.Running(); }

protected:
    // ---- what each window adds, in the order the base calls them ----
    // Init: the sort manager's grids, the grids and the controls' ranges.
    virtual void SetupControls() {}
    // Init: the statistic, created with StatProgressHandler, StatStatusHandler and StatFinishedHandler.
    virtual std::unique_ptr<TStat> CreateStat() = 0;
    // Init: the stored parameters into the controls. Destroy: the controls into the stored record.
    virtual void ReadParams() {}
    virtual void WriteParams() {}
    // Compute: every table back to its header.
    virtual void ClearResults() = 0;
    // Whether the window's own parameters allow a computation: Start is off and a Start command does
    // nothing while they do not.
    virtual bool CanStart() const { return true; }
    // Compute, once the range holds draws: the window's own checks of its parameters; false stops
    // without computing (the window has told the user why).
    virtual bool CheckCompute() { return true; }
    // Compute: the window's own part of entering State 2.
    virtual void PrepareCompute() {}
    // Compute: the direction the working draws are sorted by date (1 newest first).
    virtual int LoadDirection() const { return -1; }
    // Compute: hands the parameters to the statistic and starts it on the window's worker; false when
    // the statistic refused to start (its state tells why).
    virtual bool StartStat() = 0;
    // After a computation the statistic completed: fills the tables and answers whether there is
    // anything to show. The window has results meanwhile.
    virtual bool ShowResults() = 0;
    // Whether the window has a report command; with one, whether it is on (outside State 2): by default
    // while results are shown.
    virtual bool HasReport() const { return true; }
    virtual bool Reportable() const { return HasResults(); }
    // WM_SYS_REPORT while Reportable.
    virtual void Report() {}
    // Stop: what a stopped computation leaves on screen; by default every table is cleared.
    virtual void ResultsStopped() { ClearResults(); }
    // WM_DRAWS_RANGE: the user confirmed a new range, now shown.
    virtual void RangeEdited() {}

    // A sort of the shown results on the window's worker (a click on Grid's header): the results stay
    // shown as they are meanwhile, and Stop is on; Sort runs on the worker, the statistic's sorts
    // waiting to be put in place (TStat::StagingSorts), and Sorted follows on the GUI thread once they
    // are, when the whole sort is done. A sort that ends by a stop (EStatStopped) or for want of memory
    // leaves the results as they were, Grid's header marked as its SortMan entry records; for want of
    // memory the window says so.
    void SortInWorker(TResultGrid &Grid, std::function<void(const TMyThread &Thread)> Sort,
                      std::function<void()> Sorted);
    // StartStat of a table statistic shown on the window's table pages: the statistic computed on the
    // worker, then the pages' stored sorts applied there as well (the statistic leaves its details by
    // draw in NativeDrawDir).
    bool StartTableStat(TStatTables &TableStat, int NativeDrawDir);

    // A result grid of the window over Grid (entry SortIndex of SortMan), in the result colours, drawn by
    // Cell while Shown answers true (by default while the window has results), sorted by Sort on a
    // header click (no sort when empty).
    std::unique_ptr<TResultGrid> BindResultGrid(TStringAlignGrid *Grid, int SortIndex,
                                                TResultGrid::TCellProc Cell, TResultGrid::TSortProc Sort = {},
                                                std::function<bool()> Shown = {});

    // Table pages of the window over SortMan, drawn while the window has results, sorted on its worker.
    // FreeStat drops their sources before the statistic they read goes.
    TClassTablePage *NewClassPage(TClassTableLayout Layout);
    TPatternTablePage *NewPatternPage(int DetailsEntry, int GroupsEntry);

    // ---- the two report forms ----
    // One table of a window with several: its name in the item dialog, its sheet and its grid, and the
    // caption cell above it. Ticked tables of one sheet name in a row share that sheet.
    struct TReportItem {
        QString Name;
        std::string SheetName;
        const TStringAlignGrid *Grid = nullptr;
        bool Enabled = true;
        std::string Caption{};
    };
    // Single-table windows: the row dialog over Grid, then the rows chosen on the sheet SheetName three
    // rows below Header, and the Further tables on sheets of their own.
    void ReportRows(const TStringAlignGrid &Grid, const std::string &SheetName, const std::string &Header,
                    std::vector<TReportTable> Further);
    // Several-table windows: the item dialog (the ticked flags into ReportItems), then each ticked table on
    // a sheet of its own (or below the table before it on their shared sheet): the first from FirstGridRow
    // below Header, the later sheets from row 2.
    void ReportTables(const std::vector<TReportItem> &Items, const std::string &Header, int FirstGridRow);
    // The header's common lines, each ended by "#": game, "Statystyka : " + StatName, " ", "Parametry",
    // then over draws RangeTitle and the range lines of the range the results were computed over (the
    // statistic's copy), over a system the system's description.
    std::string ReportHeader(const std::string &StatName, const std::string &RangeTitle) const;

    // Handlers for the statistic, callable from its worker: the progress panel, the panel's text, and the
    // end of the computation. The statistic runs on the window's worker (TStat::Runner, set by Init).
    TProgressProc StatProgressHandler();
    TStat::TStatusProc StatStatusHandler();
    TStat::TFinishedProc StatFinishedHandler();
    // For the window's own reports from the statistic's worker: queues a task to run on the GUI thread
    // while the run is still the current one.
    TTaskRunner::TReportProc StatReportHandler() const;

    // Stops the worker, leaves the commands as on deactivation and writes the parameters; once. Closing
    // calls it.
    void FormDestroy();
    // The window's destructor calls it: FormDestroy, then nothing more is drawn from the statistic (no
    // results, the table pages' sources dropped) and the statistic goes.
    void FreeStat();

    bool HandleCommand(CommandEvent &Command) override;
    void FormActivate() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadData();
    void StatFinished();
    // ShowResults after a computation, the results read meanwhile.
    bool ShowWorkerResults();
    void EndComputing();
    // The end of a header sort, whole (Sorted follows) or not (the results as before it).
    void EndSort();
    // The road of the table pages' header sorts: SortInWorker.
    TTableSortRoad TableSortRoad();
    void FormShow() override;
    // Figures are shown, or being computed or sorted.
    bool ShowsFigures() const;
    // Once no figures of the draws before a change are shown, the line shows the window's range again.
    void EndOldDrawsLine();

    bool FDestroyed = false;
    // The figures shown (or being computed) count the game's draws as they were before they changed: the
    // range line names the figures' own range, with a word.
    bool FOldDrawsFigures = false;
    bool FShowingResults = false;
    std::vector<TClassTablePage *> FClassPages;
    std::vector<TPatternTablePage *> FPatternPages;
    // The header sort on the worker: its grid, what follows it once whole, and how it ended (set by the
    // worker, read once it has ended).
    enum class TSortEnd : uint8_t { Stopped, Done, NoMemory };
    TResultGrid *FSortGrid = nullptr;
    std::function<void()> FSorted;
    std::shared_ptr<std::atomic<TSortEnd>> FSortEnd;
    // Declared after Stat: the worker is stopped and joined before the statistic it reads goes.
    TTaskRunner FRunner;
    std::unique_ptr<TWorkerRunner> FStatRunner;
};
