// The core's mailbox on the user-interface thread. Other threads and the start-up post
// numbered messages to it; each runs there, in the order posted, once the event loop runs. The
// start-up posts its last steps here so that they wait for the loop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API HiddenMessageWindow {
public:
    enum Message : std::uint32_t {
        opcUaChannelLost = 2027,    // the OPC UA stack reported channels disconnected
        start3DView = 2074,         // the current model's 3D side starts from its file
        openStartModel = 32781,     // text: the model's path
        openStartPage = 32782,      // while no model is loaded or one is being closed
        runStartMethodText = 32783, // the method text file of the option "e"
        compareModels = 32787,      // text: the file of the option "compare"
        closeAndOpenModel = 32788,  // text: the model file to open once the model closed
        outputText = 32791,         // text: UTF-8 for the output window; flag: end the line
    };

    // Makes the mailbox once and runs the core start-up with the arguments; false when no
    // event loop can exist (no application), in which case posts are lost.
    static bool create(int argc, const char* const* argv);
    static bool exists();
    // From any thread. False when the mailbox does not exist.
    static bool post(Message message, std::string text = {}, bool flag = false);
    // Messages posted that have not run yet.
    static bool messagesPending();
    // Ends the event loop with the exit code once what was posted before has run; 0 ends it
    // with the code of the run's first failure, if any.
    static void destroy(int exitCode = 0);
    // A step of the run failed: the exit code the program ends with, unless another failure
    // was noted before or the end brings a code of its own.
    static void noteFailure(int exitCode);

    // What a message does, on the user-interface thread.
    static void handle(Message message, const std::string& text, bool flag);
};
