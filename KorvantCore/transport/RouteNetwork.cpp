/*
 * Finds the way a worker walks between workplaces, worker pools and points under way, along
 * footpaths and over stairs. findWalkPath is the way in: when no valid data exists or another
 * controller asks, it collects positions, footpaths and stair runs from the 3D engine, and it has
 * a level's graph built when a search first needs that level. It looks for a way on the start's
 * own level first and goes over the stairs when there is none. Paths found are kept in the record
 * of their start level, and the walk counts are handed over through these kept paths, so the
 * counts must be flushed before the records are dropped.
 */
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

// One network serves the whole process and holds the data of one controller at a time; requests
// that alternate between two controllers collect and build anew at each change.
RouteNetwork& RouteNetwork::shared() {
    static RouteNetwork network;
    return network;
}

RouteNetwork::~RouteNetwork() {
    if (owner_)
        owner_->forgetIt();
}

// Null when there is no link or when the linked object is not an EventCtl; findWalkPath then takes
// the held data as belonging to somebody else.
EventCtl* RouteNetwork::owner() const {
    return owner_ ? dynamic_cast<EventCtl*>(owner_->getOLObject()) : nullptr;
}

void RouteNetwork::invalidate() {
    // Must come first: the flush reads the kept paths out of levels_, which is cleared below.
    flushWalkCounters();
    valid_ = false;
    levels_.clear();
    walkCounters_.clear();
    terminals_.clear();
}

void RouteNetwork::countWalk(WalkPath& path, std::int32_t group) {
    walkCounters_.countWalk(path, group, owner());
}

void RouteNetwork::countPartialWalk(WalkPath& path, std::int32_t group, std::int32_t thousandths) {
    walkCounters_.countPartialWalk(path, group, thousandths, owner());
}

void RouteNetwork::flushWalkCounters() {
    if (!walkCounters_.pending())
        return;
    // Fetched once, so that every path is handed over for the same controller. findWalkPath relies
    // on this being the old owner still, and invalidates before it replaces the link.
    const EventCtl* at = owner();
    for (const std::unique_ptr<WalkLevel>& level : levels_)
        level->forEachKeptPath([&](const WalkPath& path) { walkCounters_.handOver(path, at); });
    walkCounters_.handedOver();
}

// Descends into subnetworks and stores the positions in the objects themselves, where positionOf
// reads them later. A frame that is no Network adds nothing.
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
            // An object outside the 3D scene gets its position overwritten as well, so one left
            // from an earlier collection does not pass for a current one.
            if (!in3D)
                position.level = WalkGeometry::noLevel;
            if (kind == NwWorkplace::Class())
                static_cast<NwWorkplace*>(child)->setWorldPosition(position);
            else
                static_cast<NwWorkerPool*>(child)->setWorldPosition(position);
            // located_ keeps bare pointers beside the positions because objects_ loses its
            // duplicates, while a report must name each object. They are read again when a level
            // is built, so the data has to be invalidated before one of these objects goes.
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
            // The points are moved away here, so the copy for links_ has to be taken before. A
            // closed footpath still gets its polyline though it is no link.
            static_cast<NwFootPath*>(child)->setWorldPolyline(std::move(points));
        }
    }
}

// The stair runs are appended after all footpaths; buildTerminalList counts on that order to tell
// the two apart.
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

// Puts the places where walks can begin, end or branch into a fixed order without duplicates:
// objects, then footpath ends, then stair ends. With an object at (0,0,0), a footpath from there
// to (5,0,0) and stairs from (5,0,0) to (5,0,300), the list is (0,0,0), (5,0,0), (5,0,300).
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
    // Stops where the stair runs begin: with 5 links and 2 stair runs, i takes the values 0 to 2.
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

// Creates the record at its first request and fetches the barred areas just then. The collected
// objects_ go into that call, so collectWalkingData must have run before.
WalkLevel& RouteNetwork::levelRecord(std::int32_t level, NwObj& frame, Vantrix3dAPI& engine) {
    for (const std::unique_ptr<WalkLevel>& record : levels_)
        if (record->level() == level)
            return *record;
    WalkLevel& added = *levels_.emplace_back(std::make_unique<WalkLevel>(level));
    engine.computeBarredAreas(&frame, added.contours(), level, objects_);
    return added;
}

