// The filter editor's filtering run, its end and the counts it shows, OK and Cancel, saving the chosen
// filters as a filter set and reading saved sets.
#include "syswindows/FFilter.h"

#include "controls/ALProgressBar.h"
#include "controls/StringAlignGrid.h"
#include "core/ProgramLocale.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalStartup.h"
#include "shell/RunButtonPress.h"
#include "syswindows/FFilterExplore.h"
#include "syswindows/FFilterRead.h"
#include "syswindows/FFilterThread.h"
#include "syswindows/FWriteFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QKeyEvent>

#include <algorithm>

namespace {

// The run button's two captions: StartRun sets StopCaption and EnableRunControls sets
// FilterCaption back.
const QString FilterCaption = QStringLiteral("&Przelicz");
const QString StopCaption = QStringLiteral("&Stop");

} // namespace

// The count goes through double, which holds every whole number exactly up to 2^53, and then
// through FormatFloat's pattern.
QString TfrmFilter::ShownCount(int64_t Value)
{
    return QString::fromStdString(FormatFloat("#,##;;0", double(Value)));
}

// One button both starts and stops. A stop also clears AutoOK, so a run that OK started does not
// close the dialog. A press that is not a stop starts a run only when none is going.
void TfrmFilter::btnDoFilterClick()
{
    if (DoFilterPress->PressedOnStop()) {
        AutoOK = false;
        StopRun();
    } else if (!Running()) {
        StartRun();
    }
}

// Rebuilds the result filter from every selected filter, in list order, then adds the draws
// manager and the chosen type. StartRun, OK's run and the exploration all see a filter built the
// same way.
void TfrmFilter::BuildResult()
{
    Result->Clear();
    for (int i = 0; i < SelFilters.Count(); ++i)
        Result->AddFilter(SelFilters.GetItem(i), true);
    Result->Build();
    Result->SetDrawsManager(DrawsMan);
    Result->FindType = rbFltFind->isChecked();
}

// Returns null when nothing is selected. Otherwise it returns the rebuilt result with its draws
// taken; Result keeps owning it.
TGroupFilter *TfrmFilter::ExplorationFilter()
{
    if (SelFilters.Count() == 0)
        return nullptr;
    BuildResult();
    Result->TakeDraws();
    return Result.get();
}

// When the exploration stops, its leftover progress is cleared from the shared bar and label.
void TfrmFilter::ExplorationRunChanged()
{
    if (!Exploration->Running()) {
        ProgressBar1->SetPosition(0);
        lblProgress->clear();
    }
    UpdateButtons();
}

// Does nothing while nothing is selected or the exploration runs, since the exploration reads the
// same result filter. Stopping the runner first keeps an earlier job from reading Result while it
// is rebuilt. The worker lambda holds a raw pointer to the job that Thread owns, and StopRun stops
// the runner before it releases Thread.
void TfrmFilter::StartRun()
{
    if (SelFilters.Count() == 0 || Exploration->Running())
        return;
    Runner.Stop();
    BuildResult();
    // The drawn-numbers filters copy their draws here, on the thread that owns the history.
    Result->TakeDraws();
    Thread = std::make_unique<TFilterThread>();
    Thread->ResultFilter = Result.get();
    Thread->Source = {Mode, System, DrawsMan};
    Thread->OnProgress = Runner.ProgressHandler();
    TFilterThread *job = Thread.get();
    btnDoFilter->setText(StopCaption);
    ProgressBar1->SetPosition(0);
    lblProgress->clear();
    Runner.Start([job](TMyThread &Worker) { job->Execute(Worker); });
    UpdateButtons();
}

// Does nothing without a job. Once stopped, the counts shown no longer match the selection, so
// Stale makes OK run the filter again.
void TfrmFilter::StopRun()
{
    if (!Thread)
        return;
    Runner.Stop();
    Thread.reset();
    Stale = true;
    EnableRunControls();
}

void TfrmFilter::EnableRunControls()
{
    btnDoFilter->setText(FilterCaption);
    ProgressBar1->SetPosition(0);
    lblProgress->clear();
    UpdateButtons();
}

void TfrmFilter::ShowRunProgress(int Pos, int Step)
{
    ShowProgress(ProgressBar1, lblProgress, Pos, Step);
}

