/*
 * Counts references on a frame's link: the constructor takes over the one getObjLink gives, copies
 * add one, moves pass it on and release gives it back.
 */
#include "KorvantCore/frames/FrameLink.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/Network.h"

#include <utility>

FrameLink::FrameLink(Network& frame) : link_(frame.getObjLink()) {}

FrameLink::FrameLink(const FrameLink& other) : link_(other.link_) {
    if (link_)
        link_->newReference();
}

FrameLink& FrameLink::operator=(const FrameLink& other) {
    // Counted before release, so that assigning a link to itself cannot let the last reference go.
    if (other.link_)
        other.link_->newReference();
    release();
    link_ = other.link_;
    return *this;
}

FrameLink::FrameLink(FrameLink&& other) noexcept : link_(std::exchange(other.link_, nullptr)) {}

FrameLink& FrameLink::operator=(FrameLink&& other) noexcept {
    if (this != &other) {
        release();
        link_ = std::exchange(other.link_, nullptr);
    }
    return *this;
}

FrameLink::~FrameLink() {
    release();
}

void FrameLink::release() {
    if (link_)
        std::exchange(link_, nullptr)->forgetIt();
}

Network* FrameLink::frame() const {
    auto* frame = link_ ? static_cast<Network*>(link_->getOLObject()) : nullptr;
    return frame && frame->checkNotDeleted(false) ? frame : nullptr;
}

bool FrameLink::linksTo(const Network* frame) const {
    // No deletion check as in frame(): a frame already marked for deletion is still recognised.
    return link_ && frame && link_->getOLObject() == frame;
}
