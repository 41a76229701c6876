/*
 * Keeps one unowned pointer to the installed frame windows, replaced by each install call and null
 * at first.
 */
#include "KorvantCore/frames/FrameWindows.h"

#include "KorvantCore/frames/FrameView.h"

namespace {

FrameWindows* frameWindows = nullptr;

} // namespace

FrameView::~FrameView() = default;

FrameWindows::~FrameWindows() = default;

FrameWindows* FrameWindows::installed() {
    return frameWindows;
}

void FrameWindows::install(FrameWindows* windows) {
    frameWindows = windows;
}
