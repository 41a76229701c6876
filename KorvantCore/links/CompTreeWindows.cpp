/*
 * Keeps one plain pointer to the installed comparison window, which is never deleted here.
 */
#include "KorvantCore/links/CompTreeWindows.h"

namespace {

CompTreeWindows* comparisonWindow = nullptr;

} // namespace

CompTreeWindows::~CompTreeWindows() = default;

CompTreeWindows* CompTreeWindows::installed() {
    return comparisonWindow;
}

void CompTreeWindows::install(CompTreeWindows* windows) {
    comparisonWindow = windows;
}
