// The keys by which the user breaks into a program that hangs: Alt, Ctrl and Shift held down
// together, read by a watcher thread beside the busy user-interface thread. Linux has no global
// key state for a process without windows, so without a graphical application the keys count
// as free. Qt does not tell the left Ctrl key from the right one: the right one is never
// reported. Whether another program's window is in front is what the application last heard
// before its thread got busy.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API BreakKeys {
public:
    struct State {
        bool held = false;                // Alt, Ctrl and Shift all down
        bool rightControl = false;        // the Ctrl key held is the right one
        bool otherProgramInFront = false; // no window of this program is active
    };

    // Any thread.
    static State read();
    // The user interface's thread, once the application exists: from now on read() follows
    // whether one of the program's windows is active.
    static void followActiveWindow();
    // Tests: read() answers what the source gives; null reads the keyboard again.
    static void replace(State (*source)());
};
