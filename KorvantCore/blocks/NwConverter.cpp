/*
 * Runs a conveyor crossing with one connector per side, where a unit goes straight on or is
 * converted between the main line (sides 0 and 2) and the cross line (1 and 3). A unit asking to
 * enter goes through canAcceptUnit, which notes it as the waiting unit, fixes its exit by the
 * strategy or a control, and lets it in once exit, size and level suit. The exit is then kept as
 * the current one, over which routedSuccessor sends the unit on. sides_ maps sides to connectors,
 * so attaching and removing connectors must keep it up to date.
 */
#include "KorvantCore/blocks/NwConverter.h"

#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <string>

XQHRuntimeClass NwConverter::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0,
                                                  "NwConverter", sizeof(NwConverter)};
std::int32_t NwConverter::classNumber = 0;
const ClassFactory::Registration NwConverter::factory = {
    "NwConverter", "NwConverter",
    [](int mode) -> NwObj* { return new NwConverter(nullptr, mode); }};

namespace {

bool onMainLine(int side) {
    return side == 0 || side == 2;
}

// Sides are numbered round the crossing: 3 gives 5 % 4 = 1, and 0 gives 2.
int oppositeOf(int side) {
    return (side + 2) % 4;
}

} // namespace

// A new class owns all settings, a duplicate those its template owned, any other copy none. flags_
// is settled first because owns() decides below between copying and sharing. Without a template,
// modeCopy leaves a shell with neither attribute list nor station element.
NwConverter::NwConverter(NwConverter* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        const NwConverter& origin = *templateObject;
        if (mode == modeNewClass)
            flags_ = ownSettings;
        else if (mode == modeDuplicate)
            flags_ = origin.flags_ & ownSettings;
        else
            flags_ = 0;
        strategy_ = origin.strategy_;
        defaultExit_ = origin.defaultExit_;
        gap_ = origin.gap_;
        attributeType_ = origin.attributeType_;
        // An own list is a deep copy; otherwise both stations point at the same list, and a change
        // made in it shows in both.
        attributes_ = owns(ownAttributeList) && origin.attributes_
                          ? std::make_shared<MUAttributeList>(*origin.attributes_)
                          : origin.attributes_;
        strategyCtrl_ = origin.strategyCtrl_;
        // A followed control is borrowed from the origin by pointer; an own one must be a separate
        // copy, since freeOwnControl destroys it.
        if (owns(ownStrategyCtrl) && strategyCtrl_)
            strategyCtrl_ = PathVar::createCopy(*strategyCtrl_);
        // These are plain pointers, so at this point they still name the origin's connectors.
        sides_ = origin.sides_;
        return;
    }
    if (mode == modeCopy) {
        // The reader sets what the file holds as own.
        flags_ = 0;
        return;
    }
    attributes_ = std::make_shared<MUAttributeList>();
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_ConverterLine>(nullptr), 1, ClassKeywords::converterName);
    // Units on a conveyor are in transport, and queue behind a unit that stops.
    station.setResourceType(UnitStatistics::transport, true);
    station.setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true);
}

NwConverter::~NwConverter() {
    freeOwnControl();
}

// Destroys an own control and just lets go of a borrowed one, so the owning flag must still
// describe the current pointer when this is called.
void NwConverter::freeOwnControl() {
    if (owns(ownStrategyCtrl))
        PathVar::destroy(strategyCtrl_);
    strategyCtrl_ = nullptr;
}

const XQHRuntimeClass* NwConverter::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwConverter::cloneObject(int mode) {
    return new NwConverter(this, mode);
}

PE_ConverterLine* NwConverter::element() const {
    return static_cast<PE_ConverterLine*>(
        BlockFrame::stationElement(*this, PE_ConverterLine::Class()));
}

// A station without an origin has nothing to follow and so owns all its settings, which also makes
// its control one that freeOwnControl destroys.
void NwConverter::afterLoad(int phase) {
    if (phase == 0 && !origin())
        flags_ |= ownSettings;
    NwPolyNode::afterLoad(phase);
}

