/*
 * Holds the installed windows as a plain pointer it does not own, null until install is called.
 */
#include "KorvantCore/startup/WinStateWindows.h"

namespace {

WinStateWindows* listedWindows = nullptr;

} // namespace

WinStateWindows::~WinStateWindows() = default;

WinStateWindows* WinStateWindows::installed() {
    return listedWindows;
}

void WinStateWindows::install(WinStateWindows* windows) {
    listedWindows = windows;
}
