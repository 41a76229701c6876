/*
 * Runs a conveyor in two halves that share one used length, with a timed quarter turn between
 * them. enter opens the entry half and scheduleNextMove plans the stop at its end; that event
 * halts the unit and starts the changing time. When the time ends, the unit is turned, its
 * position starts again on the exit half and the belt takes the exit speed. Removal of a turned
 * unit starts the changing time once more, now without a unit. Three run flags carry this state
 * between events, and the entry checks, status queries and animation read them.
 */
#include "KorvantCore/elements/PE_CornerLine.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <numbers>

XQHRuntimeClass PE_CornerLine::myXQHRuntimeClass = {&PE_ActiveLine::myXQHRuntimeClass, 0, 0,
                                                    "PE_CornerLine", sizeof(PE_CornerLine)};
std::int32_t PE_CornerLine::classNumber = 0;

PE_CornerLine::PE_CornerLine(MatCarrier* carrier) : PE_CornerLine(carrier, NwObj::modeDerive) {}

PE_CornerLine::PE_CornerLine(MatCarrier* carrier, int mode) : PE_ActiveLine(carrier, mode) {
    if (mode == NwObj::modeCopy) {
        // A shell for the reader, which gives it its values.
        flags_ = 0;
        // The reader fills in the values later, so a shell starts without owning any and shares a
        // zero time.
        changing_.time().shareZero();
    } else {
        changing_.time().setConstant(defaultChangingTime);
    }
    setLineFlag(ownLength, true);
    setUsedLength(entryLength_);
}

PE_CornerLine::PE_CornerLine(MatCarrier& carrier, const PE_CornerLine& templateLine, int mode)
    : PE_ActiveLine(carrier, templateLine, mode), entryLength_(templateLine.entryLength_),
      exitLength_(templateLine.exitLength_), exitSpeed_(templateLine.exitSpeed_) {
    // A derived corner owns none of its values: the numbers are copied, but the flags stay clear
    // and the changing time's generator is shared with the template.
    if (mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass) {
        flags_ = 0;
        changing_.time().shareGenerator(templateLine.changing_.time());
    } else if (mode == NwObj::modeNewClass) {
        // A new class stands alone, so it owns every corner value and gets its own copy of the
        // changing time.
        flags_ = ownCornerValues;
        changing_.time().assign(templateLine.changing_.time());
    } else {
        // The mask keeps ownership as the template has it and drops the run flags, so a copy
        // doesn't start half turned. Template flags 0x2B, for example, become 0x28.
        flags_ = templateLine.flags_ & ownCornerValues;
        if (templateLine.changing_.time().ownsGenerator())
            changing_.time().assign(templateLine.changing_.time());
        else
            changing_.time().shareGenerator(templateLine.changing_.time());
    }
    setLineFlag(ownLength, true);
}

const XQHRuntimeClass* PE_CornerLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_CornerLine::memUsage() const {
    return PE_ActiveLine::memUsage() - sizeof(PE_ActiveLine) + sizeof(PE_CornerLine);
}

std::unique_ptr<ProdElement> PE_CornerLine::cloneElement(MatCarrier& carrier, int mode) const {
    // The copy is made from the stored positions, so these are brought up to the present first.
    const_cast<PE_CornerLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_CornerLine>(carrier, *this, mode);
}

PE_CornerLine* PE_CornerLine::originCorner() const {
    PE_Line* origin = originElement();
    // The class must match exactly; an origin of another class, even a derived one, gives nullptr.
    return origin && origin->getClass() == &myXQHRuntimeClass ? static_cast<PE_CornerLine*>(origin)
                                                              : nullptr;
}

NwPolyNode* PE_CornerLine::cornerNode() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwPolyNode::Class()) ? static_cast<NwPolyNode*>(node) : nullptr;
}

// The turn

bool PE_CornerLine::isUp() const {
    if (hasFlag(directionChanged))
        return true;
    // With cornerEventDone set, a running changing time is the unit's own turn, which counts as
    // not yet up. Without it, the empty corner is turning back and is still up.
    return !hasFlag(cornerEventDone) && hasFlag(changingTimeStarted);
}

