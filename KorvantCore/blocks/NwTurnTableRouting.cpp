// How the turntable handles units: the angle of the predecessor a unit comes from and of the
// successor it leaves to, when the destination is decided, and how a unit is accepted, held,
// turned round and let go around a turn.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double halfTurnRadians = std::numbers::pi;
constexpr double fullTurnRadians = 2 * halfTurnRadians;

double foldedAngle(double angle) {
    const double rest = std::fmod(angle, fullTurnRadians);
    return rest < 0 ? rest + fullTurnRadians : rest;
}

struct AnchorPoint {
    double x = 0;
    double y = 0;
};

// Where a neighbour's connector meets it: the rotation point of a turntable, else the end of
// its line that faces the table, else its position.
AnchorPoint anchorTowards(const NwObj& node, bool exitEnd) {
    if (node.isKindOf(NwTurnTable::Class())) {
        const NwObj::Pair anchor = static_cast<const NwTurnTable&>(node).connectorAnchor();
        return {double(anchor.first), double(anchor.second)};
    }
    if (node.isKindOf(BaseNode::Class()))
        if (const auto end = static_cast<const BaseNode&>(node).endPosition(exitEnd ? 2 : 1))
            return {double(end->first), double(end->second)};
    return {double(node.positionX()), double(node.positionY())};
}

} // namespace

AngleEntry NwTurnTable::angleTowards(const NwObj& node, bool asPredecessor) const {
    const AnchorPoint other = anchorTowards(node, asPredecessor);
    const AnchorPoint own = anchorTowards(*this, false);
    const double towards = foldedAngle(std::atan2(other.y - own.y, other.x - own.x));
    return {foldedAngle(towards - startHeading()),
            armTowards(std::hypot(other.x - own.x, other.y - own.y))};
}

double NwTurnTable::rotationPointFraction() const {
    const double length = lineLength();
    return length > 0 ? rotationPoint_ / length : 0;
}

NwObj::Pair NwTurnTable::connectorAnchor() const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return {positionX(), positionY()};
    const double m = rotationPointFraction();
    const auto& first = line->points()[0].coord;
    const auto& second = line->points()[1].coord;
    return {positionX() + static_cast<std::int32_t>(std::round(first.x + m * (second.x - first.x))),
            positionY() +
                static_cast<std::int32_t>(std::round(first.y + m * (second.y - first.y)))};
}

std::optional<NwObj::Rect> NwTurnTable::getIconRect(bool scaled) const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return NwPolyNode::getIconRect(scaled);
    // The table sweeps a circle of its longer arm about the rotation point.
    const std::int32_t reach = static_cast<std::int32_t>(std::round(longerArm())) +
                               std::max<std::int32_t>(line->penWidth(), 0) + iconRectMargin;
    const Pair anchor = connectorAnchor();
    return Rect{anchor.first - reach, anchor.second - reach, anchor.first + reach + 1,
                anchor.second + reach + 1};
}

double NwTurnTable::longerArm() const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return 0;
    const auto& first = line->points()[0].coord;
    const auto& second = line->points()[1].coord;
    const double m = rotationPointFraction();
    return (lineLength() > 0 ? std::max(m, 1 - m) : 1) *
           std::hypot(second.x - first.x, second.y - first.y);
}

NwObj::Pair NwTurnTable::longerArmOnAxis(Pair anchor, Pair towards) const {
    const std::int32_t arm = static_cast<std::int32_t>(std::lround(longerArm()));
    const std::int64_t dx = std::int64_t(towards.first) - anchor.first;
    const std::int64_t dy = std::int64_t(towards.second) - anchor.second;
    if (std::llabs(dx) >= std::llabs(dy))
        return {anchor.first + (dx >= 0 ? arm : -arm), anchor.second};
    return {anchor.first, anchor.second + (dy > 0 ? arm : -arm)};
}

