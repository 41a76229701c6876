// The box of an MU's graphic read as its core unit's measurements: the size along each axis and
// the booking point as fractions of it, as the unit's size page and the size question take them.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/units/TokenMeasurements.h"

class GraphObject;
struct JtBBox;

class KORVANT_3D_API MUGraphicMeasure {
public:
    // The box is widened to hold the origin (the booking point); sizes are rounded to 7
    // places and then scaled per axis, fractions rounded to 6 places. An axis of no extent has
    // the fraction 0.
    static TokenMeasurements fromBox(const JtBBox& box, const DCoordinate3d& scale);
    // The object's graphic groups under its Scale setting; false, with `out` untouched, when
    // they hold no geometry.
    static bool measure(const GraphObject& object, TokenMeasurements& out);
};
