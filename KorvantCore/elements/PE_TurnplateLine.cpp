/*
 * Turns a single unit about the middle of a plate. A turn event at the middle of the line lets the
 * node choose a target angle; startRotation then halts the unit and schedules the end of the turn,
 * and endRotation gives the unit its new direction and sends it on. While rotationEnd_ is set the
 * plate is turning, and the state queries read it. Stopping keeps the angle reached, so that
 * continuing turns only the rest. When the unit is removed, the angles and the turn event's flag
 * are cleared for the next one.
 */
#include "KorvantCore/elements/PE_TurnplateLine.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

XQHRuntimeClass PE_TurnplateLine::myXQHRuntimeClass = {
    &PE_ActiveLine::myXQHRuntimeClass, 0, 0, "PE_TurnplateLine", sizeof(PE_TurnplateLine)};
std::int32_t PE_TurnplateLine::classNumber = 0;

namespace PE_TurnplateLineMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_TurnplateLine::rowRotationTime, "RotationTimePer90Degrees", english, dtTime).writable().in(categorySimulation),
    member(PE_TurnplateLine::rowRotationTime, "DrehzeitPro90Grad", german, dtTime).writable().in(categorySimulation),
    endOfRows(PE_TurnplateLine::members),
};
// clang-format on
} // namespace PE_TurnplateLineMember

constinit MemberTable PE_TurnplateLine::members("PE_TurnplateLine", PE_TurnplateLineMember::rows);

const ElementFactory::Registration PE_TurnplateLine::factory = {
    "pe_TurnplateLine",
    [] { return static_cast<TolvaneObject*>(new PE_TurnplateLine(nullptr, NwObj::modeCopy)); }};

namespace {

// Angles are in radians and rotationTime_ is the time for one quarter turn, so an angle divided by
// this gives a multiple of that time.
constexpr double plateQuarterTurn = std::numbers::pi / 2;
constexpr double plateFullTurn = 2 * std::numbers::pi;

// Quarter turns that a turn by the angle adds to a unit's conveying direction, which counts
// its quarters the other way round.
std::uint8_t plateQuartersOf(double angle) {
    // fmod keeps the sign, so a turn of -90 degrees first becomes 270 and yields 1, while +90
    // yields 3. An angle that is no multiple of a quarter turn yields 0 and leaves the direction
    // as it is.
    double c = std::fmod(angle, plateFullTurn);
    if (c < 0)
        c += plateFullTurn;
    if (PE_Line::nearlyEqual(c, 3 * plateQuarterTurn))
        return 1;
    if (PE_Line::nearlyEqual(c, plateQuarterTurn))
        return 3;
    if (PE_Line::nearlyEqual(c, 2 * plateQuarterTurn))
        return 2;
    return 0;
}

} // namespace

PE_TurnplateLine::PE_TurnplateLine(MatCarrier* carrier) : PE_ActiveLine(carrier) {}

PE_TurnplateLine::PE_TurnplateLine(MatCarrier* carrier, int mode)
    : PE_ActiveLine(carrier, mode), ownRotationTime_(mode != NwObj::modeCopy) {}

PE_TurnplateLine::PE_TurnplateLine(MatCarrier& carrier, const PE_TurnplateLine& templateLine,
                                   int mode)
    : PE_ActiveLine(carrier, templateLine, mode), rotationTime_(templateLine.rotationTime_) {
    // The time itself is always taken from the template; the modes differ in whose it is. A copy
    // keeps the template's flag, modeDeriveClass makes the value the plate's own, and any other
    // mode leaves it open to later changes at the origin through setRotationTime and
    // copySettingsFrom.
    if (mode == NwObj::modeCopy)
        ownRotationTime_ = templateLine.ownRotationTime_;
    else
        ownRotationTime_ = mode == NwObj::modeDeriveClass;
}

const XQHRuntimeClass* PE_TurnplateLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_TurnplateLine::memUsage() const {
    return PE_ActiveLine::memUsage() - sizeof(PE_ActiveLine) + sizeof(PE_TurnplateLine);
}

std::unique_ptr<ProdElement> PE_TurnplateLine::cloneElement(MatCarrier& carrier, int mode) const {
    const_cast<PE_TurnplateLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_TurnplateLine>(carrier, *this, mode);
}

NwTurnplate* PE_TurnplateLine::turnplate() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwTurnplate::Class()) ? static_cast<NwTurnplate*>(node) : nullptr;
}

