// An MU's graphic fitted to its core unit's measurements: the scale per axis and the offset that
// carry the graphic's box (widened to hold the booking point, as it is measured) onto the unit's
// box, and the fitting itself, which moves the geometry, the state display and the free 3D
// children along.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class GraphObject;
struct JtBBox;
struct TokenMeasurements;

class KORVANT_3D_API MUGraphicFitting {
public:
    // A point p of the graphic lands at scale × p + offset, per axis.
    struct Transform {
        DCoordinate3d scale{1, 1, 1};
        DCoordinate3d offset{};
        // Scale and offset within 1e-6 of the identity's.
        bool isIdentity() const;
        DCoordinate3d apply(const DCoordinate3d& point) const;
    };

    // The unit's box relative to its booking point, divided by `measuringScale` (the scale
    // under which the graphic shows). An axis the graphic has no extent along keeps scale 1 and
    // is only moved.
    static Transform fitBox(const JtBBox& graphic, const TokenMeasurements& unit,
                            const DCoordinate3d& measuringScale);
    // False when the object has no core unit or its graphic no geometry.
    static bool getMUFittingTransform(GraphObject& object, Transform& out);
    // Fits the graphic to the unit; false, with nothing changed, when it fits already or cannot
    // be fitted. The graphics become the object's own first.
    static bool fitGraphicToMUSize(GraphObject& object);
};
