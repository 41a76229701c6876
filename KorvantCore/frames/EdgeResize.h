// Dragging the edges of a display object's rectangle in a frame window: the edges the press was
// near follow the mouse, drawn as a dotted rectangle, until the left button is released or the
// right one pressed; Escape ends it with the rectangle as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/util/EdgeRects.h"

#include <cstdint>
#include <functional>

class Network;
class ObjLink;

class KORVANT_CORE_API EdgeResize final : public MouseGrab {
public:
    // Receives the rectangle the drag ended with; a height of 0 comes with a width of 0.
    using Done = std::function<void(const EdgeRects::Rect&)>;

    // Starts the drag in the frame's window at the point of the frame. With no window, or a
    // point near no edge, nothing starts: `done` gets the rectangle with width 0 and the answer
    // is false.
    static bool track(Network& frame, std::int32_t x, std::int32_t y, const EdgeRects::Rect& rect,
                      Done done);

    EdgeResize(Network& frame, std::uint32_t edges, const EdgeRects::Rect& rect, Done done);
    ~EdgeResize() override;

    bool take(ObjCommand& command) override;
    void cancel() override;
    const FrameView* window() const override { return window_; }
    bool isAlive() const override;
    void paintOver(DeviceContext& dc) const override;

private:
    Network* frame() const;
    void moveEdgesTo(std::int32_t x, std::int32_t y);
    void end(EdgeRects::Rect result);

    ObjLink* frameLink_;
    const FrameView* window_;
    std::uint32_t edges_;
    EdgeRects::Rect original_;
    std::int32_t left_;
    std::int32_t top_;
    std::int32_t right_;
    std::int32_t bottom_;
    Done done_;
};
