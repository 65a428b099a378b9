// The commands every system window handles the same way, and the main window's commands by the
// window's state.
#include "syswindows/FSysGeneral.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramParams.h"
#include "engine/UFilters.h"
#include "engine/UGameMan.h"
#include "engine/USysGeneral.h"
#include "output/FGlobalPrint.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalStartup.h"
#include "shell/FGlobalStats.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "shell/FMainSelectors.h"
#include "shell/FSelectComb.h"
#include "syswindows/FCheckSystem.h"
#include "syswindows/FFilter.h"
#include "syswindows/FFrequency.h"
#include "syswindows/FHistItem.h"
#include "syswindows/FSysWindows.h"
#include "syswindows/FWriteFile.h"
#include "syswindows/SysFormats.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

namespace {

// What a window with visible combinations offers while no guarantee of it is being computed.
constexpr int SystemCommands = cmdSave | cmdReport | cmdPrint | cmdGuarantee | cmdKey | cmdCheck | cmdFilter |
                               cmdDistribution | cmdCopy | cmdSysStats | cmdHistory;
// What it offers while a dependent guarantee window computes.
constexpr int GuaranteeTimeCommands =
    cmdSave | cmdPrint | cmdGuarantee | cmdCheck | cmdDistribution | cmdCopy | cmdSysStats | cmdHistory;
// What a system too large to output loses.
constexpr int OutputCommands = cmdReport | cmdPrint | cmdCheck | cmdSysStats | cmdHistory;

} // namespace

bool TGenSysForm::RowsEditable() const
{
    return State == 0 && !Generating() && !GuaranteeRunning() && !KeyDialogOpen();
}

void TGenSysForm::EnableRowCommands()
{
    // All three row commands go off first, so every early return leaves them off. Add needs only
    // editable rows; edit and delete also need at least one visible row to act on.
    EnableCommands(cmdAdd | cmdEdit | cmdDelete, false);
    if (!RowsEditable())
        return;
    EnableCommands(cmdAdd, true);
    if (ViewCount() > 0)
        EnableCommands(cmdDelete | cmdEdit, true);
}

bool TGenSysForm::GuaranteeRunning() const
{
    return CountChildWindows(cwGuarantee, 2) > 0;
}

void TGenSysForm::UpdateMenu()
{
    // While the key dialog is open, the commands are left as they were; ShowKeyDialog disables the
    // window and brings the dialog forward instead.
    if (KeyDialogOpen()) {
        ShowKeyDialog();
        return;
    }
    // Everything goes off first and each later step only switches commands on, so each return
    // below leaves exactly what was enabled up to that point. During a generation that is read and
    // stop.
    EnableCommands(cmdAll, false);
    if (Generating()) {
        EnableCommands(cmdRead | cmdStop, true);
        return;
    }
    EnableCommands(cmdRead, true);
    // State 1 (no system yet) offers read alone; the System-> use below relies on State 0 meaning
    // a system is held.
    if (State != 0)
        return;
    // With no guarantee computing, the full set needs a visible combination, the view buttons need
    // an applied filter, and the row commands check their own conditions.
    if (!GuaranteeRunning()) {
        if (ViewCount() > 0)
            EnableCommands(SystemCommands, true);
        if (System->FilterApplied) {
            rbViewAll->setEnabled(true);
            rbViewFlt->setEnabled(true);
        }
        EnableRowCommands();
    } else {
        // While a guarantee computes, report, key and filter stay off, and so do the row commands,
        // because RowsEditable rules that state out too.
        EnableCommands(GuaranteeTimeCommands, true);
    }
    // Logical operations stay on in both branches as long as the window holds its rows.
    EnableCommands(cmdLogicalOps, true);
    // With MaxCombOutput 1000 and 1500 visible combinations, report, print, check, system
    // statistics and history go off again, each carrying the notice text that names the limit.
    if (ViewCount() > Limits.MaxCombOutput)
        EnableCommands(OutputCommands, false,
                       QStringLiteral("Niedostępne dla systemu, który ma ") + MoreCombsThanText(Limits.MaxCombOutput) +
                           QLatin1Char('.'));
}

