/*
 * Starts the JT library when the use count leaves 0 and ends it when the count returns there.
 */
#include "Meshvert/frontend/JtLibraryUse.h"

#include "platform/jt/JtLib.h"

namespace meshvert {

namespace {
// The converter is single-threaded.
int useCount = 0;
} // namespace

void acquireJtLibrary() {
    if (useCount++ == 0)
        JtLib::init();
}

void releaseJtLibrary() {
    // A negative count would make the next acquire miss 0 and skip init.
    if (useCount == 0)
        return;
    if (--useCount == 0)
        JtLib::fini();
}

int jtLibraryUseCount() {
    return useCount;
}

} // namespace meshvert
