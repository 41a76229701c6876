/*
 * Models a track with two lanes running in opposite senses and works out which connectors,
 * neighbours and lanes a vehicle can reach. A connector belongs to the start or the end point
 * according to its flip flags, and walkWaysOut lists the ways at the point a lane leaves by;
 * counting, numbered access and routing run on that walk. Pitch, traffic side and both destination
 * lists are each owned or inherited, as recorded in own_; passSettingsOn carries changes to
 * derived tracks. Script calls come in through accessMember, which forwards lane members to the
 * lane's element.
 */
#include "KorvantCore/blocks/Nw2Way.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

namespace {

namespace Nw2WayMember {
// Ids are shared by the English and German rows. Those from firstHidden to lastHidden must stay
// contiguous, because memberTable removes the whole range from 7 to 12 by counting through it.
enum Id : std::int32_t {
    trackPitch = 1,
    traffic = 2,
    destListA = 3,
    destListB = 4,
    laneA = 5,
    laneB = 6,
    // The node's neighbour members, which a two-lane track answers per lane only.
    firstHidden = 7,
    pred = 7,
    numPred = 8,
    succ = 9,
    numSucc = 10,
    predConnector = 11,
    succConnector = 12,
    lastHidden = 12,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(trackPitch, "TrackPitch", english, dtLength).writable(),
    member(trackPitch, "Spurabstand", german, dtLength).writable(),
    member(traffic, "Traffic", english, dtString).writable(),
    member(traffic, "Verkehr", german, dtString).writable(),
    member(destListA, "DestListA", english, dtPath).writable(),
    member(destListA, "ZiellisteA", german, dtPath).writable(),
    member(destListB, "DestListB", english, dtPath).writable(),
    member(destListB, "ZiellisteB", german, dtPath).writable(),
    member(laneA, "A", both, dtObject).observable(),
    member(laneB, "B", both, dtObject).observable(),
    member(pred, "pred", english, dtObject).method().args({dtInteger}, -1),
    member(pred, "vg", german, dtObject).method().args({dtInteger}, -1),
    member(numPred, "NumPred", english, dtInteger),
    member(numPred, "AnzahlVG", german, dtInteger),
    member(succ, "succ", english, dtObject).method().args({dtInteger}, -1),
    member(succ, "nf", german, dtObject).method().args({dtInteger}, -1),
    member(numSucc, "NumSucc", english, dtInteger),
    member(numSucc, "AnzahlNF", german, dtInteger),
    member(predConnector, "predConnector", english, dtObject).method().args({dtInteger}, -1),
    member(predConnector, "vgKante", german, dtObject).method().args({dtInteger}, -1),
    member(succConnector, "succConnector", english, dtObject).method().args({dtInteger}, -1),
    member(succConnector, "nfKante", german, dtObject).method().args({dtInteger}, -1),
    endOfRows(Nw2Way::members),
};
// clang-format on
} // namespace Nw2WayMember

constexpr std::uint8_t allOwnBits =
    Nw2Way::ownPitch | Nw2Way::ownTraffic | Nw2Way::ownListA | Nw2Way::ownListB;

} // namespace

XQHRuntimeClass Nw2Way::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "Nw2Way",
                                             sizeof(Nw2Way)};
constinit MemberTable Nw2Way::members("Nw2Way", Nw2WayMember::rows);
const ClassFactory::Registration Nw2Way::factory = {
    "Nw2Way", "Nw2Way", [](int mode) -> NwObj* { return new Nw2Way(nullptr, mode); }};

Nw2Way::Nw2Way(Nw2Way* templateObject, int mode) : FramedBlock(templateObject, mode) {
    // A curve that came with the base class is told about its two-way owner before the settings
    // are taken; there may be none.
    if (PolyCurve* copied = curve())
        copied->ownerIsTwoWay();
    if (templateObject) {
        pitch_ = templateObject->pitch_;
        leftHand_ = templateObject->leftHand_;
        // A new class owns all four settings, modes above it keep the template's bits, and lower
        // modes own nothing. The bits must stand before the lists are derived, since owns reads
        // them.
        own_ = mode == modeNewClass ? allOwnBits : mode > modeNewClass ? templateObject->own_ : 0;
        listA_.derive(templateObject->listA_, owns(ownListA));
        listB_.derive(templateObject->listB_, owns(ownListB));
        return;
    }
    own_ = mode == modeCopy ? 0 : allOwnBits;
    listA_.setOwn(owns(ownListA));
    listB_.setOwn(owns(ownListB));
    if (mode == modeCopy)
        return;
    auto station = std::make_unique<TwinCarrier>(*this, nullptr, modeNewClass);
    std::uint32_t error = 0;
    station->changeCapacity(-1, true, error);
    station->setResourceType(UnitStatistics::transport, true);
    setCarrier(std::move(station));
    setName(ClassKeywords::displayName(ClassKeywords::twoLaneTrackName).c_str(), 4);
}

