/*
 * Tracks a rectangle dragged with the mouse and, on release, hands it to zooming, graphic
 * selection or object selection, depending on the purpose. take moves the end point and asks for a
 * repaint, paintOver draws the outline from the same two points, and finish or cancel repaints
 * once more when the band ends.
 */
#include "KorvantCore/frames/RubberBand.h"

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>

RubberBand::RubberBand(Network& frame, const FrameView& window, std::int32_t x, std::int32_t y,
                       bool extend, Purpose purpose)
    : FrameMouseGrab(frame, window), startX_(x), startY_(y), endX_(x), endY_(y), extend_(extend),
      purpose_(purpose) {}

RubberBand::Band RubberBand::between(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                     std::int32_t y1) {
    const auto capped = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, Network::extentLimit));
    };
    // Computed in 64 bits, because the distance between two 32-bit coordinates can exceed 32 bits.
    // A drag from (30, 40) to (10, 90) gives position (10, 40), width 20 and height 50.
    const std::int64_t left = std::min(x0, x1);
    const std::int64_t top = std::min(y0, y1);
    return {capped(left), capped(top), capped(std::int64_t{std::max(x0, x1)} - left),
            capped(std::int64_t{std::max(y0, y1)} - top)};
}

bool RubberBand::take(ObjCommand& command) {
    Network* shown = frame();
    switch (command.message) {
    case WindowMessage::mouseMove:
        endX_ = command.x;
        endY_ = command.y;
        shown->windowRecord()->view->invalidate();
        return true;
    case WindowMessage::leftButtonUp:
        // The release carries its own position, which is taken over before finish reads the band.
        endX_ = command.x;
        endY_ = command.y;
        finish();
        return false;
    case WindowMessage::keyDown:
        // Keys other than Escape are swallowed and the band goes on.
        if (command.wParam != WindowMessage::escapeKey)
            return true;
        cancel();
        return false;
    default:
        // The window's other input waits until the band is done.
        return true;
    }
}

void RubberBand::finish() {
    Network* shown = frame();
    const Band area = band();
    if (purpose_ == Purpose::zoom)
        shown->zoomToRectangle(area.x, area.y, area.width, area.height);
    else if (purpose_ == Purpose::graphics)
        GraphicEditor::instance().selectInRectangle(
            {area.x, area.y, area.x + area.width, area.y + area.height});
    else
        shown->selectInRectangle(area.x, area.y, area.width, area.height, extend_);
    shown->windowRecord()->view->invalidate();
}

void RubberBand::cancel() {
    frame()->windowRecord()->view->invalidate();
}

void RubberBand::paintOver(DeviceContext& dc) const {
    const Band area = band();
    dc.setPen(DeviceContext::dot, 1, 0x000000);
    dc.setNoBrush();
    // The first corner comes again at the end to close the outline.
    const DeviceContext::Point corners[] = {{area.x, area.y},
                                            {area.x + area.width, area.y},
                                            {area.x + area.width, area.y + area.height},
                                            {area.x, area.y + area.height},
                                            {area.x, area.y}};
    dc.polyline(corners);
}
