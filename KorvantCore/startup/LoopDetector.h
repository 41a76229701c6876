// The endless-loop detector: a watcher thread that notices when a method has kept the
// simulation pump from running for longer than the loop time-out, and then shows a notice
// naming the time with a "Debugger" choice that breaks into the method. Nothing is shown with
// message boxes off, while the pump runs, or while no method runs. The time-out is kept short
// by the detector's own delays (3 seconds), so that the notice comes after the seconds asked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API LoopDetector {
public:
    // "A method is running for more than % seconds. ..."
    static constexpr std::uint32_t noticeMessage = 8630;

    // The time-out in seconds, 0 or less for off; answers the previous one in seconds, 0 when
    // it was off. Starts the detector when it is on.
    static std::int32_t setLoopTimeout(std::int32_t seconds);
    // The time-out as stored (milliseconds, 0 off), as the preferences keep it; starts the
    // detector when it is on.
    static void setStoredTimeout(std::uint32_t milliseconds);
    static std::uint32_t storedTimeout();

    // Starts the detector's thread unless it runs; it ends by itself within about a second of
    // the time-out being switched off.
    static void start();
    static bool running();
    // Switches the time-out off and waits for the thread to end.
    static void stop();

    // The notice's "Debugger" choice: the running method halts at its next statement.
    static void debuggerChosen();

    // Where the notice goes; it stays until the pump runs again. The default writes the text
    // to the standard error stream: the user interface's thread, which owns every window, is
    // the one that hangs.
    struct Notice {
        void (*show)(const std::string& text) = nullptr;
        void (*hide)() = nullptr;
    };
    // Null members put the default back.
    static void setNotice(const Notice& notice);
};
