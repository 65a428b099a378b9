#include "platform/gui/OpenModals.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace platform {
namespace {

struct TWaiting {
    QPointer<QObject> Context;
    std::function<void()> Then;
};

int g_openModals = 0;
std::vector<TWaiting> g_waiting;

// Turns the deferred deletes of the object it filters into one that waits for the modal windows.
class TDeleteAfterModals : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::DeferredDelete || !modalOpen())
            return false;
        whenNoModalOpen(Watched, [Watched] { Watched->deleteLater(); });
        return true;
    }
};

} // namespace

ModalScope::ModalScope()
{
    ++g_openModals;
}

ModalScope::~ModalScope()
{
    if (--g_openModals > 0)
        return;
    // Queued, so that the code that opened the last modal window finishes first.
    for (TWaiting &waiting : std::exchange(g_waiting, {}))
        if (QObject *context = waiting.Context)
            QMetaObject::invokeMethod(
                context, [context, then = std::move(waiting.Then)] { whenNoModalOpen(context, then); },
                Qt::QueuedConnection);
}

bool modalOpen()
{
    return g_openModals > 0;
}

void whenNoModalOpen(QObject *Context, std::function<void()> Then)
{
    if (g_openModals == 0)
        Then();
    else
        g_waiting.push_back({Context, std::move(Then)});
}

void deleteOnlyWithNoModalOpen(QObject &Object)
{
    Object.installEventFilter(new TDeleteAfterModals(&Object));
}

} // namespace platform