const XQHRuntimeClass* Nw2Way::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Nw2Way::cloneObject(int mode) {
    return new Nw2Way(this, mode);
}

std::size_t Nw2Way::memUsage() const {
    return NwPolyNode::memUsage() + listA_.memUsage() + listB_.memUsage();
}

bool Nw2Way::setPitch(double pitch, std::uint32_t& message) {
    // Zero is allowed; a negative pitch leaves both value and ownership as they were.
    if (pitch < 0) {
        message = CommonMessages::negativeValue;
        return false;
    }
    // Setting a value makes it the track's own even when it equals the current one; geometry and
    // derived tracks are touched only by a real change.
    own_ |= ownPitch;
    if (pitch != pitch_) {
        pitch_ = pitch;
        updateCurveGeometry();
        passSettingsOn();
    }
    return true;
}

bool Nw2Way::setTraffic(const char* name, std::uint32_t& message) {
    // The flag doubles as index: false picks trafficNames[0], true trafficNames[1]. A null or
    // unknown name falls through to the error.
    for (bool left : {false, true})
        if (name && compareNamesNoCase(name, trafficNames[left ? 1 : 0]) == 0) {
            own_ |= ownTraffic;
            if (left != leftHand_) {
                leftHand_ = left;
                updateCurveGeometry();
                passSettingsOn();
            }
            return true;
        }
    message = CommonMessages::outOfRange;
    return false;
}

// Equal flip flags on both ends keep the lane, a single flip swaps it: with flipPred set and
// flipSucc clear, lane A continues as lane B.
Nw2Way::Lane Nw2Way::laneBehind(const NwArc& arc, Lane lane) {
    const bool alike = arc.hasFlag(NwArc::flipPred) == arc.hasFlag(NwArc::flipSucc);
    return alike ? lane : (lane == laneA ? laneB : laneA);
}

TwinCarrier* Nw2Way::twinCarrier() const {
    TolvaneObject* station = getCarrier();
    return station && station->isKindOf(TwinCarrier::Class()) ? static_cast<TwinCarrier*>(station)
                                                              : nullptr;
}

// Null when the node has no twin carrier, so callers must check the result.
PE_PassiveLane* Nw2Way::laneElement(Lane lane) const {
    TwinCarrier* station = twinCarrier();
    if (!station)
        return nullptr;
    return lane == laneA ? &station->laneA() : &station->laneB();
}

void Nw2Way::refreshUnitAnimation(const DrawRecord& record) {
    if (TwinCarrier* station = twinCarrier()) {
        drawUnitsOnCurve(station->laneA(), laneA, record);
        drawUnitsOnCurve(station->laneB(), laneB, record);
    }
}

// Ways out

namespace {

// Where a connector joins the track: an outgoing one at the end point unless it leaves
// flipped, an incoming one at the start point unless it arrives flipped.
bool sitsAtEndPoint(const NwArc& arc, bool outgoing) {
    return outgoing ? !arc.hasFlag(NwArc::flipPred) : arc.hasFlag(NwArc::flipSucc);
}

// Two-lane tracks and interfaces can be reached against the direction of a connector; connectorAt
// and announceAtExit rely on this test.
bool joinsLanes(const BaseNode* node) {
    return node && (node->isKindOf(Nw2Way::Class()) || node->isKindOf(Interface::Class()));
}

} // namespace

