// How a transporter finds its way: the route to its final destination, the destination lists
// it works through, and its choice of successor at the end of a track.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/DestinationList.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <vector>

namespace {

// 8884 "Incorrect destination list format.\nThe data type must be 'object'."
constexpr std::uint32_t destinationListFormatMessage = 8884;
constexpr std::uint32_t routingControlText = 8272;
constexpr std::uint32_t drivingControlText = 8199;
constexpr std::uint32_t reachedControlText = 8191;
constexpr double routingTolerance = MatToken::tolerance;

// What a route can lead to: an object of the network, or an element.
OLObject* routableObject(TolvaneObject* object) {
    if (dynamic_cast<BaseNode*>(object) || dynamic_cast<ProdElement*>(object))
        return object;
    return nullptr;
}

} // namespace

// True for a vehicle standing alone or carrying the tractor flag. Other members of a train get no
// route of their own from refreshRoute or runConstructorCtrl; at a track's end they are steered by
// the route of routingHead().
bool Vehicle::routesItself() const {
    return (!frontWagon() && !rearWagon()) || hasVehicleFlag(isTractor);
}

Vehicle& Vehicle::routingHead() {
    Vehicle* head = tractor();
    return head ? *head : *this;
}

// With auto routing the last entry of route_ is the destination, so the result is null for an
// empty route or when that object is gone. Without it, the Destination is resolved afresh on each
// call.
OLObject* Vehicle::routingDestination() const {
    if (hasVehicleFlag(autoRouting))
        return route_.empty() ? nullptr : route_.back()->getOLObject();
    return resolveDestination();
}

// The target may itself be a list, or a node whose carrier is one. Null comes back for anything
// else, null targets included, and callers take that to mean a plain destination.
List* Vehicle::destinationListOf(NwObj* target) {
    TolvaneObject* list = target;
    if (target && target->isKindOf(Node::Class()))
        list = static_cast<Node*>(target)->getCarrier();
    return list && list->isKindOf(List::Class()) ? static_cast<List*>(list) : nullptr;
}

// Null has two causes here: a cell that does not hold an object, which is reported, and an object
// that is neither a node nor an element, which is passed over silently.
OLObject* Vehicle::destinationInRow(List& list, std::int32_t row) {
    TransientObject cell;
    list.getCell(1, row, cell);
    NwObj* object = nullptr;
    if (!cell.getObjectOrNull(object)) {
        ResMessage::loadUtf8(destinationListFormatMessage).reportErrorUtf8();
        return nullptr;
    }
    return routableObject(object);
}

void Vehicle::appendRouteText(std::string& text) const {
    // A single entry is just the destination without a way to it, so there is nothing to list.
    if (route_.size() < 2)
        return;
    text += ResMessage::loadUtf8(routeTextMessage).formatUtf8();
    const ProdElement* current = element();
    const Node* currentNode = current ? current->stationNode() : nullptr;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        const OLObject* entry = routeEntry(i);
        // The null test on entry matters: off a station currentNode is null, and an entry whose
        // object is gone would otherwise be marked as the present place.
        const bool here = entry && (entry == current || entry == currentNode);
        text += here ? "\n=> " : "\n     ";
        const auto* object = dynamic_cast<const TolvaneObject*>(entry);
        text += object ? object->getPath().value_or(PathVar::lostLinkText) : PathVar::lostLinkText;
    }
}

// Pushes the destination as the last entry and lets computeRoute put the way in front of it. The
// two call each other: computeRoute comes here when its destination is gone, and the entry pushed
// here is an object just found, so the nested call goes on to search. An early return leaves the
// route as the caller left it.
void Vehicle::routeToDestination() {
    NwObj* target = resolveDestination();
    if (!target)
        return;
    OLObject* destination = nullptr;
    // Types below ldtStack are read at the row this vehicle has reached; stacks and queues at row
    // 1, their front.
    if (List* list = destinationListOf(target))
        destination = destinationInRow(*list, list->dataType() < ldtStack ? destListRow_ : 1);
    else
        destination = routableObject(target);
    if (!destination)
        return;
    route_.push_back(destination->getObjLink());
    computeRoute();
}