// The turn

void PE_TurnplateLine::startRotation() {
    EventCtl* controller = eventController();
    if (!controller)
        return;
    MatToken* unit = unitAt(0);
    if (std::fabs(currentAngle_ - targetAngle_) < tolerance) {
        if (unit)
            unit->replan(controller);
        return;
    }
    if (unit) {
        unit->updatePosition(*controller, false);
        unit->halt(*controller, true);
        unit->setUserStopped(true);
    }
    MatCarrier* station = carrier();
    // An interrupted station leaves the unit halted with no end scheduled. Because turnEventDone_
    // stays set, continueUnits can start the turn later.
    if (!station || station->isInterrupted())
        return;
    lastAngleUpdate_ = MatToken::Clock{controller->now(), controller->timeBase()};
    if (rotationEnd_)
        controller->cancelEvent(std::exchange(rotationEnd_, nullptr));
    // Only the angle still to go counts. With 4 seconds per quarter turn, a half turn from 0 takes
    // 8 seconds, and a quarter turn resumed halfway takes 2.
    const double duration =
        std::fabs(targetAngle_ - currentAngle_) * rotationTime_ / plateQuarterTurn;
    auto* record = (new EventRecord)->init(duration, rotationEndEventType, *this, this);
    // The record is kept only when the controller took it. It must be in place before the
    // station's state is updated, because isWorking, isWaiting and isBlocked read it.
    if (controller->insertEvent(record))
        rotationEnd_ = record;
    if (station->statisticsOn()) {
        if (NwTurnplate* node = turnplate())
            node->openRotationInterval(controller->absoluteTime());
        station->updateState(controller->absoluteTime());
    }
    scheduleAnimationStep(*controller);
}

void PE_TurnplateLine::updateCurrentAngle(EventCtl* controller) {
    if (!controller || !rotationEnd_)
        return;
    // Base and relative time are subtracted separately, so the result holds when the base moved on
    // in between: from base 0, relative 990 to base 1000, relative 5 it is 1000 - 985 = 15.
    const double elapsed = (controller->timeBase() - lastAngleUpdate_.base) +
                           (controller->now() - lastAngleUpdate_.relative);
    if (elapsed <= 0)
        return;
    lastAngleUpdate_ = MatToken::Clock{controller->now(), controller->timeBase()};
    const double step = elapsed * plateQuarterTurn / rotationTime_;
    currentAngle_ = currentAngle_ > targetAngle_ ? std::max(targetAngle_, currentAngle_ - step)
                                                 : std::min(targetAngle_, currentAngle_ + step);
    if (Palete::iconAnimation())
        drawAtAngle(currentAngle_);
}

void PE_TurnplateLine::drawAtAngle(double angle) const {
    if (NwTurnplate* node = turnplate())
        node->drawTurnedBy(angle);
}

void PE_TurnplateLine::scheduleAnimationStep(EventCtl& controller) {
    const MatCarrier* station = carrier();
    const NwTurnplate* node = turnplate();
    if (!Palete::iconAnimation() || !station || station->isInterrupted() || !node)
        return;
    cancelAnimationStep(&controller);
    const double step = node->rotationStepAngle();
    // The negated test also rejects a NaN. A step larger than the remaining angle is not
    // scheduled, as the end event finishes the turn. A step of 10 degrees at 9 seconds per quarter
    // turn comes after 1 second.
    if (!(step > 0) || step > std::fabs(targetAngle_ - currentAngle_))
        return;
    auto* record =
        (new EventRecord)
            ->init(step * rotationTime_ / plateQuarterTurn, animationStepEventType, *this, this);
    if (controller.insertEvent(record))
        animationStep_ = record;
}

void PE_TurnplateLine::cancelAnimationStep(EventCtl* controller) {
    if (animationStep_ && controller)
        controller->cancelEvent(animationStep_);
    animationStep_ = nullptr;
}

void PE_TurnplateLine::drawStep(EventCtl& controller) {
    if (!Palete::iconAnimation() || !unitAt(0))
        return;
    // The angle and its clock are put back at the end, so a turn is reckoned the same with and
    // without animation. The next step is scheduled in between because it must measure the
    // remaining angle from the updated one; the following drawing again starts from the values
    // kept here.
    const double angle = currentAngle_;
    const MatToken::Clock update = lastAngleUpdate_;
    updateCurrentAngle(&controller);
    scheduleAnimationStep(controller);
    currentAngle_ = angle;
    lastAngleUpdate_ = update;
}

