// The toolkit's start and end. Uses nest: the first init starts the toolkit, the last fini ends
// it; objects are made only while it runs.
#pragma once

#include "platform/jt/JtExport.h"

class JT_API JtLib {
public:
    static void init();
    // A fini without an init before it does nothing.
    static void fini();
    static bool isRunning();
};