void NwConverter::resetLinks() {
    sides_.fill(nullptr);
    FramedBlock::resetLinks();
}

// Sides

int NwConverter::sideDesignatedBy(const NwArc& arc) const {
    // The flip flag counts the opposite way at the two ends: unflipped, a connector leaves at side
    // 0 and enters at side 2, so units run along the main line from 2 to 0. The vertical flag adds
    // one: flipPred with predVertical gives 2 + 1 = 3.
    if (arc.predNode() == this)
        return (arc.hasFlag(NwArc::flipPred) ? 2 : 0) + (arc.hasFlag(NwArc::predVertical) ? 1 : 0);
    if (arc.succNode() == this)
        return (arc.hasFlag(NwArc::flipSucc) ? 0 : 2) + (arc.hasFlag(NwArc::succVertical) ? 1 : 0);
    return -1;
}

// A null connector ends the loop at once and answers -1; otherwise it would match a free side,
// whose entry is null too.
int NwConverter::sideOfConnector(const NwArc* arc) const {
    for (int side = 0; arc && side < sideCount; ++side)
        if (sides_[side] == arc)
            return side;
    return -1;
}

// A given connector decides by itself; without one, the side is found from the node the unit
// stands on now, and is -1 when no connector joins that node to this one.
int NwConverter::entranceSideOf(const NwArc* arc, MatToken* unit) const {
    if (arc || !unit)
        return sideOfConnector(arc);
    NwObj* standsOn = unit->stationNode();
    return standsOn && standsOn->isKindOf(BaseNode::Class())
               ? sideTowards(static_cast<BaseNode*>(standsOn))
               : -1;
}

int NwConverter::sideOfWaiting(TolvaneObject& waiting) const {
    if (waiting.isKindOf(MatToken::Class()))
        return entranceSideOf(nullptr, static_cast<MatToken*>(&waiting));
    return waiting.isKindOf(FlowCtrl::Class()) ? sideTowards(static_cast<FlowCtrl*>(&waiting)) : -1;
}

// A connector coming in from the node is preferred to one going out to it, so nodes joined both
// ways get the side of the incoming one.
int NwConverter::sideTowards(BaseNode* node) const {
    auto* self = const_cast<NwConverter*>(this);
    const NwArc* arc = self->predecessorArcFrom(node);
    return sideOfConnector(arc ? arc : self->successorArcTo(node));
}

Node* NwConverter::nodeAt(int side) const {
    const NwArc* arc = connectorAt(side);
    if (!arc)
        return nullptr;
    BaseNode* other = arc->predNode() == this ? arc->succNode() : arc->predNode();
    return other && other->isKindOf(Node::Class()) ? static_cast<Node*>(other) : nullptr;
}

// Looks through the connector to the node really reached, where nodeAt stops at the direct
// neighbour. Over a connector that enters here the unit would travel backwards, so the real
// predecessor is its target.
Node* NwConverter::nodeReachedAt(int side, MatToken& unit) const {
    NwArc* arc = connectorAt(side);
    if (!arc)
        return nullptr;
    BaseNode* other =
        arc->predNode() == this ? arc->getRealSuccessor(&unit) : arc->getRealPredecessor();
    return other && other->isKindOf(Node::Class()) ? static_cast<Node*>(other) : nullptr;
}

bool NwConverter::isConnectedAt(int side) const {
    NwArc* arc = connectorAt(side);
    if (!arc)
        return false;
    BaseNode* other =
        arc->predNode() == this ? arc->firstRealSuccessor() : arc->getRealPredecessor();
    return other && other->isKindOf(Node::Class());
}

