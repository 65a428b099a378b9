/*
 * Holds a draw until its view is visible. Request draws at once or marks the draw pending, and the
 * filter on the view runs a pending draw once on the view's next Show event.
 */
#include "shell/DeferredDraw.h"

#include "shell/FGlobalMessages.h"

#include <QEvent>
#include <QWidget>

#include <utility>

TDeferredDraw::TDeferredDraw(QWidget *View, std::function<void()> Draw)
    : QObject(View), FView(View), FDraw(std::move(Draw))
{
    FView->installEventFilter(this);
}

void TDeferredDraw::Request()
{
    if (FView->isVisible())
        DrawNow();
    else
        FPending = true;
}

bool TDeferredDraw::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FView && Event->type() == QEvent::Show && FPending)
        DrawNow();
    return QObject::eventFilter(Watched, Event);
}

void TDeferredDraw::DrawNow()
{
    FPending = false;
    RunGuarded(FDraw);
}
