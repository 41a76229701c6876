/*
 * Moves a worker between its pool and workplaces over footpaths, freely across the walkable area,
 * or by beaming. The route has the pool or starting point first: a walk to work raises the
 * position along it, a walk home lowers it to 0. walkTo and walkHome set the route, the direction
 * flags and the first event; onMoveStep and onArrival take the events, bring the walked distance
 * up to date and go on to the next node, until arrived closes the walk. A saved route is read as
 * object numbers, which relocate turns into links.
 */
#include "KorvantCore/broker/workerGPS.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Beyond this a route length stands for no route.
constexpr double noRouteLength = 1e308;
// A time step up to this size counts as none, and updateWalkPosition books nothing for it.
constexpr double tolerance = 1e-6;
// Routes of files before this keep empty entries for nodes gone; whether the worker is beamed
// is worked out from what remains.
constexpr std::int64_t routeWithoutEmptiesVersion = 11001000;

NwFootPath* asFootpath(NwObj* node) {
    return node && node->isKindOf(NwFootPath::Class()) ? static_cast<NwFootPath*>(node) : nullptr;
}

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or(object.getName());
}

// A worker that takes its jobs only at home walks there for its next job, unless it is failed or
// paused. Asking whether it may be mediated would always say no, as it is not home yet.
ExporterStatistics::WalkStep homeWalkStep(const NwWorkerPool& home, const WorkerExporter& walker) {
    return home.getJobOrdersInPoolOnly() && walker.ResExporter::isAvailableForMediation(false)
               ? ExporterStatistics::walkToJob
               : ExporterStatistics::walkIdle;
}

} // namespace

workerGPS::~workerGPS() {
    clearRoute();
}

NwWorker& workerGPS::worker() const {
    return owner_->worker();
}

NwWorkerPool* workerGPS::pool() const {
    return owner_->pool();
}

EventCtl* workerGPS::controller() const {
    return worker().getEventCtl();
}

bool workerGPS::beamingAllowed() const {
    return pool() && pool()->travelMode() == NwWorkerPool::footpathsAndBeaming;
}

// Null for an index past the end, an empty entry, or a link that yields no NwObj. Callers lean on
// this: route_.size() - 1 wraps to a huge index on an empty route, and position_ + 1 may lie one
// past the last entry.
NwObj* workerGPS::routeNode(std::size_t index) const {
    if (index >= route_.size() || !route_[index])
        return nullptr;
    return dynamic_cast<NwObj*>(route_[index]->getOLObject());
}

void workerGPS::appendRouteLines(std::string& text) const {
    if (!isWalking() || beaming_)
        return;
    // Up to 15 nodes are listed in full. Of a longer route the first 13 and the last are shown:
    // with 20 nodes these are 0 to 12, the dots, then 19. A current node inside the gap gets no
    // arrow.
    constexpr std::size_t longRoute = 15;
    constexpr std::size_t shownHead = 13;
    text += '\n';
    const std::size_t count = route_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (count > longRoute && i == shownHead) {
            text += "\n     ...";
            i = count - 1;
        }
        text += i == position_ ? "\n=> " : "\n     ";
        const NwObj* node = routeNode(i);
        text += node ? node->getPath().value_or(std::string()) : std::string();
    }
}

// Leaves position_ alone, so a caller that changes the route's length has to set it afterwards.
void workerGPS::clearRoute() {
    for (ObjLink* link : route_)
        if (link)
            link->forgetIt();
    route_.clear();
}

void workerGPS::setRoute(std::initializer_list<NwObj*> nodes) {
    // The new links first: a node may be in both routes.
    std::vector<ObjLink*> links;
    links.reserve(std::max<std::size_t>(nodes.size(), 2));
    for (NwObj* node : nodes)
        links.push_back(node ? node->getObjLink() : nullptr);
    clearRoute();
    route_ = std::move(links);
    // A new route starts at its first entry. For a walk home, where the worker stands at the last
    // one, the caller sets position_ again after this call.
    position_ = 0;
}

void workerGPS::startAtPool(NwWorkerPool& home) {
    setRoute({&home});
    fractional_ = 0;
    reversed_ = false;
}

// Judged by the route, not by the station node. A free walk out of the pool also has position 0
// while it is under way, which is why moving freely rules this out.
bool workerGPS::isAtHome() const {
    return !isMovingFreely_ && position_ == 0 && !route_.empty() && routeNode(0) == pool();
}

NwObj* workerGPS::currentNode() const {
    if (NwObj* node = routeNode(position_); node && node == worker().stationNode())
        return node;
    return worker().stationNode();
}

// Position

void workerGPS::updateWalkPosition(EventCtl* at) {
    if (!at)
        return;
    NwWorker& self = worker();
    // The time since the last update is turned into distance at the speed and direction in force
    // now. Callers therefore run this before they change speed, route or direction.
    const double elapsed = at->absoluteTime() - self.lastUpdate().absolute();
    if (elapsed <= tolerance)
        return;
    self.moveBy(0, *at);
    // A worker standing still for a failure walks nothing meanwhile.
    if (!isWalking() || self.holdsMove())
        return;
    if (isMovingFreely_ && areaPath_) {
        const double distance = elapsed * owner_->speed();
        const double length = areaPath_->totalLength();
        // traveled_ goes first because it needs the old fractional_: at 8 of 10 with a distance of
        // 6 it gains 2, and fractional_ then stops at 10.
        traveled_ += std::min(distance, length - fractional_);
        fractional_ = std::min(fractional_ + distance, length);
        return;
    }
    // Distance on a footpath counts just while that footpath is both the current route entry and
    // the worker's location.
    const NwFootPath* footpath = asFootpath(routeNode(position_));
    if (!footpath || self.location() != footpath)
        return;
    const double distance = elapsed * owner_->speed();
    const double length = footpath->length();
    // Walking towards the start, fractional_ counts down: from 4 with a distance of 6, 4 are
    // walked and it ends at 0.
    if (!walksTowardsEnd()) {
        const double walked = std::min(distance, fractional_);
        fractional_ -= walked;
        traveled_ += walked;
        return;
    }
    traveled_ += std::min(distance, length - fractional_);
    fractional_ = std::min(fractional_ + distance, length);
}