NwObj::Pair NwTurnTable::connectorPoint(const NwArc& arc) const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return NwPolyNode::connectorPoint(arc);
    const bool exit = arc.drawPredNode() == this;
    const NwObj* other = exit ? arc.succNode() : arc.predNode();
    const Pair anchor = connectorAnchor();
    const double m = rotationPointFraction();
    const auto& first = line->points()[0].coord;
    const auto& second = line->points()[1].coord;
    if (!other) {
        // The line's own end, as it lies about the rotation point.
        const auto& end = exit ? second : first;
        const double pivotX = first.x + m * (second.x - first.x);
        const double pivotY = first.y + m * (second.y - first.y);
        return {anchor.first + static_cast<std::int32_t>(std::lround(end.x - pivotX)),
                anchor.second + static_cast<std::int32_t>(std::lround(end.y - pivotY))};
    }
    const AngleArray* angles = exit ? exitAngles_ : entryAngles_;
    const std::int32_t index = (exit ? indexOfSuccessorArc(&arc) : indexOfPredecessorArc(&arc)) - 1;
    const AnchorPoint there = anchorTowards(*other, !exit);
    if (!angles || !angles->holds(index)) {
        // Without an angle the connector meets the longer arm on the axis it leaves by: towards
        // its nearest corner, or the node when it has none.
        Pair towards{static_cast<std::int32_t>(std::lround(there.x)),
                     static_cast<std::int32_t>(std::lround(there.y))};
        if (const NwArc::CornerPoints* corners = arc.cornerPoints(); corners && !corners->empty())
            towards = exit ? corners->front() : corners->back();
        return longerArmOnAxis(anchor, towards);
    }
    const double drawn = std::hypot(second.x - first.x, second.y - first.y);
    const double distance = std::hypot(there.x - anchor.first, there.y - anchor.second);
    const double arm = armTowards(distance) == 0 ? m * drawn : (1 - m) * drawn;
    const double theta = startHeading() + angles->at(index).angle;
    return {anchor.first + static_cast<std::int32_t>(std::lround(arm * std::cos(theta))),
            anchor.second + static_cast<std::int32_t>(std::lround(arm * std::sin(theta)))};
}

std::int32_t NwTurnTable::armTowards(double distance) const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return 2;
    const auto& first = line->points()[0].coord;
    const auto& second = line->points()[1].coord;
    const double drawn = std::hypot(second.x - first.x, second.y - first.y);
    const double m = rotationPointFraction();
    // The arm whose end comes nearer to the node reaches towards it: the start's (m of the
    // line) or the end's.
    const double startGap = std::fabs(distance - m * drawn);
    const double endGap = std::fabs(distance - (1 - m) * drawn);
    if (std::fabs(startGap - endGap) < angleTolerance)
        return 2;
    return startGap < endGap ? 0 : 1;
}

NwObj* NwTurnTable::representativeOf(NwObj& node) const {
    NwObj* frame = location();
    if (node.location() == frame)
        return &node;
    NwObj* enclosing = node.location();
    while (enclosing && !enclosing->isFrameOrFolder())
        enclosing = enclosing->location();
    return enclosing && enclosing->location() == frame && enclosing->isKindOf(Network::Class())
               ? enclosing
               : nullptr;
}

void NwTurnTable::recalculateAngles() {
    for (bool exit : {false, true}) {
        if (!(exit ? exitAngles_ : entryAngles_))
            continue;
        AngleArray& angles = ownArray(exit);
        dropDialogAngleTable(exit);
        const ArcList& arcs = exit ? successors() : predecessors();
        for (std::int32_t i = 0; i < angles.count() && i < arcs.count(); ++i) {
            const NwArc* arc = arcs.at(i);
            const NwObj* other = arc ? (exit ? arc->succNode() : arc->predNode()) : nullptr;
            if (other)
                angles.at(i) = angleTowards(*other, !exit);
        }
    }
    propagateToDerivatives();
}

