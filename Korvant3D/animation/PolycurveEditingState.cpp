/*
 * Holds the one shared drawing state and translates it into the phase that the defaults dialog
 * understands.
 */
#include "Korvant3D/animation/PolycurveEditingState.h"

PolycurveEditingState& PolycurveEditingState::current() {
    static PolycurveEditingState state;
    return state;
}

ArcEditingState PolycurveEditingState::dialogPhase() const {
    switch (state) {
    case line:
        return ArcEditingState::StraightSegment;
    case arcStart:
        return ArcEditingState::ArcTangent;
    case arcEnd:
        return ArcEditingState::ArcRadius;
    case arcFromPointer:
        return ArcEditingState::ArcDone;
    case verticalArc:
        return ArcEditingState::ArcAngle;
    // Without a segment there is nothing to edit, so this falls through to NoEditing, as an
    // unlisted value would.
    case empty:
        break;
    }
    return ArcEditingState::NoEditing;
}