// Walks

bool workerGPS::searchRoute() {
    // Expects the two ends in route_ and replaces them with the whole way between. On failure the
    // bare pair stays, and that is the route a beamed worker uses.
    NwObj* start = routeNode(0);
    NwObj* target = routeNode(route_.size() - 1);
    if (!start || !target || !start->isKindOf(BaseNode::Class()) ||
        !target->isKindOf(BaseNode::Class()))
        return false;
    std::vector<BaseNode*> nodes = {static_cast<BaseNode*>(start), static_cast<BaseNode*>(target)};
    const double length = FootpathSearch::shared().shortestRoute(nodes);
    if (length > noRouteLength)
        return false;
    clearRoute();
    for (BaseNode* node : nodes)
        route_.push_back(node->getObjLink());
    return true;
}

// The next node decides if there is one, otherwise the previous one with the answer turned round.
// In a route A, footpath, B, a footpath running towards B gives false and one running towards A
// gives true. With neither neighbour the answer is false.
bool workerGPS::footpathRunsAgainstRoute(const NwFootPath& footpath) const {
    if (NwObj* next = routeNode(position_ + 1))
        return !footpath.runsTowards(*next);
    NwObj* previous = position_ > 0 ? routeNode(position_ - 1) : nullptr;
    return previous && footpath.runsTowards(*previous);
}

// The delay is the distance left in the walking direction divided by the speed: at 3 of a footpath
// 10 long, 7 remain towards its end and 3 towards its start. The clamp keeps the delay from going
// negative.
void workerGPS::scheduleLeavingFootpath(const NwFootPath& footpath) {
    const double left = walksTowardsEnd() ? footpath.length() - fractional_ : fractional_;
    worker().scheduleMoveEvent(controller(), std::max(0.0, left) / owner_->speed());
}

// The workplace is bound before the walk starts. With reserved set, walkTo keeps that binding and
// does not book a walk home under way as ended.
void workerGPS::walkToWorkplace(NwWorkplace& workplace) {
    owner_->notifyAvailabilityObservers();
    owner_->bindWorkplace(&workplace);
    walkTo(workplace, true, false);
}

void workerGPS::walkToWorkplaceUnreserved(NwWorkplace& workplace, bool beam) {
    walkTo(workplace, false, beam);
}

void workerGPS::walkTo(NwWorkplace& workplace, bool reserved, bool beam) {
    // Beamed in, the worker works there at once or sends another out, whose observers may
    // delete the workplace: it goes once the worker is in.
    const KeptInUse keptPlace(workplace);
    EventCtl* at = controller();
    updateWalkPosition(at);
    // A worker sent again to the workplace it already heads for keeps its place in the line there.
    if (NwObj* target = route_.empty() ? nullptr : routeNode(route_.size() - 1);
        target != &workplace)
        leaveWaitingLine();
    // A walk home under way ends here.
    if (!reserved && goingHome_)
        owner_->walkBooked(ExporterStatistics::arriveIdle);
    // An idle worker sent elsewhere no longer keeps the workplace it entered.
    if (NwWorkplace* bound = owner_->workplace();
        !reserved && bound && bound != &workplace && owner_->isIdle())
        owner_->bindWorkplace(nullptr);
    goingHome_ = false;
    NwObj* here = currentNode();
    // Holds for a worker that is not at the pool end of its route. An event of its earlier walk
    // may still be pending and would move it along the new route, so it is cancelled.
    if (isMovingFreely_ || position_ != 0 || route_.empty() || routeNode(0) != pool()) {
        if (at)
            worker().cancelPendingEvent(*at);
        if (here == &workplace && !isMovingFreely_) {
            setRoute({&workplace});
            return;
        }
    }
    // The worker is entry 0 and the workplace the last, so position_ counts upwards on this walk.
    setRoute({here, &workplace});
    reversed_ = false;
    if (canMovingFreely_) {
        if (walkFreelyTo(workplace, false))
            bookWalkToWorkplace();
        return;
    }
    // With beam set no way is searched and the route stays a pair. Without it, the worker is
    // beamed just when the search finds no way.
    beaming_ = beam || !searchRoute();
    bookWalkToWorkplace();
    if (beaming_) {
        if (!beamingAllowed()) {
            reportNoRoute(false);
            return;
        }
        // The last position and goingWork_ must both be set before the transfer, because
        // transferInto and arrived recognise the arrival at a job by these two.
        position_ = static_cast<std::uint32_t>(route_.size() - 1);
        // Refused by a workplace kept busy, the beamed worker waits for it where it is, like one
        // that walked there, and steps in when called.
        goingWork_ = true;
        if (!transferInto(workplace)) {
            position_ = 0;
            beaming_ = false;
            return;
        }
        owner_->walkBooked(ExporterStatistics::arriveAtJob);
        return;
    }
    goingWork_ = true;
    // A worker already on a footpath goes on from the spot it has reached. The new route may lead
    // the other way, so the direction is worked out again before the leaving time.
    if (NwFootPath* footpath = asFootpath(here); footpath && worker().location() == footpath) {
        reversed_ = footpathRunsAgainstRoute(*footpath);
        scheduleLeavingFootpath(*footpath);
        return;
    }
    worker().scheduleMoveEvent(at, 0);
}

