// The segment and corner-point commands of a 3D view window for a length-oriented object's
// poly-curve: reversing it in place. Showing, appending and editing its segments and a
// connector's corner points wait for their operations and stay disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class ExtrusionObject;

class KORVANT_3D_API ViewSegmentCommands {
public:
    static constexpr unsigned reverse = 35211;

    static std::span<const View3DCommand> table();
    // The poly-curve runs the other way and the object moves so that its shape keeps its place:
    // by the old end's offset from the old start, mirrored, scaled and turned as the object is.
    static void reverseSegments(ExtrusionObject& object);
    // The offset in the object's frame placed in its parent's: m ⊙ d turned by R, where m is the
    // scale with the mirrored axes negated and R the rotation by the angle about the axis.
    static DCoordinate3d placedOffset(const DCoordinate3d& offset, const DCoordinate3d& scale,
                                      int mirror, double angle, const DCoordinate3d& axis);
};
