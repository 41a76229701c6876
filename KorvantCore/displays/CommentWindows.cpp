/*
 * Keeps one unowned pointer to the installed comment windows, null at first, which each install
 * call replaces.
 */
#include "KorvantCore/displays/CommentWindows.h"

namespace {

CommentWindows* installedWindows = nullptr;

} // namespace

CommentWindows::~CommentWindows() = default;

CommentWindows* CommentWindows::installed() {
    return installedWindows;
}

void CommentWindows::install(CommentWindows* windows) {
    installedWindows = windows;
}
