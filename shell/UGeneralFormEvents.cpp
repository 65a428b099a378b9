// What the main window sends a child window: its commands and activation notices, routed to the
// window's hooks with no exception leaving them; and the window's progress from any thread.
#include "shell/UGeneralForm.h"

#include "platform/gui/OpenModals.h"
#include "shell/FGlobalMessages.h"
#include "shell/FGlobalProgress.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMain.h"
#include "shell/FMainCommands.h"

#include <QMetaObject>

#include <utility>


bool TGenForm::IsActiveChild() const
{
    // False while there is no main window.
    return frmMain && frmMain->ActiveChildForm() == this;
}

void TGenForm::DoProgress(int Pos, int Step)
{
    ProgressShow(Pos, Step);
}

TProgressProc TGenForm::ProgressHandler()
{
    // The QPointer and the retired check are read when the queued call runs on the GUI thread, so
    // a report sent before the window went is dropped.
    return [window = QPointer<TGenForm>(this)](int32_t Pos, int32_t Step) {
        RunOnGuiThread([window, Pos, Step] {
            if (window && !window->Retired())
                window->DoProgress(Pos, Step);
        });
    };
}

bool TGenForm::HandleCommand(CommandEvent &)
{
    return false;
}

void TGenForm::FormActivate() {}

void TGenForm::FormDeactivate()
{
    EnableCommands(cmdAll, false);
    EnableCommands(cmdRead, true);
}

void TGenForm::Guarded(const std::function<void()> &Run)
{
    RunGuarded(Run);
}

void TGenForm::Later(std::function<void()> Call)
{
    // There are two waits. The queued call goes through the event loop, and Qt drops it if the
    // window is destroyed first. It then waits for modals, and the retired check is made only when
    // Call would run.
    QMetaObject::invokeMethod(
        this,
        [this, Call = std::move(Call)] {
            platform::whenNoModalOpen(this, [this, Call] {
                if (!FRetired)
                    Guarded(Call);
            });
        },
        Qt::QueuedConnection);
}

void TGenForm::RunCommand(CommandEvent &Command)
{
    // A command that failed was still this window's: its sender does not stand in for it.
    bool handled = true;
    Guarded([this, &Command, &handled] { handled = HandleCommand(Command); });
    Command.Result = handled ? 1 : 0;
}

void TGenForm::HoldCommand(const CommandEvent &Command, bool CameUnderModal)
{
    // Only a command that came under a modal is dropped; one held just because others wait ahead
    // of it still runs.
    if (CameUnderModal && DroppedAfterModal(Command.type()))
        return;
    FHeldCommands.push_back({Command.type(), Command.WParam, Command.LParam});
    // Only the first held command schedules the drain; later ones join the queue it empties.
    if (FHeldCommands.size() == 1)
        platform::whenNoModalOpen(this, [this] { RunHeldCommands(); });
}

void TGenForm::RunHeldCommands()
{
    while (!FHeldCommands.empty()) {
        // This is checked before each command, since a command run here can close the window and
        // so retire it.
        if (FRetired) {
            FHeldCommands.clear();
            return;
        }
        const THeldCommand held = FHeldCommands.front();
        FHeldCommands.pop_front();
        CommandEvent command(held.Code, held.WParam, held.LParam);
        RunCommand(command);
    }
}

void TGenForm::customEvent(QEvent *event)
{
    // A retired window takes nothing more: a command's Result stays 0.
    if (FRetired)
        return;
    if (CommandEvent *command = asCommand(event)) {
        const bool underModal = platform::modalOpen();
        // A waiting command is held while others are already held, even with no modal open, so it
        // cannot overtake them.
        if (WaitsForModals(*command) && (underModal || !FHeldCommands.empty()))
            HoldCommand(*command, underModal);
        else
            RunCommand(*command);
    } else if (event->type() == ChildActivateNotice) {
        Guarded([this] { FormActivate(); });
    } else if (event->type() == ChildDeactivateNotice) {
        Guarded([this] { FormDeactivate(); });
    } else {
        QWidget::customEvent(event);
    }
}