bool NwTurnTable::handleMenuCommand(std::int32_t command) {
    if (command != recalculateAnglesCommand)
        return NwPolyNode::handleMenuCommand(command);
    recalculateAngles();
    return true;
}

std::int32_t NwTurnTable::connectorIndexOf(const NwObj* node, bool successor) const {
    const ArcList& arcs = successor ? successors() : predecessors();
    for (std::int32_t i = 0; node && i < arcs.count(); ++i)
        if (const NwArc* arc = arcs.at(i);
            arc && (successor ? arc->succNode() : arc->predNode()) == node)
            return i;
    return -1;
}

AngleEntry NwTurnTable::entryAngleFor(const NwObj* from) const {
    if (const std::int32_t i = connectorIndexOf(from, false);
        entryAngles_ && entryAngles_->holds(i))
        return entryAngles_->at(i);
    if (const std::int32_t i = connectorIndexOf(from, true); exitAngles_ && exitAngles_->holds(i))
        return exitAngles_->at(i);
    return from ? angleTowards(*from, true) : AngleEntry{currentAngle_, 2};
}

// Entry

bool NwTurnTable::canAcceptUnit(MatToken& unit, ProdElement* place, double position) {
    if (position != -1 || (waitingUnit() && waitingUnit() != &unit))
        return false;
    PE_TurnTableLine* line = element();
    if (!line)
        return false;
    if (unit.extent() > line->length()) {
        const std::string unitPath = unit.getPath().value_or(std::string{});
        const std::string ownPath = getPath().value_or(std::string{});
        ResMessage::loadUtf8With2(tooLargeMessage, MsgArg::fromString(unitPath.c_str()),
                                  MsgArg::fromString(ownPath.c_str()))
            .reportErrorUtf8();
        return false;
    }
    if (!waitingUnit()) {
        if (line->unitCount() > 0)
            return false;
        haltRotation();
        const AngleEntry entry = entryAngleFor(unit.stationNode());
        reversePassing_ = false;
        if (entry.side == 1) {
            reversePassing_ = true;
            targetAngle_ = foldedAngle(entry.angle);
        } else if (entry.side >= 2 &&
                   std::fabs(angleDifference(entry.angle + halfTurnRadians, currentAngle_)) >
                       std::fabs(angleDifference(entry.angle, currentAngle_))) {
            reversePassing_ = true;
            targetAngle_ = foldedAngle(entry.angle);
        } else {
            targetAngle_ = foldedAngle(entry.angle + halfTurnRadians);
        }
        setWaitingUnit(&unit);
    }
    if (isRotating())
        return false;
    if (std::fabs(angleDifference(targetAngle_, currentAngle_)) >= angleTolerance) {
        startRotation();
        return false;
    }
    return NwPolyNode::canAcceptUnit(unit, place, position);
}

bool NwTurnTable::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    currentAngle_ = targetAngle_;
    if (waitingUnit() == &unit)
        setWaitingUnit(nullptr);
    return NwPolyNode::insertUnit(unit, place, position, mode);
}

void NwTurnTable::unitEntered(MatToken& unit) {
    if (rotateWhen_ == onEntry)
        determineDestination(unit);
    else if (rotateWhen_ == onRequest)
        setWaitingUnit(&unit);
}

// The destination

void NwTurnTable::determineDestination(MatToken& unit) {
    setWaitingUnit(&unit);
    if (targetCtrl_ && !targetCtrl_->isVoid()) {
        // The control chooses, calling setDestination.
        if (MethodCore* core = targetCtrl_->resolveMethod(location(), this)) {
            if (TransientObject* result = Interpreter::runUntilReturn(
                    Interpreter::pushSynchronousCall(*core, this, &unit)))
                TransientObject::recycle(result);
        } else {
            const std::string path = targetCtrl_->getPath().value_or("");
            const std::string own = getPath().value_or("");
            ResMessage::loadUtf8With3(
                missingMethodMessage,
                MsgArg::fromString(ResMessage::load(destinationControlText).formatUtf8()),
                MsgArg::fromString(path.c_str()), MsgArg::fromString(own.c_str()))
                .reportErrorUtf8();
        }
        return;
    }
    MatCarrier* station = MatCarrier::carrierOf(this);
    if (Node* successor = station ? station->selectSuccessor(unit) : nullptr)
        setDestination(successor);
}

