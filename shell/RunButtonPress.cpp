#include "shell/RunButtonPress.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

#include <utility>

TRunButtonPress::TRunButtonPress(QAbstractButton *Button, std::function<bool()> Running)
    : QObject(Button), FRunning(std::move(Running)), FHold(new QTimer(this))
{
    FHold->setSingleShot(true);
    FHold->setInterval(HoldTime);
    Button->installEventFilter(this);
    // Every click is pressed first: by the mouse, the keyboard, a mnemonic or click().
    connect(Button, &QAbstractButton::pressed, this, [this] { FPressedOnStop = Holding() || FRunning(); });
    // The hold counts from the Stop click on; clicks within it do not lengthen it.
    connect(Button, &QAbstractButton::clicked, this, [this] {
        if (FPressedOnStop && !Holding())
            FHold->start();
    });
}

bool TRunButtonPress::Holding() const
{
    return FHold->isActive();
}

bool TRunButtonPress::eventFilter(QObject *, QEvent *Event)
{
    return Event->type() == QEvent::MouseButtonDblClick;
}
