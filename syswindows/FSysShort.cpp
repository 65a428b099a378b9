/*
 * The window of the classic abbreviated system. The parameter dialog and the Start command both
 * lead to Generate, which makes a fresh TSysShort of the current system's kind, gives it N, K,
 * Count and the random-ties flag, and hands it to the base's StartGeneration to build on the
 * window's worker. BindSystem keeps the typed SysShort pointer that UpdateMenu, SetParams and
 * GenerateAgain read, and ReadParams copies N, K and Count back from whatever system the window
 * holds.
 */
#include "syswindows/FSysShort.h"

#include "core/UGlobalThreads.h"
#include "core/UGlobalUtils.h"
#include "engine/USysShort.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "syswindows/FParSysShort.h"
#include "syswindows/FSysGeneralLayout.h"

#include <memory>
#include <utility>

TfrmSysShort::TfrmSysShort(QWidget *Owner) : TGenSysForm(Owner)
{
    platform::setHelpContext(this, 302);
    BuildKindLayout(skShort);
}

TfrmSysShort::~TfrmSysShort() = default;

void TfrmSysShort::BindSystem(TSystem *NewSystem)
{
    // dynamic_cast yields null for a system of another kind; SetParams checks for that, while
    // UpdateMenu dereferences SysShort once State is not 1.
    SysShort = dynamic_cast<TSysShort *>(NewSystem);
}

void TfrmSysShort::ReadParams()
{
    N = uint8_t(System->N);
    K = uint8_t(System->K);
    Count = int32_t(System->GetCount());
}

void TfrmSysShort::UpdateMenu()
{
    TGenSysForm::UpdateMenu();
    // Start is offered only for a system that has parameters and was built with random ties, since
    // rebuilding a non-random one would give the same rows.
    EnableKindCommands(State != 1 && SysShort->RandomTies ? cmdStart : 0);
}

bool TfrmSysShort::HandleCommand(CommandEvent &Command)
{
    const QEvent::Type code = Command.type();
    if (code == WM_SYS_PARAMS)
        SetParams();
    else if (code == WM_TASK_START)
        GenerateAgain();
    else if (code == WM_SYS_GUARANTEE)
        ShowGuarantee(0);
    else
        return TGenSysForm::HandleCommand(Command);
    return true;
}

void TfrmSysShort::SetParams()
{
    if (!SysShort || Generating())
        return;
    TfrmParSysShort dialog(this);
    // State == 1 tells the dialog that no system exists yet; the window's current values are its
    // defaults. Cancel leaves everything as it was.
    dialog.Init(Game, N, State == 1, SysShort->RandomTies, System->Kind, Count, K);
    if (platform::execModal(dialog) != 1)
        return;
    Generate(dialog.N, dialog.K, dialog.Count, dialog.Random);
}

void TfrmSysShort::GenerateAgain()
{
    if (State != 0 || Generating() || !ClassicCountFits(N, K, Count, GetAvailPhysMem()))
        return;
    Generate(N, K, Count, SysShort->RandomTies);
}

void TfrmSysShort::Generate(int NewN, int NewK, int32_t NewCount, bool Random)
{
    // The static_cast in the build relies on the system being created here as a TSysShort; its
    // Generate runs with the worker's thread, so that Stop can end it.
    std::unique_ptr<TSystem> created = CreateSystem(System->Kind, Game);
    auto *next = dynamic_cast<TSysShort *>(created.get());
    if (!next)
        return;
    next->SetParams(NewN, NewK, NewCount);
    next->RandomTies = Random;
    StartGeneration(std::move(created), [](TSystem &NewSystem, const TMyThread &Thread) {
        return static_cast<TSysShort &>(NewSystem).Generate(true, &Thread);
    });
}
