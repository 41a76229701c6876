// The key watchdog: a watcher thread that looks at the keyboard four times a second, so that
// the user can break into a method that holds the user interface's thread. Alt, Ctrl and Shift
// held together halt the running method at its next statement; held for more than a second they
// bring the debugger forward once the thread is free; held for more than three and a half
// seconds (a native call that hangs) they stop the method, and on the next long press ask
// whether to end the program with an emergency copy of the model. Keys pressed while another
// program is in front count only with the right Ctrl key.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API KeyWatchdog {
public:
    // "Do you want to exit the program and save an emergency copy of your model?"
    static constexpr std::uint32_t exitQuestion = 8532;
    static constexpr int emergencyExitCode = 50;

    // Starts the thread unless it runs.
    static void start();
    // A model was created or loaded: the first one starts the watchdog in a process that ran
    // the core's start-up (the programs, not a library used on its own).
    static void modelArrived();
    // Ends the thread; at the end of the process.
    static void stop();

    // The question whether to exit with an emergency copy: true for Yes. The default writes
    // the question to the standard error stream and answers No: its thread cannot show a window
    // while the user interface's thread hangs.
    using Ask = bool (*)(const std::string& question);
    // Null puts the default back.
    static void setAsk(Ask ask);
};
