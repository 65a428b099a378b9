/*
 * Runs the full-system window. SetParams takes N and K from the parameter dialog and builds a
 * TSysFull. One small enough is listed on the worker; one with TooMany set is taken at once
 * without rows and put in State 2, where a label over the grid says why. In State 2 the key and
 * filter commands stay on. A new key or deleting the filter clears whatever combinations a filter
 * had kept and returns the window to State 2.
 */
#include "syswindows/FSysFull.h"

#include "controls/StringAlignGrid.h"
#include "core/ProgramParams.h"
#include "core/UComb.h"
#include "core/UGlobalThreads.h"
#include "engine/USysFull.h"
#include "platform/gui/HelpContext.h"
#include "platform/gui/ModalHooks.h"
#include "shell/FGlobalWindows.h"
#include "shell/FMainCommands.h"
#include "syswindows/FParSysFull.h"
#include "syswindows/FSysGeneralLayout.h"
#include "syswindows/SysFormats.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

TfrmSysFull::TfrmSysFull(QWidget *Owner) : TGenSysForm(Owner)
{
    platform::setHelpContext(this, 305);
    BuildKindLayout(skFull);
    // Over the middle of the grid's rows, leaving the grid its clicks.
    lblUnlisted = new QLabel(sgSystem->viewport());
    lblUnlisted->setWordWrap(true);
    lblUnlisted->setAlignment(Qt::AlignCenter);
    lblUnlisted->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblUnlisted->hide();
    // A layout over the viewport keeps the label sized to it as the grid resizes.
    auto *overGrid = new QVBoxLayout(sgSystem->viewport());
    overGrid->setSizeConstraint(QLayout::SetNoConstraint);
    overGrid->addWidget(lblUnlisted);
}

void TfrmSysFull::BindSystem(TSystem *NewSystem)
{
    // Null for a system of another kind or for none; SetParams and UpdateMenu test it.
    SysFull = dynamic_cast<TSysFull *>(NewSystem);
}

void TfrmSysFull::ReadParams()
{
    N = uint8_t(System->N);
    K = uint8_t(System->K);
    // C(N, K) from the table; e.g. N 10, K 6 gives 210.
    Count = Newton[N][K];
}

void TfrmSysFull::ShowInfo()
{
    TGenSysForm::ShowInfo();
    if (State == 2)
        lblUnlisted->setText(QStringLiteral("Kombinacje nie są pokazywane: system ma ") +
                             MoreCombsThanText(Limits.MaxComb) +
                             QStringLiteral(". Tę granicę ustawia pole „Maksymalna liczba kombinacji” w oknie "
                                            "„Ustawienia”."));
    lblUnlisted->setVisible(State == 2);
}

void TfrmSysFull::UpdateMenu()
{
    TGenSysForm::UpdateMenu();
    if (SysFull && SysFull->TooMany)
        rbViewAll->setEnabled(false);
    // Key and filter commands are turned on only for a system without rows.
    EnableKindCommands(State == 2 ? cmdKey | cmdFilter : 0);
}

bool TfrmSysFull::HandleCommand(CommandEvent &Command)
{
    const QEvent::Type code = Command.type();
    if (code == WM_SYS_PARAMS)
        SetParams();
    else if (code == WM_SYS_GUARANTEE)
        ShowGuarantee(0);
    else
        return TGenSysForm::HandleCommand(Command);
    return true;
}

void TfrmSysFull::SetParams()
{
    if (!SysFull || Generating())
        return;
    TfrmParSysFull dialog(this);
    // The dialog is told it is empty when the window holds no system (State 1).
    dialog.Init(Game, System->Kind, State == 1, N, K);
    if (platform::execModal(dialog) != 1)
        return;
    auto next = std::make_unique<TSysFull>(Game);
    next->SetParams(dialog.N, dialog.K);
    // A listable system is generated off the window's thread; one too large is taken here
    // directly, with no rows to make.
    if (!next->TooMany) {
        StartGeneration(std::move(next), [](TSystem &NewSystem, const TMyThread &) {
            return static_cast<TSysFull &>(NewSystem).Generate();
        });
        return;
    }
    TakeSystem(std::move(next));
    ReadParams();
    FitWidth();
    ShowUnlisted();
}

void TfrmSysFull::ShowUnlisted()
{
    State = 2;
    // Nothing filtered remains, so there is no filter to delete.
    btnFltDel->setEnabled(false);
    RefreshAll();
}

bool TfrmSysFull::StateTakesKey() const
{
    return State == 0 || State == 2;
}

void TfrmSysFull::SystemChanged(const TDynByteArr &NewKey)
{
    if (SysFull->TooMany) {
        // What an earlier filter kept was taken through the old key.
        CloseSystemDependents();
        State = 2;
        rbViewFlt->setEnabled(false);
        System->ClearCombs();
    }
    TGenSysForm::SystemChanged(NewKey);
}

void TfrmSysFull::btnFltDelClick()
{
    if (!SysFull->TooMany) {
        TGenSysForm::btnFltDelClick();
        return;
    }
    CloseSystemDependents();
    System->FreeFilter();
    System->ClearCombs();
    ShowUnlisted();
}