void Vehicle::nextDestination() {
    List* list = destinationListOf(resolveDestination());
    if (!list)
        return;
    std::int32_t row = 1;
    // The vehicle keeps its own row, so vehicles sharing a list advance independently. With
    // lastUsedRow() 3, destListRow_ goes 1, 2, 3, 1; with an empty list it stays at 1 or returns
    // to it.
    if (list->dataType() < ldtStack) {
        // Past the last row the list starts again at the first.
        destListRow_ = destListRow_ >= list->lastUsedRow() ? 1 : destListRow_ + 1;
        row = destListRow_;
    } else if (auto* entries = dynamic_cast<List_1D*>(list)) {
        // A stack or a queue gives up its current entry; the next one is then at the front.
        entries->makeOwnContents();
        // The entry taken is dropped. It has to be removed before the cell is read below, or row 1
        // would still give the destination just reached.
        TransientObject taken;
        entries->popFront(taken);
    }
    TransientObject cell;
    list->getCell(1, row, cell);
    NwObj* object = nullptr;
    // Unlike destinationInRow, this keeps the two failures apart: a cell of the wrong type is
    // reported and the old route stays, while a cell without a routable object clears the route.
    if (!cell.getObjectOrNull(object)) {
        ResMessage::loadUtf8(destinationListFormatMessage).reportErrorUtf8();
        return;
    }
    OLObject* destination = routableObject(object);
    if (!destination) {
        clearRoute();
        notifyRow(rowHasRouteToDestination);
        return;
    }
    // Emptied first, so that the new destination is the sole entry when computeRoute starts.
    // computeRoute also sends the notification that the branch above has to send itself.
    clearRoute();
    route_.push_back(destination->getObjLink());
    computeRoute();
}

void Vehicle::refreshRoute() {
    if (!hasVehicleFlag(autoRouting) || !routesItself() || isClass())
        return;
    clearRoute();
    routeToDestination();
    // Needed even though computeRoute notifies too: routeToDestination may return before
    // computing, and the route has been cleared by then.
    notifyRow(rowHasRouteToDestination);
}

void Vehicle::destinationChanged() {
    refreshRoute();
}

void Vehicle::runConstructorCtrl() {
    // Fewer than two entries means that no way is known yet, so the search is run again. A route
    // that already has a way is kept.
    if (hasVehicleFlag(autoRouting) && routesItself() && route_.size() < 2) {
        clearRoute();
        routeToDestination();
    }
    MatToken::runConstructorCtrl();
}

// Takes the last entry of route_ as the destination and rebuilds everything before it. Afterwards
// the destination is again the last entry; if no way was found it stands alone, which is why other
// methods test for at least two entries.
void Vehicle::computeRoute() {
    OLObject* kept = route_.empty() ? nullptr : route_.back()->getOLObject();
    if (!route_.empty() && !kept) {
        // The destination is gone: the Destination names the next one.
        clearRoute();
        routeToDestination();
        notifyRow(rowHasRouteToDestination);
        return;
    }
    TolvaneObject* destination = FootpathSearch::trackDestination(kept);
    // The search starts at the leading segment's element, not at element(), since a long vehicle
    // may cover several tracks. element() serves when there are no segments.
    const PosSeg* lead = leadingSegment();
    ProdElement* start = lead ? lead->element : element();
    std::vector<OLObject*> entries;
    if (destination && start && start->stationNode()) {
        const bool back = hasVehicleFlag(backwards);
        const FootpathSearch::TrackQuery query{start, destination, back, weightAttr_.getEntry(),
                                               frontPosition()};
        std::vector<TolvaneObject*> route;
        BaseNode* badlyWeighted = nullptr;
        // Any result but unreachable must leave at least one entry in route, because the last is
        // cut off. A found way A, B, D for a kept destination K is stored as A, B, K, so the
        // destination stays the object that was named even where the search used another one for
        // it.
        if (FootpathSearch::shared().trackRoute(query, route, badlyWeighted) !=
            FootpathSearch::unreachable) {
            // The elements driven, then the destination as it was given.
            entries.assign(route.begin(), route.end() - 1);
        } else if (ProdElement* covering =
                       sensorElementFor(*FootpathSearch::searchedNode(destination))) {
            // The search found no way, but the vehicle already stands over a sensor that names the
            // destination. The route becomes this element and the destination: two entries, so it
            // counts as a way.
            entries.push_back(covering);
        }
    }
    if (kept)
        entries.push_back(kept);
    setRouteObjects(entries);
    notifyRow(rowHasRouteToDestination);
    const PathVar* control = controls_[routeCtrl];
    // The route is already in place at this point, so a missing control or a deletion in progress
    // suppresses the call but not the new route.
    if (!control || control->isVoid() || TolvaneObject::deletionRoot())
        return;
    if (MethodCore* core = control->resolveMethod(location(), this))
        Interpreter::queueCall(*core, this);
    else
        reportMissingControl(routeCtrl, routingControlText);
}

