/*
 * Holds one non-owning pointer to the installed windows, null at first; install overwrites it
 * without deleting anything.
 */
#include "KorvantCore/script/DebuggerWindows.h"

namespace {

DebuggerWindows* debuggerWindows = nullptr;

} // namespace

DebuggerWindows::~DebuggerWindows() = default;

DebuggerWindows* DebuggerWindows::installed() {
    return debuggerWindows;
}

void DebuggerWindows::install(DebuggerWindows* windows) {
    debuggerWindows = windows;
}
