// A mouse grab over one frame's window: it holds the frame by its link, so it knows when the
// frame or its window went while the grab ran.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameLink.h"
#include "KorvantCore/frames/MouseGrab.h"

class KORVANT_CORE_API FrameMouseGrab : public MouseGrab {
public:
    const FrameView* window() const override { return window_; }
    // The frame is still there and still shown in the window the grab began in.
    bool isAlive() const override;

protected:
    FrameMouseGrab(Network& frame, const FrameView& window);
    // Null once the frame is gone.
    Network* frame() const;

private:
    FrameLink frameLink_;
    const FrameView* window_;
};
