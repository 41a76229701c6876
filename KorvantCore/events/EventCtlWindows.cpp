#include "KorvantCore/events/EventCtlWindows.h"

namespace {

EventCtlWindows* current = nullptr;

} // namespace

EventCtlWindows::~EventCtlWindows() = default;

EventCtlWindows* EventCtlWindows::installed() {
    return current;
}

void EventCtlWindows::install(EventCtlWindows* windows) {
    current = windows;
}
