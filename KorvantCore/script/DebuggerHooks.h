// The debugger's variants of the switchable handlers (statement ends, the cleaning jump, returns
// and the wake-ups with priority), and the choice of which entries hold them. Each variant does
// its instruction's own work first and then checks whether the method halts: at a statement end
// of a frame on the halt list, at the first statement of a method started from outside while the
// debugger stops at control starts, at the next statement end of a step, or, as a frame returns
// or wakes, by handing on or taking a halt request (HaltPoints). A break the user asks for from
// another thread (a watcher of a hanging method) puts a check on the statement ends until the
// running method halts at the next one. With no switch on, no request, no step and no break,
// every entry holds its plain handler, so running methods pay nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API DebuggerHooks {
public:
    // Writes the switchable entries for the debugger's switches, the halt list and the step.
    // Called whenever one of them changes.
    static void install();

    // Any thread: the running method halts in the debugger at its next statement end; with none
    // running, the next method to run halts at its first. The dispatch loop stops after its
    // running instruction so that the user interface's thread puts the check in place; asking
    // again while the request waits makes sure of that.
    static void requestBreak();
    static bool breakRequested();
    static void withdrawBreak();
    // The user interface's thread, before the dispatch loop runs: a break asked for meanwhile
    // gets its check.
    static void armRequestedBreak();
};
