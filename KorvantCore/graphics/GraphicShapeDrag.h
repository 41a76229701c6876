// The drag of a new line, rectangle or ellipse of a frame's vector graphics with a drawing tool:
// the rubber shape follows the mouse from the press, the release makes the element; a release
// where the mouse did not move makes nothing. Escape or the right button give up the tool.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"

#include <cstdint>

class KORVANT_CORE_API GraphicShapeDrag final : public FrameMouseGrab {
public:
    // Starts at the point (already on the grid) of the frame shown in the window.
    GraphicShapeDrag(Network& frame, const FrameView& window, std::int32_t x, std::int32_t y);
    bool take(ObjCommand& command) override;
    void cancel() override;
    // The rubber shape, its pixels inverted.
    void paintOver(DeviceContext& dc) const override;

private:
    std::int32_t startX_;
    std::int32_t startY_;
    std::int32_t endX_;
    std::int32_t endY_;
    bool moved_ = false;
};