// Calls visit for each way out of the lane until visit returns false. lookThrough decides about
// interfaces: true reports the node behind, false the interface itself. Lane A going forward and
// lane B reversing leave at the end point, the other two cases at the start point.
template <class Visit>
void Nw2Way::walkWaysOut(bool reversing, Lane lane, bool lookThrough, Visit visit) const {
    // Lane A runs from the start point to the end point, lane B back.
    const bool leavesAtEnd = (lane == laneA) != reversing;
    // Successors are visited before predecessors, and this order fixes the numbers of the ways.
    for (bool outgoing : {true, false}) {
        const ArcList& arcs = outgoing ? successors() : predecessors();
        for (std::int32_t i = 0; i < arcs.count(); ++i) {
            NwArc* arc = arcs.at(i);
            if (sitsAtEndPoint(*arc, outgoing) != leavesAtEnd)
                continue;
            BaseNode* other = outgoing ? arc->succNode() : arc->predNode();
            WayOut way{nullptr, arc, std::nullopt};
            const bool throughInterface = other && other->isKindOf(Interface::Class());
            if (throughInterface && !lookThrough) {
                way.node = static_cast<Node*>(other);
                if (!visit(way))
                    return;
                continue;
            }
            // Filled by the call below, and read only when the node found behind the connector is
            // a two-lane track.
            bool behindOnLaneB = false;
            BaseNode* behind =
                outgoing ? arc->laneTowardsTarget(lane == laneB, reversing, behindOnLaneB)
                         : arc->laneTowardsSource(lane == laneB, reversing, behindOnLaneB);
            if (!behind || !behind->isKindOf(Node::Class())) {
                // An interface is a numbered way also where it leads nowhere.
                if (throughInterface && !visit(way))
                    return;
                continue;
            }
            way.node = static_cast<Node*>(behind);
            // Only a two-lane track gives the way a lane, so a set lane implies a node of that
            // kind; elementBehind relies on that node being there.
            if (behind->isKindOf(Nw2Way::Class()))
                way.lane = behindOnLaneB ? laneB : laneA;
            if (!visit(way))
                return;
        }
    }
}

// Interfaces that lead nowhere are visited with a null node and not counted, though wayOut does
// number them: behind one such interface, a single real way counts as 1 but has number 2.
std::int32_t Nw2Way::countWaysOut(bool reversing, Lane lane) const {
    std::int32_t count = 0;
    walkWaysOut(reversing, lane, true, [&](const WayOut& way) {
        count += way.node ? 1 : 0;
        return true;
    });
    return count;
}

std::optional<Nw2Way::WayOut> Nw2Way::wayOut(std::int32_t number, bool reversing, Lane lane) const {
    std::optional<WayOut> found;
    std::int32_t seen = 0;
    walkWaysOut(reversing, lane, true, [&](const WayOut& way) {
        // Asked for way 3, the visitor lets the first two pass and stops the walk at the third.
        if (++seen < number)
            return true;
        // A numbered way without a node gives an empty result.
        if (way.node)
            found = way;
        return false;
    });
    return found;
}

std::optional<Nw2Way::WayOut> Nw2Way::neighbourAt(std::int32_t number, bool reversing,
                                                  Lane lane) const {
    std::optional<WayOut> found;
    std::int32_t seen = 0;
    // With lookThrough false an interface is returned as the neighbour itself, not what lies
    // behind it.
    walkWaysOut(reversing, lane, false, [&](const WayOut& way) {
        if (++seen < number)
            return true;
        found = way;
        return false;
    });
    return found;
}

// Numbers the connectors at the lane's entry or exit point from 1. Those pointing the way of
// travel come first; those against it count only when they join a two-lane track or an interface.
// Null when the number exceeds them.
NwArc* Nw2Way::connectorAt(std::int32_t number, Lane lane, bool leaving) const {
    // Lane A arrives at the start point and leaves at the end point, lane B the other way.
    const bool atEnd = (lane == laneA) == leaving;
    std::int32_t seen = 0;
    for (bool along : {true, false}) {
        const bool outgoing = along == leaving;
        const ArcList& arcs = outgoing ? successors() : predecessors();
        for (std::int32_t i = 0; i < arcs.count(); ++i) {
            NwArc* arc = arcs.at(i);
            if (sitsAtEndPoint(*arc, outgoing) != atEnd)
                continue;
            if (!along && !joinsLanes(outgoing ? arc->succNode() : arc->predNode()))
                continue;
            if (++seen == number)
                return arc;
        }
    }
    return nullptr;
}