namespace {

// Brought into [-pi, pi].
double normalisedAngle(double a) {
    constexpr double pi = std::numbers::pi;
    // fmod leaves a value strictly between -2 pi and 2 pi, so one correction is enough: 3 pi/2
    // becomes -pi/2.
    a = std::fmod(a, 2 * pi);
    if (a > pi)
        a -= 2 * pi;
    else if (a < -pi)
        a += 2 * pi;
    return a;
}

} // namespace

int PE_CornerLine::quarterTurn() const {
    constexpr double pi = std::numbers::pi;
    // A right angle stands when neither curve nor icon supplies a turn, which gives the result 1.
    double a = pi / 2;
    const NwPolyNode* node = cornerNode();
    const PolycurveData* segments = node && node->curve() ? node->curve()->segments() : nullptr;
    if (segments && segments->isValid()) {
        // The turn is the heading at the curve's end minus the heading at its start, so the bends
        // between them don't matter.
        a = normalisedAngle(segments->headingAt(segments->count()) - segments->headingAt(0));
    } else if (node && node->icons().hasCurrent()) {
        // The icon's animation line: the turn at its second point.
        const auto& structures = node->icons().currentIcon().structures;
        for (const AniObject& structure : structures) {
            const auto& p = structure.points();
            if (p.size() < 2)
                continue;
            if (p.size() >= 3)
                a = normalisedAngle(std::atan2(p[2].y - p[1].y, p[2].x - p[1].x) -
                                    std::atan2(p[1].y - p[0].y, p[1].x - p[0].x));
            // The first structure with at least two points decides; one with exactly two has no
            // bend to measure and leaves the default.
            break;
        }
    }
    if (a >= 0 && a <= pi)
        return 1;
    if (a >= -pi && a < 0)
        return 3;
    return 0;
}

void PE_CornerLine::startChangingTime(MatToken* unit) {
    // Without a controller no end could be scheduled, so the flag stays clear and the corner isn't
    // left closed to units.
    if (!eventController())
        return;
    changing_.start(*this, unit, changingTimeOverEventType);
    setFlag(changingTimeStarted, true);
}

void PE_CornerLine::onCornerPoint(MatToken& unit, EventCtl& controller) {
    // From here on scheduleNextMove plans no second stop at the corner point for this unit.
    setFlag(cornerEventDone, true);
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
    startChangingTime(&unit);
}

void PE_CornerLine::onChangingTimeOver(EventCtl& controller) {
    // hasFreePlace refuses units while this flag is set, so it is cleared before anything below
    // moves units on.
    setFlag(changingTimeStarted, false);
    changing_.forgetRemaining();
    forgetLineEvent();
    if (PosSeg* segment = firstSegment()) {
        MatToken& unit = *segment->unit;
        unit.updatePosition(controller, false);
        // The turn comes before the offset and extent are read below, because the booking offset
        // depends on the unit's orientation.
        unit.turnByQuarters(static_cast<std::uint8_t>(quarterTurn()));
        setUsedLength(exitLength_);
        // Placing the unit at its booking offset puts its booking point at 0 of the exit part, so
        // positions count from the corner point again.
        segment->pos = segment->curPos = unit.bookingOffset();
        segment->rearOffset = segment->curRearOffset = unit.extent();
        setFlag(directionChanged, true);
        setCurrentSpeed(exitSpeed_, &controller, true, false);
        unit.setUserStopped(false);
        setStoppedBySaveEnergy(false);
        unit.restartMoving(controller, true);
    } else {
        // The corner has turned back empty, so the belt returns from the exit speed to the
        // configured one, unless it is saving energy.
        if (!savesEnergy())
            setCurrentSpeed(configuredSpeed(), &controller, true, false);
        tryPassOn(&controller, false);
    }
    // The class number fills the upper 16 bits and the member row the lower ones: class number 5
    // with row 6 gives 327686.
    notifyObservers((classNumber << 16) + rowIsUp);
}

