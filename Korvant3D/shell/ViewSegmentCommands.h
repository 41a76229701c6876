// The segment and corner-point commands of a 3D view window for a length-oriented object's
// poly-curve: editing its segments in their table and reversing it in place. Showing and
// appending its segments and a connector's corner points wait for their operations and stay
// disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class CPolyCurveSegments;
class CSrcView;
class ExtrusionObject;

class KORVANT_3D_API ViewSegmentCommands {
public:
    static constexpr unsigned edit = 35210;
    static constexpr unsigned reverse = 35211;

    static std::span<const View3DCommand> table();
    // The poly-curve runs the other way and the object moves so that its shape keeps its place:
    // by the old end's offset from the old start, mirrored, scaled and turned as the object is.
    static void reverseSegments(ExtrusionObject& object);
    // The object's segments table, modeless and centred on the window; null when it could not
    // open.
    static CPolyCurveSegments* editSegments(CSrcView& window, ExtrusionObject& object);
    // The offset in the object's frame placed in its parent's: m ⊙ d turned by R, where m is the
    // scale with the mirrored axes negated and R the rotation by the angle about the axis.
    static DCoordinate3d placedOffset(const DCoordinate3d& offset, const DCoordinate3d& scale,
                                      int mirror, double angle, const DCoordinate3d& axis);
};
