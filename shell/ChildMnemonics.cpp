#include "shell/ChildMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>

namespace {

// Whether Widget answers Key as its underlined letter now: shown and enabled, as Qt asks of it (a label
// only with a field to move to).
bool TakesMnemonic(const QWidget &Widget, const QKeySequence &Key)
{
    if (!Widget.isVisible() || !Widget.isEnabled())
        return false;
    if (const auto *button = qobject_cast<const QAbstractButton *>(&Widget))
        return QKeySequence::mnemonic(button->text()) == Key;
    if (const auto *label = qobject_cast<const QLabel *>(&Widget))
        return label->buddy() && QKeySequence::mnemonic(label->text()) == Key;
    if (const auto *group = qobject_cast<const QGroupBox *>(&Widget))
        return QKeySequence::mnemonic(group->title()) == Key;
    if (const auto *tabs = qobject_cast<const QTabBar *>(&Widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabEnabled(tab) && tabs->isTabVisible(tab) &&
                QKeySequence::mnemonic(tabs->tabText(tab)) == Key)
                return true;
    }
    return false;
}

// The child window (MDI sub-window) that holds Focus, if any.
QWidget *ChildWindowOf(QWidget *Focus)
{
    for (QWidget *widget = Focus; widget; widget = widget->parentWidget()) {
        if (widget->windowType() == Qt::SubWindow)
            return widget;
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

// Qt hands a letter that a control of the focused child window and a title of the menu bar share to the one
// that claimed it first, as one of several: the menu bar opens its menu, a button only takes the focus. For
// the one key press that the child's control takes, the menu bar steps aside (is disabled): the control is
// then the letter's only owner, and acts as on a letter of its own.
class TChildMnemonics : public QObject {
public:
    explicit TChildMnemonics(QMenuBar *MenuBar) : QObject(MenuBar), FMenuBar(MenuBar)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        // Asked of the focused widget first, then of its parents in turn.
        case QEvent::ShortcutOverride:
            if (Watched != QApplication::focusObject())
                break;
            StepBack();
            if (ChildTakes(Watched, *static_cast<QKeyEvent *>(Event)))
                StepAside();
            break;
        // The key press has reached its owner: a control's shortcut, or the focused field itself.
        case QEvent::Shortcut:
        case QEvent::KeyPress:
            StepBack();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool ChildTakes(QObject *Focus, const QKeyEvent &Key) const
    {
        if (Key.modifiers() != Qt::AltModifier || !Focus->isWidgetType())
            return false;
        QWidget *child = ChildWindowOf(static_cast<QWidget *>(Focus));
        if (!child || child->window() != FMenuBar->window())
            return false;
        const QKeySequence letter(QKeyCombination(Qt::AltModifier, Qt::Key(Key.key())));
        if (!MenuBarHas(letter))
            return false;
        const QList<QWidget *> controls = child->findChildren<QWidget *>();
        return std::any_of(controls.begin(), controls.end(), [&](const QWidget *Control) {
            return Control->window() == child->window() && TakesMnemonic(*Control, letter);
        });
    }

    bool MenuBarHas(const QKeySequence &Letter) const
    {
        const QList<QAction *> titles = FMenuBar->actions();
        return std::any_of(titles.begin(), titles.end(), [&](const QAction *Title) {
            return Title->isVisible() && QKeySequence::mnemonic(Title->text()) == Letter;
        });
    }

    void StepAside()
    {
        FMenuBar->setEnabled(false);
        FAside = true;
        // Should the key press reach no owner, the menu bar comes back once the event loop does.
        QMetaObject::invokeMethod(
            this, [this] { StepBack(); }, Qt::QueuedConnection);
    }

    void StepBack()
    {
        if (!FAside)
            return;
        FAside = false;
        FMenuBar->setEnabled(true);
    }

    QMenuBar *FMenuBar;
    bool FAside = false;
};

} // namespace

void KeepChildMnemonicsFirst(QMenuBar *MenuBar)
{
    new TChildMnemonics(MenuBar);
}
