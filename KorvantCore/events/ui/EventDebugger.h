// The event controllers' event debuggers: at most one window per controller, listing its
// pending events. Beside each window the core keeps what the list showed when it was filled
// (the clock and the shown records); a timer of 50 ms compares that with the controller's list
// and refills the window only when they differ, so the event step itself never hears of the
// debuggers. While a run goes on only the first 15 events are shown and nothing is kept, so
// each tick refills them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class CEventDebuggerDialog;
class EventCtl;
class EventRecord;

class KORVANT_CORE_API EventDebugger final {
public:
    static constexpr int refreshInterval = 50; // ms
    // The rows shown while the controller runs.
    static constexpr int runningRows = 15;

    // Opens the controller's debugger, or brings the open one forward; false when its window
    // cannot be made.
    static bool openEventDebugger(EventCtl& controller);
    // Nothing when the controller has none open.
    static void closeEventDebugger(EventCtl& controller);
    static CEventDebuggerDialog* findEventDebugger(const EventCtl& controller);
    static std::size_t openCount();
    // The controller of the open debugger at that place, below openCount.
    static EventCtl& controllerAt(std::size_t index);

    // Refills the window at that place of the open debuggers, and only when the list changed.
    static void refreshEventDebugger(std::size_t index);
    static void refreshEventDebuggerIfChanged(std::size_t index);
    // The timer's tick: every open debugger, from the last, refilled when its list changed.
    static void refreshChanged();
    static bool refreshTimerRunning();

    // The start and start-without-animation buttons of the controller's debugger, if one is
    // open, show how the controller runs.
    static void updateControls(const EventCtl& controller);

    // The record of the debugger's selected row, after a refill when the list changed; null
    // when no row is selected or its event is no longer pending.
    static EventRecord* selectedEvent(EventCtl& controller);

    // The debugger's own actions (-2 the trace file, 23 close, 220 toggle the selected event's
    // breakpoint, 229 the two switches).
    static void onDebuggerEvent(EventCtl& controller, int code);
    // The actions that come the object's dialog road: the breakpoint list (221), a breakpoint
    // from the selected event (222), all breakpoints deleted (225), the selected event's
    // receiver opened (227) or shown (231) and its sender opened (243). False for another code.
    static bool onDialogEvent(EventCtl& controller, int code);
};
