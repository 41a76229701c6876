/*
 * Keeps the installed windows in one plain pointer, null at first, which it does not own or
 * delete.
 */
#include "KorvantCore/displays/DashboardWindows.h"

namespace {

DashboardWindows* installedWindows = nullptr;

} // namespace

DashboardWindows::~DashboardWindows() = default;

DashboardWindows* DashboardWindows::installed() {
    return installedWindows;
}

void DashboardWindows::install(DashboardWindows* windows) {
    installedWindows = windows;
}