// Grants take precedence: a worker that has them walks to a job even if it carries something. A
// load without grants makes it a carrying walk, and neither makes it an idle one.
void workerGPS::bookWalkToWorkplace() {
    if (const BrokerExporter* record = owner_->record(); record && record->hasGrants())
        owner_->walkBooked(ExporterStatistics::walkToJob);
    else if (worker().carriedCount() > 0)
        owner_->carryingBooked(ExporterStatistics::carryStarts);
    else
        owner_->walkBooked(ExporterStatistics::walkIdle);
}

void workerGPS::walkHome() {
    if (goingHome_)
        return;
    leaveWaitingLine();
    NwObj* here = currentNode();
    // The binding survives when the worker stands in that very workplace, so sendOutOfWorkplace
    // drops it itself.
    if (NwWorkplace* bound = owner_->workplace(); bound && bound != here)
        owner_->bindWorkplace(nullptr);
    EventCtl* at = controller();
    if (at && !at->hasFlag(EventCtl::flagResetting))
        updateWalkPosition(at);
    goingWork_ = false;
    NwWorkerPool* home = pool();
    if (!home)
        return;
    // Nothing to walk, but a departure may already be scheduled and is called off.
    if (isAtHome()) {
        if (at)
            worker().cancelPendingEvent(*at);
        return;
    }
    const ExporterStatistics::WalkStep walk = homeWalkStep(*home, *owner_);
    if (canMovingFreely_) {
        if (!isMovingFreely_) {
            setRoute({home, here});
            position_ = 1;
        }
        if (walkFreelyTo(*home, true))
            owner_->walkBooked(walk);
        return;
    }
    owner_->walkBooked(walk);
    // A route that begins at this pool is walked back as it stands, with beaming_ as it was on the
    // way out: from entry 4 of pool, node, footpath, node, workplace the steps lead to 2 and then
    // 0. A route with another first entry is searched anew.
    if (routeNode(0) != home) {
        setRoute({home, here});
        reversed_ = false;
        beaming_ = !searchRoute();
        position_ = static_cast<std::uint32_t>(route_.size() - 1);
    }
    if (beaming_) {
        if (!beamingAllowed()) {
            reportNoRoute(true);
            return;
        }
        owner_->bindWorkplace(nullptr);
        // With position 0, and goingWork_ cleared above, arrived takes the transfer as a
        // homecoming.
        position_ = 0;
        transferInto(*home);
        owner_->walkBooked(ExporterStatistics::arriveIdle);
        return;
    }
    goingHome_ = true;
    if (NwFootPath* footpath = asFootpath(here); footpath && worker().location() == footpath) {
        reversed_ = footpathRunsAgainstRoute(*footpath);
        scheduleLeavingFootpath(*footpath);
        return;
    }
    worker().scheduleMoveEvent(at, 0);
}

// Concerns a worker walking home or standing in a pool. One on its way to work or in a workplace
// keeps its course, and its next walkHome finds that the route does not start at the new pool.
void workerGPS::poolChanged() {
    NwObj* here = worker().stationNode();
    if (goingWork_ || (!goingHome_ && !(here && here->isKindOf(NwWorkerPool::Class()))))
        return;
    // The way walked so far counts before the walk turns to the new pool.
    EventCtl* at = controller();
    updateWalkPosition(at);
    if (at)
        worker().cancelPendingEvent(*at);
    // Cleared first because walkHome returns at once while a walk home is marked as under way.
    goingHome_ = false;
    walkHome();
    // A failed worker stands where it is until its failure ends.
    if (at && owner_->failures().inFailure())
        worker().holdPendingMove(*at);
}

// Acts just on a worker that both waits and has registrations, the state transferInto sets up when
// a workplace refuses it.
void workerGPS::leaveWaitingLine() {
    NwWorker& self = worker();
    if (!self.hasFlag(MatToken::waiting) || !self.hasRegistrations())
        return;
    self.clearBlockingEntries();
    self.setWaiting(false);
}

// Goes to the next footpath or the end of the route; other nodes between are passed without a
// stop. On pool, node, footpath, node, workplace the way to work takes positions 0, 2, 4 and the
// way home 4, 2, 0.
void workerGPS::stepOn(EventCtl&) {
    if (!isWalking() || route_.empty())
        return;
    const std::uint32_t from = position_;
    const auto last = static_cast<std::uint32_t>(route_.size() - 1);
    if (goingWork_) {
        do
            ++position_;
        while (position_ < last && !asFootpath(routeNode(position_)));
    } else {
        while (position_ > 0) {
            --position_;
            if (asFootpath(routeNode(position_)))
                break;
        }
    }
    // A refused or impossible step puts the position back, so a later event can try the same step
    // again.
    NwObj* next = routeNode(std::min(position_, last));
    if (position_ > last || !next || !transferInto(*next))
        position_ = from;
}