// Works from the first curve segment: l is the converting point's share of the length, r its share
// of the width. With a length of 40 and l = 0.25, side 0 lies 30 ahead of the point and side 2
// lies 10 behind it; sides 1 and 3 split the width in the same way by r.
std::optional<NwObj::Pair> NwConverter::sidePosition(int side) const {
    const PolyCurve* line = curve();
    const PE_ConverterLine* conveyor = element();
    if (!line || line->points().size() < 2 || !conveyor || side < 0 || side >= sideCount)
        return std::nullopt;
    const DCoordinate3d& first = line->points()[0].coord;
    const DCoordinate3d& second = line->points()[1].coord;
    const double length = std::hypot(second.x - first.x, second.y - first.y);
    const double angle = std::atan2(second.y - first.y, second.x - first.x);
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double w = line->curveWidth();
    const double l = conveyor->relPointL();
    const double r = conveyor->relPointW();
    // Along and across the segment from the converting point, sides in order 0 to 3.
    const double along[] = {(1 - l) * length, 0, -l * length, 0};
    const double across[] = {0, (1 - r) * w, 0, -r * w};
    const double d = along[side];
    const double c = across[side];
    const double pointX = first.x + l * length * cosA - (r - 0.5) * w * sinA;
    const double pointY = first.y + l * length * sinA + (r - 0.5) * w * cosA;
    return Pair{positionX() + CurveMath::roundToPixel(pointX) +
                    CurveMath::roundToPixel(cosA * d - sinA * c),
                positionY() + CurveMath::roundToPixel(pointY) +
                    CurveMath::roundToPixel(cosA * c + sinA * d)};
}

// Ends count from 1: end 1 is side 2, the start of the main line, and end 2 is side 0, its far
// end. Other ends, or sides without a position, are left to the base.
std::optional<NwObj::Pair> NwConverter::endPosition(int end) const {
    static constexpr int sideOfEnd[] = {2, 0, 3, 1};
    if (end >= 1 && end <= sideCount)
        if (std::optional<Pair> position = sidePosition(sideOfEnd[end - 1]))
            return position;
    return NwPolyNode::endPosition(end);
}

// Squared distances order as the distances do. A tie keeps the side tried first, so the main line
// goes before the cross line.
int NwConverter::nearestSide(std::int32_t x, std::int32_t y) const {
    int nearest = -1;
    double best = 0;
    for (int side : {0, 2, 1, 3}) {
        const std::optional<Pair> at = sidePosition(side);
        if (!at)
            return -1;
        const double dx = at->first - x;
        const double dy = at->second - y;
        if (const double distance = dx * dx + dy * dy; nearest < 0 || distance < best) {
            nearest = side;
            best = distance;
        }
    }
    return nearest;
}

int NwConverter::sideOfPoint(Pair point) const {
    const int side = nearestSide(point.first, point.second);
    return side >= 0 ? side : NwPolyNode::sideOfPoint(point);
}

std::optional<NwObj::Pair> NwConverter::nearestSidePoint(std::int32_t x, std::int32_t y) const {
    return sidePosition(nearestSide(x, y));
}

void NwConverter::pruneSides() {
    for (NwArc*& arc : sides_)
        if (arc && indexOfPredecessorArc(arc) == 0 && indexOfSuccessorArc(arc) == 0)
            arc = nullptr;
}

// The axis the unit on the conveyor follows now: its entrance's until the direction has changed,
// then its exit's. A unit from 2 to 1 answers true first and false afterwards; an empty conveyor
// counts as main line.
bool NwConverter::carriesAlongMainLine() const {
    const PE_ConverterLine* line = element();
    if (!line || !line->firstSegment())
        return true;
    return onMainLine(line->hasFlag(PE_ConverterLine::directionChanged) ? currentExit_
                                                                        : currentEntrance_);
}

namespace {

bool refuseConnector(std::uint32_t number, BaseNode::Refusal& refusal) {
    refusal.number = number;
    refusal.text = ResMessage::loadUtf8(number).formatUtf8();
    return false;
}

} // namespace

// Leaves the given connector out if it is listed. With the new one among four, 3 remain and it
// passes; among five, 4 remain and it is refused.
int NwConverter::connectorsBesides(const NwArc* arc) const {
    return predecessors().count() + successors().count() -
           (indexOfPredecessorArc(arc) > 0 ? 1 : 0) - (indexOfSuccessorArc(arc) > 0 ? 1 : 0);
}