// Null means that the build was broken off; buildAborted_ then lets findWalkPath tell this from a
// missing way.
WalkLevel* RouteNetwork::builtLevel(std::int32_t key, NwObj& frame, Vantrix3dAPI& engine) {
    WalkLevel& level = levelRecord(key, frame, engine);
    if (level.needsBuild()) {
        // The counter steps once before and once after the build, whether or not it succeeds.
        ++busyCounter;
        const WalkLevel::Watch watch{abortState, remainingWork};
        const bool built = level.build(terminals_, links_, &watch);
        ++busyCounter;
        if (!built) {
            buildAborted_ = true;
            // Put back to the idle values, so that this abort does not carry over into the next
            // build.
            abortState = 0;
            remainingWork = -1;
            if (EventCtl* controller = owner(); controller && controller->isRunning())
                controller->stop();
            return nullptr;
        }
        // Reported once per build and without failing it: the level stays usable for all other
        // objects.
        if (const std::vector<NwObj*> lost = unreachableObjects(level); !lost.empty())
            ResMessage::loadUtf8With1(unreachableObjectsMessage,
                                      MsgArg::fromString(unreachableList(lost).c_str()))
                .reportErrorUtf8();
    }
    return &level;
}

// Example: ends 4 apart in x and 100 apart in level give a height share of 0.03 * 100 = 3, and a
// cost of sqrt(16 + 9) = 5.
double RouteNetwork::stepCost(const FCoordinate3D& a, const FCoordinate3D& b) {
    const double dx = double{b.x} - a.x;
    const double dy = double{b.y} - a.y;
    // One metre of height counts as three.
    const double dz = 0.03 * (static_cast<double>(b.level) - a.level);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

namespace {

// A place reached on the way over the stairs: the node of a level and the path there, the
// last stair run not yet in the path's points.
struct StairLabel {
    WalkLevel* level;
    std::int32_t node;
    WalkPath path;
    // Includes the last stair run, so it can be ahead of what the path's points cover.
    double cost;
    // Set when the path already ends at the destination.
    bool final;
};

// The points of the stretch, walked from the cost on, appended to the path.
void appendStretch(WalkPath& path, const WalkPath& stretch, double cost) {
    for (WalkPoint point : stretch.points) {
        point.distance += cost;
        path.points.push_back(point);
    }
    path.destinationLevel = stretch.destinationLevel;
}

} // namespace

std::optional<WalkPath> RouteNetwork::overStairs(WalkLevel& first, std::int32_t from,
                                                 const FCoordinate3D& destination, NwObj& frame,
                                                 Vantrix3dAPI& engine) {
    // The cheapest label first, over as many runs and levels as the way takes; a place is
    // left once, and a label that has reached the destination ends the search.
    std::vector<StairLabel> open{{&first, from, WalkPath{}, 0, false}};
    std::vector<std::pair<WalkLevel*, std::int32_t>> left;
    while (!open.empty()) {
        const auto cheapest = std::min_element(
            open.begin(), open.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; });
        // Moved out before the erase, which would destroy the label along with its path.
        StairLabel label = std::move(*cheapest);
        open.erase(cheapest);
        // Has to precede the check for places already left, since the destination may itself be a
        // place the search has gone through.
        if (label.final)
            return std::move(label.path);
        const std::pair<WalkLevel*, std::int32_t> place{label.level, label.node};
        if (std::find(left.begin(), left.end(), place) != left.end())
            continue;
        left.push_back(place);
        WalkLevel& here = *label.level;
        if (here.level() == destination.level) {
            const std::int32_t to = here.nodeAt(destination.x, destination.y);
            if (std::optional<WalkPath> tail =
                    to >= 0 ? here.search(label.node, to) : std::nullopt) {
                WalkPath whole = label.path;
                appendStretch(whole, *tail, label.cost);
                // Queued instead of returned, because a way over further stairs may be shorter. If
                // this one totals 60 and an open label stands at 20, that label is taken first,
                // and with 25 left to walk its 45 wins.
                open.push_back(
                    {&here, to, std::move(whole), label.cost + tail->totalLength(), true});
            }
        }
        for (const FCoordinate3DPair& run : stairs_) {
            for (const auto& [foot, top] :
                 {std::pair{run.first, run.second}, {run.second, run.first}}) {
                // Each run is tried in both directions, and only from the level the label stands
                // on. A run within one level is no change of level; it already went into that
                // level's build among the links.
                if (foot.level != here.level() || top.level == foot.level)
                    continue;
                const std::int32_t footNode = here.nodeAt(foot.x, foot.y);
                std::optional<WalkPath> stretch =
                    footNode >= 0 ? here.search(label.node, footNode) : std::nullopt;
                if (!stretch)
                    continue;
                // The other level's record may be new: the records are held apart from the
                // table, so the labels' levels stay valid.
                WalkLevel* above = builtLevel(top.level, frame, engine);
                if (!above)
                    return std::nullopt;
                const std::int32_t topNode = above->nodeAt(top.x, top.y);
                if (topNode < 0)
                    continue;
                // Example: a label at cost 10, a stretch of 20 and a run costing 5 give 35, and
                // the points of the next stretch have 35 added to their distances. The path is
                // copied because several runs can continue from the same label.
                WalkPath way = label.path;
                appendStretch(way, *stretch, label.cost);
                const double cost = label.cost + stretch->totalLength() + stepCost(foot, top);
                open.push_back({above, topNode, std::move(way), cost, false});
            }
        }
    }
    return std::nullopt;
}