// Registers the unit with the neighbours that may take it at this exit and tells whether any did.
// The walk goes on after a success, and |= still makes each call.
bool Nw2Way::announceAtExit(EventCtl* controller, MatToken& unit, bool forward, Lane lane) {
    const bool reversing = !forward;
    const bool leavesAtEnd = (lane == laneA) != reversing;
    bool registered = false;
    for (bool outgoing : {true, false}) {
        const ArcList& arcs = outgoing ? successors() : predecessors();
        for (std::int32_t i = arcs.count(); i-- > 0;) {
            NwArc* arc = arcs.at(i);
            if (sitsAtEndPoint(*arc, outgoing) != leavesAtEnd)
                continue;
            BaseNode* other = outgoing ? arc->succNode() : arc->predNode();
            if (!other || !other->isKindOf(Node::Class()))
                continue;
            // A connector arriving from an interface is driven back along, so the unit registers
            // at the node in front of that interface.
            if (!outgoing && other->isKindOf(Interface::Class())) {
                registered |=
                    static_cast<Interface*>(other)->registerAtRealPredecessor(controller, unit);
                continue;
            }
            // Other nodes are reached only along the travel sense: by outgoing connectors when
            // driving forward, by incoming ones when reversing.
            if (!joinsLanes(other) && outgoing == reversing)
                continue;
            registered |= static_cast<Node*>(other)->registerArrivingUnit(controller, unit, this,
                                                                          arc, forward);
        }
    }
    return registered;
}

// Gives the connector's place among all connectors at the same point, successors first. With two
// successors and one flipped predecessor at the end point, the predecessor gets 3.
std::int32_t Nw2Way::connectorNumber(const NwArc* arc, bool outgoing) const {
    const bool atEnd = sitsAtEndPoint(*arc, outgoing);
    std::int32_t number = 0;
    for (bool listedOutgoing : {true, false}) {
        const ArcList& arcs = listedOutgoing ? successors() : predecessors();
        for (std::int32_t i = 0; i < arcs.count(); ++i) {
            const NwArc* each = arcs.at(i);
            if (sitsAtEndPoint(*each, listedOutgoing) != atEnd)
                continue;
            ++number;
            // A connector from the track to itself is in both lists, so the list must match as
            // well as the pointer.
            if (each == arc && listedOutgoing == outgoing)
                return number;
        }
    }
    // Zero means the connector is not in the list asked for.
    return 0;
}

void Nw2Way::predecessorIndexLabel(const NwArc* arc, std::string& out) {
    out = std::to_string(connectorNumber(arc, false));
}

void Nw2Way::successorIndexLabel(const NwArc* arc, std::string& out) {
    out = std::to_string(connectorNumber(arc, true));
}

NwArc* Nw2Way::entryConnector(std::int32_t number, Lane lane) const {
    return connectorAt(number, lane, false);
}

NwArc* Nw2Way::exitConnector(std::int32_t number, Lane lane) const {
    return connectorAt(number, lane, true);
}

Nw2Way::Lane Nw2Way::letterOf(const PE_PassiveLane& lane) {
    return lane.isSecondLane() ? laneB : laneA;
}

// For a way onto a two-lane track the element is that lane's; otherwise it is the station's own.
// Null when there is no station.
ProdElement* Nw2Way::elementBehind(const WayOut& way) {
    if (way.lane && way.node->isKindOf(Nw2Way::Class()))
        return static_cast<Nw2Way*>(way.node)->laneElement(*way.lane);
    MatCarrier* station = MatCarrier::carrierOf(way.node);
    return station ? station->getElement() : nullptr;
}

// True when the way reaches the wanted object directly, by its node or lane element, or when the
// destination list met on that way names it.
bool Nw2Way::wayLeadsTo(const WayOut& way, bool reversing, OLObject& wanted) {
    if (!way.node)
        return false;
    auto* element = dynamic_cast<ProdElement*>(&wanted);
    auto* object = dynamic_cast<NwObj*>(&wanted);
    if (way.node == FootpathSearch::searchedNode(&wanted))
        return true;
    ProdElement* onto = way.lane ? elementBehind(way) : nullptr;
    if (onto) {
        if (onto == element)
            return true;
        // Lane A's list serves the way from the start point to the end point.
        const bool listA = (*way.lane == laneA) != reversing;
        // Entering lane B in reverse gives listA true, as that run goes from the start point to
        // the end point.
        return static_cast<Nw2Way*>(way.node)
            ->destinationList(listA ? laneA : laneB)
            .holds(object, way.node->location());
    }
    // Serves ways without a lane, and lanes whose element is missing; reversing is negated because
    // this method expects forward.
    const DestinationList* list = NW_Way::listEnteredOver(*way.connector, way.node, !reversing);
    return list && list->holds(object, way.node->location());
}