// True when the worker has been moved into the node. position_ must already point at it, because
// enterFootpath and arrived read the route from there.
bool workerGPS::transferInto(NwObj& node) {
    NwWorker& self = worker();
    EventCtl* at = controller();
    if (NwFootPath* footpath = asFootpath(&node)) {
        self.leavePlace();
        footpath->addWalker(self);
        enterFootpath(*footpath);
        return true;
    }
    const bool destination = position_ + 1 == route_.size() && !route_.empty();
    if (node.isKindOf(NwWorkplace::Class())) {
        auto& workplace = static_cast<NwWorkplace&>(node);
        if (!workplace.admits(self)) {
            // However often it is refused, the worker registers with this workplace once.
            // goingWork_ stays set, and by it workplaceFreed knows the worker later.
            if (goingWork_) {
                if (!self.blockers().contains(&workplace))
                    self.registerAtStation(at, workplace);
                self.setWaiting(true);
            }
            return false;
        }
        self.leavePlace();
        // The walk is closed before the workplace takes the worker, so takeWorker finds goingWork_
        // already cleared. A workplace that is not the last entry is entered without ending the
        // walk.
        if (destination)
            arrived();
        workplace.takeWorker(at, self);
        return true;
    }
    if (&node == pool()) {
        self.leavePlace();
        pool()->takeHome(self);
        arrived();
        return true;
    }
    return false;
}

// Expects the owner to have the new speed already. A worker that has walked 4 of 10 when its speed
// rises from 1 to 2 needs 3 more units of time for the remaining 6.
void workerGPS::speedChanged(double previousSpeed) {
    EventCtl* at = controller();
    if (!at || !isWalking())
        return;
    // The distance so far is walked at the speed it was walked at.
    const double newSpeed = owner_->speed();
    owner_->setWalkingSpeed(previousSpeed);
    updateWalkPosition(at);
    owner_->setWalkingSpeed(newSpeed);
    if (isMovingFreely_ && areaPath_) {
        NwObj* destination = routeNode(goingWork_ ? route_.size() - 1 : 0);
        worker().scheduleArrivalEvent(
            at, std::max(0.0, areaPath_->totalLength() - fractional_) / newSpeed, destination);
        return;
    }
    if (NwFootPath* footpath = asFootpath(routeNode(position_));
        footpath && worker().location() == footpath)
        scheduleLeavingFootpath(*footpath);
}

// Towards the end the footpath starts at 0; the other way it starts at its full length and counts
// down. The direction has to be settled before that choice.
void workerGPS::enterFootpath(NwFootPath& footpath) {
    reversed_ = footpathRunsAgainstRoute(footpath);
    fractional_ = walksTowardsEnd() ? 0 : footpath.length();
    if (EventCtl* at = controller())
        worker().moveBy(0, *at);
    scheduleLeavingFootpath(footpath);
}

// The last entry while going to work is the job; entry 0 is home. The job is tested first because
// in a route of one node both are the same entry.
void workerGPS::arrived() {
    if (!route_.empty() && position_ + 1 == route_.size() && goingWork_) {
        // The path is counted in full here. With fractional_ at 0 afterwards, setAreaPath does not
        // count the same path again in part.
        if (areaPath_)
            RouteNetwork::shared().countWalk(*areaPath_, flowGroup_);
        goingWork_ = false;
        fractional_ = 0;
        reversed_ = false;
        isMovingFreely_ = false;
        owner_->walkBooked(ExporterStatistics::arriveAtJob);
        return;
    }
    // A free walk can have position 0 while still under way, so isMovingFreely_ must be cleared
    // before this call for a homecoming to count.
    if (position_ != 0 || isMovingFreely_)
        return;
    if (areaPath_ && goingHome_)
        RouteNetwork::shared().countWalk(*areaPath_, flowGroup_);
    goingHome_ = false;
    reversed_ = false;
    fractional_ = 0;
    owner_->walkBooked(ExporterStatistics::arriveIdle);
    NwWorkerPool* home = pool();
    BrokerExporter* record = owner_->record();
    // Back home, a worker that takes jobs only there may be mediated again and asks for one;
    // one that goes once its use ends asks for none.
    if (!home || !home->getJobOrdersInPoolOnly())
        return;
    owner_->notifyAvailabilityObservers();
    if (record && !record->hasGrants() && owner_->isAvailableForMediation() && owner_->broker() &&
        !worker().hasFlag(NwObj::flagDeleted))
        owner_->broker()->exporterFreed(*record);
}

// Returning false leaves the direction flags and the old path as they were.
bool workerGPS::walkFreelyTo(NwObj& destination, bool home) {
    std::shared_ptr<WalkPath> path = findFreePath(destination);
    if (!path)
        return false;
    // The old path goes after the search, which may start from a point on it, and before
    // fractional_ is cleared, from which setAreaPath works out the stretch walked.
    setAreaPath(std::move(path));
    (home ? goingHome_ : goingWork_) = true;
    EventCtl* at = controller();
    const double duration = areaPath_->totalLength() / owner_->speed();
    NwObj* here = worker().stationNode();
    // A worker already out on the area, or heading home from anywhere but a workplace, gets its
    // arrival scheduled directly. Otherwise a move event comes first, and departFreely starts the
    // walk from there.
    if (isMovingFreely_ || (home && !(here && here->isKindOf(NwWorkplace::Class())))) {
        fractional_ = 0;
        if (at)
            worker().moveBy(0, *at);
        worker().scheduleArrivalEvent(at, duration, &destination);
        return true;
    }
    worker().scheduleMoveEvent(at, 0);
    return true;
}

