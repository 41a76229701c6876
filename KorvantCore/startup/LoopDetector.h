// The endless-loop detector: a watcher thread that notices when a method (a queued one, or a
// text run at once such as the start method text) has kept the simulation pump from running for
// longer than the loop time-out, and then shows a notice naming the time with a "Debugger"
// choice that breaks into the method. With message boxes off nobody could choose it: the notice
// says that the program ends, and it ends with its own exit code, so that a batch job never
// hangs. Nothing is shown while the pump runs or while no method runs. The time-out is kept
// short by the detector's own delays (3 seconds), so that the notice comes after the seconds
// asked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API LoopDetector {
public:
    // "A method is running for more than % seconds. ..."
    static constexpr std::uint32_t noticeMessage = 8630;
    // The same without the key combination, which works only where a user is.
    static constexpr std::uint32_t endNoticeMessage = 9954;
    static constexpr int endlessLoopExit = 15;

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
    // the one that hangs. Without message boxes the run ends after the notice; the default
    // ends the process with the exit code at once.
    struct Notice {
        void (*show)(const std::string& text) = nullptr;
        void (*hide)() = nullptr;
        void (*end)(int exitCode) = nullptr;
    };
    // Null members put the default back.
    static void setNotice(const Notice& notice);
};