bool NwConverter::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    // Four sides take four connectors; the new one is listed already.
    if (connectorsBesides(arc) >= sideCount)
        return refuseConnector(tooManyConnectionsMessage, refusal);
    const int side = sideDesignatedBy(*arc);
    if (side >= 0 && sides_[side] && sides_[side] != arc)
        return refuseConnector(tooManyConnectionsMessage, refusal);
    if (arc->drawPredNode() && arc->drawPredNode() == arc->drawSuccNode())
        return refuseConnector(invalidConnectorMessage, refusal);
    return NwPolyNode::checkNewSuccessorArc(arc, refusal);
}

bool NwConverter::checkNewPredecessorArc(NwArc* arc, Refusal& refusal) {
    if (connectorsBesides(arc) >= sideCount)
        return refuseConnector(tooManyConnectionsMessage, refusal);
    const int side = sideDesignatedBy(*arc);
    if (side >= 0 && sides_[side] && sides_[side] != arc)
        return refuseConnector(tooManyConnectionsMessage, refusal);
    return NwPolyNode::checkNewPredecessorArc(arc, refusal);
}

void NwConverter::successorArcAttached(NwArc* arc) {
    if (const int side = sideDesignatedBy(*arc); side >= 0)
        sides_[side] = arc;
    NwPolyNode::successorArcAttached(arc);
}

void NwConverter::predecessorArcAttached(NwArc* arc) {
    if (const int side = sideDesignatedBy(*arc); side >= 0)
        sides_[side] = arc;
    NwPolyNode::predecessorArcAttached(arc);
}

// Found through the recorded side, not the connector's flags, so the entry is cleared even if the
// flags have changed since it was attached.
void NwConverter::predecessorArcRemoved(NwArc* arc) {
    if (const int side = sideOfConnector(arc); side >= 0)
        sides_[side] = nullptr;
    NwPolyNode::predecessorArcRemoved(arc);
}

void NwConverter::successorArcRemoved(NwArc* arc) {
    if (const int side = sideOfConnector(arc); side >= 0)
        sides_[side] = nullptr;
    NwPolyNode::successorArcRemoved(arc);
}

// The exit strategy

int NwConverter::chooseExit(MatToken& unit, int entrance) const {
    // The first matching row wins, so row order matters; without a match or a list the default
    // exit is taken. Whatever has no case of its own, including byMethod without a usable control,
    // goes straight across: from 2 to 0, from 1 to 3. The result is not checked here;
    // canAcceptUnit does that.
    switch (strategy_) {
    case byAttribute:
        for (std::int32_t row = 0; attributes_ && row < attributes_->count(); ++row)
            if (attributes_->rowMatches(row, unit))
                return attributes_->at(row).successor;
        return defaultExit_;
    case byName:
        for (std::int32_t row = 0; attributes_ && row < attributes_->count(); ++row) {
            const TransientObject& name = *attributes_->at(row).value;
            if (name.getKind() == TransientObject::kindString &&
                compareNamesNoCase(unit.getName(), name.getString()) == 0)
                return attributes_->at(row).successor;
        }
        return defaultExit_;
    case defaultExit:
        return defaultExit_;
    case feedIn:
        return 0;
    default:
        return oppositeOf(entrance);
    }
}

ResMessage NwConverter::feedInMessage() const {
    const std::string path = getPath().value_or(std::string{});
    return ResMessage::loadUtf8With2(feedInPredecessorMessage,
                                     MsgArg::fromString(strategyName(strategy_)),
                                     MsgArg::fromString(path.c_str()));
}

