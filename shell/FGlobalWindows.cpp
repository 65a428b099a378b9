/*
 * Routes window work to the main MDI window when it exists. This covers enabling commands, adding,
 * activating, centring and placing child forms, and sending a command to every child. Without
 * frmMain the command, broadcast and placement calls do nothing, and AddChildForm shows the form
 * as a window of its own. The positioning functions find a form's QMdiSubWindow holder as its
 * parent widget and move that holder.
 */
#include "shell/FGlobalWindows.h"

#include "engine/UGameMan.h"
#include "platform/gui/WindowFit.h"
#include "shell/FMain.h"
#include "shell/FMainCommands.h"
#include "shell/TaskRunner.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

void EnableCommands(int Mask, bool Enabled, const QString &Why)
{
    if (frmMain)
        frmMain->EnableCommands(Mask, Enabled, Why);
}

QMdiSubWindow *AddChildForm(QWidget *Form)
{
    TTaskRunner::SetBuildingWindow(nullptr);
    if (frmMain)
        return frmMain->AddChildForm(Form);
    Form->show();
    return nullptr;
}

QMdiSubWindow *AddCentredChildForm(QWidget *Form)
{
    QMdiSubWindow *holder = AddChildForm(Form);
    // Centred only after adding: CenterChildForm looks for the form's QMdiSubWindow parent and
    // does nothing without it.
    CenterChildForm(Form);
    return holder;
}

void ActivateChildForm(QWidget *Form)
{
    // A form inside an MDI holder is made the active sub-window; any other form is activated as a
    // top-level window.
    if (auto *holder = qobject_cast<QMdiSubWindow *>(Form->parentWidget()); holder && frmMain)
        frmMain->MdiArea->setActiveSubWindow(holder);
    else
        Form->activateWindow();
}

void BroadcastToChildren(QEvent::Type Msg, int WParam, int LParam, bool Post)
{
    if (!frmMain)
        return;
    for (QWidget *child : frmMain->ChildForms()) {
        if (Post)
            postCommand(child, Msg, WParam, LParam);
        else
            sendCommand(child, Msg, WParam, LParam);
    }
}

void CenterChildForm(QWidget *Form)
{
    auto *holder = qobject_cast<QMdiSubWindow *>(Form->parentWidget());
    if (!frmMain || !holder)
        return;
    // The form is fitted into the area first, so the centring uses its final size.
    platform::fitToArea(*Form);
    const QSize client = frmMain->MdiArea->viewport()->size();
    // Offsets below 0 are clamped, so a holder larger than the viewport sits at the top left.
    // Example: viewport 800x600 and holder 500x400 move it to (150, 100).
    holder->move(std::max(0, (client.width() - holder->width()) / 2),
                 std::max(0, (client.height() - holder->height()) / 2));
}

void PlaceChildForm(QWidget *Form, const QWidget *Beside)
{
    CenterChildForm(Form);
    auto *holder = qobject_cast<QMdiSubWindow *>(Form->parentWidget());
    const auto *beside = Beside ? qobject_cast<const QMdiSubWindow *>(Beside->parentWidget()) : nullptr;
    // The cascade applies only when both forms sit in MDI holders; otherwise the form stays
    // centred.
    if (frmMain && holder && beside)
        frmMain->CascadeFrom(holder, beside);
}

void FitWindowToGrid(QWidget *Form, const QWidget *Grid, int Width, bool Narrow)
{
    const QWidget &window = platform::windowFrame(*Form);
    // The second pass corrects the first where the layout gives the grid another share.
    for (int pass = 0; pass < 2; ++pass) {
        const int missing = Width - Grid->width();
        // Stops once the grid has Width, or when it is wider and Narrow is false.
        if (missing == 0 || (missing < 0 && !Narrow))
            return;
        // Example: Width 300 and a grid of 260 grow the window by 40, but never below the frame
        // plus the content's minimum width.
        const int least = window.width() - Form->width() + platform::contentMinimum(*Form).width();
        platform::resizeInArea(*Form, QSize(std::max(window.width() + missing, least), window.height()));
    }
}

QString WindowTag(const TGameData &Game, int WindowNo)
{
    constexpr int ShortNameLength = 11;
    // Example: short name "ABCDEFGHIJKLM" and window 7 give "<ABCDEFGHIJK #7".
    return QLatin1Char('<') + QString::fromStdString(Game.Info.ShortName).left(ShortNameLength) + QStringLiteral(" #") +
           QString::number(WindowNo);
}

QStringList WindowsAtWork()
{
    QStringList titles;
    for (const TTaskRunner *runner : TTaskRunner::RunningRunners()) {
        // Each window title is listed once, however many runners it has; a runner without a widget
        // window adds one empty title.
        const auto *window = qobject_cast<const QWidget *>(runner->Window());
        const QString title = window ? window->windowTitle() : QString();
        if (!titles.contains(title))
            titles << title;
    }
    return titles;
}
