// A counted link to a frame that does not keep it: it reads null once the frame is gone or
// marked for deletion, so whoever remembers a frame (a mouse grab, where a unit was drawn) never
// draws into one that is no more.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Network;
class ObjLink;

class KORVANT_CORE_API FrameLink {
public:
    FrameLink() = default;
    explicit FrameLink(Network& frame);
    FrameLink(const FrameLink& other);
    FrameLink& operator=(const FrameLink& other);
    FrameLink(FrameLink&& other) noexcept;
    FrameLink& operator=(FrameLink&& other) noexcept;
    ~FrameLink();

    // The frame while it exists and is not being deleted; null otherwise.
    Network* frame() const;
    // Whether the link was made to this frame, alive or not.
    bool linksTo(const Network* frame) const;

private:
    void release();

    ObjLink* link_ = nullptr;
};
