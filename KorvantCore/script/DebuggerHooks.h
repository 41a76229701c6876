// The debugger's variants of the switchable handlers (statement ends, the cleaning jump, returns
// and the wake-ups with priority), and the choice of which entries hold them. Each variant does
// its instruction's own work first and then checks whether the method halts: at a statement end
// of a frame on the halt list, at the first statement of a method started from outside while the
// debugger stops at control starts, at the next statement end of a step, or, as a frame returns
// or wakes, by handing on or taking a halt request (HaltPoints). With no switch on, no request
// and no step, every entry holds its plain handler, so running methods pay nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API DebuggerHooks {
public:
    // Writes the switchable entries for the debugger's switches, the halt list and the step.
    // Called whenever one of them changes.
    static void install();
};
