// The last chance a run-time error gives when message boxes are off and nobody may be watching:
// a box offers the debugger, and unless OK comes within a few seconds the program ends with the
// exit code an automating caller recognises as a failed method. Where no box reaches a screen
// (a batch run on the offscreen platform) the program ends at once: the error stands reported.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ErrorCountdown {
public:
    static constexpr std::uint32_t question = 9699;
    static constexpr int exitCode = 4;
    static constexpr int milliseconds = 5000;
    // The name of the running countdown's timer among the application's children.
    static constexpr const char* timerName = "errorCountdown";

    // Shows the box with boxes on for it and the countdown running; returns when the user chose
    // the debugger, with boxes off again. Otherwise, and without a screen at once, the program
    // ends and this never returns.
    static void offerDebugger();
};
