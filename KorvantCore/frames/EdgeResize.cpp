/*
 * Resizes a rectangle by the edges under the press and hands the result to a callback. track picks
 * the edges and starts the grab, take moves them through moveEdgesTo, and end restores the cursor
 * and calls done_. The four sides are kept as separate coordinates during the drag and become a
 * position and size again only for the result.
 */
#include "KorvantCore/frames/EdgeResize.h"

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

#include <memory>
#include <utility>

bool EdgeResize::track(Network& frame, std::int32_t x, std::int32_t y, const EdgeRects::Rect& rect,
                       Done done) {
    const std::uint32_t edges =
        EdgeRects::edgesAt(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, x, y);
    // The window is checked here because the constructor uses its view at once.
    if (!frame.windowRecord() || edges == 0) {
        EdgeRects::Rect unchanged = rect;
        unchanged.width = 0;
        done(unchanged);
        return false;
    }
    MouseGrab::begin(std::make_unique<EdgeResize>(frame, edges, rect, std::move(done)));
    return true;
}

EdgeResize::EdgeResize(Network& frame, std::uint32_t edges, const EdgeRects::Rect& rect, Done done)
    : FrameMouseGrab(frame, *frame.windowRecord()->view), edges_(edges), original_(rect),
      left_(rect.x), top_(rect.y), right_(rect.x + rect.width), bottom_(rect.y + rect.height),
      done_(std::move(done)) {
    frame.windowRecord()->view->setCursor(EdgeRects::cursorFor(edges));
}

// A point at or past the opposite edge is ignored, so the edge stays at its last accepted place.
// With right_ at 50, x = 49 leaves a width of 1, while x = 50 changes nothing.
void EdgeResize::moveEdgesTo(std::int32_t x, std::int32_t y) {
    // An edge stops where it would cross the opposite one.
    if ((edges_ & EdgeRects::left) && x < right_)
        left_ = x;
    if ((edges_ & EdgeRects::right) && x > left_)
        right_ = x;
    if ((edges_ & EdgeRects::top) && y < bottom_)
        top_ = y;
    if ((edges_ & EdgeRects::bottom) && y > top_)
        bottom_ = y;
}

bool EdgeResize::take(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::mouseMove:
        moveEdgesTo(command.x, command.y);
        frame()->windowRecord()->view->invalidate();
        return true;
    case WindowMessage::leftButtonUp:
    case WindowMessage::rightButtonDown: {
        EdgeRects::Rect result{std::int16_t(left_), std::int16_t(top_),
                               std::int16_t(right_ - left_), std::int16_t(bottom_ - top_)};
        // This lets the receiver test the width alone for an empty result. The moves keep the
        // edges apart, so a height of 0 remains from the rectangle the drag began with.
        if (result.height == 0)
            result.width = 0;
        end(result);
        return false;
    }
    case WindowMessage::keyDown:
        if (command.wParam != WindowMessage::escapeKey)
            return true;
        cancel();
        return false;
    default:
        // The window's other input waits until the drag is done.
        return true;
    }
}

void EdgeResize::cancel() {
    end(original_);
}

void EdgeResize::end(EdgeRects::Rect result) {
    // The frame or its window may have gone during the drag; the callback still gets its answer
    // then.
    if (Network* shown = frame(); shown && shown->windowRecord()) {
        shown->windowRecord()->view->setCursor(EdgeRects::Cursor::arrow);
        shown->windowRecord()->view->invalidate();
    }
    done_(result);
}

void EdgeResize::paintOver(DeviceContext& dc) const {
    dc.setPen(DeviceContext::dot, 1, 0x000000);
    dc.setNoBrush();
    // The first corner is repeated to close the outline.
    const DeviceContext::Point corners[] = {
        {left_, top_}, {right_, top_}, {right_, bottom_}, {left_, bottom_}, {left_, top_}};
    dc.polyline(corners);
}
