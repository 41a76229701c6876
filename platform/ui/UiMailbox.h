// The mailbox of the user-interface thread: work posted from any thread runs there, in the
// order posted, once the thread's event loop runs; work posted before the loop starts waits.
#pragma once

#include "platform/PlatformExport.h"

#include <functional>
#include <optional>

class KORVANT_PLATFORM_API UiMailbox {
public:
    // False when no application exists to run it; the work is then dropped.
    static bool post(std::function<void()> work);
    // Runs what was posted until nothing is left, without waiting for more.
    static void drain();
    // Runs the window messages and work that wait now, as a wait that must keep the interface
    // alive does between its polls.
    static void dispatchWindowMessages();
    // Ends the event loop with the exit code once the work posted before has run; a loop of
    // the program's own, which Qt cannot end, takes it with takeExitCode().
    static void quit(int exitCode);
    // The code of the quit whose turn has come, once; none before.
    static std::optional<int> takeExitCode();
};