// Position of the end that leads in the driving direction, handed to the search as its starting
// point. With a segment from 4 to 10 this is 10 forwards and 4 backwards; without segments it is
// 0.
double Vehicle::frontPosition() const {
    const PosSeg* lead = leadingSegment();
    if (!lead)
        return 0;
    return hasVehicleFlag(backwards) ? lead->rearCoordinate() : lead->pos;
}

// Walks the covered segments from the leading one and returns the element of the first sensor that
// fits. The sensor must react to the front, or to the rear when driving backwards, must not be a
// light barrier, and must name exactly this node, resolved from the track's location.
ProdElement* Vehicle::sensorElementFor(const BaseNode& destination) const {
    const bool back = hasVehicleFlag(backwards);
    for (const PosSeg* segment = leadingSegment(); segment; segment = segment->nextOfUnit) {
        const auto* line = dynamic_cast<const PE_Line*>(segment->element);
        const BaseNode* track = line ? line->stationNode() : nullptr;
        if (!track)
            continue;
        for (std::int32_t i = 0; i < line->sensors().count(); ++i) {
            const Sensor& sensor = *line->sensors().at(i);
            const double at = sensor.absolutePosition();
            const PathVar* target = sensor.destination();
            // Both ends count, widened by the tolerance: on a segment from 4 to 10, a sensor at 4
            // or at 10 is covered despite rounding.
            const bool covered = at >= segment->rearCoordinate() - routingTolerance &&
                                 at <= segment->pos + routingTolerance;
            if (covered && !sensor.hasFlag(Sensor::lightBarrier) &&
                sensor.hasFlag(back ? Sensor::rear : Sensor::front) && target &&
                !target->isVoid() && target->resolveObject(track->location()) == &destination)
                return segment->element;
        }
    }
    return nullptr;
}

// At the end of a track

bool Vehicle::reachedAt(const ProdElement& exit, const Node& track) const {
    // Reads the route itself, not routingDestination(), so a vehicle with an empty route has
    // reached nothing here.
    const OLObject* destination = route_.empty() ? nullptr : route_.back()->getOLObject();
    if (!destination)
        return false;
    if (destination == &exit)
        return true;
    // The destination may also be a place that contains the track, such as a frame; arriving
    // anywhere inside it is enough.
    const auto* place = dynamic_cast<const NwObj*>(destination);
    return place && track.isOrLiesIn(*place);
}

// Finds the connector that leads directly to the route's next entry. Both lists are searched
// because a connector may be drivable against its direction, which drivesOver decides. Of several
// connectors to the same node, the first one met in this order wins.
Node* Vehicle::exitTowards(Node& track, const OLObject& next) const {
    const BaseNode* wanted = FootpathSearch::searchedNode(const_cast<OLObject*>(&next));
    const bool back = movingBackwards();
    // The successors from the last to the first, then the predecessors likewise.
    for (std::int32_t i = track.successors().count() - 1; i >= 0; --i) {
        NwArc& arc = *track.successors().at(i);
        BaseNode* reached = FootpathSearch::drivesOver(arc, true, back)
                                ? arc.getRealSuccessor(const_cast<Vehicle*>(this))
                                : nullptr;
        if (reached && reached == wanted && reached->isKindOf(Node::Class()))
            return static_cast<Node*>(reached);
    }
    for (std::int32_t i = track.predecessors().count() - 1; i >= 0; --i) {
        NwArc& arc = *track.predecessors().at(i);
        BaseNode* reached =
            FootpathSearch::drivesOver(arc, false, back) ? arc.getRealPredecessor() : nullptr;
        if (reached && reached == wanted && reached->isKindOf(Node::Class()))
            return static_cast<Node*>(reached);
    }
    return nullptr;
}