void NwTurnTable::setDestination(NwObj* node) {
    PE_TurnTableLine* line = element();
    EventCtl* controller = getEventCtl();
    if (!node || !line || line->unitCount() == 0 || !controller)
        return;
    MatToken& unit = *line->unitAt(0);
    if (waitingUnit()) {
        setWaitingUnit(&unit);
        if (destination_) {
            destination_->forgetIt();
            destination_ = nullptr;
            haltRotation();
        }
    } else {
        if (!destination_ || destination() == node)
            return;
        destination_->forgetIt();
        destination_ = nullptr;
        setWaitingUnit(&unit);
        unit.blockers().notifyAndClear(unit);
    }
    destination_ = node->getObjLink();

    AngleEntry exit{currentAngle_, 2};
    if (const std::int32_t i = connectorIndexOf(node, true); exitAngles_ && exitAngles_->holds(i))
        exit = exitAngles_->at(i);
    else if (NwObj* representative = representativeOf(*node)) {
        const std::int32_t from = connectorIndexOf(representative, false);
        exit = entryAngles_ && entryAngles_->holds(from) ? entryAngles_->at(from)
                                                         : angleTowards(*representative, false);
    }
    targetAngle_ = exit.angle;

    // The table runs the way a destination conveyor runs, and the unit with it.
    const bool destinationBackwards = conveysBackwardsAt(*node);
    const bool own = line->conveysBackwards();
    const bool passing = reversePassing_ != own;
    bool backwards = false;
    const std::optional<bool> byAttribute =
        exit.side == 2 ? backwardsByAttribute(unit) : std::nullopt;
    if (byAttribute) {
        backwards = *byAttribute;
    } else if (exit.side == 2) {
        const double v = std::fabs(angleDifference(targetAngle_, currentAngle_));
        const double w = std::fabs(angleDifference(targetAngle_ + halfTurnRadians, currentAngle_));
        backwards = !((!passing && v <= w) || (passing && v >= w));
    } else if (exit.side == 0 || exit.side == 1) {
        backwards = exit.side == (passing ? 1 : 0);
    } else if (exit.side == 3 || exit.side == 4) {
        backwards = exit.side == 4;
    }
    const bool reverseBelt = destinationBackwards != own;
    if (backwards || reverseBelt)
        unit.updatePosition(*controller, false);
    if (backwards) {
        unit.halt(*controller, true);
        unit.setUserStopped(true);
        if (reverseBelt) {
            // The belt's reversal takes the unit off the other end as it stands.
            line->runFor(&unit, destinationBackwards, *controller);
        } else {
            // The unit is turned round on the table, which then turns the other way.
            turnRound(unit, *controller);
        }
    } else if (reverseBelt) {
        line->runFor(&unit, destinationBackwards, *controller);
        turnRound(unit, *controller);
    }
    if (reversePassing_)
        targetAngle_ += halfTurnRadians;
    targetAngle_ = foldedAngle(targetAngle_);
    if (std::fabs(angleDifference(targetAngle_, currentAngle_)) >= angleTolerance) {
        startRotation();
        return;
    }
    currentAngle_ = targetAngle_;
    unit.updatePosition(*controller, false);
    unit.setUserStopped(false);
    unit.restartMoving(*controller, true);
    setWaitingUnit(nullptr);
}

bool NwTurnTable::conveysBackwardsAt(const NwObj& node) {
    const MatCarrier* station = MatCarrier::carrierOf(&node);
    const ProdElement* place = station ? station->getElement() : nullptr;
    return place && place->getClass() == PE_ActiveLine::Class() && place->conveysBackwards();
}

