#include "KorvantCore/frames/FrameMouseGrab.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"

FrameMouseGrab::FrameMouseGrab(Network& frame, const FrameView& window)
    : frameLink_(frame.getObjLink()), window_(&window) {}

FrameMouseGrab::~FrameMouseGrab() {
    frameLink_->forgetIt();
}

Network* FrameMouseGrab::frame() const {
    return static_cast<Network*>(frameLink_->getOLObject());
}

bool FrameMouseGrab::isAlive() const {
    const Network* shown = frame();
    return shown && shown->windowRecord() && shown->windowRecord()->view == window_;
}
