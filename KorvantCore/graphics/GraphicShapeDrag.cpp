/*
 * Follows a drawing tool's drag from press to release, previews the shape and hands its end points
 * to the editor. take() returns true while the drag goes on and false when it is over. The tool is
 * read from the editor at each repaint and at creation, so it must stay set until the release.
 */
#include "KorvantCore/graphics/GraphicShapeDrag.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>

GraphicShapeDrag::GraphicShapeDrag(Network& frame, const FrameView& window, std::int32_t x,
                                   std::int32_t y)
    : FrameMouseGrab(frame, window), startX_(x), startY_(y), endX_(x), endY_(y) {}

bool GraphicShapeDrag::take(ObjCommand& command) {
    GraphicEditor& editor = GraphicEditor::instance();
    const bool keepTool =
        (command.mouseFlags() & (WindowMessage::shiftFlag | WindowMessage::controlFlag)) != 0;
    switch (command.message) {
    case WindowMessage::mouseMove:
        // The preview follows the raw pointer; only the release point is snapped, so the finished
        // shape can differ slightly from the last preview.
        endX_ = command.x;
        endY_ = command.y;
        moved_ = true;
        frame()->invalidateWindow();
        return true;
    case WindowMessage::leftButtonUp:
        // A click without movement creates nothing, yet it still ends the tool unless Shift or
        // Ctrl is held.
        if (!moved_) {
            if (!keepTool)
                editor.setTool(GraphicEditor::selectTool);
            return false;
        }
        {
            const auto [x, y] = frame()->snappedToGrid({command.x, command.y});
            editor.createShape(startX_, startY_, x, y, keepTool);
        }
        return false;
    case WindowMessage::rightButtonDown:
        cancel();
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

// Repaints to remove the preview, if the frame is still there.
void GraphicShapeDrag::cancel() {
    GraphicEditor::instance().setTool(GraphicEditor::selectTool);
    if (Network* shown = frame())
        shown->invalidateWindow();
}

void GraphicShapeDrag::paintOver(DeviceContext& dc) const {
    if (!moved_)
        return;
    dc.setMixMode(DeviceContext::invertPixels);
    dc.setPen(DeviceContext::solid, 1, 0x000000);
    dc.setNoBrush();
    // Boxes need ordered corners, while the line below keeps its drawn direction.
    const std::int32_t left = std::min(startX_, endX_);
    const std::int32_t top = std::min(startY_, endY_);
    const std::int32_t right = std::max(startX_, endX_);
    const std::int32_t bottom = std::max(startY_, endY_);
    switch (GraphicEditor::instance().tool()) {
    case GraphicEditor::lineTool:
        dc.line({startX_, startY_}, {endX_, endY_});
        break;
    case GraphicEditor::ellipseTool:
    case GraphicEditor::filledEllipseTool:
        dc.ellipse(left, top, right, bottom);
        break;
    default: {
        const DeviceContext::Point corners[] = {
            {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        dc.polyline(corners);
        break;
    }
    }
    // Restored so that later drawing on this context does not invert pixels.
    dc.setMixMode(DeviceContext::copyPen);
}
