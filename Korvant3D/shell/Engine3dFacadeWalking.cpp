// The walking geometry the core's route networks ask for: where workplaces and worker pools
// stand, the walking line of a footpath and the stair runs, in the frame each object belongs to.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/ObstacleMap.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/transport/WalkGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Points of a footpath closer than this (squared, in square metres) to the last one kept are
// left out, except its last point.
constexpr double footpathStepSquared = 0.04;

FCoordinate3D walkingPoint(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), WalkGeometry::levelKey(z)};
}

} // namespace

bool Engine3dFacade::getWorldCoordinate(NwObj* object, FCoordinate3D& position) {
    const GraphObject* graphic = graphicOf(object);
    if (!graphic)
        return false;
    const GraphObject::Matrix4 world = graphic->getFrameWorldMatrix();
    position = walkingPoint(world(3, 0), world(3, 1), world(3, 2));
    return true;
}

bool Engine3dFacade::getFootpathWorldCoordinates(NwObj* footpath,
                                                 std::vector<FCoordinate3D>& points) {
    const ExtrusionObject* graphic = graphicOf<ExtrusionObject>(footpath);
    if (!graphic)
        return false;
    const std::vector<DCoordinate3d>& path = graphic->pathPoints();
    if (path.size() < 2)
        return false;
    const GraphObject::Matrix4 world = graphic->getFrameWorldMatrix();
    points.clear();
    points.reserve(path.size());
    constexpr double far = 1e30;
    GraphObject::Matrix4::Row kept{far, far, far, 1};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const GraphObject::Matrix4::Row p = world.multVecLeft({path[i].x, path[i].y, path[i].z, 1});
        const double dx = p[0] - kept[0];
        const double dy = p[1] - kept[1];
        const double dz = p[2] - kept[2];
        if (i + 1 < path.size() && dx * dx + dy * dy + dz * dz < footpathStepSquared)
            continue;
        kept = p;
        points.push_back(walkingPoint(p[0], p[1], p[2]));
    }
    return true;
}

void Engine3dFacade::getStairsPaths(NwObj* frame, std::vector<FCoordinate3DPair>& stairs) {
    stairs.clear();
    if (GraphObject* graphic = graphicOf(frame))
        graphic->collectStairsPaths(stairs, GraphObject::Matrix4());
}

void Engine3dFacade::computeBarredAreas(NwObj* frame, ContourVector& contours, std::int32_t level,
                                        const std::vector<FCoordinate3D>& objects) {
    StationaryObject* graphic = graphicOf<StationaryObject>(frame);
    if (!graphic)
        return;
    // The points of the band, from the level to two metres above it.
    const std::int64_t top = static_cast<std::int64_t>(level) + 200;
    std::vector<DCoordinate2d> reachable;
    reachable.reserve(std::min<std::size_t>(objects.size(), 250));
    for (const FCoordinate3D& object : objects)
        if (object.level >= level && object.level <= top)
            reachable.push_back({object.x, object.y});
    const double floor = level / 100.0;
    ObstacleMap map(floor + 0.000001, floor + 2.000001, std::move(reachable));
    graphic->addWorkerObstacleOutline(map, GraphObject::Matrix4());
    contours = map.contours();
}
