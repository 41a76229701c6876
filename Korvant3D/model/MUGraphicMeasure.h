// The box of an MU's graphic read as its core unit's measurements: the size along each axis and
// the booking point as fractions of it, as the unit's size page and the size question take them.
// The box last measured is kept in the object's GraphicSettings, so that it is measured once per
// change of the graphic.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/units/TokenMeasurements.h"

class Attribute_GraphicSettings;
class GraphObject;
struct JtBBox;

class KORVANT_3D_API MUGraphicMeasure {
public:
    // The box is widened to hold the origin (the booking point); sizes are rounded to 7
    // places and then scaled per axis, fractions rounded to 6 places. An axis of no extent has
    // the fraction 0.
    static TokenMeasurements fromBox(const JtBBox& box, const DCoordinate3d& scale);
    // The scale the measurements take: the object's Scale, unless the object scales itself to
    // its unit's size (ScaleAutomatically), which leaves the graphic's own size.
    static DCoordinate3d measuringScale(const GraphObject& object);
    // The object's graphic box by its state: an unset box is measured and kept, a measured one
    // is taken as it is, a stale one is measured afresh without keeping. False, with `out`
    // untouched, when the graphic groups hold no geometry.
    static bool currentGraphicBox(GraphObject& object, JtBBox& out);
    static bool measureGraphicAsMU(GraphObject& object, TokenMeasurements& out);
    // After the graphic changed: an unset box is measured, a measured one turns stale; the views
    // show the object again.
    static void markGraphicBoxStale(GraphObject& object);
    // A stale box becomes unset, and the user is offered the graphic's new size unless the
    // object scales itself to its unit.
    static void remeasureIfStale(GraphObject& object);
    // Null for an object without the setting.
    static Attribute_GraphicSettings* graphicSettings(const GraphObject& object);
};
