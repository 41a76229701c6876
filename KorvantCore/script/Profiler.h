// The profiler of the method language: while it is on, the interpreter books the time of every
// run of instructions to the running method for its caller, and as time of descendants to the
// methods below it on the chain, and counts the calls. The report is an HTML page.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class CallFrame;
class TolvaneObject;

class KORVANT_CORE_API Profiler {
public:
    // Links only inside the kernel's library, where the switch is visible; the libraries on it
    // ask isActiveOutOfLine.
    static bool isActive() { return active_; }
    static bool isActiveOutOfLine();
    static void setActive(bool on);
    // The user's or a method's switch: nothing when it stands so already. Without animation the
    // pump runs flat out, so measuring starts after a short pause, once the pass under way has
    // ended; a step under way ends, as it would halt in the measured run.
    static void switchTo(bool on);
    // Every method of the model gives up its profile and the totals start again.
    static void reset();

    // Steady-clock ticks; the report converts them by the clock's period.
    static std::uint64_t now();
    static double seconds(std::uint64_t ticks);

    // What the interpreter books.
    static void bookRun(CallFrame& frame, std::uint64_t ticks);
    static void bookCall(CallFrame& frame);
    static void addElapsed(std::uint64_t ticks) { elapsedTicks_ += ticks; }
    static void addOverhead(std::uint64_t ticks) { overheadTicks_ += ticks; }
    static std::uint64_t elapsedTicks() { return elapsedTicks_; }
    static std::uint64_t overheadTicks() { return overheadTicks_; }

    // The report of the model's methods, with the call-cycle table when asked.
    static void writeHtmlReport(std::string& out, bool withCallCycles);

private:
    // Hidden within the library, which alone asks: every call from code reads it, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static bool active_;
    static std::uint64_t elapsedTicks_;
    static std::uint64_t overheadTicks_;
};