// A path given up on the way is counted by the thousandths walked: 5 of 20 gives 250. One not
// begun or without length is not counted, which also rules out a division by zero.
void workerGPS::setAreaPath(std::shared_ptr<WalkPath> path) {
    if (areaPath_ && fractional_ != 0 && areaPath_->totalLength() > 0)
        RouteNetwork::shared().countPartialWalk(
            *areaPath_, flowGroup_,
            static_cast<std::int32_t>(fractional_ / areaPath_->totalLength() * 1000));
    areaPath_ = std::move(path);
}

// Gives up the free path and lets setAreaPath count the stretch walked. Route and flags stay as
// they are.
void workerGPS::endWalk() {
    if (!areaPath_)
        return;
    if (flowGroup_ != 0)
        updateWalkPosition(controller());
    setAreaPath(nullptr);
}

std::shared_ptr<WalkPath> workerGPS::findFreePath(NwObj& destination) {
    // Under way, the search starts at the point reached on the current path instead of the node
    // alone, so fractional_ has to be up to date.
    FCoordinate3D underWay;
    const bool temporary = isMovingFreely_ && areaPath_;
    if (temporary) {
        const WalkPoint point = areaPath_->pointAt(fractional_);
        underWay = {point.x, point.y, WalkGeometry::levelKey(point.z)};
    }
    RouteNetwork::Failure failure = RouteNetwork::Failure::none;
    std::shared_ptr<WalkPath> path = RouteNetwork::shared().findWalkPath(
        currentNode(), temporary ? &underWay : nullptr, controller(), destination, failure);
    if (!path && !measuring_)
        reportFreeFailure(failure, destination);
    return path;
}

void workerGPS::reportFreeFailure(RouteNetwork::Failure failure, NwObj& destination) {
    EventCtl* at = controller();
    if (!at || at->hasFlag(EventCtl::flagResetting))
        return;
    NwObj* here = currentNode();
    const std::string placeName = here ? pathOf(*here) : std::string();
    switch (failure) {
    case RouteNetwork::Failure::noView:
        ResMessage::load(Vantrix3dAPI::installed() ? poolNotIn3DMessage : viewNeededMessage)
            .reportErrorUtf8();
        break;
    case RouteNetwork::Failure::startNotIn3D:
        if (here && here == pool())
            ResMessage::load(poolNotIn3DMessage).reportErrorUtf8();
        else
            ResMessage::loadUtf8With1(notIn3DMessage, MsgArg::fromString(placeName.c_str()))
                .reportErrorUtf8();
        break;
    case RouteNetwork::Failure::destinationNotIn3D:
        ResMessage::loadUtf8With1(notIn3DMessage, MsgArg::fromString(pathOf(destination).c_str()))
            .reportErrorUtf8();
        break;
    case RouteNetwork::Failure::aborted:
        // The user stopped the computation; the run stops with it.
        break;
    default:
        ResMessage::loadUtf8With3(noPathMessage, MsgArg::fromString(placeName.c_str()),
                                  MsgArg::fromString(pathOf(destination).c_str()),
                                  MsgArg::fromString(pathOf(worker()).c_str()))
            .reportErrorUtf8();
    }
}

void workerGPS::departFreely(EventCtl& at) {
    if (!areaPath_ || route_.empty())
        return;
    NwWorker& self = worker();
    NwWorkerPool* home = pool();
    NwObj* destination = nullptr;
    if (home && self.stationNode() == home) {
        // The pool holds its freely walking workers until they arrive.
        destination = routeNode(route_.size() - 1);
    } else {
        destination = goingWork_ ? routeNode(route_.size() - 1) : routeNode(0);
        // Position 0 serves both directions: on the way to work the arrival steps from here to the
        // workplace at the end of the route, and on the way home arrived asks for 0.
        position_ = 0;
        // The pool holds its freely walking workers on their way home.
        self.leavePlace();
        if (home)
            home->takeHome(self);
    }
    isMovingFreely_ = true;
    fractional_ = 0;
    self.moveBy(0, at);
    self.scheduleArrivalEvent(&at, areaPath_->totalLength() / owner_->speed(), destination);
}

void workerGPS::onMoveStep(EventRecord& record, EventCtl& at) {
    // Booked before either branch, since leaving freely or entering a footpath sets fractional_
    // anew.
    updateWalkPosition(&at);
    OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    // Move steps are sent by the place the worker is in.
    if (areaPath_ &&
        (!sender || sender == worker().stationNode() || sender == worker().getLocation()))
        departFreely(at);
    else
        stepOn(at);
}

// On the way to work isMovingFreely_ stays set until arrived clears it, so a worker refused at the
// workplace gets another arrival from workplaceFreed. On the way home it is cleared before
// arrived, which would otherwise return without booking.
void workerGPS::onArrival(EventCtl& at) {
    updateWalkPosition(&at);
    if (goingWork_) {
        stepOn(at);
        return;
    }
    NwWorkerPool* home = pool();
    if (goingHome_)
        isMovingFreely_ = false;
    if (home && worker().stationNode() != home)
        home->takeHome(worker());
    if (goingHome_)
        arrived();
}

