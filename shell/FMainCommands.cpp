/*
 * Recognises commands among Qt events and decides which commands wait for modal windows. It
 * delivers a command either at once, reading back its Result, or through the event queue with
 * Posted set.
 */
#include "shell/FMainCommands.h"

#include <QCoreApplication>

CommandEvent *asCommand(QEvent *event)
{
    // Built-in event types leave before the cast.
    if (event->type() < QEvent::User || event->type() > QEvent::MaxUser)
        return nullptr;
    return dynamic_cast<CommandEvent *>(event);
}

std::optional<int> ChangedDrawsGame(const CommandEvent &Command)
{
    if (Command.type() == WM_DRAWS_CHANGED)
        return Command.LParam;
    if (Command.type() == WM_DRAWS_DOWNLOADED)
        return Command.WParam;
    return std::nullopt;
}

bool WaitsForModals(const CommandEvent &Command)
{
    return Command.Posted || ChangedDrawsGame(Command).has_value();
}

bool DroppedAfterModal(QEvent::Type Code)
{
    return Code == WM_TASK_START || Code == WM_COMB_DELETE;
}

int sendCommand(QObject *target, QEvent::Type code, int wParam, int lParam)
{
    // A stack event is enough because sendEvent returns only after the handler has set Result.
    CommandEvent event(code, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.Result;
}

void postCommand(QObject *target, QEvent::Type code, int wParam, int lParam)
{
    // Qt's event queue takes ownership of posted events and deletes them, so this one must be on
    // the heap.
    auto *command = new CommandEvent(code, wParam, lParam);
    command->Posted = true;
    QCoreApplication::postEvent(target, command);
}
