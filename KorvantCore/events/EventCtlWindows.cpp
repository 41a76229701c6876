#include "KorvantCore/events/EventCtlWindows.h"

namespace {

EventCtlWindows* controllerWindows = nullptr;

} // namespace

EventCtlWindows::~EventCtlWindows() = default;

EventCtlWindows* EventCtlWindows::installed() {
    return controllerWindows;
}

void EventCtlWindows::install(EventCtlWindows* windows) {
    controllerWindows = windows;
}
