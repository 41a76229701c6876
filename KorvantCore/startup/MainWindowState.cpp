/*
 * Passes each hide or show request to the installed main program and records the outcome in two
 * file-wide flags, which the queries read back.
 */
#include "KorvantCore/startup/MainWindowState.h"

#include "KorvantCore/api/IFrameWindowViewers.h"

namespace {

bool windowHidden = false;
bool withIconShown = false;

} // namespace

bool MainWindowState::hide(bool hidden, bool withIcon) {
    const bool iconAsked = hidden && withIcon;
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    // Without a main program, only a request for an icon fails.
    const bool answer = shell ? shell->HideMainWindow(hidden, withIcon) : !iconAsked;
    windowHidden = hidden;
    withIconShown = iconAsked && answer;
    return answer;
}

bool MainWindowState::hidden() {
    return windowHidden;
}

bool MainWindowState::iconShown() {
    return withIconShown;
}

void MainWindowState::shownAgain() {
    windowHidden = false;
    withIconShown = false;
}
