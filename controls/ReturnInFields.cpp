#include "controls/ReturnInFields.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TReturnKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Asked first whether the field takes the key itself, the field does: no shortcut takes it. The
        // key press is the field's own, and goes no further than the field.
        if (Event->type() == QEvent::KeyPress)
            Watched->event(Event);
        Event->accept();
        return true;
    }
};

} // namespace

void KeepReturnInFields(QWidget *Panel)
{
    auto *keeper = new TReturnKeeper(Panel);
    for (QWidget *field : Panel->findChildren<QWidget *>()) {
        // A spin box's own line edit gets its keys from the spin box.
        const bool edit =
            qobject_cast<QLineEdit *>(field) && !qobject_cast<QAbstractSpinBox *>(field->parentWidget());
        if (edit || qobject_cast<QAbstractSpinBox *>(field))
            field->installEventFilter(keeper);
    }
}