double PE_CornerLine::unitProgress() {
    const double c = entryLength_ + exitLength_;
    PosSeg* segment = firstSegment();
    if (c < tolerance || !segment)
        return 0;
    MatToken& unit = *segment->unit;
    if (EventCtl* controller = eventController())
        unit.updatePosition(*controller, false);
    // Along the exit part the unit's position counts on from the corner point.
    const double along = unit.bookingPosition() + cornerOffset();
    // With both parts 2 long, a turned unit 1 along the exit part gives (1 + 2) / 4 = 0.75.
    const double f = along / c;
    const double g = entryLength_ / c;
    // At the corner point itself the value is moved slightly off the boundary, so that it falls on
    // the entry side before the turn and on the exit side after it.
    if (std::fabs(f - g) < tolerance)
        return hasFlag(directionChanged) ? g + tolerance : g - tolerance;
    return f;
}

// The belt

double PE_CornerLine::speed() const {
    return hasFlag(directionChanged) ? exitSpeed_ : PE_ActiveLine::speed();
}

double PE_CornerLine::nextLineEvent(std::int32_t& type) {
    // A paused or interrupted corner has no running end to report, so the conveyor's own next
    // event counts.
    if (!hasFlag(changingTimeStarted) || isPaused() || isInterrupted())
        return PE_ActiveLine::nextLineEvent(type);
    type = changingTimeOverEventType;
    return changing_.delayUntilEnd(*this, changingTimeOverEventType);
}

// Entry

bool PE_CornerLine::unitFits(MatToken& unit) const {
    const double d = unit.extent();
    const double ro = unit.bookingOffset();
    const auto turned = static_cast<std::uint8_t>((quarterTurn() + unit.orientation()) % 4);
    const double g = unit.bookingOffsetAt(turned);
    // With the booking point at the corner, the part of the unit behind it must fit the entry part
    // and, once turned, the part ahead of it the exit part. Extent 3 with offset 1 needs an entry
    // length of at least 2.
    if (entryLength_ >= d - ro && g <= exitLength_)
        return true;
    const std::string unitName = unit.getPath().value_or(std::string{});
    const Node* node = stationNode();
    const std::string cornerName = node ? node->getPath().value_or(std::string{}) : std::string{};
    ResMessage::loadUtf8With2(unitTooLargeMessage, MsgArg::fromString(unitName.c_str()),
                              MsgArg::fromString(cornerName.c_str()))
        .reportErrorUtf8();
    return false;
}

bool PE_CornerLine::canEnter(MatToken& unit) {
    // The size check comes last because it reports an error; a unit refused merely for lack of
    // room raises no message.
    if (!PE_ActiveLine::canEnter(unit) || !hasFreePlace(eventController(), false))
        return false;
    return unitFits(unit);
}

bool PE_CornerLine::canEnterAt(MatToken& unit, double position) {
    // No unit enters beyond the corner point.
    if (position >= entryLength_)
        return false;
    return PE_ActiveLine::canEnterAt(unit, position) && unitFits(unit);
}

bool PE_CornerLine::enter(MatToken& unit) {
    // The unit's front must run past the corner point by the booking offset before the booking
    // point reaches it: offset 1 and entry length 2 need 3. This also replaces the exit length
    // left by the previous unit.
    setUsedLength(unit.bookingOffset() + entryLength_);
    return PE_ActiveLine::enter(unit);
}

bool PE_CornerLine::hasFreePlace(EventCtl* controller, bool retry) {
    return !hasFlag(changingTimeStarted) && PE_Line::hasFreePlace(controller, retry);
}

