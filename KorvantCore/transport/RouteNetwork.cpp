#include "KorvantCore/transport/RouteNetwork.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>

RouteNetwork& RouteNetwork::shared() {
    static RouteNetwork network;
    return network;
}

RouteNetwork::~RouteNetwork() {
    if (owner_)
        owner_->forgetIt();
}

EventCtl* RouteNetwork::owner() const {
    return owner_ ? dynamic_cast<EventCtl*>(owner_->getOLObject()) : nullptr;
}

void RouteNetwork::invalidate() {
    valid_ = false;
    levels_.clear();
    terminals_.clear();
}

void RouteNetwork::collectWalkingObjects(NwObj& frame, Vantrix3dAPI& engine) {
    auto* network = dynamic_cast<Network*>(&frame);
    if (!network)
        return;
    for (std::int32_t i = 0; i < network->childCount(); ++i) {
        NwObj* child = network->childAt(i);
        if (!child)
            continue;
        const XQHRuntimeClass* kind = child->getClass();
        if (kind == Network::Class()) {
            collectWalkingObjects(*child, engine);
        } else if (kind == NwWorkplace::Class() || kind == NwWorkerPool::Class()) {
            FCoordinate3D position;
            const bool in3D =
                engine.has3DObject(child) && engine.getWorldCoordinate(child, position);
            if (!in3D)
                position.level = WalkGeometry::noLevel;
            if (kind == NwWorkplace::Class())
                static_cast<NwWorkplace*>(child)->setWorldPosition(position);
            else
                static_cast<NwWorkerPool*>(child)->setWorldPosition(position);
            if (in3D)
                objects_.push_back(position);
        } else if (kind == NwFootPath::Class()) {
            std::vector<FCoordinate3D> points;
            if (engine.has3DObject(child))
                engine.getFootpathWorldCoordinates(child, points);
            static_cast<NwFootPath*>(child)->setWorldPolyline(std::move(points));
        }
    }
}

void RouteNetwork::collectWalkingData(NwObj& frame, Vantrix3dAPI& engine) {
    stairs_.clear();
    engine.getStairsPaths(&frame, stairs_);
    objects_.clear();
    collectWalkingObjects(frame, engine);
    buildTerminalList();
}

void RouteNetwork::buildTerminalList() {
    auto byPlace = [](const FCoordinate3D& a, const FCoordinate3D& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.level < b.level;
    };
    std::sort(objects_.begin(), objects_.end(), byPlace);
    objects_.erase(std::unique(objects_.begin(), objects_.end()), objects_.end());
    terminals_ = objects_;
    std::vector<FCoordinate3D> ends;
    for (const FCoordinate3DPair& run : stairs_) {
        ends.push_back(run.first);
        ends.push_back(run.second);
    }
    std::sort(ends.begin(), ends.end(), byPlace);
    for (const FCoordinate3D& end : ends)
        if (std::find(terminals_.begin(), terminals_.end(), end) == terminals_.end())
            terminals_.push_back(end);
}

WalkLevel& RouteNetwork::levelRecord(std::int32_t level, NwObj& frame, Vantrix3dAPI& engine) {
    for (const std::unique_ptr<WalkLevel>& record : levels_)
        if (record->level() == level)
            return *record;
    WalkLevel& added = *levels_.emplace_back(std::make_unique<WalkLevel>(level));
    engine.computeBarredAreas(&frame, added.contours(), level, objects_);
    return added;
}

FCoordinate3D RouteNetwork::positionOf(const NwObj* object) {
    if (object && object->isKindOf(NwWorkplace::Class()))
        return static_cast<const NwWorkplace*>(object)->worldPosition();
    if (object && object->isKindOf(NwWorkerPool::Class()))
        return static_cast<const NwWorkerPool*>(object)->worldPosition();
    return {};
}

std::optional<WalkPath> RouteNetwork::findWalkPath(const NwObj* startObject,
                                                   const FCoordinate3D* temporaryStart,
                                                   EventCtl* controller, const NwObj& target,
                                                   Failure& failure) {
    failure = Failure::none;
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    NwObj* frame = controller ? controller->location() : nullptr;
    if (!controller || !frame || !engine || !engine->has3DObject(frame)) {
        failure = Failure::noView;
        invalidate();
        return std::nullopt;
    }
    if (!valid_ || owner() != controller) {
        invalidate();
        if (owner_)
            owner_->forgetIt();
        owner_ = controller->getObjLink();
        collectWalkingData(*frame, *engine);
        std::vector<std::int32_t> distinct;
        for (const FCoordinate3D& point : terminals_)
            if (std::find(distinct.begin(), distinct.end(), point.level) == distinct.end())
                distinct.push_back(point.level);
        if (distinct.size() > maxLevels) {
            ResMessage::load(tooManyLevelsMessage).showError();
            failure = Failure::noPath;
            return std::nullopt;
        }
        valid_ = true;
    }
    const FCoordinate3D start = temporaryStart ? *temporaryStart : positionOf(startObject);
    const FCoordinate3D destination = positionOf(&target);
    if (start.level == WalkGeometry::noLevel) {
        failure = Failure::startNotIn3D;
        return std::nullopt;
    }
    if (destination.level == WalkGeometry::noLevel) {
        failure = Failure::destinationNotIn3D;
        return std::nullopt;
    }
    if (start.level != destination.level) {
        // Stairs between levels are not linked into the graphs.
        failure = Failure::noPath;
        return std::nullopt;
    }
    WalkLevel& level = levelRecord(start.level, *frame, *engine);
    if (level.needsBuild()) {
        ++busyCounter;
        level.build(terminals_);
        ++busyCounter;
    }
    const std::int32_t from = level.nodeAt(start.x, start.y);
    const std::int32_t to = level.nodeAt(destination.x, destination.y);
    std::optional<WalkPath> path =
        from >= 0 && to >= 0 ? level.search(from, to) : std::optional<WalkPath>();
    if (!path)
        failure = Failure::noPath;
    return path;
}
