#include "KorvantCore/script/DebuggerWindows.h"

namespace {

DebuggerWindows* current = nullptr;

} // namespace

DebuggerWindows::~DebuggerWindows() = default;

DebuggerWindows* DebuggerWindows::installed() {
    return current;
}

void DebuggerWindows::install(DebuggerWindows* windows) {
    current = windows;
}
