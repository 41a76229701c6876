/*
 * Keeps one queue of commands for all event controllers and carries them out one at a time, from
 * the head. queueCommand adds at the tail and pushCommand at the head, so a sequence pushed to the
 * head has to be pushed last command first. Each entry holds a link to its controller, which is
 * given back with forgetIt when the entry leaves the queue.
 */
#include "KorvantCore/events/EventCommandQueue.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"

#include <deque>

namespace {

struct QueuedCommand {
    int code;
    // Reads empty once the controller is gone.
    ObjLink* controller;
};

// A static inside the function is made at the first call, whatever the order in which other
// statics are set up.
std::deque<QueuedCommand>& commands() {
    static std::deque<QueuedCommand> queue;
    return queue;
}

void execute(EventCtl& controller, int code) {
    switch (code) {
    case commandStart:
        controller.start(true);
        break;
    case commandStartWithoutAnimation:
        controller.start(false);
        break;
    case commandStop:
        controller.stop();
        break;
    case commandInit:
        controller.init();
        break;
    case commandResetMethods:
        controller.resetMethods();
        break;
    case commandResetController:
        controller.resetController();
        break;
    case commandResetFinished:
        controller.finishReset();
        break;
    case commandSingleStepMode:
        controller.setSingleStepMode();
        break;
    default:
        // Refresh and finished concern display panels and outside listeners, which the core
        // tells through its windows; a run without them has nothing to do here.
        break;
    }
}

} // namespace

void queueCommand(EventCtl& controller, int code) {
    commands().push_back({code, controller.getObjLink()});
}

void pushCommand(EventCtl& controller, int code) {
    commands().push_front({code, controller.getObjLink()});
}

// True means that a command was taken, even when its controller was gone and nothing was executed.
bool executeNextCommand() {
    std::deque<QueuedCommand>& queue = commands();
    if (queue.empty())
        return false;
    // Copied and removed before it is executed, because the command may itself push to the head or
    // clear the queue.
    const QueuedCommand command = queue.front();
    queue.pop_front();
    // The object is read before the link is given back, since the link may not be used afterwards.
    OLObject* object = command.controller->getOLObject();
    command.controller->forgetIt();
    if (object)
        execute(*static_cast<EventCtl*>(object), command.code);
    return true;
}

void clearCommandQueue() {
    std::deque<QueuedCommand>& queue = commands();
    while (!queue.empty()) {
        const QueuedCommand command = queue.front();
        queue.pop_front();
        if (OLObject* object = command.controller->getOLObject())
            static_cast<EventCtl*>(object)->setFlag(EventCtl::flagControlsPending, false);
        command.controller->forgetIt();
    }
}

bool hasQueuedCommands() {
    return !commands().empty();
}

bool isCommandQueued(const EventCtl& controller, int code) {
    // A link whose controller is gone reads null and so matches no controller.
    for (const QueuedCommand& command : commands())
        if (command.code == code && command.controller->getOLObject() == &controller)
            return true;
    return false;
}

int lastQueuedCommand() {
    return commands().empty() ? -1 : commands().back().code;
}
