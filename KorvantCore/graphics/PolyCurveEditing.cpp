// The curve's share of its owner's frame events: the drawing of a new curve.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveDrawing.h"
#include "KorvantCore/graphics/PendingSegmentFit.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "platform/ui/KeyboardState.h"

void PolyCurve::computePendingSegment(double& x, double& y, ArcEditingState state) {
    PendingSegmentFit(points_, frameScale(), drawingBaseHeight(),
                      PolyCurveDefaultsSettings::current(), KeyboardState::altHeld())
        .compute(x, y, state);
}

void PolyCurve::editInteractively(ObjCommand& event) {
    CurveDrawing* drawing = CurveDrawing::current();
    if (drawing) {
        if (drawing->curve() == this)
            drawing->handle(event);
        return;
    }
    // The first click on a new object begins its drawing; the frame comes with it.
    if (event.kind != ObjCommand::drawConnector)
        return;
    if (auto* frame = dynamic_cast<Network*>(event.created)) {
        CurveDrawing::begin(*this, *frame, event);
        event.kind = 0;
    }
}
