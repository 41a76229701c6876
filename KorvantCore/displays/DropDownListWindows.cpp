/*
 * Keeps one process-wide pointer that install replaces and installed returns; it is not owned, so
 * replacing it deletes nothing.
 */
#include "KorvantCore/displays/DropDownListWindows.h"

namespace {

DropDownListWindows* installedWindows = nullptr;

} // namespace

DropDownListWindows::~DropDownListWindows() = default;

DropDownListWindows* DropDownListWindows::installed() {
    return installedWindows;
}

void DropDownListWindows::install(DropDownListWindows* windows) {
    installedWindows = windows;
}