// The passing count is read before the job is released. A failed run shows its message and a
// terminated one ends quietly; neither changes the counts and both cancel an automatic OK.
void TfrmFilter::RunEnded(const TTaskEnd &End)
{
    const int64_t passed = Thread ? Thread->Result : 0;
    Thread.reset();
    EnableRunControls();
    if (End.Failed) {
        AutoOK = false;
        MsgBox(QString::fromStdString(End.FailureText), QString(), MsgFlagsNotice);
        return;
    }
    if (End.Terminated) {
        AutoOK = false;
        return;
    }
    PassCount = passed;
    // Find keeps the passing combinations and delete keeps the rest. For example, with Total 1000
    // and 300 passing, find gives 300 and delete gives 700.
    AfterCount = Result->FindType ? PassCount : Total - PassCount;
    eTrueComb->setText(ShownCount(PassCount));
    eAfterComb->setText(ShownCount(AfterCount));
    // A type switched while the run went on still needs its own run.
    Stale = Result->FindType != rbFltFind->isChecked();
    // A run started by OK comes back to OK, which now finds Stale cleared unless the type was
    // switched meanwhile.
    if (AutoOK) {
        AutoOK = false;
        btnOKClick();
    }
}

void TfrmFilter::FilterTypeChanged()
{
    // The counts and, for a full system with too many combinations, the rows kept aside are those of
    // the type the last run had.
    Stale = true;
}

// Checks run in order: no run going, something selected, counts up to date, then the limits. Stale
// counts start a run with AutoOK set, and RunEnded then calls this method again.
void TfrmFilter::btnOKClick()
{
    // The exploration reads the result filter that OK may build anew.
    Exploration->Stop();
    if (Running())
        return;
    if (SelFilters.Count() == 0) {
        MsgBox(QStringLiteral("Nie zostały wybrane żadne filtry."), QString(), MsgFlagsNotice);
        return;
    }
    if (Stale) {
        AutoOK = true;
        StartRun();
        return;
    }
    // In mode 1 the count left after filtering must not exceed MaxComb.
    if (Mode == 1 && AfterCount > MaxComb) {
        MsgBox(QStringLiteral("Zbyt duża liczba kombinacji."), QString(), MsgFlagsNotice);
        return;
    }
    if (AfterCount == 0) {
        MsgBox(QStringLiteral("Liczba kombinacji po filtrowaniu musi być większa od 0."), QString(), MsgFlagsNotice);
        return;
    }
    // The options are copied out only on success, just before done(1) closes the dialog.
    DelComb = chkOptDelComb->isChecked();
    NewWindow = chkOptNewWindow->isChecked();
    done(1);
}

// Stops the exploration and any run before done(2), so no job is still going when the dialog
// closes.
void TfrmFilter::btnCancelClick()
{
    AutoOK = false;
    Exploration->Stop();
    StopRun();
    done(2);
}

// Escape and the close box take the same path as Cancel, inside RunGuarded.
void TfrmFilter::reject()
{
    RunGuarded([this] { btnCancelClick(); });
}

// Return and Enter click only the focused push button, and only when it is enabled. They are
// accepted even when no button has focus, so they never reach the dialog's default handling. Other
// keys go to the base class.
void TfrmFilter::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) {
        TFirstShow<QDialog>::keyPressEvent(Event);
        return;
    }
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
        button->click();
    Event->accept();
}

// With nothing selected no save dialog opens. WriteNamedFile calls the lambda with the chosen file
// name, title and comment.
void TfrmFilter::btnWriteFltsClick()
{
    if (SelFilters.Count() == 0)
        return;
    WriteNamedFile(this, wfFilterSet, QString(), FiltersDir,
                   [this](const std::string &FileName, const std::string &Title, const std::string &Comment) {
                       return SaveFilterSet(SelFilters, FileName, Title, Comment);
                   });
}

// Not while a run goes on. The read dialog lives in its own block, so it is destroyed before any
// file is loaded. Nothing changes unless it returns 1.
void TfrmFilter::btnReadFltsClick()
{
    if (Running())
        return;
    std::vector<std::string> files;
    {
        TfrmFilterRead dialog(this);
        dialog.Init(Game, N, &ReadList, K);
        if (platform::execModal(dialog) != 1)
            return;
        files = dialog.FileNames;
    }
    for (const std::string &file : files) {
        // Cleared for each file, so filters of the file before are not added again.
        ReadList.Clear();
        // With the limits saved: a set read over a pool that cannot reach all of them is saved again
        // unchanged, and the run cuts them to the pool.
        LoadFilterSet(ReadList, Game, N, K, Numbers, file, TFilterRecordRead::AsStored);
        for (int i = 0; i < ReadList.Count(); ++i) {
            // Filters already in the selection are skipped. Kind and AndMode are read before
            // release, because the released pointer leaves copy empty.
            std::unique_ptr<TFilter> copy = CopyFilter(*ReadList.GetItem(i));
            if (HasDuplicate(*copy))
                continue;
            const uint32_t kind = copy->Kind;
            const bool andMode = copy->AndMode;
            SelFilters.AddItem(copy.release(), false);
            SetGroupLink(kind, andMode);
        }
    }
    ReadList.Clear();
    ShowSelected();
    if (SelFilters.Count() > 0)
        SelectRow(std::clamp(sgSelFlts->Row(), 1, SelFilters.Count()));
    Stale = true;
    UpdateButtons();
}
