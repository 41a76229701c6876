// Dragging the edges of a display object's rectangle in a frame window: the edges the press was
// near follow the mouse, drawn as a dotted rectangle, until the left button is released or the
// right one pressed; Escape ends it with the rectangle as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"
#include "KorvantCore/util/EdgeRects.h"

#include <cstdint>
#include <functional>

class Network;

class KORVANT_CORE_API EdgeResize final : public FrameMouseGrab {
public:
    // Receives the rectangle the drag ended with; a height of 0 comes with a width of 0.
    using Done = std::function<void(const EdgeRects::Rect&)>;

    // Starts the drag in the frame's window at the point of the frame. With no window, or a
    // point near no edge, nothing starts: `done` gets the rectangle with width 0 and the answer
    // is false.
    static bool track(Network& frame, std::int32_t x, std::int32_t y, const EdgeRects::Rect& rect,
                      Done done);

    EdgeResize(Network& frame, std::uint32_t edges, const EdgeRects::Rect& rect, Done done);
    bool take(ObjCommand& command) override;
    void cancel() override;
    void paintOver(DeviceContext& dc) const override;

private:
    void moveEdgesTo(std::int32_t x, std::int32_t y);
    void end(EdgeRects::Rect result);

    std::uint32_t edges_;
    EdgeRects::Rect original_;
    std::int32_t left_;
    std::int32_t top_;
    std::int32_t right_;
    std::int32_t bottom_;
    Done done_;
};