void PE_TurnplateLine::stopRotation(EventCtl* controller) {
    // The angle reached must be worked out while rotationEnd_ is still set, since
    // updateCurrentAngle does nothing without it. It remains in currentAngle_, from which
    // startRotation resumes.
    updateCurrentAngle(controller);
    if (!rotationEnd_)
        return;
    if (NwTurnplate* node = turnplate())
        node->closeRotationInterval(controller);
    cancelAnimationStep(controller);
    if (controller)
        controller->cancelEvent(rotationEnd_);
    rotationEnd_ = nullptr;
}

void PE_TurnplateLine::endRotation(EventCtl& controller) {
    rotationEnd_ = nullptr;
    cancelAnimationStep(&controller);
    if (MatToken* unit = unitAt(0)) {
        unit->updatePosition(controller, false);
        // The target is taken over exactly, without the rounding of summed steps. The quarters are
        // then added modulo 4: orientation 3 with 3 quarters gives 6 % 4 = 2.
        currentAngle_ = targetAngle_;
        lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
        const std::uint8_t quarters = plateQuartersOf(targetAngle_);
        // The booking point stays at the middle while the unit turns about it.
        unit->turnTo(static_cast<std::uint8_t>((unit->orientation() + quarters) % 4), &controller);
        // The turned unit stands on the plate drawn as it was.
        if (Palete::iconAnimation())
            drawAtAngle(0);
        unit->setUserStopped(false);
        unit->restartMoving(controller, true);
    }
    if (NwTurnplate* node = turnplate())
        node->closeRotationInterval(&controller);
}

bool PE_TurnplateLine::canRotateNow() const {
    const MatToken* unit = unitAt(0);
    return unit && turnEventDone_ && !rotationEnd_ &&
           nearlyEqual(unit->bookingPosition(), length() / 2);
}

void PE_TurnplateLine::setRotationTime(double seconds) {
    if (std::fabs(seconds - rotationTime_) < tolerance)
        return;
    EventCtl* controller = eventController();
    // stopRotation clears rotationEnd_, so it is looked at first. That call also books the angle
    // turned at the old pace before the time changes: if a quarter turn at 4 seconds is set to 8
    // after 1 second, 22.5 degrees are done and the other 67.5 take 6 seconds.
    const bool turning = rotationEnd_ != nullptr;
    stopRotation(controller);
    rotationTime_ = seconds;
    if (turning)
        startRotation();
    // Each derived plate without a time of its own takes the new one through this same method, so
    // its running turn is retimed too and it passes the value on.
    forEachDerivedCounterpart([&](ProdElement& element) {
        if (element.isKindOf(Class()) && !static_cast<PE_TurnplateLine&>(element).ownRotationTime_)
            static_cast<PE_TurnplateLine&>(element).setRotationTime(seconds);
    });
}

void PE_TurnplateLine::forgetTurn() {
    turnEventDone_ = false;
    currentAngle_ = 0;
    targetAngle_ = 0;
}

// Entry and movement

bool PE_TurnplateLine::canEnter(MatToken& unit) {
    if (!PE_ActiveLine::canEnter(unit))
        return false;
    // The unit must fit on the plate with its booking point at the middle.
    const double half = length() / 2;
    // Both ends are measured from the booking point against half the plate. On a plate of length
    // 4, a unit of 3 whose booking point lies 2.5 from one end is refused, although it is shorter
    // than the plate: 2.5 - 2 = 0.5 hangs over.
    const double toBookingPoint = unit.bookingOffset();
    if (toBookingPoint - half < tolerance && unit.extent() - toBookingPoint - half < tolerance)
        return true;
    const std::string unitPath = unit.getPath().value_or(std::string{});
    const std::string nodePath =
        stationNode() ? stationNode()->getPath().value_or(std::string{}) : std::string{};
    ResMessage::loadUtf8With2(tooLargeMessage, MsgArg::fromString(unitPath.c_str()),
                              MsgArg::fromString(nodePath.c_str()))
        .reportErrorUtf8();
    return false;
}

bool PE_TurnplateLine::canAcceptAt(MatToken&, double) {
    return false;
}

bool PE_TurnplateLine::canEnterAt(MatToken&, double) {
    return false;
}