void NwTurnTable::turnRound(MatToken& unit, EventCtl& controller) {
    const PE_TurnTableLine* line = element();
    PosSeg* segment =
        !line || unit.hasFlag(MatToken::frontBeyondLine) || unit.hasFlag(MatToken::backBeyondLine)
            ? nullptr
            : unit.firstSegment();
    const double mirrored = segment ? line->length() - segment->pos + unit.extent() : 0;
    unit.turnTo(static_cast<std::uint8_t>((unit.orientation() + 2) % 4), &controller);
    if (segment && !segment->nextOfUnit)
        segment->pos = segment->curPos = mirrored;
    reversePassing_ = !reversePassing_;
}

std::optional<bool> NwTurnTable::backwardsByAttribute(MatToken& unit) {
    if (!*rotationAttribute_.getText())
        return std::nullopt;
    FreeAttr* attribute = unit.findAttribute(rotationAttribute_.getEntry());
    if (attribute && attribute->type() == FreeAttr::typeBoolean) {
        TransientObject value;
        attribute->getValue(value, &unit);
        return value.getBoolean();
    }
    if (attribute && attribute->type() == FreeAttr::typeMethod) {
        // A result that is no boolean leaves the decision to the rule by rotation.
        if (MethodCore* core = attribute->method())
            if (TransientObject* result = Interpreter::runUntilReturn(
                    Interpreter::pushSynchronousCall(*core, this, &unit))) {
                const bool isBoolean = result->getKind() == TransientObject::kindBoolean;
                const bool answer = result->getBoolean();
                TransientObject::recycle(result);
                if (isBoolean)
                    return answer;
            }
        return std::nullopt;
    }
    const std::string own = getPath().value_or("");
    const std::string unitPath = unit.getPath().value_or("");
    ResMessage::loadUtf8With4(rotationAttributeMessage, MsgArg::fromString(own.c_str()),
                              MsgArg::fromString(unitPath.c_str()),
                              MsgArg::fromString(rotationAttribute_.getText()),
                              MsgArg::fromString("bool or method"))
        .reportErrorUtf8();
    return std::nullopt;
}

// Around a turn

void NwTurnTable::releaseWaitingUnit(EventCtl& controller) {
    PE_TurnTableLine* line = element();
    if (line && line->unitCount() > 0) {
        MatToken& unit = *line->unitAt(0);
        unit.updatePosition(controller, false);
        setWaitingUnit(nullptr);
        unit.setUserStopped(false);
        if (unit.finishedTime() != -1)
            unit.startMove(&controller, line, false);
        else
            unit.restartMoving(controller, true);
        return;
    }
    // The unit the table turned for is fetched now that the table faces it.
    if (line)
        line->tryPassOn(&controller, false);
}

void NwTurnTable::afterDelivery() {
    reversePassing_ = false;
    positionEventDone_ = false;
    if (PE_TurnTableLine* line = element(); line && line->conveysBackwards())
        if (EventCtl* controller = getEventCtl())
            line->runFor(nullptr, false, *controller);
    if (destination_) {
        destination_->forgetIt();
        destination_ = nullptr;
    }
    if (!goToDefault_)
        return;
    if (std::fabs(angleDifference(defaultAngle_, currentAngle_)) < angleTolerance) {
        currentAngle_ = defaultAngle_;
        return;
    }
    targetAngle_ = defaultAngle_;
    startRotation();
}

void NwTurnTable::checkWaitingUnit() {
    if (!waitingUnit())
        return;
    PE_TurnTableLine* line = element();
    if (line && line->unitCount() > 0 && line->unitAt(0) == waitingUnit())
        return;
    const AngleEntry entry = entryAngleFor(waitingUnit()->stationNode());
    updateCurrentAngle();
    const double facing = reversePassing_ ? entry.angle : entry.angle + halfTurnRadians;
    if (std::fabs(angleDifference(foldedAngle(facing), currentAngle_)) >= angleTolerance)
        setWaitingUnit(nullptr);
}