void workerGPS::sendOutOfWorkplace() {
    // Beamed home or stepping out for another worker, the worker tells its observers, who may
    // delete it: it goes once it is out.
    const KeptInUse kept(worker());
    if (beaming_) {
        owner_->bindWorkplace(nullptr);
        returnToPool();
        return;
    }
    NwObj* here = routeNode(position_);
    if (!here || !here->isKindOf(NwWorkplace::Class()) || isMovingFreely_) {
        walkHome();
        return;
    }
    // walkHome keeps a binding to the node the worker stands in, so it is dropped here first.
    owner_->bindWorkplace(nullptr);
    walkHome();
    // The worker leaves at once, onto the footpath or on its free stretch: a failure would hold
    // a step scheduled for later, and the workplace, taken by the next worker, would no longer
    // count this one.
    EventCtl* at = controller();
    // goingHome_ is set by a walk that has really begun. Without it no way was found or the worker
    // was beamed, and there is no step to take.
    if (!at || !goingHome_ || worker().stationNode() != here)
        return;
    // walkHome has scheduled the first step, which is taken directly below; left pending, the
    // event would move the worker a second time.
    worker().cancelPendingEvent(*at);
    if (canMovingFreely_) {
        departFreely(*at);
        return;
    }
    stepOn(*at);
    // A failed worker stands where it stepped until its failure ends.
    if (owner_->failures().inFailure())
        worker().holdPendingMove(*at);
}

void workerGPS::returnToPool() {
    NwWorkerPool* home = pool();
    if (!home)
        return;
    setRoute({home});
    // In a route of the pool alone, position 0 is also the last entry. With goingWork_ still set,
    // arrived would book an arrival at a job.
    goingWork_ = false;
    // A free walk ends here: its arrival is not to come, and its path goes once it is booked.
    const bool walkedFreely = std::exchange(isMovingFreely_, false);
    if (EventCtl* at = controller(); walkedFreely && at)
        worker().cancelPendingEvent(*at);
    if (worker().stationNode() == home)
        arrived();
    else
        transferInto(*home);
    if (walkedFreely)
        areaPath_.reset();
}

// Passing null for removed asks about the destination without any node being taken away; the
// deleted flags and the unloading of the model still count.
bool workerGPS::keepsDestination(const NwObj* removed) const {
    NwObj* target = route_.empty() ? nullptr : routeNode(route_.size() - 1);
    return goingWork_ && target && target != removed && !target->hasFlag(NwObj::flagDeleted) &&
           !worker().hasFlag(NwObj::flagDeleted) && Palete::modelState() != Palete::modelUnloading;
}

void workerGPS::footpathRemoved(const NwObj& removed) {
    // The workplace going, the worker going or the model being closed send the worker home, or
    // nowhere when its pool went before.
    if (keepsDestination(&removed)) {
        // The rest of the way is skipped: the transfer below puts the worker straight into its
        // destination.
        position_ = static_cast<std::uint32_t>(route_.size() - 1);
    } else if (NwWorkerPool* home = pool()) {
        owner_->bindWorkplace(nullptr);
        setRoute({home});
        goingWork_ = goingHome_ = false;
    }
    worker().setLocation(nullptr);
    NwObj* node = routeNode(position_);
    // A workplace kept busy by another worker leaves the worker nowhere to stand but its pool.
    if (node && node != &removed && !transferInto(*node))
        returnToPool();
}

void workerGPS::refreshRoute() {
    NwWorkerPool* home = pool();
    NwObj* here = routeNode(position_);
    if (route_.size() < 2 || !home)
        return;
    // A free walk takes its path from the walkable area, not from the footpaths: only its
    // destination going turns it home.
    if (canMovingFreely_) {
        const NwObj* destination = routeNode(route_.size() - 1);
        if (goingWork_ && (!destination || destination->hasFlag(NwObj::flagDeleted)))
            walkHome();
        return;
    }
    // A worker in a node that goes is placed when the node goes.
    if (!here || here->hasFlag(NwObj::flagDeleted))
        return;
    EventCtl* at = controller();
    updateWalkPosition(at);
    // Asked before setRoute, since the answer depends on the last entry of the old route.
    const bool toWork = keepsDestination(nullptr);
    if (toWork) {
        setRoute({here, routeNode(route_.size() - 1)});
    } else if (position_ == 0 && here == home) {
        // Still at home, it stays.
        if (goingWork_ && at)
            worker().cancelPendingEvent(*at);
        goingWork_ = false;
        setRoute({home});
        return;
    } else {
        if (goingWork_) {
            goingWork_ = false;
            goingHome_ = true;
            owner_->walkBooked(homeWalkStep(*home, *owner_));
        }
        setRoute({home, here});
    }
    reversed_ = false;
    beaming_ = !searchRoute();
    // Set after the search, which may have lengthened the route: the worker is entry 0 on the way
    // to work and the last entry otherwise.
    position_ = toWork ? 0 : static_cast<std::uint32_t>(route_.size() - 1);
    NwFootPath* footpath = asFootpath(here);
    const bool onFootpath = footpath && worker().location() == footpath;
    if (onFootpath)
        reversed_ = footpathRunsAgainstRoute(*footpath);
    // A worker standing in a workplace has its way home renewed as well, but needs no event and no
    // message.
    if (!isWalking())
        return;
    if (beaming_ && !beamingAllowed()) {
        reportNoRoute(goingHome_);
        return;
    }
    // The way on may have turned or changed its length: the footpath is left at a new time.
    if (onFootpath && at) {
        worker().cancelPendingEvent(*at);
        scheduleLeavingFootpath(*footpath);
    }
}

bool workerGPS::headsFor(const NwWorkplace& workplace) const {
    return goingWork_ && !route_.empty() && routeNode(route_.size() - 1) == &workplace;
}

