// The wait cursor shown for as long as the object lives, over every window of the program;
// the cursor before comes back when it goes, also when what it covered threw.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API WaitCursor {
public:
    // Nothing shows while no graphical application runs.
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // How many wait cursors show now, nested.
    static int shown();

private:
    bool shown_ = false;
};
