/*
 * Moves one corner of a connector with the mouse, changing the connector only when the drag
 * finishes. Until then take keeps the wanted place in position_ and asks for a repaint, and
 * paintOver draws the two segments from it. take answers true while the drag goes on and false
 * after finish has run.
 */
#include "KorvantCore/frames/ConnectorCornerDrag.h"

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

// The connector must have corner points, and the corner must be one of them. Starting at its
// present place means that a release without a move puts it back there.
ConnectorCornerDrag::ConnectorCornerDrag(Network& frame, const FrameView& window, NwArc& connector,
                                         std::size_t corner)
    : ConnectorMouseGrab(frame, window, connector), corner_(corner),
      position_(connector.cornerPoints()->at(corner)) {}

bool ConnectorCornerDrag::isAlive() const {
    const NwArc* dragged = connector();
    // The base check comes first because it rules out a null connector before dragged is used.
    return ConnectorMouseGrab::isAlive() && dragged->cornerPoints() &&
           corner_ < dragged->cornerPoints()->size();
}

bool ConnectorCornerDrag::take(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::mouseMove:
        position_ = frame()->snappedToGrid({command.x, command.y});
        frame()->windowRecord()->view->invalidate();
        return true;
    case WindowMessage::leftButtonUp:
        finish();
        return false;
    case WindowMessage::keyDown:
        if (command.wParam != WindowMessage::escapeKey)
            return true;
        finish();
        return false;
    default:
        // The window's other input waits until the corner is placed.
        return true;
    }
}

void ConnectorCornerDrag::finish() {
    connector()->moveCorner(corner_, position_);
    frame()->windowRecord()->view->invalidate();
}

void ConnectorCornerDrag::cancel() {
    // The connector still has its old corner, so only the drawn band has to go.
    frame()->windowRecord()->view->invalidate();
}

void ConnectorCornerDrag::paintOver(DeviceContext& dc) const {
    const NwArc& dragged = *connector();
    const NwArc::CornerPoints& corners = *dragged.cornerPoints();
    // The first and last corners have a connector end as neighbour. With two corners, corner 0
    // lies between the start point and corner 1, and corner 1 between corner 0 and the end point.
    const NwObj::Pair before = corner_ > 0 ? corners[corner_ - 1] : dragged.startPoint();
    const NwObj::Pair after =
        corner_ + 1 < corners.size() ? corners[corner_ + 1] : dragged.endPoint();
    dc.setPen(DeviceContext::solid, dragged.width(), 0x000000);
    dc.setNoBrush();
    const DeviceContext::Point band[] = {{before.first, before.second},
                                         {position_.first, position_.second},
                                         {after.first, after.second}};
    dc.polyline(band);
}