// True means the worker heads for this workplace and has an event to get there. One already
// pending is left alone rather than joined by a second.
bool workerGPS::workplaceFreed(NwWorkplace& workplace) {
    EventCtl* at = controller();
    NwWorker& self = worker();
    if (!at || !headsFor(workplace))
        return false;
    if (self.pendingEvent())
        return true;
    // Freely walking workers arrive; the others step on from their footpath.
    if (isMovingFreely_) {
        self.scheduleArrivalEvent(at, 0, &workplace);
        return true;
    }
    self.scheduleMoveEvent(at, 0);
    if (owner_->failures().inFailure())
        self.holdPendingMove(*at);
    return true;
}

// Applies when the worker is in the last but one entry and another workplace follows. In a route
// A, B at position 0, 0 + 2 equals the size 2, so it goes on from A to B.
void workerGPS::walkOnFrom(NwWorkplace& workplace) {
    if (route_.size() < 2 || position_ + 2 != route_.size() || routeNode(position_) != &workplace)
        return;
    NwObj* next = routeNode(position_ + 1);
    if (!next || !next->isKindOf(NwWorkplace::Class()) || workplace.workerStaysHere())
        return;
    goingWork_ = true;
    worker().scheduleMoveEvent(controller(), 0);
}

double workerGPS::routeLength(NwObj& target) {
    if (canMovingFreely_) {
        updateWalkPosition(controller());
        // An unreachable target is an ordinary answer here, so measuring_ keeps findFreePath from
        // reporting it. Neither the route nor the path in use is changed.
        measuring_ = true;
        const std::shared_ptr<WalkPath> path = findFreePath(target);
        measuring_ = false;
        return path ? path->totalLength() : FootpathSearch::unreachable;
    }
    NwObj* here = currentNode();
    if (!here || !here->isKindOf(BaseNode::Class()) || !target.isKindOf(BaseNode::Class()))
        return FootpathSearch::unreachable;
    // The search gets a list of its own with just the two nodes, so route_ stays untouched and the
    // part already walked of a footpath does not enter.
    std::vector<BaseNode*> nodes = {static_cast<BaseNode*>(here), static_cast<BaseNode*>(&target)};
    return FootpathSearch::shared().shortestRoute(nodes);
}

void workerGPS::reportNoRoute(bool home) {
    NwWorker& self = worker();
    EventCtl* at = controller();
    // Cancelled even when no message follows, so that no earlier event moves a worker without a
    // way.
    if (at)
        self.cancelPendingEvent(*at);
    if (!at || at->hasFlag(EventCtl::flagResetting))
        return;
    NwObj* target = route_.empty() ? nullptr : routeNode(home ? 0 : route_.size() - 1);
    NwObj* here = currentNode();
    if (!target || !here || target->hasFlag(NwObj::flagDeleted))
        return;
    ResMessage::loadUtf8With3(noPathMessage, MsgArg::fromString(pathOf(*here).c_str()),
                              MsgArg::fromString(pathOf(*target).c_str()),
                              MsgArg::fromString(pathOf(self).c_str()))
        .reportErrorUtf8();
}

// File

void workerGPS::writeTo(ObjFileWriter& writer) const {
    // Without a route no block is written at all, flags and distances included.
    if (route_.empty())
        return;
    writer.beginBlock("workerGPS");
    writer.writeKeyword("wpath");
    writer.writeSpacedInt(static_cast<int>(route_.size()));
    for (std::size_t i = 0; i < route_.size(); ++i)
        writer.writeObjectRef(routeNode(i));
    writer.writeKeyword("currentPosition");
    writer.writeSpacedInt(static_cast<int>(position_));
    writer.writeKeyword("traveled");
    writer.writeSpacedDouble(traveled_);
    if (fractional_ != 0) {
        writer.writeKeyword("fractional");
        writer.writeSpacedDouble(fractional_);
    }
    // A flag is written just when set, and its keyword alone sets it again, so reading counts on
    // the flags being false beforehand.
    const std::pair<bool, const char*> flags[] = {
        {goingHome_, "goingHome"},
        {goingWork_, "goingWork"},
        {reversed_, "reversed"},
        {beaming_, "beaming"},
        {canMovingFreely_, "canMovingFreely"},
        {isMovingFreely_, "isMovingFreely"},
    };
    for (const auto& [set, keyword] : flags)
        if (set)
            writer.writeKeyword(keyword);
    if (areaPath_) {
        writer.writeKeyword("areaPath");
        writer.writeSpacedInt(static_cast<int>(areaPath_->points.size()));
        // The count of crossed frames, which readAreaPath expects between the number of points and
        // the points themselves.
        writer.writeSpacedInt(0);
        for (const WalkPoint& point : areaPath_->points) {
            writer.writeSpacedDouble(point.distance);
            writer.writeSpacedFloat(point.x);
            writer.writeSpacedFloat(point.y);
            writer.writeSpacedFloat(point.z);
        }
    }
    writer.endBlock();
}