bool PE_TurnplateLine::canSetCapacity(std::int32_t capacity, std::uint32_t&) {
    // The code of the turn looks only at unitAt(0) and keeps one set of angles, so the plate holds
    // one unit.
    return capacity == 1;
}

EventRecord* PE_TurnplateLine::scheduleNextMove(MatToken& unit) {
    EventRecord* lineEvent = PE_ActiveLine::scheduleNextMove(unit);
    // Once the turn event has come, only the line's own events remain, or the unit would be
    // stopped at the middle again.
    if (turnEventDone_)
        return lineEvent;
    return elementEventFirst(lineEvent, unit, length() / 2,
                             conveysBackwards() == unit.movingBackwards());
}

void PE_TurnplateLine::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                                   bool wasLast) {
    stopRotation(controller);
    forgetTurn();
    PE_ActiveLine::unitRemoved(unit, controller, throughEntrance, wasLast);
}

// The run

void PE_TurnplateLine::simReset(EventCtl& controller) {
    PE_ActiveLine::simReset(controller);
    rotationEnd_ = nullptr;
    animationStep_ = nullptr;
    if (!firstSegment())
        forgetTurn();
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
}

void PE_TurnplateLine::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case rotationEndEventType:
        endRotation(controller);
        return;
    case animationStepEventType:
        if (&record == animationStep_)
            animationStep_ = nullptr;
        drawStep(controller);
        return;
    case turnEventType: {
        OLObject* receiver = record.receiver->getOLObject();
        if (!receiver || !receiver->getClass()->isKindOf_(MatToken::Class()))
            return;
        auto& unit = static_cast<MatToken&>(*receiver);
        // Set before the unit is planned again, so that scheduleNextMove does not bring the same
        // event back. If the node chooses no angle, or there is no node, the unit travels on
        // unturned.
        turnEventDone_ = true;
        unit.updatePosition(controller, false);
        if (NwTurnplate* node = turnplate(); node && node->chooseTargetAngle(unit))
            startRotation();
        else
            unit.replan(&controller);
        return;
    }
    default:
        PE_ActiveLine::onEvent(record, controller);
    }
}

void PE_TurnplateLine::onEventRemoved(EventRecord& record) {
    // Whoever removes the event, forgetting it here leaves no pointer to a removed record, and for
    // rotationEnd_ it also ends the turning state.
    if (&record == rotationEnd_)
        rotationEnd_ = nullptr;
    if (&record == animationStep_)
        animationStep_ = nullptr;
    PE_ActiveLine::onEventRemoved(record);
}

bool PE_TurnplateLine::isWaiting() const {
    if (isInterrupted() || rotationEnd_)
        return false;
    return PE_ActiveLine::isWaiting();
}

bool PE_TurnplateLine::isWorking() const {
    if (isInterrupted())
        return false;
    return rotationEnd_ || PE_ActiveLine::isWorking();
}

bool PE_TurnplateLine::isBlocked() const {
    if (isInterrupted() || rotationEnd_)
        return false;
    return PE_ActiveLine::isBlocked();
}

void PE_TurnplateLine::stopUnits(EventCtl& controller, bool flag) {
    stopRotation(&controller);
    PE_ActiveLine::stopUnits(controller, flag);
}

void PE_TurnplateLine::updateUnitMovement(EventCtl* controller) {
    // A turning unit stands still, so only its drawing has to be scheduled anew.
    if (rotationEnd_ && controller)
        scheduleAnimationStep(*controller);
    else
        PE_ActiveLine::updateUnitMovement(controller);
}

void PE_TurnplateLine::continueUnits(EventCtl& controller, bool flag) {
    // The order is the reverse of stopUnits: the line continues first, then startRotation halts
    // the unit again for the rest of the turn. After a finished turn nothing is left, and the unit
    // is just planned again.
    PE_ActiveLine::continueUnits(controller, flag);
    if (turnEventDone_ && unitAt(0))
        startRotation();
}

// Members

bool PE_TurnplateLine::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t) {
            TransientObject& result = *request.result;
            if (request.mode != MemberAccess::assignment) {
                result.setNumber(TransientObject::kindTime, rotationTime_);
                request.ownership = ownRotationTime_ ? 1 : 0;
                return true;
            }
            const double seconds = request.assigned->numericValue();
            // A negative time is answered with an error, yet true is returned because the request
            // is handled. 0 is allowed and turns the plate without delay.
            if (seconds < 0) {
                result.setErrorId(CommonMessages::outOfRange);
                return true;
            }
            // Ownership is set apart from the value, because setRotationTime returns early when
            // the assigned time equals the present one.
            ownRotationTime_ = true;
            setRotationTime(seconds);
            return true;
        },
        [&] { return PE_ActiveLine::accessMember(request); });
}

