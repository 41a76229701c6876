#include "KorvantCore/startup/WinStateWindows.h"

namespace {

WinStateWindows* current = nullptr;

} // namespace

WinStateWindows::~WinStateWindows() = default;

WinStateWindows* WinStateWindows::installed() {
    return current;
}

void WinStateWindows::install(WinStateWindows* windows) {
    current = windows;
}
