// The child window's dependent windows, and its closing.
#include "shell/UGeneralForm.h"

#include "shell/FGlobalWindows.h"
#include "shell/TaskRunner.h"

#include <QEvent>
#include <QMdiSubWindow>

TGenForm::TGenForm(QWidget *Owner) : TFirstShow<QWidget>(Owner)
{
    // Unsorted, the list keeps the order of adding, which CloseChildWindows relies on to close the
    // last added first.
    ChildWindows.Sorted = false;
    ChildWindows.OwnsItems = true;
    // The window's runners, its members, are made after this base.
    TTaskRunner::SetBuildingWindow(this);
}

void TGenForm::ChildClosed(TGenForm *) {}

void TGenForm::ChildChanged(TGenForm *) {}

void TGenForm::ParentClosing() {}

void TGenForm::AddChildWindow(TGenForm *Child, uint8_t State)
{
    // Nothing checks for a child already listed: a second record is added, and IndexOfChild finds
    // only the first.
    ChildWindows.AddItem(new TChildWindowRec{Child, State}, true);
}

int TGenForm::IndexOfChild(const TGenForm *Child) const
{
    for (int i = 0; i < ChildWindows.Count(); ++i)
        if (ChildWindows.GetItem(i)->Form == Child)
            return i;
    return -1;
}

void TGenForm::DetachFromParent(TGenForm *Child)
{
    TGenForm *parent = ParentWindow;
    // The parent's CloseChildWindows sets Closing and deletes the record itself after Close
    // returns. Deleting it here too would shift its index, so neither the removal nor ChildClosed
    // happens then. ParentWindow turns null once the parent is destroyed.
    if (!parent || parent->Closing)
        return;
    const int index = parent->IndexOfChild(Child);
    if (index < 0)
        return;
    parent->ChildWindows.DeleteItem(index);
    parent->ChildClosed(Child);
}

void TGenForm::SetChildState(TGenForm *Child, uint8_t State)
{
    const int index = IndexOfChild(Child);
    if (index < 0)
        return;
    ChildWindows.GetItem(index)->State = State;
    ChildChanged(Child);
}

void TGenForm::CloseChildWindows(int Kind)
{
    Closing = true;
    // Walking from the end keeps the indexes still to visit valid after DeleteItem. With kinds 2,
    // 3, 2 and Kind 2, index 2 and then index 0 close, and index 1 stays.
    for (int i = ChildWindows.Count() - 1; i >= 0; --i) {
        TGenForm *child = ChildWindows.GetItem(i)->Form;
        if (Kind != cwNone && child->ChildKind != Kind)
            continue;
        child->ParentClosing();
        child->Close();
        ChildWindows.DeleteItem(i);
    }
    Closing = false;
}

int TGenForm::CountChildWindows(int Kind, uint8_t State) const
{
    int count = 0;
    for (int i = 0; i < ChildWindows.Count(); ++i) {
        const TChildWindowRec *rec = ChildWindows.GetItem(i);
        // Unlike in CloseChildWindows, cwNone is no wildcard here: it counts only children of kind
        // 0.
        if (rec->Form->ChildKind == Kind && rec->State == State)
            ++count;
    }
    return count;
}

QWidget *TGenForm::WindowFrame()
{
    if (auto *holder = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return holder;
    return this;
}

bool TGenForm::Close()
{
    return WindowFrame()->close();
}

void TGenForm::Retire()
{
    if (FRetired)
        return;
    FRetired = true;
    TTaskRunner::RetireWindow(this);
}

bool TGenForm::event(QEvent *e)
{
    // The base runs first so that isAccepted tells whether a handler let the close through.
    // Retiring comes before detaching, so the workers are joined before the parent hears of the
    // close.
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Close && e->isAccepted()) {
        Retire();
        // The active dependent hands the activation back to the window it came from, while that stays open.
        if (ParentWindow && !ParentWindow->Closing && IsActiveChild())
            ActivateChildForm(ParentWindow);
        DetachFromParent(this);
    }
    return handled;
}
