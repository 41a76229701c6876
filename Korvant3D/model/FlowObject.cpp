#include "Korvant3D/model/FlowObject.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/ProfileSweep.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/jt/JtString.h"

#include <cstring>
#include <optional>
#include <vector>

XQHRuntimeClass FlowObject::myClass{&GraphObject::myClass, 0, 0, "FlowObject", sizeof(FlowObject)};

namespace vec = VectorArithmetic;

namespace {

const MetaClassInitializer flowObjectRecord(&FlowObject::myClass);

constexpr double bandTransparency = 0.3;
constexpr double bandShininess = 0.2;

// Points of the object's own frame carried into the ancestor's; unchanged when the ancestor is
// the object or not above it.
DCoordinate3d transformPointToAncestor(const DCoordinate3d& point, const GraphObject& object,
                                       const GraphObject* ancestor) {
    GraphObject::Matrix4 matrix;
    if (&object == ancestor || !object.getChainMatrix(true, ancestor, matrix))
        return point;
    const GraphObject::Matrix4::Row image = matrix.multVecLeft({point.x, point.y, point.z, 1});
    return {image[0], image[1], image[2]};
}

const PolylinePoints* pathNamed(const GraphObject& object, const char* name) {
    const auto* paths = dynamic_cast<const AttrIndexedAnimations*>(
        object.attribute(GraphObject::muAniPathsAttribute));
    return paths ? paths->findAnimation(name) : nullptr;
}

const char* lanePathName(bool lane) {
    return lane ? ExtrusionObject::laneBPathName : ExtrusionObject::laneAPathName;
}

bool isKindOfCore(const GraphObject& object, const XQHRuntimeClass* coreClass) {
    const NwObj* core = object.coreObject();
    return core && core->isKindOf(coreClass);
}

bool showsContent(const GraphObject& object) {
    const ObjectSetting<Attribute_Bool> shows(&object, GraphObject::showContentAttribute);
    return shows && shows.value();
}

// Where a band meets the object, in the object's own frame: a path's point for a conveyor or
// track, else a face of its box.
std::optional<DCoordinate3d> flowEndPoint(const GraphObject& object, bool atEnd, bool lane,
                                          double position) {
    if (!object.isKindOf(ExtrusionObject::myClass)) {
        const bool sideFace = position == FlowObject::noPosition ||
                              (object.isKindOf(Network3D::myClass) && showsContent(object));
        const int side = !sideFace ? GraphObject::sideTop
                         : atEnd   ? GraphObject::sideHighX
                                   : GraphObject::sideLowX;
        return object.getReferencePoint(side, false, nullptr);
    }
    const char* name = isKindOfCore(object, Nw2Way::Class()) ? lanePathName(lane)
                                                             : ExtrusionObject::defaultPathName;
    const PolylinePoints* path = pathNamed(object, name);
    if (!path || path->size() < 2)
        return std::nullopt;
    if (position == FlowObject::noPosition)
        return pointOfEntry(atEnd ? path->back() : path->front());
    DCoordinate3d point;
    pointAtPathDistance(*path, position, point);
    return point;
}

// A turntable's end lies on its turning axis, moved out towards the other end by the length of
// its centre; `reach` gets that length.
DCoordinate3d turningCentre(const GraphObject& object, double& reach) {
    const ObjectSetting<Attribute_Coordinate> centre(&object,
                                                     StationaryObject::aniRotationCenterAttribute);
    const DCoordinate3d point = centre ? centre.value() : DCoordinate3d{};
    reach = vec::length(point);
    return point;
}

} // namespace

std::string FlowObject::groupName(std::int32_t layer, std::uint32_t colour) {
    return "sankeyL" + std::to_string(layer) + "C" + std::to_string(colour);
}

bool FlowObject::nameHoldsLayer(const char* name, std::int32_t layer) {
    if (!name)
        return false;
    const char* c = std::strrchr(name, 'C');
    if (!c)
        return false;
    const char* l = nullptr;
    for (const char* p = name; p < c; ++p)
        if (*p == 'L')
            l = p;
    if (!l || c - l < 2)
        return false;
    return std::string(l + 1, c) == std::to_string(layer);
}

FlowObject* FlowObject::createFlowObject(GraphObject* parent, const char* name, double height,
                                         std::uint32_t colour) {
    auto* flow = create<FlowObject>(parent, nullptr, 2);
    flow->setName(name ? name : unnamed);
    if (height != 0)
        ObjectSetting<Attribute_Coordinate>(flow, positionAttribute).set({0, 0, height});
    NodeMaterialRecord record;
    record.diffuse = colour;
    record.ambient = 0;
    record.specular = 0;
    record.emissive = 0;
    record.transparency = bandTransparency;
    record.shininess = bandShininess;
    record.overrideVertexColors = true;
    if (KvGraphic* group = flow->getDefaultGraphic()) {
        const JtRef<JtMaterial> material = createJtMaterial(record);
        setNodeMaterial(*group, material.get());
    }
    return flow;
}

bool FlowObject::addFlow(double width, GraphObject* source, bool sourceLane, double sourcePosition,
                         GraphObject* target, bool targetLane, double targetPosition) {
    if (!source || !target)
        return false;
    const GraphObject* frame = parent();
    std::vector<DCoordinate3d> points;
    if (source == target) {
        const PolylinePoints* path = pathNamed(*source, lanePathName(sourceLane));
        if (!path)
            path = pathNamed(*source, ExtrusionObject::defaultPathName);
        if (!path || path->size() < 2)
            return false;
        if (sourcePosition > targetPosition)
            targetPosition = polylineLength(*path);
        DCoordinate3d start;
        DCoordinate3d end;
        const int first = pointAtPathDistance(*path, sourcePosition, start);
        const int last = pointAtPathDistance(*path, targetPosition, end);
        points.push_back(start);
        for (int i = first; i < last; ++i)
            points.push_back(pointOfEntry((*path)[std::size_t(i)]));
        points.push_back(end);
        for (DCoordinate3d& point : points)
            point = transformPointToAncestor(point, *source, frame);
    } else {
        double sourceReach = 0;
        double targetReach = 0;
        const bool sourceTurns = isKindOfCore(*source, NwTurnTable::Class());
        const bool targetTurns = isKindOfCore(*target, NwTurnTable::Class());
        const std::optional<DCoordinate3d> from =
            sourceTurns ? turningCentre(*source, sourceReach)
                        : flowEndPoint(*source, true, sourceLane, sourcePosition);
        const std::optional<DCoordinate3d> to =
            targetTurns ? turningCentre(*target, targetReach)
                        : flowEndPoint(*target, false, targetLane, targetPosition);
        if (!from || !to)
            return false;
        DCoordinate3d a = transformPointToAncestor(*from, *source, frame);
        DCoordinate3d b = transformPointToAncestor(*to, *target, frame);
        const DCoordinate3d d = vec::minus(b, a);
        if (vec::dot(d, d) < vec::zeroSquaredLength)
            return false;
        if (sourceTurns)
            a = vec::plus(a, vec::scaled(vec::normalisedOrSelf(d), sourceReach));
        if (targetTurns)
            b = vec::minus(b, vec::scaled(vec::normalisedOrSelf(vec::minus(b, a)), targetReach));
        points = {a, b};
    }
    if (points.size() < 2)
        return false;
    const DCoordinate2d profile[] = {{-width / 2, 0}, {width / 2, 0}};
    // Points that all coincide leave no band to show.
    const ProfileSweep sweep(points, profile);
    if (sweep.path().size() < 2)
        return false;
    importGraphicNode(*sweep.buildOpenShape(), JtString());
    return true;
}