void TGenSysForm::EnableKindCommands(int Commands)
{
    // cmdParams comes with the kind's commands, so a window without a system can still set its
    // parameters.
    if (KeyDialogOpen() || Generating() || GuaranteeRunning())
        return;
    EnableCommands(cmdParams | Commands, true);
}

void TGenSysForm::DisableCommands()
{
    // A window that loses activation keeps read on, and keeps the logical operations on only while
    // two or more system windows exist.
    EnableCommands(cmdAll, false);
    EnableCommands(cmdRead, true);
    if (CountSystemWindows() >= 2)
        EnableCommands(cmdLogicalOps, true);
}

bool TGenSysForm::HandleCommand(CommandEvent &Command)
{
    // Each code that is handled returns true and unknown codes return false, so that a kind
    // window's HandleCommand can fall through to here. Only print and distribution are guarded by
    // System at this point; the other handlers check the state themselves.
    const QEvent::Type code = Command.type();
    if (code == WM_SYS_SAVE)
        SaveSystem();
    else if (code == WM_COMB_ADD)
        AddComb();
    else if (code == WM_COMB_EDIT)
        EditComb();
    else if (code == WM_COMB_DELETE)
        DeleteCombs();
    else if (code == WM_SYS_COPY)
        CopySystem();
    else if (code == WM_SYS_STATS)
        OpenSystemStats(Command.WParam);
    else if (code == WM_SYS_KEY)
        OpenKeyDialog();
    else if (code == WM_SYS_KEY_DONE)
        KeyDialogDone(Command.WParam == 1);
    else if (code == WM_SYS_CHECK)
        OpenCheckWindow();
    else if (code == WM_SYS_PRINT && System)
        PrintSystem(Game, System.get());
    else if (code == WM_SYS_DISTRIBUTION && System)
        ShowNumbersDistribution(this, *System);
    else if (code == WM_SYS_HISTORY)
        RecordInHistory();
    else if (code == WM_SYS_FILTER)
        ShowFilter();
    else if (code == WM_SYS_REPORT)
        ReportSystem();
    else if (code == WM_TASK_STOP)
        StopGeneration();
    else
        return false;
    return true;
}

void TGenSysForm::OpenSystemStats(int StatIndex)
{
    // Only statistics listed in SystemStatIndexes open, and only from a window that holds its
    // rows.
    if (State != 0 || std::find(SystemStatIndexes.begin(), SystemStatIndexes.end(), StatIndex) == SystemStatIndexes.end())
        return;
    OpenStatWindow(StatIndex, this);
}

void TGenSysForm::OpenCheckWindow()
{
    if (State != 0 || ViewCount() == 0)
        return;
    // The unique_ptr holds the window through Init and AddChildWindow; release hands the pointer
    // to AddChildForm, after which the unique_ptr no longer frees it.
    auto window = std::make_unique<TfrmCheckSystem>();
    window->Init(Game, this);
    AddChildWindow(window.get(), 0);
    AddChildForm(window.release());
}

void TGenSysForm::SaveSystem()
{
    if (State != 0)
        return;
    // The file dialog suggests the system's description as the name; the callback saves under the
    // chosen file name, title and comment and passes its result back to WriteNamedFile.
    WriteNamedFile(this, wfSystem, QString::fromStdString(System->GetDescription(false)), DataDir,
                   [this](const std::string &FileName, const std::string &Title, const std::string &Comment) {
                       return System->SaveToFile(FileName, Title, Comment);
                   });
}

void TGenSysForm::PrepareCombDialog(TfrmSelectComb &Dialog) const
{
    // The dialog takes exactly K numbers up to the game's MaxNumber, shown through the system's
    // key.
    Dialog.MinLen = Dialog.MaxLen = K;
    Dialog.MaxNumber = Game->Info.MaxNumber;
    Dialog.Key = System->Key;
    Dialog.Mode = scmComb;
}

void TGenSysForm::AddComb()
{
    if (!RowsEditable())
        return;
    // An empty result means the dialog was cancelled; AddComb's returned index goes to ShowNewRow,
    // which ignores negative values.
    const auto entered = SelectComb(this, [this](TfrmSelectComb &Dialog) { PrepareCombDialog(Dialog); });
    if (entered)
        ShowNewRow(System->AddComb(entered->Numbers.data()));
}