bool workerGPS::readFrom(ObjFileReader& reader) {
    // A refused part does not stop the reading; the result remembers that there was one.
    bool sound = true;
    convertsOlderRoute_ = reader.fileVersion() < routeWithoutEmptiesVersion;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "wpath") {
            reader.consumeKeyword();
            const int count = reader.readInt();
            savedRoute_.clear();
            // A count the line does not hold refuses the route before anything is sized.
            for (int i = 0; i < count && !reader.atLineEnd(); ++i)
                savedRoute_.push_back(reader.readHex64());
            if (count < 0 || savedRoute_.size() != static_cast<std::size_t>(count)) {
                savedRoute_.clear();
                sound = false;
            }
            return true;
        }
        if (keyword == "path") {
            reader.consumeKeyword();
            // The call stands left of && so that its data is taken off the line even when an
            // earlier part was refused.
            sound = readOlderRoute(reader) && sound;
            return true;
        }
        bool* flag = keyword == "goingHome"         ? &goingHome_
                     : keyword == "goingWork"       ? &goingWork_
                     : keyword == "reversed"        ? &reversed_
                     : keyword == "beaming"         ? &beaming_
                     : keyword == "canMovingFreely" ? &canMovingFreely_
                     : keyword == "isMovingFreely"  ? &isMovingFreely_
                                                    : nullptr;
        if (flag) {
            reader.consumeKeyword();
            *flag = true;
        } else if (keyword == "currentPosition") {
            reader.consumeKeyword();
            // A negative position becomes 0; one past the end is cut back in relocate, when the
            // route's length is known.
            position_ = static_cast<std::uint32_t>(std::max(0, reader.readInt()));
            // Older routes hold a direction for each entry, so their path has to be read before
            // the position for this to find it.
            if (position_ < savedAgainstRoute_.size())
                reversed_ = savedAgainstRoute_[position_] != 0;
        } else if (keyword == "length" || keyword == "remaining") {
            // Older files kept distances that are worked out anew.
            reader.consumeKeyword();
            reader.readDouble();
        } else if (keyword == "direction") {
            reader.consumeKeyword();
            // Text starting with h means home; anything else, or no text, means to work.
            const char* direction = reader.readString();
            (direction && direction[0] == 'h' ? goingHome_ : goingWork_) = true;
        } else if (keyword == "traveled") {
            reader.consumeKeyword();
            traveled_ = reader.readDouble();
        } else if (keyword == "fractional") {
            reader.consumeKeyword();
            fractional_ = reader.readDouble();
        } else if (keyword == "areaPath") {
            reader.consumeKeyword();
            sound = readAreaPath(reader) && sound;
        } else {
            return false;
        }
        return true;
    });
    return sound;
}

// Each entry is an object number followed by a signed number, of which just the sign is kept. With
// 3 entries announced and 2 on the line, both lists are emptied and false is returned, so they
// never differ in length.
bool workerGPS::readOlderRoute(ObjFileReader& reader) {
    const int count = reader.readInt();
    savedRoute_.clear();
    savedAgainstRoute_.clear();
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        savedRoute_.push_back(reader.readHex64());
        savedAgainstRoute_.push_back(reader.readInt() < 0 ? 1 : 0);
    }
    if (count >= 0 && savedRoute_.size() == static_cast<std::size_t>(count))
        return true;
    savedRoute_.clear();
    savedAgainstRoute_.clear();
    return false;
}

// Needs at least two points and exactly as many as announced. A refused path leaves areaPath_
// null, as it is reset before anything is read.
bool workerGPS::readAreaPath(ObjFileReader& reader) {
    areaPath_.reset();
    const int count = reader.readInt();
    const int crossings = reader.readInt();
    // The counts size nothing: the points are taken as the line holds them.
    WalkPath path;
    for (int i = 0; i < count && !reader.atLineEnd(); ++i) {
        WalkPoint& point = path.points.emplace_back();
        point.distance = reader.readDouble();
        point.x = reader.readFloatValue();
        point.y = reader.readFloatValue();
        point.z = reader.readFloatValue();
    }
    // Frames crossed are not kept: their entries are read past.
    for (int i = 0; i < crossings && !reader.atLineEnd(); ++i) {
        reader.readDouble();
        reader.readHex64();
    }
    if (count < 2 || crossings < 0 || path.points.size() != static_cast<std::size_t>(count))
        return false;
    // Not in the file; it follows from the height of the last point.
    path.destinationLevel = WalkGeometry::levelKey(path.points.back().z);
    areaPath_ = std::make_shared<WalkPath>(std::move(path));
    return true;
}

void workerGPS::relocate() {
    if (savedRoute_.empty())
        return;
    clearRoute();
    for (std::uint64_t number : savedRoute_) {
        // Numbers that are 0 or above the maximum are not looked up, so the cast to int cannot
        // change one.
        Object* found =
            number && number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                : nullptr;
        auto* node = dynamic_cast<NwObj*>(found);
        if (!node)
            reportMissingRelocation(number);
        // A node not found keeps an empty entry, so the entries after it stay where the saved
        // position expects them.
        route_.push_back(node ? node->getObjLink() : nullptr);
    }
    savedRoute_.clear();
    savedAgainstRoute_.clear();
    if (convertsOlderRoute_)
        convertOlderRoute();
    if (position_ >= route_.size())
        position_ = route_.empty() ? 0 : static_cast<std::uint32_t>(route_.size() - 1);
}

void workerGPS::convertOlderRoute() {
    convertsOlderRoute_ = false;
    // Closes the gaps in place: kept never runs ahead of i, so no entry is overwritten before it
    // has been looked at.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        if (route_[i])
            route_[kept++] = route_[i];
        else if (i < position_)
            --position_;
    }
    route_.resize(kept);
    // Two entries with no footpath as the second are the bare pair a route stays when no way is
    // found, so the worker counts as beamed.
    beaming_ = kept == 2 && !asFootpath(routeNode(1));
}
