// What the next click of the polycurve tool does, for every polycurve edited in the 3D views:
// one record for the engine, touched only on the user-interface thread.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"

class KORVANT_3D_API PolycurveEditingState {
public:
    enum State : int {
        // The next click adds a straight segment.
        line = 0,
        // The next click fixes where an arc starts.
        arcStart = 1,
        // The next click ends an arc whose tangent was set.
        arcEnd = 2,
        // The next click ends an arc whose radius comes from the pointer.
        arcFromPointer = 4,
        // The polycurve has no segment.
        empty = 5,
        // The next click adds a vertical arc.
        verticalArc = 6,
    };

    static PolycurveEditingState& current();

    // The phase the defaults dialog opens its fields for.
    ArcEditingState dialogPhase() const;

    State state = line;
    // The side to which the next arc turns: +1 right, -1 left; vertical arcs +1 up, -1 down.
    int arcSide = 1;
    // The heading from the polycurve's start to the pointer, in quarter turns.
    double snappedDirection = 0;
};
