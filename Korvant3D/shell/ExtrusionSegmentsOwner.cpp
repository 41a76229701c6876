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
    const ObjectSetting<Attribute_Coordinate> scale(edited, GraphObject::scaleAttribute);
    const AxisRotation turn =
        settingValue<Attribute_Rotation>(*edited, GraphObject::rotationAttribute);
    placement.origin = settingValue<Attribute_Coordinate>(*edited, GraphObject::positionAttribute);
    placement.startHeight = edited->baseHeight();
    placement.angle = turn.angle;
    placement.axis = turn.axis;
    placement.scale = scale ? scale.value() : DCoordinate3d{1, 1, 1};
    placement.mirror = settingValue<Attribute_Int>(*edited, GraphObject::mirrorAttribute);
    return true;
}
