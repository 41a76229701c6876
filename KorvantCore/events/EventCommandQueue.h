// The queue of commands for event controllers. User commands (dialog, menus, the facade, the
// method language) never act at once: they are queued, and the simulation pump executes one per
// unit of work. A command whose controller was deleted meanwhile is dropped when it comes round.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventCtl;

enum EventCommand : int {
    commandStart = 0,
    commandStartWithoutAnimation = 1,
    commandStop = 2,
    commandInit = 3,
    commandRefresh = 4,
    commandResetMethods = 5,
    commandResetController = 6,
    commandResetFinished = 7,
    commandFinished = 8,
    commandSingleStepMode = 9,
};

// Appends a command.
KORVANT_CORE_API void queueCommand(EventCtl& controller, int code);
// Puts a command at the head: it runs again before anything else.
KORVANT_CORE_API void pushCommand(EventCtl& controller, int code);
// Takes the head command and executes it when its controller still exists; false when the
// queue was empty.
KORVANT_CORE_API bool executeNextCommand();
// Drops every queued command; each controller named by one loses its controls-pending mark.
KORVANT_CORE_API void clearCommandQueue();
KORVANT_CORE_API bool hasQueuedCommands();
KORVANT_CORE_API bool isCommandQueued(const EventCtl& controller, int code);
// The code of the last queued command, -1 when the queue is empty.
KORVANT_CORE_API int lastQueuedCommand();
