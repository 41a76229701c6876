// The interpreter's side of the method debugger: which frame and method a halted run shows,
// whether the debugger and the watch window are open (DebuggerWindows shows them), and the
// commands the user gives in the windows: going on, stepping (HaltPoints says where the next
// halt is), ending the halted chain or all chains, restarting the simulation. Everything runs
// on the user interface's thread.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CallFrame;
class MethodCore;

class KORVANT_CORE_API Debugger {
public:
    // The user interface's command ids beyond the switches.
    enum Command : std::int32_t {
        commandClose = 0,
        commandStepOver = 3475,
        commandStepInto = 3476,
        commandStepOut = 3477,
        commandContinue = 3478,
        commandWatchWindow = 3479,
        commandSwitchToExecuted = 3480,
        commandTerminate = 3484,
        commandDeleteBreakpoints = 3485,
        commandReturnFromChain = 3488,
        commandRestart = 3492,
        commandSwitchToDebugger = 3494,
        commandSetNextStatement = 34105,
        commandDecrypt = 34271,
    };
    // The watch window's state: open with all pages, open for suspended methods only, closed by
    // the user, closed together with the debugger.
    enum WatchMode : std::int32_t {
        watchOpen = 0,
        watchSuspendedOnly = -1,
        watchClosedByUser = 1,
        watchClosedWithDebugger = 2,
    };

    // The loop found the halt flag set: the current frame becomes the shown one and the
    // debugger goes to it.
    static void haltInDebugger();
    // The debugger shows another frame than the halted one (a caller, a waiting chain): its
    // method at its line, and its variables.
    static void showFrame(CallFrame& frame);
    // The same while a native caller waits for the halted method: a modeless window goes, and
    // a modal one holds the run until the user goes on (or ends the chain); the method then
    // goes on in place. Without windows the method goes on at once.
    static void haltInDebuggerModal();
    // Whether a modal debugger holds a run.
    static bool runsModally();
    // Shows the core in the debugger, opening the window when none is open or it shows another
    // core, then marks the shown frame's line and fills the pages.
    static void debuggerGoTo(MethodCore& core);
    static void openDebugger(MethodCore& core);
    static void refreshDebugger();
    // A text applied to the core the debugger shows: the debugger shows it with the marks
    // and pages brought up to date.
    static void sourceApplied(MethodCore& core);
    // Closes the window and the watch window with it (to reopen with the next debugger) and
    // forgets the shown frame.
    static void closeDebugger();
    static bool isDebuggerOpen();
    // The frame the debugger shows, or null.
    static CallFrame* shownFrame();

    // Opens (modes 1 and 2, the latter suspended-only) or closes (0 by the user, -1 with the
    // debugger) the watch window; see WatchMode for what is remembered.
    static void showWatchWindow(std::int32_t mode);
    static std::int32_t watchMode();
    // Refills the pages of the open windows.
    static void refreshPages();
    // Asks whether every method's watch expressions are to go (8941) and on yes deletes them.
    static void deleteAllExpressionsAsked();

    // Every chain ends at its next instruction and the queued calls go, the debugger closes,
    // nothing stays halted, and the active controller stops. With `runPending` (not from inside
    // the interpreter's loop) the loop then ends the chains, unless a modal debugger holds it.
    static void terminateAll(bool runPending);

    // Set Next Statement from an editor of the core: the halted method of the core goes on at
    // the statement of the line (from 1). A beep when no method of the core is halted.
    static void setNextStatementAt(const MethodCore& core, std::int32_t line);
    static bool canSetNextStatementIn(const MethodCore& core);
    // Run to Cursor from an editor of the core: the halted run goes on until a method of the
    // core reaches the statement of the line (from 1), where it halts, or the run ends. A beep
    // when no method of the core is halted or a modal debugger holds the run.
    static void runToLine(MethodCore& core, std::int32_t line);

    // Carries out a command of the windows; false for an id it does not know.
    static bool executeCommand(std::int32_t command);
    // Whether the command applies now, and whether its switch is on.
    static bool commandState(std::int32_t command, bool& checked);

    // Asks for the password of the encrypted core, under the caption of the decrypt command,
    // until it fits (8184 after each one that does not) or the user cancels; true when it fit.
    // A debugger showing the core then shows its text at the executed line, and lets it be
    // stepped through, while the core stays encrypted: the text is the window's alone.
    static bool decryptMethod(MethodCore& core);
    // The text the debugger may show of the core: a plain core's source, the text of the
    // encrypted core it shows whose password was given; null for any other encrypted core.
    static const char* shownSource(const MethodCore& core);
    // The next time the debugger goes to the core it asks for the core's password.
    static void decryptWhenShown(MethodCore& core);

    // Back to the start: windows closed, nothing shown, no step pending.
    static void reset();

private:
    // The core's path and the text it may show, in the window.
    static void showSourceOf(const MethodCore& core);
};
