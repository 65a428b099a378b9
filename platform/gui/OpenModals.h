#pragma once
// The modal windows running (dialogs, message boxes, file dialogs, whether a user or a test's hook
// answers them), and work held back until none is: what the code that opened a modal window holds (a
// system, a row of it, the window it is parented to) must not change or go beneath it.

#include <functional>

class QObject;

namespace platform {

// Counts a modal window while it runs; every modal road (ModalHooks.h, MessageBox.h) holds one.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;
};

// Whether a modal window is open now.
bool modalOpen();

// Runs Then once no modal window is open: at once when none is, else from the event loop after the last
// one has closed and the code that opened it has returned (waiting again while another has opened
// meanwhile). Dropped once Context has gone. GUI thread only.
void whenNoModalOpen(QObject *Context, std::function<void()> Then);

// Object's deferred delete (deleteLater, a window closed with Qt::WA_DeleteOnClose) that comes while a
// modal window is open waits until none is: a dialog on the stack whose parent is Object, or that works
// on what Object holds, keeps it while it runs. GUI thread only.
void deleteOnlyWithNoModalOpen(QObject &Object);

} // namespace platform
