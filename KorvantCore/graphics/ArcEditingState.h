// The phase of the segment of a poly-curve being drawn: what follows the pointer, and which
// fields of the poly-curve defaults dialog are open for typing.
#pragma once

#include <cstdint>

enum class ArcEditingState : std::int32_t {
    // The end of a straight segment.
    StraightSegment = 0,
    // The start direction of an arc, shown as a straight line.
    ArcTangent = 1,
    // The radius of an arc whose start direction is fixed, shown as the full circle.
    ArcRadius = 2,
    // The swept angle of an arc whose radius is fixed.
    ArcAngle = 3,
    // Nothing is open any more; the next click appends the arc.
    ArcDone = 4,
    // Only for the dialog: every field closed.
    NoEditing = 5,
};