// An object counts as unreachable when its node has no neighbour although the level has other
// nodes; a single node on a level is not reported.
std::vector<NwObj*> RouteNetwork::unreachableObjects(const WalkLevel& level) const {
    std::vector<NwObj*> lost;
    for (const auto& [object, position] : located_) {
        if (position.level != level.level())
            continue;
        const std::int32_t node = level.nodeAt(position.x, position.y);
        if (node >= 0 && level.nodes()[node].neighbours.empty() && level.nodes().size() > 1)
            lost.push_back(object);
        // Goes one past the limit on purpose: the surplus object tells unreachableList that there
        // are more than it names.
        if (lost.size() > namedUnreachable)
            break;
    }
    return lost;
}

// With a limit of 2 and three objects, the first two names stand on lines of their own and an
// ellipsis follows the second.
std::string RouteNetwork::unreachableList(const std::vector<NwObj*>& objects) {
    std::string text;
    for (std::size_t i = 0; i < objects.size() && i < namedUnreachable; ++i) {
        text += i == 0 ? "    " : ",\n    ";
        text += objects[i]->getName();
    }
    text += objects.size() > namedUnreachable ? ", \u2026\n" : "\n";
    return text;
}

// Returns what the last collection stored, so it is meaningful only after collectWalkingData has
// run for the current model.
FCoordinate3D RouteNetwork::positionOf(const NwObj* object) {
    if (object && object->isKindOf(NwWorkplace::Class()))
        return static_cast<const NwWorkplace*>(object)->worldPosition();
    if (object && object->isKindOf(NwWorkerPool::Class()))
        return static_cast<const NwWorkerPool*>(object)->worldPosition();
    return {};
}

std::shared_ptr<WalkPath> RouteNetwork::findWalkPath(const NwObj* startObject,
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
        return nullptr;
    }
    if (!valid_ || owner() != controller) {
        // Done while owner_ still names the former controller, so that its walks are counted
        // there.
        invalidate();
        if (owner_)
            owner_->forgetIt();
        owner_ = controller->getObjLink();
        collectWalkingData(*frame, *engine);
        std::vector<std::int32_t> distinct;
        for (const FCoordinate3D& point : terminals_)
            if (std::find(distinct.begin(), distinct.end(), point.level) == distinct.end())
                distinct.push_back(point.level);
        // Exactly maxLevels levels are still accepted. Beyond that valid_ stays false, so the next
        // request collects and checks again.
        if (distinct.size() > maxLevels) {
            ResMessage::load(tooManyLevelsMessage).showError();
            failure = Failure::noPath;
            return nullptr;
        }
        valid_ = true;
    }
    const FCoordinate3D start = temporaryStart ? *temporaryStart : positionOf(startObject);
    const FCoordinate3D destination = positionOf(&target);
    if (start.level == WalkGeometry::noLevel) {
        failure = Failure::startNotIn3D;
        return nullptr;
    }
    if (destination.level == WalkGeometry::noLevel) {
        failure = Failure::destinationNotIn3D;
        return nullptr;
    }
    WalkLevel* first = builtLevel(start.level, *frame, *engine);
    if (!first) {
        failure = Failure::aborted;
        return nullptr;
    }
    // A temporary start neither looks up nor stores a kept path; it is an arbitrary point on the
    // way, not the place of an object.
    if (!temporaryStart)
        if (std::shared_ptr<WalkPath> kept = first->keptPath(start, destination))
            return kept;
    std::int32_t from = first->nodeAt(start.x, start.y);
    // A worker under way starts from where it is, seeing what it can see from there.
    const bool underWay = temporaryStart && from < 0;
    if (underWay)
        from = first->addTemporaryNode(start.x, start.y);
    std::optional<WalkPath> path;
    if (start.level == destination.level) {
        const std::int32_t to = first->nodeAt(destination.x, destination.y);
        if (from >= 0 && to >= 0)
            path = first->search(from, to);
    }
    // Another level, or no way on this one: up and down the stairs.
    if (!path && from >= 0 && !buildAborted_)
        path = overStairs(*first, from, destination, *frame, *engine);
    // The node belongs to this one request and must go before the level serves another; no return
    // may be placed between adding and removing it.
    if (underWay)
        first->removeTemporaryNode();
    if (!path) {
        failure = buildAborted_ ? Failure::aborted : Failure::noPath;
        return nullptr;
    }
    auto found = std::make_shared<WalkPath>(std::move(*path));
    // Kept with the start level even when the way leads to another one, as the lookup above asks
    // that level.
    if (!temporaryStart)
        first->keepPath(start, destination, found);
    return found;
}
