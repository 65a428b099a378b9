#pragma once
// A view drawn only once it can be seen: a draw asked for while the view is hidden (its page not the
// current one, its window not shown) waits until the view is next shown, and runs then once, however
// often it was asked for; so that results taken in never build the charts of pages nobody looks at.

#include <QObject>

#include <functional>

class QWidget;

class TDeferredDraw : public QObject {
public:
    // Draw fills View; it runs on the GUI thread, with no exception leaving it.
    TDeferredDraw(QWidget *View, std::function<void()> Draw);

    // Draws at once when the view is visible, else when it is next shown.
    void Request();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void DrawNow();

    QWidget *FView;
    std::function<void()> FDraw;
    bool FPending = false;
};