int PE_TurnplateLine::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_ActiveLine::memberKind(name); });
}

std::int32_t PE_TurnplateLine::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_ActiveLine::memberId(name); });
}

std::unique_ptr<MemberList> PE_TurnplateLine::memberTable() {
    return members.collectVisibleMembers(PE_ActiveLine::memberTable());
}

bool PE_TurnplateLine::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return PE_ActiveLine::canAddUserAttribute(name); });
}

void PE_TurnplateLine::copySettingsFrom(const ProdElement& origin) {
    // The field is set directly, without restarting a running turn or passing the value on, unlike
    // in setRotationTime.
    if (!ownRotationTime_ && origin.isKindOf(Class()))
        rotationTime_ = static_cast<const PE_TurnplateLine&>(origin).rotationTime_;
    PE_ActiveLine::copySettingsFrom(origin);
}

// Persistence

bool PE_TurnplateLine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_TurnplateLine");
    if (!PE_ActiveLine::writeTo(writer))
        return false;
    // A time taken from the origin is left out, since reading the key marks it as own. Angles near
    // 0 and a clock summing to 0 are left out as well.
    if (ownRotationTime_)
        writer.writeKeyedDouble("rotationTime", rotationTime_);
    if (turnEventDone_)
        writer.writeKeyword("turnplateEventDone");
    if (!nearlyEqual(currentAngle_, 0))
        writer.writeKeyedDouble("tp_curAngle", currentAngle_);
    if (!nearlyEqual(targetAngle_, 0))
        writer.writeKeyedDouble("tp_targetAngle", targetAngle_);
    if (lastAngleUpdate_.relative + lastAngleUpdate_.base != 0) {
        writer.writeKeyword("tp_lastAngleUpdateTime");
        writer.writeDoublePair(lastAngleUpdate_.relative, lastAngleUpdate_.base);
    }
    if (rotationEnd_) {
        writer.writeKeyword("tp_rotationEnd");
        writer.writeObjectRef(rotationEnd_->savedIdentity());
    }
    writer.endBlock();
    return true;
}

int PE_TurnplateLine::readFrom(ObjFileReader& reader) {
    return readBlockWith(reader,
                         [&](const char* keyword, bool&) { return readTurnKey(reader, keyword); });
}

bool PE_TurnplateLine::readTurnKey(ObjFileReader& reader, const char* keyword) {
    const std::string_view key(keyword);
    if (key == "turnplateEventDone") {
        reader.consumeKeyword();
        turnEventDone_ = true;
    } else if (key == "rotationTime") {
        reader.consumeKeyword();
        rotationTime_ = reader.readDouble();
        ownRotationTime_ = true;
    } else if (key == "tp_curAngle") {
        reader.consumeKeyword();
        currentAngle_ = reader.readDouble();
    } else if (key == "tp_targetAngle") {
        reader.consumeKeyword();
        targetAngle_ = reader.readDouble();
    } else if (key == "tp_lastAngleUpdateTime") {
        reader.consumeKeyword();
        double relative = 0;
        double base = 0;
        // writeTo puts the relative part first. A pair that cannot be read leaves the clock as it
        // was.
        if (reader.readDoublePair(relative, base)) {
            if (relative >= EventCtl::timeBaseUnit) {
                const auto [shift, rest] = splitTimeBase(relative);
                base = shift;
                relative = rest;
            }
            lastAngleUpdate_ = MatToken::Clock{relative, base};
        }
    } else if (key == "tp_rotationEnd") {
        reader.consumeKeyword();
        loadedRotationEnd_ = reader.readHex64();
    } else {
        return false;
    }
    return true;
}

void PE_TurnplateLine::relocate() {
    PE_ActiveLine::relocate();
    if (loadedRotationEnd_ == 0)
        return;
    rotationEnd_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
        loadedRotationEnd_, ObjFileReader::SavedRecordKind::event));
    // A record that cannot be found is reported, and the plate then counts as not turning. The
    // identity is cleared afterwards, so a second call changes nothing.
    if (!rotationEnd_)
        reportMissingRelocation(loadedRotationEnd_);
    loadedRotationEnd_ = 0;
}