Node* Vehicle::laneExitTowards(const Nw2Way& track, const PE_PassiveLane& lane,
                               const OLObject& next, ProdElement*& onto) const {
    const bool reversing = !movesForward();
    const Nw2Way::Lane letter = Nw2Way::letterOf(lane);
    const BaseNode* wanted = FootpathSearch::searchedNode(const_cast<OLObject*>(&next));
    // As off a track: the outgoing connectors from the last to the first, then the incoming.
    std::int32_t count = 0;
    // Connectors are numbered from 1 without gaps, so the first number without a neighbour ends
    // the count.
    while (track.neighbourAt(count + 1, reversing, letter))
        ++count;
    // With three connectors the order is 3, 2, 1 for the outgoing ones, then 3, 2, 1 for the
    // incoming.
    for (bool outgoing : {true, false})
        for (std::int32_t number = count; number >= 1; --number) {
            const std::optional<Nw2Way::WayOut> way = track.wayOut(number, reversing, letter);
            if (!way || !way->node || (way->connector->predNode() == &track) != outgoing)
                continue;
            ProdElement* behind = Nw2Way::elementBehind(*way);
            // A route entry can be the very lane element behind the connector or stand for the
            // whole node, so either match will do. onto is set only where the way ends on a lane;
            // otherwise the transfer gets just the node.
            if ((behind && behind == &next) || way->node == wanted) {
                onto = way->lane ? behind : nullptr;
                return way->node;
            }
        }
    return nullptr;
}

// Steers this vehicle by the head's route, whose entry after the present track names the next one.
// True means that an exit was chosen and a transfer tried; moved tells how that went. False leaves
// the choice to the caller.
bool Vehicle::followRoute(Vehicle& head, const ProdElement& exit, Node& track, EventCtl& controller,
                          bool& moved) {
    const auto* lane = dynamic_cast<const PE_PassiveLane*>(&exit);
    const auto* lanes = lane ? dynamic_cast<const Nw2Way*>(&track) : nullptr;
    // A route set from a table names a two-lane track by its station's element.
    const MatCarrier* station = MatCarrier::carrierOf(&track);
    const ProdElement* entered = station ? station->getElement() : nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read anew in each attempt, since computeRoute replaces the route in between.
        const std::size_t count = head.route_.size();
        const OLObject* next = nullptr;
        // For a route A, B, C, D and exit B, next becomes C. The last entry is not matched, as
        // nothing follows it, and a route whose destination is gone is not followed at all.
        if (count >= 2 && head.route_.back()->getOLObject())
            for (std::size_t i = 0; i + 1 < count && !next; ++i)
                if (const OLObject* entry = head.route_[i]->getOLObject();
                    entry == &exit || entry == entered)
                    next = head.route_[i + 1]->getOLObject();
        ProdElement* onto = nullptr;
        Node* into = !next   ? nullptr
                     : lanes ? laneExitTowards(*lanes, *lane, *next, onto)
                             : exitTowards(track, *next);
        if (into) {
            moved = transferTo(&controller, into, onto, nullptr, -1, false, transferByMove);
            return true;
        }
        // One new search is allowed, and only for a head with auto routing; a route that was set
        // otherwise is not replaced here.
        if (attempt == 1 || !head.hasVehicleFlag(autoRouting))
            return false;
        head.computeRoute();
        if (head.route_.size() <= 1)
            return false;
    }
    return false;
}

// An exit leads to the wanted object if it ends directly at its node, or if the destination list
// met on entering over this connector holds it.
bool Vehicle::leadsTo(NwArc& over, BaseNode& reached, bool backwards, OLObject& wanted) const {
    if (&reached == FootpathSearch::searchedNode(&wanted))
        return true;
    const DestinationList* list = NW_Way::listEnteredOver(over, &reached, !backwards);
    return list && list->holds(dynamic_cast<NwObj*>(&wanted), reached.location());
}

// Gives the entry after the track on the route. If the track is missing from it or is its last
// entry, the final destination stands in.
OLObject* Vehicle::forkTarget(Vehicle& head, const ProdElement& track) const {
    if (!head.hasVehicleFlag(autoRouting))
        return head.resolveDestination();
    for (std::size_t i = 0; i + 1 < head.route_.size(); ++i)
        if (head.route_[i]->getOLObject() == &track)
            return head.route_[i + 1]->getOLObject();
    return head.routingDestination();
}

