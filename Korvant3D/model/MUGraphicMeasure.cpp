#include "Korvant3D/model/MUGraphicMeasure.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "platform/jt/JtBBox.h"

#include <algorithm>
#include <cmath>

namespace {

double roundedTo(double value, double places) {
    return std::round(value * places) / places;
}

// A flat axis has no fraction to give: the unit's booking point stays at its start.
double fraction(double part, double size) {
    return size > 0 ? roundedTo(part / size, 1e6) : 0;
}

} // namespace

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
    measures.bookPntWRel = -fraction(low[1], size[1]) + 0.0;
    measures.bookPntHRel = -fraction(low[2], size[2]) + 0.0;
    measures.length = size[0] * scale.x;
    measures.width = size[1] * scale.y;
    measures.height = size[2] * scale.z;
    return measures;
}

bool MUGraphicMeasure::measure(const GraphObject& object, TokenMeasurements& out) {
    JtBBox box;
    if (!object.getGraphicsBox(box))
        return false;
    const auto* scale =
        static_cast<const Attribute_Coordinate*>(object.attribute(GraphObject::scaleAttribute));
    out = fromBox(box, scale ? scale->value() : DCoordinate3d{1, 1, 1});
    return true;
}
