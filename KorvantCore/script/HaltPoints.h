// Where the debugger stops a method next when the user steps: the halt list (frames that halt at
// their next statement end) and the step target (the chain a Step Into halts in at its next
// statement end, or any chain once that chain has ended). Stepping over a statement puts the
// frame on the list; stepping out puts its caller there, or, for the outermost frame, the chain
// that runs next. A frame that returns while on the list hands its place on the same way. The
// debugger's hooks (DebuggerHooks) are chosen again whenever this changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CallFrame;

class KORVANT_CORE_API HaltPoints {
public:
    // Nothing on the list and no step target: released frames need no look-up.
    static bool idle() { return idle_; }
    static bool listEmpty();
    static bool contains(const CallFrame& frame);
    // Puts the frame on the list once.
    static void add(CallFrame& frame);
    // The frame's request goes to its caller; the outermost frame's to the chain that runs after
    // it: the root of the next level down that has one, else the call queued there to run next.
    static void passToNext(const CallFrame& frame);
    // A hook met the frame at a statement end, or as it returns: a frame on the list halts now,
    // a returning one hands its request on. The step target's own chain ending lets the step go
    // on in whichever chain runs next.
    static void reached(CallFrame& frame, bool returning);

    // Step Into: the next statement end of the chain of the root halts.
    static void stepInto(const CallFrame& root);
    // Method stepping of the event controller: the next statement end of whichever chain runs
    // next halts.
    static void stepIntoAnyChain();
    static bool stepping();
    // A stepping hook met the frame at a statement end: true when the step halts there (the
    // step is then done). Other chains and formulas halt only when the switches let steps
    // enter them.
    static bool stepHaltsAt(const CallFrame& frame);

    // The debugger halted the frame: its request is met and a pending step is over.
    static void haltedAt(const CallFrame& frame);
    // The frame goes back to the pool: it leaves the list and stops being the step target.
    static void forget(const CallFrame& frame);
    // No halt requests, no step and no break asked for.
    static void clear();

    // The running method halts in the debugger after the running instruction, unless halting
    // is held off.
    static void haltNow();

    // While one lives (the debugger runs a watch text in a halted frame), nothing halts and a
    // pending step waits for the text to end.
    class HoldOff {
    public:
        HoldOff() { ++holdOffDepth_; }
        ~HoldOff() { --holdOffDepth_; }
        HoldOff(const HoldOff&) = delete;
        HoldOff& operator=(const HoldOff&) = delete;
    };

private:
    // Chooses the hooks again after a change.
    static void changed();

    static inline bool idle_ = true;
    static inline int holdOffDepth_ = 0;
};