void TGenSysForm::EditComb()
{
    const int row = sgSystem->Row();
    // Row 0 of the grid is the header, so grid row r is combination r - 1 (row 3 is index 2); the
    // header and rows past the view are rejected.
    if (!RowsEditable() || row < 1 || row > ViewCount())
        return;
    const auto entered = SelectComb(this, [&](TfrmSelectComb &Dialog) {
        PrepareCombDialog(Dialog);
        // The lambda runs inside SelectComb before the dialog is shown, so capturing row by
        // reference is enough; Default starts as the current row's numbers.
        System->CopyComb(row - 1, true, Dialog.Default);
        Dialog.Editing = true;
    });
    if (entered)
        ShowNewRow(System->ReplaceComb(row - 1, entered->Numbers.data()));
}

void TGenSysForm::ShowNewRow(int Index)
{
    // A negative index from AddComb or ReplaceComb leaves the window unchanged.
    if (Index < 0)
        return;
    // The rows are redrawn before the cursor moves, so that the new row already exists in the
    // grid.
    RowsChanged();
    sgSystem->setRow(Index + 1);
}

void TGenSysForm::DeleteCombs()
{
    if (!RowsEditable() || ViewCount() == 0)
        return;
    const TGridRect selection = sgSystem->Selection();
    // The selection is clamped to the combination rows: a selection 0..7 with 5 visible rows
    // deletes grid rows 1..5, which are indexes 0..4. A selection lying wholly past the last row
    // gives top > bottom.
    const int top = std::max(selection.Top, 1);
    const int bottom = std::min(selection.Bottom, ViewCount());
    if (top > bottom)
        return;
    System->DeleteCombs(top - 1, bottom - 1);
    RowsChanged();
}

void TGenSysForm::CopySystem()
{
    if (State != 0)
        return;
    // NewSysWindow may return null, in which case nothing is copied.
    if (TGenSysForm *copy = NewSysWindow(SysKind))
        copy->CopyFrom(*this);
}

void TGenSysForm::RecordInHistory()
{
    if (State != 0 || ViewCount() == 0)
        return;
    AddSystemToHistory(this, *System);
}

void TGenSysForm::ShowFilter()
{
    // A filter can be set on any window with parameters, even one without visible rows, but not
    // without a system.
    if (State == 1 || !System)
        return;
    TfrmFilter dialog(this);
    dialog.Init(Game, 1, System.get(), Game->DrawsMan.get(), Limits.MaxComb);
    bool changed = false;
    bool reduced = false;
    if (platform::execModal(dialog) == 1) {
        const TGroupFilter &filter = *dialog.ResultFilter();
        if (dialog.NewWindow) {
            std::unique_ptr<TSystem> copy = CreateSystem(SysKind, Game);
            copy->Assign(*System);
            if (dialog.DelComb) {
                copy->DeleteByFilter(filter);
                copy->RefreshView(true);
            } else {
                copy->SetFilter(filter);
                copy->RefreshView(false);
            }
            if (TGenSysForm *window = NewSysWindow(SysKind))
                window->OpenSystem(Game, std::move(copy));
        } else {
            changed = true;
            // Filtering this window's own system leaves it holding rows, so the state becomes 0
            // whatever it was before.
            State = 0;
            reduced = dialog.DelComb;
            if (dialog.DelComb) {
                System->DeleteByFilter(filter);
                System->RefreshView(true);
            } else {
                System->SetFilter(filter);
                System->RefreshView(false);
                // The remove-filter button turns on only when a filter stays set, not when the
                // rows were reduced.
                btnFltDel->setEnabled(true);
            }
        }
    }
    // Marks are dropped on every path, including Cancel and a copy made in a new window. The
    // refresh then matches what changed: reduced rows close the statistics windows through
    // RowsChanged, a set filter needs RefreshAll, and otherwise only the rows are redrawn.
    System->DropMarks();
    if (reduced)
        RowsChanged();
    else if (changed)
        RefreshAll();
    else
        // Only the marks the editor left have gone.
        ShowRows();
}