bool Vehicle::takeForkExit(Vehicle& head, Node& track, EventCtl& controller, bool& moved) {
    const bool back = movingBackwards();
    // Only the connectors ahead in the driving direction are tried, from first to last, and the
    // first whose destination list or node fits is taken.
    const ArcList& exits = back ? track.predecessors() : track.successors();
    OLObject* wanted = head.routingDestination();
    if (!wanted)
        return false;
    for (std::int32_t i = 0; i < exits.count(); ++i) {
        NwArc& arc = *exits.at(i);
        BaseNode* reached = back ? arc.getRealPredecessor() : arc.getRealSuccessor(this);
        if (!reached || !reached->isKindOf(Node::Class()))
            continue;
        if (leadsTo(arc, *reached, back, *wanted)) {
            moved = transferTo(&controller, static_cast<Node*>(reached), nullptr, nullptr, -1,
                               false, transferByMove);
            return true;
        }
    }
    return false;
}

bool Vehicle::takeLaneExit(Vehicle& head, Nw2Way& track, const PE_PassiveLane& lane,
                           EventCtl& controller, bool& moved) {
    OLObject* wanted = head.routingDestination();
    if (!wanted)
        return false;
    const bool reversing = !movesForward();
    const Nw2Way::Lane letter = Nw2Way::letterOf(lane);
    // Every connector at the point left by takes a number, an interface leading nowhere too.
    for (std::int32_t number = 1; track.neighbourAt(number, reversing, letter); ++number) {
        const std::optional<Nw2Way::WayOut> way = track.wayOut(number, reversing, letter);
        // The number may belong to a connector without a way out, so way is tested first and the
        // loop goes on to the next number.
        if (way && Nw2Way::wayLeadsTo(*way, reversing, *wanted)) {
            ProdElement* onto = way->lane ? Nw2Way::elementBehind(*way) : nullptr;
            moved = transferTo(&controller, way->node, onto, nullptr, -1, false, transferByMove);
            return true;
        }
    }
    return false;
}

// Order matters: the speed is noted while the vehicle still has it, then it is stopped, and only
// then is the control called, so the control finds a vehicle at rest.
void Vehicle::waitForControl(Vehicle& owner, Control which, std::uint32_t controlText,
                             EventCtl& controller) {
    setFlag(controlInstalledFlag, true);
    rememberSpeedForRestart(controller.now());
    stopAndHandOver(controller);
    // The train's tractor owns the control; it is told which of its members stands there.
    owner.callControl(which, controlText, this);
}

// True means the matter is settled here, by a transfer whose outcome is in moved, or by waiting
// for a control, with moved false. False leaves the move to the caller. The order is: destination
// reached, route, lone exit, destination lists, driving control.
bool Vehicle::chooseSuccessor(ProdElement& exit, EventCtl& controller, bool& moved,
                              bool noControl) {
    moved = false;
    Vehicle& head = routingHead();
    // Only the end of a track is the vehicle's to decide.
    Node* track = exit.stationNode();
    if (!track || !dynamic_cast<PE_PassiveLine*>(&exit))
        return false;
    const PathVar* bound = destination();
    if (bound && !bound->isVoid() && head.reachedAt(exit, *track)) {
        // The next destination is set before the control runs, so the control already sees it. If
        // no control takes over, the vehicle drives on below by the new route.
        head.nextDestination();
        const PathVar* control = head.controls_[destCtrl];
        if (!noControl && control && !control->isVoid()) {
            waitForControl(head, destCtrl, reachedControlText, controller);
            return true;
        }
    }
    if (!head.route_.empty() && followRoute(head, exit, *track, controller, moved))
        return true;
    // Where the way does not fork, the track's exit is the one way on. A lane leaves only over
    // the connectors at the point it drives towards.
    auto* lane = dynamic_cast<PE_PassiveLane*>(&exit);
    auto* lanes = lane ? dynamic_cast<Nw2Way*>(track) : nullptr;
    const std::int32_t exits =
        lanes ? lanes->countWaysOut(!movesForward(), Nw2Way::letterOf(*lane))
              : (movingBackwards() ? track->predecessors() : track->successors()).count();
    // With one exit or none there is nothing to choose, so neither the destination lists nor the
    // driving control are consulted.
    if (exits < 2)
        return false;
    if (lanes ? takeLaneExit(head, *lanes, *lane, controller, moved)
              : takeForkExit(head, *track, controller, moved))
        return true;
    // Last resort when no exit fits the destination. This is the member's own control, whereas the
    // destination control above is the head's.
    const PathVar* driving = controls_[driveCtrl];
    if (noControl || !driving || driving->isVoid())
        return false;
    waitForControl(*this, driveCtrl, drivingControlText, controller);
    return true;
}
