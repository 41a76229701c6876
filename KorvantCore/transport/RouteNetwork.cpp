#include "KorvantCore/transport/RouteNetwork.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>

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
            if (in3D) {
                objects_.push_back(position);
                located_.emplace_back(child, position);
            }
        } else if (kind == NwFootPath::Class()) {
            std::vector<FCoordinate3D> points;
            if (engine.has3DObject(child))
                engine.getFootpathWorldCoordinates(child, points);
            // A footpath closing on itself leads nowhere.
            if (!points.empty() && !(points.front() == points.back()))
                links_.push_back(points);
            static_cast<NwFootPath*>(child)->setWorldPolyline(std::move(points));
        }
    }
}

void RouteNetwork::collectWalkingData(NwObj& frame, Vantrix3dAPI& engine) {
    stairs_.clear();
    engine.getStairsPaths(&frame, stairs_);
    objects_.clear();
    located_.clear();
    links_.clear();
    collectWalkingObjects(frame, engine);
    for (const FCoordinate3DPair& run : stairs_)
        links_.push_back({run.first, run.second});
    buildTerminalList();
}

void RouteNetwork::buildTerminalList() {
    auto byPlace = [](const FCoordinate3D& a, const FCoordinate3D& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.level < b.level;
    };
    std::sort(objects_.begin(), objects_.end(), byPlace);
    objects_.erase(std::unique(objects_.begin(), objects_.end()), objects_.end());
    terminals_ = objects_;
    // The footpaths' ends, then the stairs' ends.
    std::vector<FCoordinate3D> ends;
    auto appendEnds = [&] {
        std::sort(ends.begin(), ends.end(), byPlace);
        for (const FCoordinate3D& end : ends)
            if (std::find(terminals_.begin(), terminals_.end(), end) == terminals_.end())
                terminals_.push_back(end);
        ends.clear();
    };
    for (std::size_t i = 0; i + stairs_.size() < links_.size(); ++i) {
        ends.push_back(links_[i].front());
        ends.push_back(links_[i].back());
    }
    appendEnds();
    for (const FCoordinate3DPair& run : stairs_) {
        ends.push_back(run.first);
        ends.push_back(run.second);
    }
    appendEnds();
}

const WalkLevel* RouteNetwork::findLevel(std::int32_t level) const {
    for (const std::unique_ptr<WalkLevel>& record : levels_)
        if (record->level() == level)
            return record.get();
    return nullptr;
}

WalkLevel& RouteNetwork::levelRecord(std::int32_t level, NwObj& frame, Vantrix3dAPI& engine) {
    for (const std::unique_ptr<WalkLevel>& record : levels_)
        if (record->level() == level)
            return *record;
    WalkLevel& added = *levels_.emplace_back(std::make_unique<WalkLevel>(level));
    engine.computeBarredAreas(&frame, added.contours(), level, objects_);
    return added;
}

WalkLevel* RouteNetwork::builtLevel(std::int32_t key, NwObj& frame, Vantrix3dAPI& engine) {
    WalkLevel& level = levelRecord(key, frame, engine);
    if (level.needsBuild()) {
        ++busyCounter;
        const WalkLevel::Watch watch{abortState, remainingWork};
        const bool built = level.build(terminals_, links_, &watch);
        ++busyCounter;
        if (!built) {
            buildAborted_ = true;
            abortState = 0;
            remainingWork = -1;
            if (EventCtl* controller = owner(); controller && controller->isRunning())
                controller->stop();
            return nullptr;
        }
        if (const std::vector<NwObj*> lost = unreachableObjects(level); !lost.empty())
            ResMessage::loadUtf8With1(unreachableObjectsMessage,
                                      MsgArg::fromString(unreachableList(lost).c_str()))
                .reportErrorUtf8();
    }
    return &level;
}

double RouteNetwork::stepCost(const FCoordinate3D& a, const FCoordinate3D& b) {
    const double dx = double{b.x} - a.x;
    const double dy = double{b.y} - a.y;
    // One metre of height counts as three.
    const double dz = 0.03 * (static_cast<double>(b.level) - a.level);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::optional<WalkPath> RouteNetwork::overStairs(WalkLevel& first, std::int32_t from,
                                                 const FCoordinate3D& destination, NwObj& frame,
                                                 Vantrix3dAPI& engine) {
    std::optional<WalkPath> best;
    for (const FCoordinate3DPair& run : stairs_) {
        for (const auto& [up, down] : {std::pair{run.first, run.second}, {run.second, run.first}}) {
            if (up.level != first.level() || down.level != destination.level)
                continue;
            const std::int32_t foot = first.nodeAt(up.x, up.y);
            if (foot < 0)
                continue;
            std::optional<WalkPath> before = first.search(from, foot);
            if (!before)
                continue;
            // The other level's record may be new: the first level's reference stays valid as
            // the records are held apart from the table.
            WalkLevel* second = builtLevel(down.level, frame, engine);
            if (!second)
                return std::nullopt;
            const std::int32_t top = second->nodeAt(down.x, down.y);
            const std::int32_t to = second->nodeAt(destination.x, destination.y);
            std::optional<WalkPath> after =
                top >= 0 && to >= 0 ? second->search(top, to) : std::nullopt;
            if (!after)
                continue;
            const double offset = before->totalLength() + stepCost(up, down);
            if (best && best->totalLength() <= offset + after->totalLength())
                continue;
            for (WalkPoint& point : after->points)
                point.distance += offset;
            before->points.insert(before->points.end(), after->points.begin(), after->points.end());
            before->destinationLevel = after->destinationLevel;
            best = std::move(before);
        }
    }
    return best;
}

std::vector<NwObj*> RouteNetwork::unreachableObjects(const WalkLevel& level) const {
    std::vector<NwObj*> lost;
    for (const auto& [object, position] : located_) {
        if (position.level != level.level())
            continue;
        const std::int32_t node = level.nodeAt(position.x, position.y);
        if (node >= 0 && level.nodes()[node].neighbours.empty() && level.nodes().size() > 1)
            lost.push_back(object);
        if (lost.size() > namedUnreachable)
            break;
    }
    return lost;
}

std::string RouteNetwork::unreachableList(const std::vector<NwObj*>& objects) {
    std::string text;
    for (std::size_t i = 0; i < objects.size() && i < namedUnreachable; ++i) {
        text += i == 0 ? "    " : ",\n    ";
        text += objects[i]->getName();
    }
    text += objects.size() > namedUnreachable ? ", \u2026\n" : "\n";
    return text;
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
    buildAborted_ = false;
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
    WalkLevel* first = builtLevel(start.level, *frame, *engine);
    if (!first) {
        failure = Failure::aborted;
        return std::nullopt;
    }
    const std::int32_t from = first->nodeAt(start.x, start.y);
    std::optional<WalkPath> path;
    if (start.level == destination.level) {
        const std::int32_t to = first->nodeAt(destination.x, destination.y);
        if (from >= 0 && to >= 0)
            path = first->search(from, to);
    } else if (from >= 0) {
        path = overStairs(*first, from, destination, *frame, *engine);
    }
    if (!path)
        failure = buildAborted_ ? Failure::aborted : Failure::noPath;
    return path;
}
