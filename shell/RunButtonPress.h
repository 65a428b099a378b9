#pragma once
// A button that starts a run and reads "Stop" while the run goes. A click does what the button read when
// it was pressed: one pressed while the run went is a Stop, also when the run ends before the release,
// and never starts a run. The second press of a double click makes no click. After a Stop click the
// button starts nothing until it has read its start text for a moment the user sees: a second click
// meant for the same Stop, however soon it comes, stops nothing and starts nothing.

#include <QObject>

#include <functional>

class QAbstractButton;
class QTimer;

class TRunButtonPress : public QObject {
    Q_OBJECT

public:
    // Lives as Button's child; Running tells whether the run goes. The button's window stops its run
    // within the Stop click.
    TRunButtonPress(QAbstractButton *Button, std::function<bool()> Running);

    // Within the button's click: whether it was pressed while the run went or while a Stop click holds
    // the button.
    bool PressedOnStop() const { return FPressedOnStop; }
    // A Stop click holds the button: a click now starts nothing.
    bool Holding() const;

    // How long a Stop click holds the button, in milliseconds.
    static constexpr int HoldTime = 500;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    std::function<bool()> FRunning;
    QTimer *FHold;
    bool FPressedOnStop = false;
};
