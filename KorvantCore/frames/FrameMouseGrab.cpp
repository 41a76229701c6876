/*
 * Decides whether a grab lives on by comparing view addresses: a frame reopened in another view no
 * longer counts.
 */
#include "KorvantCore/frames/FrameMouseGrab.h"

#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"

FrameMouseGrab::FrameMouseGrab(Network& frame, const FrameView& window)
    : frameLink_(frame), window_(&window) {}

Network* FrameMouseGrab::frame() const {
    return frameLink_.frame();
}

bool FrameMouseGrab::isAlive() const {
    const Network* shown = frame();
    return shown && shown->windowRecord() && shown->windowRecord()->view == window_;
}
