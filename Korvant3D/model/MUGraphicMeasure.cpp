/*
 * Reads the box of an MU's graphic as unit measurements and looks after the copy of that box kept
 * in the object's settings. The kept box is unset, measured or stale, and currentGraphicBox
 * decides by this state whether to reuse it or to ask the object for its geometry again. A change
 * of the graphic goes through markGraphicBoxStale; a later remeasureIfStale clears the mark and
 * may offer the new size to the user.
 */
#include "Korvant3D/model/MUGraphicMeasure.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUSizeOffer.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/JtBBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The second argument is the power of ten, not the number of digits: 0.12345678 with 1e6 gives
// 0.123457.
double roundedTo(double value, double places) {
    return std::round(value * places) / places;
}

// A flat axis has no fraction to give: the unit's booking point stays at its start.
double fraction(double part, double size) {
    return size > 0 ? roundedTo(part / size, 1e6) : 0;
}

GraphicSettingsBox settingsBoxOf(const JtBBox& box) {
    return {{box.min[0], box.min[1], box.min[2]}, {box.max[0], box.max[1], box.max[2]}};
}

JtBBox bboxOf(const GraphicSettingsBox& box) {
    JtBBox result;
    result.min = {box.minimum.x, box.minimum.y, box.minimum.z};
    result.max = {box.maximum.x, box.maximum.y, box.maximum.z};
    return result;
}

bool scalesAutomatically(const GraphObject& object) {
    if (!object.isKindOf(MovableObject::myClass))
        return false;
    const auto* setting = dynamic_cast<const Attribute_Bool*>(
        object.attribute(MovableObject::scaleAutomaticallyAttribute));
    return setting && setting->value();
}

void showAgain(const GraphObject& object) {
    OptViewList::rebuildObjectScenes(object);
    OptViewList::requestRedraw();
}

} // namespace

// The fractions come from the unscaled size, so the scale affects lengths only. A box from -1 to 3
// along x with scale 2 gives length 8 and fraction 3 / 4 = 0.75; one from 1 to 3 along y is
// widened to 0 to 3 and has the fraction 0.
TokenMeasurements MUGraphicMeasure::fromBox(const JtBBox& box, const DCoordinate3d& scale) {
    JtBBox::Point low{};
    JtBBox::Point high{};
    JtBBox::Point size{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        low[axis] = std::min(box.min[axis], 0.0);
        high[axis] = std::max(box.max[axis], 0.0);
        size[axis] = roundedTo(high[axis] - low[axis], 1e7);
    }
    TokenMeasurements measures;
    measures.bookPntLRel = fraction(high[0], size[0]);
    // Adding 0.0 turns the negative zero of a box that starts at the origin into a plain 0.
    measures.bookPntWRel = -fraction(low[1], size[1]) + 0.0;
    measures.bookPntHRel = -fraction(low[2], size[2]) + 0.0;
    measures.length = size[0] * scale.x;
    measures.width = size[1] * scale.y;
    measures.height = size[2] * scale.z;
    return measures;
}

DCoordinate3d MUGraphicMeasure::measuringScale(const GraphObject& object) {
    const auto* scale =
        dynamic_cast<const Attribute_Coordinate*>(object.attribute(GraphObject::scaleAttribute));
    // An object without the Scale attribute is measured at its own size too.
    if (!scale || scalesAutomatically(object))
        return {1, 1, 1};
    return scale->value();
}

Attribute_GraphicSettings* MUGraphicMeasure::graphicSettings(const GraphObject& object) {
    return dynamic_cast<Attribute_GraphicSettings*>(
        object.attribute(GraphObject::graphicSettingsAttribute));
}

bool MUGraphicMeasure::currentGraphicBox(GraphObject& object, JtBBox& out) {
    Attribute_GraphicSettings* settings = graphicSettings(object);
    if (settings && settings->value().isMeasured()) {
        out = bboxOf(settings->value());
        return true;
    }
    JtBBox measured;
    if (!object.getGraphicsBox(measured))
        return false;
    // Only an unset box is filled in. Storing over a stale one would make it measured, and
    // remeasureIfStale would then return without offering the new size.
    if (settings && settings->value().isUnset())
        settings->storeBox(settingsBoxOf(measured));
    out = measured;
    return true;
}

bool MUGraphicMeasure::measureGraphicAsMU(GraphObject& object, TokenMeasurements& out) {
    JtBBox box;
    if (!currentGraphicBox(object, box))
        return false;
    out = fromBox(box, measuringScale(object));
    return true;
}

void MUGraphicMeasure::markGraphicBoxStale(GraphObject& object) {
    Attribute_GraphicSettings* settings = graphicSettings(object);
    if (!settings)
        return;
    JtBBox box;
    // An unset box is measured from the graphic as it is now, so it needs no mark; the call is
    // made for what it stores, and its result is not used. A box that is stale already stays so.
    if (settings->value().isUnset())
        currentGraphicBox(object, box);
    else if (settings->value().isMeasured())
        settings->storeBox(settings->value().exchanged());
    showAgain(object);
}

void MUGraphicMeasure::remeasureIfStale(GraphObject& object) {
    Attribute_GraphicSettings* settings = graphicSettings(object);
    if (!settings || settings->value().isMeasured())
        return;
    // Emptied before the offer, so that the next currentGraphicBox reads the new geometry and
    // keeps the result. An unset box passes the test above as well and leads to an offer.
    settings->storeBox({});
    if (!scalesAutomatically(object))
        MUSizeOffer::offerNewGraphicSizeAsMUSize(object);
}