EventRecord* PE_CornerLine::scheduleNextMove(MatToken& unit) {
    EventRecord* planned = PE_ActiveLine::scheduleNextMove(unit);
    // The stop is planned once per unit, and not before the segment with its booking point is also
    // its leading one.
    if (hasFlag(cornerEventDone) || unit.bookingSegment() != unit.leadingSegment())
        return planned;
    const double a = unit.currentSpeed();
    if (std::fabs(a) < tolerance)
        return planned;
    const double reference = unit.bookingPosition();
    // Distance to the corner point over speed, with the sign reversed when unit and belt
    // directions differ: from 0.5 to 2 at speed 1 takes 1.5.
    double t = movesBackwards() == unit.movingBackwards() ? (entryLength_ - reference) / a
                                                          : (reference - entryLength_) / a;
    // A clearly negative time means the corner point lies behind the unit; one within the
    // tolerance counts as there already and gives 0.
    if (t <= -tolerance)
        return planned;
    if (t < tolerance)
        t = 0;
    if (!planned)
        return (new EventRecord)->init(t, cornerPointEventType, unit, this);
    // The planned step becomes the stop at the corner point when that comes first.
    if (t < planned->time || planned->type == MatToken::moveStepEventType) {
        // The record is reused, so the caller still has a single event. A move step gives way
        // whatever its time, other events only to an earlier corner stop.
        planned->time = t;
        planned->type = cornerPointEventType;
        planned->parameter.pointer = nullptr;
        if (planned->sender)
            planned->sender->forgetIt();
        planned->sender = getObjLink();
    }
    return planned;
}

void PE_CornerLine::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                                bool wasLast) {
    setFlag(cornerEventDone, false);
    if (hasFlag(directionChanged)) {
        // Cleared before the changing time starts, so speed and cornerOffset already answer for
        // the entry part while the corner turns back.
        setFlag(directionChanged, false);
        // The empty corner turns back.
        startChangingTime(nullptr);
    }
    PE_ActiveLine::unitRemoved(unit, controller, throughEntrance, wasLast);
}

// The run

void PE_CornerLine::simReset(EventCtl& controller) {
    // A unit still on the corner keeps its turned state and used length, since its position is
    // measured by them.
    if (!firstSegment()) {
        setFlag(cornerEventDone, false);
        setFlag(directionChanged, false);
        setUsedLength(entryLength_);
    }
    setFlag(changingTimeStarted, false);
    changing_.forgetRemaining();
    PE_ActiveLine::simReset(controller);
}

void PE_CornerLine::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case cornerPointEventType: {
        TolvaneObject* receiver = record.receiverObject();
        // The receiver may be gone or of another kind; the event then does nothing.
        if (receiver && receiver->isKindOf(MatToken::Class()))
            onCornerPoint(static_cast<MatToken&>(*receiver), controller);
        break;
    }
    case changingTimeOverEventType:
        onChangingTimeOver(controller);
        break;
    default:
        PE_ActiveLine::onEvent(record, controller);
    }
}

bool PE_CornerLine::isWaiting() const {
    if (isPaused() || isInterrupted() || hasFlag(changingTimeStarted))
        return false;
    return PE_ActiveLine::isWaiting();
}

bool PE_CornerLine::isWorking() const {
    if (isPaused() || isInterrupted())
        return false;
    // Turning counts as working, also when the corner turns back empty; isWaiting and isBlocked
    // therefore both exclude it.
    return hasFlag(changingTimeStarted) || PE_ActiveLine::isWorking();
}

bool PE_CornerLine::isBlocked() const {
    if (isPaused() || isInterrupted() || hasFlag(changingTimeStarted))
        return false;
    return PE_ActiveLine::isBlocked();
}

void PE_CornerLine::stopUnits(EventCtl& controller, bool flag) {
    // The rest of the changing time is taken before the conveyor stops; continueUnits goes the
    // other way round.
    changing_.hold(*this, controller, changingTimeOverEventType);
    PE_ActiveLine::stopUnits(controller, flag);
}

void PE_CornerLine::continueUnits(EventCtl& controller, bool flag) {
    // The conveyor goes on first, so the test below sees its new state; if a pause or an
    // interruption remains, the changing time stays held.
    PE_ActiveLine::continueUnits(controller, flag);
    // Only the station going on ends the turn after its rest.
    if (!flag && !isPaused() && !isInterrupted())
        changing_.resume(*this, controller);
}
