/*
 * Lets the user pull one end of a connector to another place. Mouse moves only change position_,
 * which paintOver joins to the fixed point by a line; the connector itself changes in the release
 * branch of take, through dropEndAt. take answers false when the drag is over.
 */
#include "KorvantCore/frames/ConnectorEndDrag.h"

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

ConnectorEndDrag::ConnectorEndDrag(Network& frame, const FrameView& window, NwArc& connector,
                                   NwArc::End end, NwObj::Pair press)
    : ConnectorMouseGrab(frame, window, connector), end_(end), position_(press) {}

void ConnectorEndDrag::repaint() const {
    frame()->windowRecord()->view->invalidate();
}

bool ConnectorEndDrag::take(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::mouseMove:
        position_ = {command.x, command.y};
        repaint();
        return true;
    case WindowMessage::leftButtonUp:
        // The drop uses the release's own point, so it is right even if no move came just before
        // it.
        connector()->dropEndAt(end_, *frame(), {command.x, command.y});
        repaint();
        return false;
    case WindowMessage::keyDown:
        if (command.wParam != WindowMessage::escapeKey)
            return true;
        // Nothing was changed during the drag, so a repaint without the line is all that Escape
        // needs.
        repaint();
        return false;
    default:
        // The window's other input waits until the end is dropped.
        return true;
    }
}

void ConnectorEndDrag::cancel() {
    repaint();
}

void ConnectorEndDrag::paintOver(DeviceContext& dc) const {
    const NwArc& dragged = *connector();
    const NwObj::Pair fixed = dragged.pointBefore(end_);
    dc.setPen(DeviceContext::solid, dragged.width(), 0x000000);
    dc.setNoBrush();
    const DeviceContext::Point band[] = {{fixed.first, fixed.second},
                                         {position_.first, position_.second}};
    dc.polyline(band);
}