// Asks the connector which lane it leads onto: towards its target when forward, towards its source
// with reversing set when not.
Nw2Way::Lane Nw2Way::laneEnteredOver(NwArc& connector, bool forward, bool fromLaneB) const {
    bool ontoLaneB = false;
    const BaseNode* entered = forward ? connector.laneTowardsTarget(fromLaneB, false, ontoLaneB)
                                      : connector.laneTowardsSource(fromLaneB, true, ontoLaneB);
    // When the connector resolves to some other node, the lane follows from the flip flags alone.
    if (entered != this)
        return laneBehind(connector, fromLaneB ? laneB : laneA);
    return ontoLaneB ? laneB : laneA;
}

// The arriving connectors are tried only when nothing was recorded along the leaving ones.
void Nw2Way::noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) {
    // Over a connector arriving from an interface a vehicle drives back to the node in front
    // of that interface, never on to the interface's exits.
    if (!Interface::recordTakeOverAlong(successors(), true, successor, unit))
        Interface::recordPassageBackAlong(predecessors(), successor, unit);
}

Node* Nw2Way::routedSuccessor(MatToken& unit) {
    TwinCarrier* station = twinCarrier();
    if (!station)
        return nullptr;
    // A unit that is not on lane B's element counts as being on lane A.
    const Lane lane = unit.element() == &station->laneB() ? laneB : laneA;
    Node* chosen = nullptr;
    // Takes the first way whose node accepts the unit now; the visitor's return value ends the
    // walk there.
    walkWaysOut(!unit.movesForward(), lane, true, [&](const WayOut& way) {
        if (way.node && way.node->canAcceptUnit(unit, nullptr, -1))
            chosen = way.node;
        return chosen == nullptr;
    });
    return chosen;
}

// The unit waits in the blocking list of one lane, not at the node. A unit already there is not
// registered again, and the result comes from looking the unit up afterwards, so it tells whether
// the unit really waits.
bool Nw2Way::registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj* from,
                                  NwArc* connector, bool anyTarget) {
    TwinCarrier* station = twinCarrier();
    if (!station)
        return Node::registerArrivingUnit(controller, unit, from, connector, anyTarget);
    PE_PassiveLane& lane = station->laneFor(&unit, connector, unit.movesForward());
    auto waitsThere = [&] {
        const BlockingList* waiting = lane.blockingList();
        return waiting && waiting->contains(&unit);
    };
    if (waitsThere())
        return true;
    unit.registerAtStation(controller, &lane);
    return waitsThere();
}

// Each lane must lead to a node in both senses of travel; one dead end of the four makes the track
// unconnected.
bool Nw2Way::isUnconnected() const {
    for (Lane lane : {laneA, laneB})
        if (countWaysOut(false, lane) == 0 || countWaysOut(true, lane) == 0)
            return true;
    return false;
}

// Visits all levels of derived tracks without checking for changes; takeOriginSettings leaves
// owned values alone, and the recursion continues below them.
void Nw2Way::passSettingsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<Nw2Way*>(derivativeAt(i))) {
            derived->takeOriginSettings(*this);
            derived->passSettingsOn();
        }
}

void Nw2Way::takeOriginSettings(Node& originNode) {
    const auto& origin = static_cast<const Nw2Way&>(originNode);
    bool changed = false;
    if (!owns(ownPitch) && pitch_ != origin.pitch_) {
        pitch_ = origin.pitch_;
        changed = true;
    }
    if (!owns(ownTraffic) && leftHand_ != origin.leftHand_) {
        leftHand_ = origin.leftHand_;
        changed = true;
    }
    // One update after both comparisons is enough; the lists that follow do not touch the
    // geometry.
    if (changed)
        updateCurveGeometry();
    listA_.follow(origin.listA_);
    listB_.follow(origin.listB_);
}

std::unique_ptr<MemberList> Nw2Way::memberTable() {
    // The node's neighbour members are reached through the lanes: neither the node's rows nor
    // the ones shadowing them are listed.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(NwPolyNode::memberTable());
    for (std::int32_t id = Nw2WayMember::firstHidden; id <= Nw2WayMember::lastHidden; ++id) {
        // Two calls, since each hidden id has an English and a German row.
        list->removeById(members, id);
        list->removeById(members, id);
    }
    return list;
}

