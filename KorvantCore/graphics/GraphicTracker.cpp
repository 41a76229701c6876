/*
 * Turns one mouse drag over a selected graphic into a new rectangle, previews it and hands it to
 * the graphic editor. The constructor notes which handle lies under the press; take() then passes
 * mouse positions to follow(), which works out the tracked rectangle, and asks for a repaint,
 * during which paintOver() draws the selection as it would become. Elements are altered only for
 * the length of one preview draw. The lasting change goes through applyTrack() on the button's
 * release, and only when the rectangle differs from the one at the start.
 */
#include "KorvantCore/graphics/GraphicTracker.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/WindowMessage.h"

#include <cstdlib>

namespace {

// The values are the bit numbers in handleMask() and the loop range in handleAt(), so this order
// and the masks below must change together.
enum Handle : int { topLeft, topRight, bottomRight, bottomLeft, top, right, bottom, left };

constexpr std::uint32_t cornerHandles = 0x0F;
// Bits 0 and 2, top-left and bottom-right: on a flat rectangle these two corners are the ends of
// the line.
constexpr std::uint32_t diagonalHandles = 0x05;
// Bits 4 and 6; the side handles below are bits 5 and 7.
constexpr std::uint32_t topAndBottomHandles = 0x50;
constexpr std::uint32_t sideHandles = 0xA0;

DeviceContext::Point handlePoint(const GraphicRect& r, int handle) {
    const std::int32_t midX = (r.left + r.right) / 2;
    const std::int32_t midY = (r.top + r.bottom) / 2;
    switch (handle) {
    case topLeft:
        return {r.left, r.top};
    case topRight:
        return {r.right, r.top};
    case bottomRight:
        return {r.right, r.bottom};
    case bottomLeft:
        return {r.left, r.bottom};
    case top:
        return {midX, r.top};
    case right:
        return {r.right, midY};
    case bottom:
        return {midX, r.bottom};
    default:
        return {r.left, midY};
    }
}

} // namespace

std::uint32_t GraphicTracker::handleMask(const GraphicRect& rect) {
    const std::int32_t width = rect.right - rect.left;
    const std::int32_t height = rect.bottom - rect.top;
    // A horizontal or vertical line has only its two ends.
    std::uint32_t mask = width == 0 || height == 0 ? diagonalHandles : cornerHandles;
    // A middle handle appears only where it has room between the corners: with a handle size of 6
    // the extent must be at least 18 + 5 = 23. The absolute value is needed because a line's
    // points may run backwards.
    if (std::abs(width) - 3 * handleSize >= 5)
        mask |= topAndBottomHandles;
    if (std::abs(height) - 3 * handleSize >= 5)
        mask |= sideHandles;
    return mask;
}

int GraphicTracker::handleAt(const GraphicRect& rect, std::int32_t x, std::int32_t y) {
    const std::uint32_t mask = handleMask(rect);
    // Corners come before side middles, so a corner wins where two handles overlap.
    for (int handle = topLeft; handle <= left; ++handle) {
        if ((mask & (1u << handle)) == 0)
            continue;
        const DeviceContext::Point at = handlePoint(rect, handle);
        // Half of 6 is 3, so a handle catches seven positions each way, from -3 to +3 around its
        // point.
        if (std::abs(x - at.x) <= handleSize / 2 && std::abs(y - at.y) <= handleSize / 2)
            return handle;
    }
    return -1;
}

GraphicTracker::GraphicTracker(Network& frame, const FrameView& window, const GraphicRect& rect,
                               NwGraphicBase* clicked, std::int32_t x, std::int32_t y)
    : FrameMouseGrab(frame, window), start_(rect), rect_(rect), clicked_(clicked),
      handle_(handleAt(rect, x, y)), pressX_(x), pressY_(y) {}

void GraphicTracker::follow(std::int32_t x, std::int32_t y) {
    const std::int32_t dx = x - pressX_;
    const std::int32_t dy = y - pressY_;
    // Each call starts again from the original rectangle, since dx and dy count from the press and
    // would otherwise add up. Returning to the press point therefore restores exactly start_,
    // which take() and paintOver() test for.
    rect_ = start_;
    if (handle_ < 0) {
        rect_ = {start_.left + dx, start_.top + dy, start_.right + dx, start_.bottom + dy};
        return;
    }
    // Nothing stops an edge from crossing its opposite. With left 10, right 30 and dx 25, left
    // becomes 35, the width -5 and the scale factor -0.25.
    if (handle_ == topLeft || handle_ == bottomLeft || handle_ == left)
        rect_.left += dx;
    if (handle_ == topRight || handle_ == bottomRight || handle_ == right)
        rect_.right += dx;
    if (handle_ == topLeft || handle_ == topRight || handle_ == top)
        rect_.top += dy;
    if (handle_ == bottomLeft || handle_ == bottomRight || handle_ == bottom)
        rect_.bottom += dy;
}

bool GraphicTracker::take(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::mouseMove:
        follow(command.x, command.y);
        frame()->invalidateWindow();
        return true;
    case WindowMessage::leftButtonUp:
        // The release has its own position, which may differ from that of the last move.
        follow(command.x, command.y);
        if (rect_ != start_)
            GraphicEditor::instance().applyTrack(start_, rect_, clicked_,
                                                 !KeyboardState::altHeld());
        frame()->invalidateWindow();
        return false;
    case WindowMessage::keyDown:
        if (command.wParam != WindowMessage::escapeKey)
            return true;
        cancel();
        return false;
    default:
        return true;
    }
}

void GraphicTracker::cancel() {
    if (Network* shown = frame())
        shown->invalidateWindow();
}

void GraphicTracker::paintOver(DeviceContext& dc) const {
    if (rect_ == start_)
        return;
    const GraphicRect& n = rect_;
    const GraphicRect& o = start_;
    const std::int32_t oWidth = o.right - o.left;
    const std::int32_t oHeight = o.bottom - o.top;
    const double fx = scaleFactor(oWidth, n.right - n.left);
    const double fy = scaleFactor(oHeight, n.bottom - n.top);
    // Equal integer extents divide to exactly 1.0, so the comparison needs no tolerance.
    const bool pureMove = fx == 1.0 && fy == 1.0;
    // With a negative extent the right value is the smaller one, so that is the side that must
    // have stayed put for the left to be the anchor.
    const bool anchorLeft = oWidth < 0 ? o.right == n.right : o.left == n.left;
    const bool anchorTop = oHeight < 0 ? o.bottom == n.bottom : o.top == n.top;
    const std::int32_t dx = n.left - o.left;
    const std::int32_t dy = n.top - o.top;
    dc.setMixMode(DeviceContext::invertPixels);
    for (const GraphicSelection::Entry& entry : GraphicEditor::instance().selection().entries()) {
        if (entry.group) {
            entry.group->previewTransform(dc, dx, dy, anchorLeft, anchorTop, fx, fy);
            continue;
        }
        NwGraphicBase& element = *entry.element;
        // The preview works on the real element, so its rectangle is saved before the change and
        // given back after the draw.
        const GraphicRect kept = element.getRect();
        if (pureMove)
            element.moveBy(dx, dy);
        else if (kept == o)
            element.setRect(n);
        else
            element.scaleAnchored(anchorLeft, anchorTop, fx, fy);
        element.draw(0, dc, true, true);
        element.restoreAfterPreview(kept, pureMove ? dx : 0, pureMove ? dy : 0);
    }
    // Puts the mix mode back so that later drawing on this context is not inverted.
    dc.setMixMode(DeviceContext::copyPen);
}