// The node directly before side 2 must be a conveyor at least gap_ long and, with checkSpace, have
// gap_ free ahead of its front unit. On a belt 5 long with the front unit at 3.5, 1.5 is free, so
// a gap of 2 has to wait. Without a node there, the gap counts as free. With report, an unsuitable
// predecessor is reported, but a lack of space is not.
bool NwConverter::feedInGapFree(bool report, bool checkSpace) const {
    Node* predecessor = nodeAt(2);
    if (!predecessor)
        return true;
    ProdElement* line = BlockFrame::stationElement(*predecessor, PE_ActiveLine::Class());
    const bool conveyor = line && line->getClass() == PE_ActiveLine::Class();
    if (!conveyor || line->length() < gap_) {
        if (report)
            feedInMessage().reportErrorUtf8();
        return false;
    }
    if (!checkSpace)
        return true;
    auto& belt = static_cast<PE_ActiveLine&>(*line);
    const PosSeg* front = belt.firstSegment();
    const double free = front ? belt.length() - front->pos : belt.length();
    return gap_ <= free;
}

bool NwConverter::refuseWith(std::uint32_t message, const std::string& first,
                             const std::string& second) const {
    ResMessage::loadUtf8With2(message, MsgArg::fromString(first.c_str()),
                              MsgArg::fromString(second.c_str()))
        .reportErrorUtf8();
    return false;
}

// Only a unit that changes between the lines is measured. On a conveyor 4 long with the converting
// point at 1, f is 1 and back is 3: a unit coming forwards from side 2 may extend 3 ahead of its
// booking point but 1 behind it.
bool NwConverter::unitFits(MatToken& unit, int entrance, int exit) const {
    const PE_ConverterLine* line = element();
    if (!line || onMainLine(entrance) == onMainLine(exit))
        return true;
    // The unit's extents from its booking point along its direction (a ahead, b behind) and
    // across it (p, q), against the room around the converting point.
    const std::uint8_t k = unit.orientation();
    const double lu = unit.extentAt(0);
    const double wu = unit.extentAt(1);
    const double bl = unit.bookPntLRel();
    const double bw = unit.bookPntWRel();
    const double a = unit.bookingOffsetAt(k);
    const double b = unit.extentAt(k) - a;
    const double pAcross[] = {bw * wu, bl * lu, (1 - bw) * wu, (1 - bl) * lu};
    const double p = pAcross[k % 4];
    const double q = unit.extentAt(static_cast<std::uint8_t>(k + 1)) - p;
    const double f = line->relPointL() * line->cvLength();
    const double back = line->cvLength() - f;
    const double r = line->relPointW() * width();
    const double s = width() - r;
    const bool forward = !unit.movingBackwards();
    struct Room {
        double a, b, p, q;
    };
    // The room is seen from the unit. Coming from the opposite side swaps both pairs, and so does
    // moving backwards; the two together cancel out, hence the comparison of forward with the
    // entrance.
    Room room{};
    if (!onMainLine(entrance))
        room = forward == (entrance == 1) ? Room{r, s, f, back} : Room{s, r, back, f};
    else
        room = forward == (entrance == 0) ? Room{f, back, r, s} : Room{back, f, s, r};
    const double t = PE_Line::tolerance;
    return a <= room.a + t && b <= room.b + t && p <= room.p + t && q <= room.q + t;
}

// With a unit still on the conveyor, the next may follow only if neither needs another level: the
// level must suit the entrance, and both exits must lie on the entrance's line. While a unit from
// 2 is to leave at 1, the next one from 2 therefore waits. The feed-in gap matters to cross-line
// units until the level is up.
bool NwConverter::mayWaitingUnitEnter(bool feedInCheck) const {
    const PE_ConverterLine* line = element();
    if (!line)
        return true;
    const bool crossEntrance = !onMainLine(waitingEntrance_);
    if (line->firstSegment()) {
        if (crossEntrance != line->isUp())
            return false;
        for (int side : {currentExit_, waitingExit_})
            if (side >= 0 && onMainLine(side) == crossEntrance)
                return false;
    }
    return !feedInCheck || strategy_ != feedIn || !crossEntrance || line->isUp() ||
           feedInGapFree(false, true);
}

MatToken* NwConverter::waitingUnit() const {
    return waitingUnit_.unit();
}

void NwConverter::setWaitingUnit(MatToken* unit) {
    waitingUnit_.set(unit);
}