// Without a rest the result is the lane object; with one, the first part of the remaining path is
// asked of the lane's element as a member of its own.
bool Nw2Way::accessLane(Lane lane, MemberAccess& request) {
    PE_PassiveLane* element = laneElement(lane);
    if (!element)
        return false;
    if (!request.rest) {
        request.result->setAccessObject(TolvaneObjectAccess::bind(element));
        return true;
    }
    auto [first, deeper] = FailureManager::splitPath(request.rest);
    ZYQ_TableString name;
    // The copy shares the result pointer, so the answer arrives by itself, but ownership is a
    // plain value and has to be copied back.
    MemberAccess inner = request;
    inner.name = name.assign(first.c_str());
    inner.rest = deeper;
    const bool answered = element->accessMember(inner);
    request.ownership = inner.ownership;
    return answered;
}

bool Nw2Way::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

bool Nw2Way::accessMember(MemberAccess& request) {
    // In "A.succ(2)" the arguments are the lane member's.
    if (const MemberRow* row = request.rest ? members.find(request.name) : nullptr;
        row && (row->id == Nw2WayMember::laneA || row->id == Nw2WayMember::laneB))
        return accessLane(row->id == Nw2WayMember::laneA ? laneA : laneB, request);
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            const bool write = request.mode == MemberAccess::assignment;
            std::uint32_t message = 0;
            switch (id) {
            case Nw2WayMember::trackPitch:
                if (!write) {
                    result.setNumber(TransientObject::kindLength, pitch_);
                    request.ownership = owns(ownPitch) ? 1 : 0;
                } else if (!setPitch(request.assigned->numericValue(), message)) {
                    // The error goes into the result; the request itself still counts as handled.
                    result.setErrorId(message);
                }
                return true;
            case Nw2WayMember::traffic:
                if (!write) {
                    result.setString(trafficNames[leftHand_ ? 1 : 0]);
                    request.ownership = owns(ownTraffic) ? 1 : 0;
                } else if (!setTraffic(request.assigned->getString(), message)) {
                    result.setErrorId(message);
                }
                return true;
            case Nw2WayMember::laneA:
                return accessLane(laneA, request);
            case Nw2WayMember::laneB:
                return accessLane(laneB, request);
            case Nw2WayMember::destListA:
            case Nw2WayMember::destListB: {
                DestinationList& list = id == Nw2WayMember::destListA ? listA_ : listB_;
                const OwnBit bit = id == Nw2WayMember::destListA ? ownListA : ownListB;
                if (!write) {
                    result.setObjectFromPath(list.path(), location());
                    request.ownership = list.isOwn() ? 1 : 0;
                    return true;
                }
                // Keeps own_ in step with the list, which assign makes the track's own.
                own_ |= bit;
                if (list.assign(*request.assigned))
                    passSettingsOn();
                return true;
            }
            default:
                return false;
            }
        },
        [&] { return NwPolyNode::accessMember(request); });
}

bool Nw2Way::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Nw2Way");
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    // Only an owned setting is written, so an inherited value leaves no key in the file.
    if (owns(ownPitch)) {
        writer.writeKeyword("pitch");
        writer.writeSpacedDouble(pitch_);
    }
    if (owns(ownTraffic)) {
        writer.writeKeyword("LHTraffic");
        writer.writeBool(leftHand_);
    }
    listA_.writeTo("destListA", writer);
    listB_.writeTo("destListB", writer);
    writer.endBlock();
    return true;
}

int Nw2Way::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (compareNamesNoCase(keyword, "pitch") == 0) {
            reader.consumeKeyword();
            pitch_ = reader.readDouble();
            // A key in the file marks the setting as owned, the counterpart of the test in
            // writeTo.
            own_ |= ownPitch;
        } else if (compareNamesNoCase(keyword, "LHTraffic") == 0) {
            reader.consumeKeyword();
            leftHand_ = reader.readBool();
            own_ |= ownTraffic;
        } else if (compareNamesNoCase(keyword, "destListA") == 0) {
            // The list gets the reader with the keyword still unconsumed, unlike pitch and
            // LHTraffic.
            listA_.readFrom(reader);
            own_ |= ownListA;
        } else if (compareNamesNoCase(keyword, "destListB") == 0) {
            listB_.readFrom(reader);
            own_ |= ownListB;
        } else {
            return readPolyKey(reader, keyword);
        }
        return true;
    });
}

void Nw2Way::afterLoad(int phase) {
    // Without an origin there is nothing to inherit, so bits and lists are all made the track's
    // own, whichever keys were read.
    if (phase == 0 && !origin()) {
        own_ = allOwnBits;
        listA_.ownAfterLoad();
        listB_.ownAfterLoad();
    }
    NwPolyNode::afterLoad(phase);
}
