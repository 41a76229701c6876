// The windows this program shows for a model's objects (so far the event controllers'
// dialogs and event debuggers), as the list of open windows reaches them to save their places, to
// put them back after a load and to close them with the model. The start-up's windows install it at
// the core's start-up; while none is installed no such window exists.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class NwObj;

class KORVANT_CORE_API WinStateWindows {
public:
    struct Placement {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    virtual ~WinStateWindows();

    // Where the object's window is; none when it has none open.
    virtual std::optional<Placement> placement(const NwObj& object) = 0;
    // Moves the object's open window.
    virtual void move(const NwObj& object, std::int32_t left, std::int32_t top) = 0;
    // Closes the object's window at once.
    virtual void close(NwObj& object) = 0;
    // The open event debuggers: each controller with its window's place, in their order.
    virtual std::vector<std::pair<NwObj*, Placement>> eventDebuggers() = 0;
    // Opens the controller's event debugger at the place; false when it shows none.
    virtual bool openEventDebugger(NwObj& controller, const Placement& place) = 0;

    // The installed windows, or null.
    static WinStateWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(WinStateWindows* windows);
};
