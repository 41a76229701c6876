#include "Korvant3D/shell/ExtrusionSegmentsOwner.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "KorvantCore/graphics/PolycurveData.h"

ExtrusionSegmentsOwner::ExtrusionSegmentsOwner(ExtrusionObject& object) : link_(&object) {}

void ExtrusionSegmentsOwner::takeSegments(const std::vector<PolycurveSegment>& segments,
                                          const std::vector<double>*, bool) {
    if (ExtrusionObject* edited = object())
        edited->setSegments(PolycurveData(segments));
}

bool ExtrusionSegmentsOwner::currentSegments(std::vector<PolycurveSegment>& segments,
                                             std::vector<double>*,
                                             PolyCurveSegmentRows::Placement& placement) {
    ExtrusionObject* edited = object();
    if (!edited)
        return false;
    segments = edited->segments().segments();
    const ObjectSetting<Attribute_Coordinate> position(edited, GraphObject::positionAttribute);
    const ObjectSetting<Attribute_Coordinate> scale(edited, GraphObject::scaleAttribute);
    const ObjectSetting<Attribute_Rotation> rotation(edited, GraphObject::rotationAttribute);
    const ObjectSetting<Attribute_Int> mirror(edited, GraphObject::mirrorAttribute);
    const AxisRotation turn = rotation ? rotation.value() : AxisRotation{};
    placement.origin = position ? position.value() : DCoordinate3d{};
    placement.startHeight = edited->baseHeight();
    placement.angle = turn.angle;
    placement.axis = turn.axis;
    placement.scale = scale ? scale.value() : DCoordinate3d{1, 1, 1};
    placement.mirror = mirror ? mirror.value() : 0;
    return true;
}