// The mark goes together with the unit: left behind, it would make canAcceptUnit take a unit noted
// by awaitUnit for one whose control was asked already.
void NwConverter::forgetWaitingUnit() {
    setOwn(exitToBeSet, false);
    setWaitingUnit(nullptr);
    waitingEntrance_ = -1;
    waitingExit_ = -1;
}

void NwConverter::awaitUnit(MatToken& unit, int entrance) {
    // Nothing of a unit waited for before, deleted meanwhile, is kept.
    forgetWaitingUnit();
    setWaitingUnit(&unit);
    waitingEntrance_ = entrance;
}

// Stores nothing. The answer is -1 without a unit or while the control still has to name the exit.
int NwConverter::exitOfWaitingUnit() const {
    MatToken* unit = waitingUnit();
    if (!unit)
        return -1;
    if (waitingExit_ >= 0 || asksControlForExit())
        return waitingExit_;
    return chooseExit(*unit, waitingEntrance_);
}

bool NwConverter::asksControlForExit() const {
    return strategy_ == byMethod && strategyCtrl_ && !strategyCtrl_->isVoid();
}

// A handle that is set but yields no unit is cleared, as is one whose unit now stands towards
// another side than the one noted.
void NwConverter::forgetUnitGoneElsewhere() {
    if (!waitingUnit_.isSet())
        return;
    MatToken* unit = waitingUnit();
    if (!unit || entranceSideOf(nullptr, unit) != waitingEntrance_)
        forgetWaitingUnit();
}

// May be called repeatedly for the same unit and keeps its progress in the waiting-unit fields
// between calls. False means either a refusal or that the unit has to wait for the control, the
// unit ahead or the level.
bool NwConverter::canAcceptUnit(MatToken& unit, ProdElement* place, double position) {
    PE_ConverterLine* line = element();
    if (!line || position != -1 || (place && place != line))
        return false;
    const std::string name = getPath().value_or(std::string{});
    const int entrance = entranceSideOf(nullptr, &unit);
    if (entrance < 0) {
        ResMessage::loadUtf8(invalidConnectorMessage).reportErrorUtf8();
        return false;
    }
    forgetUnitGoneElsewhere();
    MatToken* waiting = waitingUnit();
    // One unit waits at a time. Under feed-in, though, a unit from side 2 displaces one waiting on
    // the cross line, as long as the change of level has not begun.
    if (waiting && waiting != &unit) {
        // Under the feed-in strategy the main line goes first.
        if (strategy_ != feedIn || entrance != 2 || onMainLine(waitingEntrance_) ||
            line->hasFlag(PE_ConverterLine::changingTimeStarted))
            return false;
        forgetWaitingUnit();
    } else if (strategy_ == feedIn && !onMainLine(entrance) && !feedInGapFree(true, true)) {
        return false;
    }
    const bool newlyWaiting = waitingUnit() != &unit;
    if (newlyWaiting) {
        waitingExit_ = -1;
        setWaitingUnit(&unit);
    }
    waitingEntrance_ = entrance;
    if (waitingExit_ == -1) {
        // Read before the mark is set, this tells whether the control was already called for this
        // unit. If the call could not be queued, the unit is forgotten, so that its next try asks
        // again.
        const bool asked = !newlyWaiting && owns(exitToBeSet);
        setOwn(exitToBeSet, true);
        if (asksControlForExit()) {
            // The control sets the exit; until then the unit waits. It is asked once per
            // unit, not on every retry of the predecessor.
            if (!asked && !queueStrategyControl(unit, entrance))
                forgetWaitingUnit();
            return false;
        }
        waitingExit_ = chooseExit(unit, entrance);
    }
    if (waitingExit_ == entrance || waitingExit_ < 0 || waitingExit_ >= sideCount)
        return refuseWith(invalidExitMessage, name, std::to_string(waitingExit_));
    if (!isConnectedAt(waitingExit_))
        return refuseWith(sideNotConnectedMessage, std::to_string(waitingExit_), name);
    if (!unitFits(unit, entrance, waitingExit_))
        return refuseWith(unitTooLargeMessage, unit.getPath().value_or(std::string{}), name);
    if (!mayWaitingUnitEnter(false))
        return false;
    // Set ahead of a change of level and kept when insertUnit forgets the waiting unit, so
    // routedSuccessor still knows the way.
    currentExit_ = waitingExit_;
    currentEntrance_ = waitingEntrance_;
    // The main line needs the level down and the cross line needs it up, so equal truth values
    // mean the wrong level: side 2 with the level up, or side 1 with it down.
    if (onMainLine(entrance) == line->isUp()) {
        // The converter changes its level first; the unit waits for it.
        if (!line->hasFlag(PE_ConverterLine::changingTimeStarted))
            line->startConverting(nullptr, true);
        return false;
    }
    if (Palete::unitAnimation())
        showTransferStateOfLevel();
    return Node::canAcceptUnit(unit, place, position);
}

