// What the 3D engine reads of the walking network to draw it: the barred areas per level, the
// walking positions with their levels and the route graph as line segments.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/RouteNetwork.h"

#include <algorithm>

// Each entry carries the address of a level's outlines, not a copy, so out may be used only while
// the level records stand unchanged.
const std::vector<FCoordinate3DPair>&
RouteNetwork::barredAreas(NwObj* frame, std::vector<HeightAndContours>& out) const {
    if (valid_ && frame && frame->getEventCtl() == owner())
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
            out.push_back({WalkGeometry::heightOf((*level)->level()), &(*level)->contours()});
    return stairs_;
}

const std::vector<FCoordinate3D>&
RouteNetwork::workplaceCoordinates(NwObj* frame, std::vector<std::int32_t>& levels) {
    if (!frame)
        return objects_;
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    // An empty terminal list counts as nothing gathered, so a frame without walking points is
    // collected anew at every call.
    if (engine && (!valid_ || frame->getEventCtl() != owner() || terminals_.empty()))
        collectWalkingData(*frame, *engine);
    for (const FCoordinate3D& point : terminals_)
        if (std::find(levels.begin(), levels.end(), point.level) == levels.end())
            levels.push_back(point.level);
    return objects_;
}

std::int32_t RouteNetwork::displayLevel() const {
    const bool onGround = std::any_of(terminals_.begin(), terminals_.end(),
                                      [](const FCoordinate3D& point) { return point.level == 0; });
    // With points on levels 2 and 0 the result is 0, with points on 2 and 3 it is the first one's
    // level, and with no points at all it is 0.
    return onGround || terminals_.empty() ? 0 : terminals_.front().level;
}

void RouteNetwork::workerAreaPaths(NwObj* frame, std::vector<float>& out) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    EventCtl* controller = frame ? frame->getEventCtl() : nullptr;
    if (!frame || !frame->isKindOf(Network::Class()) || !frame->isClass() || !controller ||
        !engine || !engine->has3DObject(frame))
        return;
    if (valid_ && owner() == controller) {
        // The first existing record is taken, so that a request to draw adds no further level;
        // displayLevel decides only while there is none.
        builtLevel(levels_.empty() ? displayLevel() : levels_.front()->level(), *frame, *engine);
    } else {
        // Built for the call under the frame's controller; the network stays invalid.
        ObjLink* previous = owner_;
        // The old link is set aside while the frame's controller acts as owner for the build. The
        // link taken here is released with forgetIt before the old one is put back, so the two
        // steps belong together.
        owner_ = controller->getObjLink();
        invalidate();
        collectWalkingData(*frame, *engine);
        std::vector<std::int32_t> distinct;
        for (const FCoordinate3D& point : terminals_)
            if (std::find(distinct.begin(), distinct.end(), point.level) == distinct.end())
                distinct.push_back(point.level);
        if (!terminals_.empty() && distinct.size() <= maxLevels)
            builtLevel(displayLevel(), *frame, *engine);
        owner_->forgetIt();
        owner_ = previous;
    }
    for (const std::unique_ptr<WalkLevel>& level : levels_) {
        const std::vector<RouteNode>& nodes = level->nodes();
        const auto height = static_cast<float>(WalkGeometry::heightOf(level->level()));
        // A link listed at both its nodes is written from the lower index alone: the one between 2
        // and 5 comes out at i = 2 and is skipped at i = 5.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (const std::int32_t other : nodes[i].neighbours)
                if (static_cast<std::size_t>(other) > i)
                    out.insert(out.end(), {nodes[i].x, nodes[i].y, height, nodes[other].x,
                                           nodes[other].y, height});
    }
}
