/*
 * Answers window requests with live Qt widgets, looked up afresh through ObjectDialogs or
 * EventDebugger on each call, so no widget pointer is kept here. An object without a window gives
 * an empty placement, and moving it does nothing. The single instance goes into use through
 * install.
 */
#include "KorvantCore/startup/ui/WinStateDialogs.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ui/EventDebugger.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"

#include <QWidget>

namespace {

// The window this program shows for the object, or null.
QWidget* shownWindow(const NwObj& object) {
    return ObjectDialogs::dialogOf(object);
}

} // namespace

std::optional<WinStateWindows::Placement> WinStateDialogs::placement(const NwObj& object) {
    const QWidget* window = shownWindow(object);
    if (!window)
        return std::nullopt;
    // In Qt a window's x and y count its frame while width and height leave it out, which is how
    // move and resize take them back.
    return Placement{window->x(), window->y(), window->width(), window->height()};
}

void WinStateDialogs::move(const NwObj& object, std::int32_t left, std::int32_t top) {
    if (QWidget* window = shownWindow(object))
        window->move(left, top);
}

void WinStateDialogs::close(NwObj& object) {
    ObjectDialogs::close(object);
}

std::vector<std::pair<NwObj*, WinStateWindows::Placement>> WinStateDialogs::eventDebuggers() {
    std::vector<std::pair<NwObj*, Placement>> open;
    for (std::size_t index = 0; index < EventDebugger::openCount(); ++index) {
        EventCtl& controller = EventDebugger::controllerAt(index);
        const QWidget* window = EventDebugger::findEventDebugger(controller);
        open.emplace_back(&controller,
                          Placement{window->x(), window->y(), window->width(), window->height()});
    }
    return open;
}

bool WinStateDialogs::openEventDebugger(NwObj& controller, const Placement& place) {
    // The kind test comes first, as the casts to EventCtl hold only for such an object.
    if (!controller.isKindOf(EventCtl::Class()) ||
        !EventDebugger::openEventDebugger(static_cast<EventCtl&>(controller)))
        return false;
    QWidget* window = EventDebugger::findEventDebugger(static_cast<EventCtl&>(controller));
    window->move(place.left, place.top);
    // A zero width or height moves the debugger but leaves its size as it opened.
    if (place.width > 0 && place.height > 0)
        window->resize(place.width, place.height);
    return true;
}

void WinStateDialogs::install() {
    // Static, so the address handed over outlives this call.
    static WinStateDialogs windows;
    WinStateWindows::install(&windows);
}