// Needs a control that is set, which asksControlForExit has checked. The call is only queued, with
// the entrance side as its argument, so the exit is still open on return. False means that the
// path leads to no method.
bool NwConverter::queueStrategyControl(MatToken& unit, int entrance) {
    MethodCore* method = strategyCtrl_->resolveMethod(getLocation(), this);
    if (!method) {
        const std::string path = strategyCtrl_->getPath().value_or(std::string{});
        const std::string own = getPath().value_or(std::string{});
        ResMessage::loadUtf8With3(
            missingMethodMessage,
            MsgArg::fromString(ResMessage::load(destinationControlText).formatUtf8()),
            MsgArg::fromString(path.c_str()), MsgArg::fromString(own.c_str()))
            .reportErrorUtf8();
        return false;
    }
    Interpreter::Arguments arguments;
    TransientObject* side = TransientObject::allocate();
    side->setInteger(entrance);
    arguments.push_back(side);
    Interpreter::queueCallWithArgs(*method, this, &unit, std::move(arguments));
    return true;
}

// The waiting unit is forgotten after a successful insertion; a failed one leaves it waiting with
// its exit.
bool NwConverter::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    if (!Node::insertUnit(unit, place, position, mode))
        return false;
    if (waitingUnit() == &unit)
        forgetWaitingUnit();
    return true;
}

Node* NwConverter::routedSuccessor(MatToken& unit) {
    return nodeReachedAt(currentExit_, unit);
}

// Null when the exit's connector enters the station, since the unit then leaves backwards and that
// connector offers no successor.
BaseNode* NwConverter::assignedExitNode(MatToken&) {
    const NwArc* arc = connectorAt(currentExit_);
    return arc && arc->predNode() == this ? arc->succNode() : nullptr;
}

void NwConverter::noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) {
    // The unit is off the converter by now, and its exit forgotten: it left ahead over a
    // connector leaving the converter or back over one entering it.
    if (!Interface::recordTakeOverAlong(successors(), true, successor, unit))
        Interface::recordPassageBackAlong(predecessors(), successor, unit);
    turnRoundOffTheAxis(unit);
}

// Exits 2 and 3 lie on the negative ends of the axes in sidePosition, so a unit leaving there runs
// against them. It is turned once it reaches an element that is not a line.
void NwConverter::turnRoundOffTheAxis(MatToken& unit) const {
    // A unit running onto a conveyor still stands on the converter.
    const ProdElement* reached = unit.element();
    const bool againstTheAxis = currentExit_ == 2 || currentExit_ == 3;
    if (againstTheAxis && reached && reached != element() && !reached->isKindOf(PE_Line::Class()))
        unit.turnWithLoad(2);
}

// Answers 0 or a message number. An unusable side leaves the unit waiting and its mark set, so
// another side can still be given.
std::uint32_t NwConverter::setExitForWaitingUnit(std::int32_t side) {
    const NwObj* location = getLocation();
    if (!location || !location->isKindOf(Network::Class()))
        return notForClassesMessage;
    MatToken* waiting = waitingUnit();
    if (!waiting) {
        forgetWaitingUnit();
        return noEnteringUnitMessage;
    }
    // A unit that waits here no longer, gone elsewhere, is forgotten.
    PE_ConverterLine* line = element();
    if (!line || !line->isWaitingHere(*waiting)) {
        forgetWaitingUnit();
        return 0;
    }
    if (side == waitingEntrance_ || side < 0 || side >= sideCount)
        return CommonMessages::outOfRange;
    if (!isConnectedAt(side))
        return sideNotConnectedMessage;
    // Stored before the retry below, because canAcceptUnit reads it there and then no longer asks
    // the control.
    waitingExit_ = side;
    setOwn(exitToBeSet, false);
    // The waiting unit tries again now.
    if (line)
        line->tryPassOn(getEventCtl(), false);
    return 0;
}

// Refused while a unit is on the conveyor. When the level is already reached or a change is under
// way, 0 is answered and nothing is started.
std::uint32_t NwConverter::setLevel(bool up) {
    PE_ConverterLine* line = element();
    if (!line)
        return 0;
    if (line->unitCount() > 0)
        return notEmptyMessage;
    if (line->isUp() != up && !line->hasFlag(PE_ConverterLine::changingTimeStarted)) {
        const MatCarrier* station = MatCarrier::carrierOf(this);
        line->startConverting(nullptr, !station || station->unitCount() == 0);
    }
    return 0;
}

// The transfer state

void NwConverter::showTransferState(bool across, double position) {
    const TransferState shown{across, position};
    if (shown == transfer_)
        return;
    transfer_ = shown;
    invalidateCurveArea();
}

void NwConverter::showTransferStateOfLevel() {
    if (const PE_ConverterLine* line = element())
        showTransferState(line->isUp(), line->isUp() ? line->relPointL() : line->relPointW());
}

// The level is followed while a unit is on the conveyor; an empty one keeps the state shown last.
void NwConverter::refreshUnitAnimation(const DrawRecord& record) {
    const PE_ConverterLine* line = element();
    if (line && line->firstSegment())
        showTransferStateOfLevel();
    if (PolyCurve* drawn = curve(); drawn && record.dc)
        drawn->drawTransferMarker(*record.dc, {positionX(), positionY()}, transfer_.across,
                                  transfer_.position);
    NwPolyNode::refreshUnitAnimation(record);
}

// Moving statistics

void NwConverter::beginMovingPeriod(bool empty, double now) {
    (empty ? emptyMovingBegin_ : occupiedMovingBegin_) = now;
}

// -1 marks a period that is not open. Each call closes at most one, the empty one first: begun at
// 10 and closed at 13, it adds 3. With none open nothing is added, so a repeated call changes
// nothing.
void NwConverter::closeMovingPeriod(double now) {
    if (emptyMovingBegin_ != -1) {
        emptyMovingTime_ += now - emptyMovingBegin_;
        emptyMovingBegin_ = -1;
    } else if (occupiedMovingBegin_ != -1) {
        occupiedMovingTime_ += now - occupiedMovingBegin_;
        occupiedMovingBegin_ = -1;
    }
}

// The base resets first. If a unit is still on the conveyor after that, its entrance and exit are
// kept, since carriesAlongMainLine and routedSuccessor read them. For feed-in, the predecessor's
// kind and length are checked at the end, not its free space.
void NwConverter::simReset(EventCtl& controller) {
    NwPolyNode::simReset(controller);
    const PE_ConverterLine* line = element();
    if (!line || !line->firstSegment()) {
        currentEntrance_ = -1;
        currentExit_ = -1;
        showDefaultTransferState();
    }
    forgetWaitingUnit();
    emptyMovingBegin_ = occupiedMovingBegin_ = -1;
    emptyMovingTime_ = occupiedMovingTime_ = 0;
    // Outside the run the wrong predecessor is shown in a box.
    if (strategy_ == feedIn && !feedInGapFree(false, false))
        feedInMessage().showErrorUtf8();
}
