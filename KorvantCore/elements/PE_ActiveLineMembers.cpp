// The conveyor's settings as the rest of the system reaches them: its members, the setters
// that re-time the belt and pass a value on to the derived conveyors that do not own it, and
// its "pe_activeline" block.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace PE_ActiveLineMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_ActiveLine::rowBackwards, "Backwards", english, dtBoolean).writable().in(categorySimulation),
    member(PE_ActiveLine::rowBackwards, "Rückwärts", german, dtBoolean).writable().in(categorySimulation),
    member(PE_ActiveLine::rowSpeed, "Speed", english, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_ActiveLine::rowSpeed, "Geschwindigkeit", german, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_ActiveLine::rowAcceleration, "Acceleration", english, dtAcceleration).observable().writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowAcceleration, "Beschleunigung", german, dtAcceleration).observable().writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowDeceleration, "Deceleration", english, dtAcceleration).observable().writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowDeceleration, "Verzögerung", german, dtAcceleration).observable().writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowAccelerationEnabled, "AccelerationEnabled", english, dtBoolean).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowAccelerationEnabled, "BeschleunigungEin", german, dtBoolean).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowSpeedCtrl, "SpeedCtrl", english, dtMethod).writable().in(categoryControls),
    member(PE_ActiveLine::rowSpeedCtrl, "GeschwSt", german, dtMethod).writable().in(categoryControls),
    member(PE_ActiveLine::rowCurrentSpeed, "CurrentSpeed", english, dtSpeed).writable().in(categorySimulation),
    member(PE_ActiveLine::rowCurrentSpeed, "Momentangeschw", german, dtSpeed).writable().in(categorySimulation),
    member(PE_ActiveLine::rowMUDistance, "MUDistance", english, dtLength).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowMUDistance, "BEAbstand", german, dtLength).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowMUDistanceType, "MUDistanceType", english, dtString).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowMUDistanceType, "BEAbstandsart", german, dtString).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowAutomaticStop, "AutomaticStop", english, dtBoolean).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowAutomaticStop, "AutomatischAnhalten", german, dtBoolean).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowTime, "Time", english, dtTime).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowTime, "Zeit", german, dtTime).writable().expert().in(categorySimulation),
    member(PE_ActiveLine::rowCurrentAcceleration, "CurrentAcceleration", english, dtAcceleration).in(categorySimulation),
    member(PE_ActiveLine::rowCurrentAcceleration, "Momentanbeschl", german, dtAcceleration).in(categorySimulation),
    member(PE_ActiveLine::rowDeceleration, "Retardation", outdated, dtAcceleration).observable().writable().expert().in(categorySimulation).help("Deceleration"),
    member(PE_ActiveLine::rowBackwards, "Rueckwaerts", outdated, dtBoolean).writable().in(categorySimulation).help("Rückwärts"),
    member(PE_ActiveLine::rowDeceleration, "Verzoegerung", outdated, dtAcceleration).observable().writable().expert().in(categorySimulation).help("Verzögerung"),
    member(PE_ActiveLine::rowSpeed, "v", outdated, dtSpeed).observable().writable().in(categorySimulation).help("Speed"),
    endOfRows(PE_ActiveLine::members),
};
// clang-format on
} // namespace PE_ActiveLineMember

// Several names lead to one row id, for example Speed, Geschwindigkeit and the outdated v to
// rowSpeed, so accessOwnMember() goes by the id and need not know which name was used.
constinit MemberTable PE_ActiveLine::members("PE_ActiveLine", PE_ActiveLineMember::rows);

// The block name has to match the one writeTo() begins its block with, or saved conveyors would
// not find their way back to this class.
const ElementFactory::Registration PE_ActiveLine::factory = {
    "pe_activeline",
    [] { return static_cast<TolvaneObject*>(new PE_ActiveLine(nullptr, NwObj::modeCopy)); }};

namespace {

// The speed that an assigned Time of 0 stands for. Reading it back gives -1 for Speed and 0 for
// Time.
constexpr double infinite = std::numeric_limits<double>::infinity();

} // namespace

// Inheritance

PE_ActiveLine* PE_ActiveLine::originConveyor() const {
    // An origin that is another kind of line counts as none, which is what makes the cast valid.
    PE_Line* origin = originElement();
    return origin && origin->isActiveLine() ? static_cast<PE_ActiveLine*>(origin) : nullptr;
}

// Skips conveyors that own the value. The setters call themselves on the visited conveyor, which
// hands the value to its own derived ones, so an owner also shields those that follow it.
template <class Visit>
void PE_ActiveLine::forEachDerivedConveyor(OwnValue value, Visit visit) const {
    forEachDerivedCounterpart([&](ProdElement& element) {
        if (element.isActiveLine() && !static_cast<PE_ActiveLine&>(element).ownsValue(value))
            visit(static_cast<PE_ActiveLine&>(element));
    });
}

// Copies the bare fields without re-timing the belt or notifying observers, and leaves the
// ownership bits as they are. An owned value stays untouched.
void PE_ActiveLine::copySettingsFrom(const ProdElement& origin) {
    PE_Line::copySettingsFrom(origin);
    if (!origin.isActiveLine())
        return;
    const auto& other = static_cast<const PE_ActiveLine&>(origin);
    if (!ownsValue(ownBackwards))
        backwards_ = other.backwards_;
    if (!ownsValue(ownSpeed))
        v_ = other.v_;
    if (!ownsValue(ownAcceleration))
        acceleration_ = other.acceleration_;
    if (!ownsValue(ownBraking))
        braking_ = other.braking_;
    if (!ownsValue(ownAccelerationEnabled))
        accelerationEnabled_ = other.accelerationEnabled_;
    if (!ownsValue(ownGap))
        gap_ = other.gap_;
    // One ownership bit covers both fields, so they are copied together or not at all.
    if (!ownsValue(ownGapType)) {
        gapIsPitch_ = other.gapIsPitch_;
        minimumGap_ = other.minimumGap_;
    }
    if (!ownsValue(ownSaveEnergy))
        saveEnergy_ = other.saveEnergy_;
    // The pointer is shared here, not the path copied. The path still belongs to the conveyor that
    // owns it.
    if (!ownsValue(ownSpeedCtrl))
        finalSpeedCtrl_ = other.finalSpeedCtrl_;
}

// SpeedCtrl is a path that may be shared with the origin, so it is settled here, ahead of the
// general copying in PE_Line.
void PE_ActiveLine::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource && source) {
        ProdElement* element = counterpartIn(*source);
        if (element && element->isActiveLine() && !ownsValue(ownSpeedCtrl)) {
            const PathVar* theirs = static_cast<PE_ActiveLine*>(element)->finalSpeedCtrl_;
            // With no path on either side nothing is done, and the value stays inherited. If just
            // the source has none, this conveyor ends up owning an empty setting.
            if (theirs || finalSpeedCtrl_)
                setSpeedCtrl(theirs, true);
        }
    } else if (!ownsValue(ownSpeedCtrl)) {
        // Climbs the chain of origins up to the source. If an owner of the path turns up on the
        // way, the source included, the shared path is replaced by an own copy.
        for (PE_ActiveLine* origin = originConveyor(); origin; origin = origin->originConveyor()) {
            if (origin->ownsValue(ownSpeedCtrl)) {
                setSpeedCtrl(finalSpeedCtrl_, true);
                break;
            }
            if (origin->stationNode() == source)
                break;
        }
    }
    // Both rows must be gone before the base class works through the list: SpeedCtrl is done
    // above, and Time is not stored but computed from speed and length.
    list.removeById(members, rowSpeedCtrl);
    list.removeById(members, rowTime);
    PE_Line::copyMemberValuesFrom(source, list, fromSource);
}

// Setters

void PE_ActiveLine::setSpeed(double speed) {
    EventCtl* controller = eventController();
    if (speed != v_) {
        // Brings the belt up to now under the old speed before v_ changes, so that the stretch
        // already covered is not counted at the new one.
        advanceMotion(controller);
        const double old = v_;
        v_ = speed;
        // A belt whose speed was not 0 is re-timed at once. One set from 0 to 1 with energy saving
        // on is re-timed just when it carries a unit and was not stopped to save energy; an empty
        // one stays as it is.
        if (controller && controller->isInitialized() && !isDown() &&
            (old != 0 ||
             (speed != 0 && (!saveEnergy_ || (firstSegment() && !stoppedBySaveEnergy_))))) {
            retime(controller);
            if (!accelerationEnabled_)
                updateUnitMovement(controller);
            // The entrance may already be free when the belt starts from 0: with a free length of
            // 2 and a required gap of 2, the difference 0 lies above -tolerance. The gap event is
            // then scheduled without further travel, unless another line event is pending.
            if (!accelerationEnabled_ && gap_ != -1 && !minimumGap_ &&
                freeLengthAtEntrance() - requiredGap() > -tolerance && old == 0 && !nextEv_ &&
                !movingBackwards_)
                scheduleLineEvent(controller, 0, gapReachedEventType, nullptr);
        }
        // The class number sits above the low 16 bits and the row below: class 3 with row 5 would
        // give 196613.
        notifyObservers((classNumber << 16) + rowSpeed);
    }
    // Passed on even when the speed here did not change, since a derived conveyor may still hold
    // another value. Its own setSpeed() makes the comparison.
    forEachDerivedConveyor(ownSpeed, [&](PE_ActiveLine& derived) { derived.setSpeed(speed); });
}

void PE_ActiveLine::setAcceleration(double acceleration) {
    if (acceleration != acceleration_) {
        acceleration_ = acceleration;
        EventCtl* controller = eventController();
        // A belt that is down, not initialized or without acceleration just stores the rate. A
        // running one takes it up at once, even in the middle of speeding up.
        if (accelerationEnabled_ && controller && controller->isInitialized() && !isDown())
            setCurrentAcceleration(accelerationTowardTarget(), controller, true);
        notifyObservers((classNumber << 16) + rowAcceleration);
    }
    forEachDerivedConveyor(ownAcceleration,
                           [&](PE_ActiveLine& derived) { derived.setAcceleration(acceleration); });
}

void PE_ActiveLine::setDeceleration(double deceleration) {
    if (deceleration != braking_) {
        braking_ = deceleration;
        EventCtl* controller = eventController();
        // The belt may be braking right now, so its current acceleration is worked out again from
        // the new rate.
        if (accelerationEnabled_ && controller && controller->isInitialized() && !isDown())
            setCurrentAcceleration(accelerationTowardTarget(), controller, true);
        notifyObservers((classNumber << 16) + rowDeceleration);
    }
    forEachDerivedConveyor(ownBraking,
                           [&](PE_ActiveLine& derived) { derived.setDeceleration(deceleration); });
}

// backwards_ is the wanted direction and movingBackwards_ the real one. They differ while an
// accelerated belt still has to brake before it can turn.
void PE_ActiveLine::setBackwards(bool backwards) {
    if (backwards != backwards_) {
        backwards_ = backwards;
        EventCtl* controller = eventController();
        // Without acceleration the belt can turn on the spot. With it, both speed and acceleration
        // have to be 0, otherwise the turn is left for later.
        const bool turnsNow = !accelerationEnabled_ || (lastV_ == 0 && lastA_ == 0);
        if (turnsNow) {
            movingBackwards_ = backwards;
            forEachUnit([&](MatToken& unit) {
                // A unit reaching over a border is turned by the belt under its booking point, so
                // that two belts do not both turn it.
                if (unit.elementUnderBookingPoint() != this || !controller)
                    return;
                // The position is settled in the old direction first. After setDirection() the
                // same elapsed time would carry the unit the other way.
                unit.updatePosition(*controller, false);
                unit.setDirection(*controller, movingBackwards_);
                if (PosSeg* location = unit.bookingSegment())
                    location->differentDir = false;
                // What was noted about reaching the end holds for the old direction, so the unit
                // starts afresh toward the other end.
                unit.setFlag(MatToken::outHandled, false);
                unit.setFinishedTime(-1);
                unit.setWaiting(false);
            });
        }
        if (controller && controller->isInitialized()) {
            // Needed also when the turn has to wait, because the belt must now begin to brake.
            retime(controller);
            if (turnsNow)
                letGoUnitsHeldAtBorder(*controller);
        }
    }
    forEachDerivedConveyor(ownBackwards,
                           [&](PE_ActiveLine& derived) { derived.setBackwards(backwards); });
}

// Flips the setting without looking at a wanted value, so callers compare first. A call too many
// would switch acceleration back.
void PE_ActiveLine::toggleAcceleration() {
    accelerationEnabled_ = !accelerationEnabled_;
    EventCtl* controller = eventController();
    forEachUnit([&](MatToken& unit) {
        if (unit.elementUnderBookingPoint() != this)
            return;
        // Brought up to now while it still brakes or accelerates with the belt: without
        // acceleration its position would be advanced at its last speed alone.
        if (!accelerationEnabled_ && controller && controller->isInitialized())
            unit.updatePosition(*controller, false);
        unit.setUsesAcceleration(accelerationEnabled_);
        if (!accelerationEnabled_)
            unit.changeAcceleration(0, controller, true, false);
    });
    // A setting shared by the units in general. It is switched on here but not off again, as other
    // belts may still accelerate.
    if (accelerationEnabled_)
        MatToken::setAccelerationInUse(true);
    const bool running = controller && controller->isInitialized();
    if (!accelerationEnabled_) {
        lastA_ = 0;
        // A reversal that waited for the belt to brake to a standstill is made at once.
        const bool turns = movingBackwards_ != backwards_;
        movingBackwards_ = backwards_;
        if (running) {
            if (turns) {
                // Positions are settled before the units turn, as in setBackwards().
                forEachBeltUnit([&](MatToken& unit) { unit.updatePosition(*controller, false); });
                turnBookedUnits(*controller);
            }
            // With no acceleration left to build up speed, belt and units go straight to the
            // target speed.
            setCurrentSpeed(targetSpeed(), controller, true, false);
            if (turns)
                letGoUnitsHeldAtBorder(*controller);
        }
    } else if (running) {
        setCurrentAcceleration(accelerationTowardTarget(), controller, true);
    }
    // Derived conveyors that do not own the setting hold the same value as this one, so toggling
    // them without a comparison keeps them equal.
    forEachDerivedConveyor(ownAccelerationEnabled,
                           [](PE_ActiveLine& derived) { derived.toggleAcceleration(); });
}

// Re-times the belt even if the value is the same. The comparison is made for the derived
// conveyors below and in inheritValue().
void PE_ActiveLine::setAutomaticStop(bool on) {
    saveEnergy_ = on;
    EventCtl* controller = eventController();
    if (controller && controller->isInitialized())
        retime(controller);
    forEachDerivedConveyor(ownSaveEnergy, [&](PE_ActiveLine& derived) {
        if (derived.saveEnergy_ != on)
            derived.setAutomaticStop(on);
    });
}

// Expects the new distance in gap_ already. The derived conveyors get it through setGap() and come
// back here for their own re-timing.
void PE_ActiveLine::applyMUDistance() {
    EventCtl* controller = eventController();
    if (controller && controller->isInitialized())
        retime(controller);
    forEachDerivedConveyor(ownGap, [&](PE_ActiveLine& derived) { derived.setGap(gap_); });
}

void PE_ActiveLine::setGap(double gap) {
    gap_ = gap;
    applyMUDistance();
}

// Works like applyMUDistance(), but both parts of the distance type travel together because they
// share one ownership bit.
void PE_ActiveLine::applyMUDistanceType() {
    EventCtl* controller = eventController();
    if (controller && controller->isInitialized())
        retime(controller);
    forEachDerivedConveyor(
        ownGapType, [&](PE_ActiveLine& derived) { derived.setGapType(gapIsPitch_, minimumGap_); });
}

// With own set, the conveyor keeps a path of its own, possibly none. Without it, the conveyor
// shares the path of its origin. In both cases the result is handed to the derived conveyors that
// follow.
void PE_ActiveLine::setSpeedCtrl(const PathVar* path, bool own) {
    PE_ActiveLine* origin = own ? nullptr : originConveyor();
    // Without an origin there is nothing to follow, so the value becomes an own one: a call with
    // no path and own false then leaves an owned, empty setting.
    if (!own && !origin)
        own = true;
    if (path && path->isVoid())
        path = nullptr;
    if (!own) {
        // The own path is released before the pointer is overwritten with the origin's, or it
        // would be lost.
        freeOwnSpeedCtrl();
        own_ &= ~ownSpeedCtrl;
        finalSpeedCtrl_ = origin->finalSpeedCtrl_;
    } else if (!path) {
        freeOwnSpeedCtrl();
    } else if (ownsValue(ownSpeedCtrl) && finalSpeedCtrl_) {
        // The own path object is kept and just its content replaced. The test covers a caller that
        // passes this very path, which needs no copying.
        if (path != finalSpeedCtrl_)
            finalSpeedCtrl_->copyFrom(path);
    } else {
        // The shared path stays with the origin.
        finalSpeedCtrl_ = PathVar::createCopy(*path);
    }
    // Set after the branches above, because they read the bit to tell an own path from a shared
    // one.
    if (own)
        own_ |= ownSpeedCtrl;
    // The derived conveyors hold the same pointer, not a copy. If the path was released above,
    // theirs has to be replaced before it is used again.
    propagateSpeedCtrl();
}

// Hands down the pointer and leaves the ownership bits alone. A conveyor that owns its path ends
// the descent on its branch.
void PE_ActiveLine::propagateSpeedCtrl() {
    forEachDerivedConveyor(ownSpeedCtrl, [&](PE_ActiveLine& derived) {
        derived.finalSpeedCtrl_ = finalSpeedCtrl_;
        derived.propagateSpeedCtrl();
    });
}

void PE_ActiveLine::setGapType(bool pitch, bool minimum) {
    gapIsPitch_ = pitch;
    minimumGap_ = minimum;
    applyMUDistanceType();
}

bool PE_ActiveLine::inheritValue(OwnValue value) {
    const PE_ActiveLine* origin = originConveyor();
    // One value at a time.
    if (!origin || !std::has_single_bit(static_cast<std::uint32_t>(value)))
        return false;
    // setSpeedCtrl() clears the ownership bit itself, at the point where the own path has been
    // released. Clearing it beforehand would make that path look shared.
    if (value == ownSpeedCtrl) {
        setSpeedCtrl(nullptr, false);
        return true;
    }
    // The value itself is then fetched through the ordinary setter, so that the belt is re-timed
    // and the conveyors derived from this one follow as well.
    setOwnValue(value, false);
    switch (value) {
    case ownBackwards:
        setBackwards(origin->backwards_);
        break;
    case ownSpeed:
        setSpeed(origin->v_);
        break;
    case ownAcceleration:
        setAcceleration(origin->acceleration_);
        break;
    case ownBraking:
        setDeceleration(origin->braking_);
        break;
    case ownAccelerationEnabled:
        // The lines that follow this one hold its value and toggle with it.
        if (accelerationEnabled_ != origin->accelerationEnabled_)
            toggleAcceleration();
        break;
    case ownGap:
        setGap(origin->gap_);
        break;
    case ownGapType:
        setGapType(origin->gapIsPitch_, origin->minimumGap_);
        break;
    case ownSaveEnergy:
        if (saveEnergy_ != origin->saveEnergy_)
            setAutomaticStop(origin->saveEnergy_);
        break;
    default:
        break;
    }
    return true;
}

// Members

bool PE_ActiveLine::accessMember(MemberAccess& request) {
    // Ids from this table go to accessOwnMember(), the rest to PE_Line.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return PE_Line::accessMember(request); });
}

// A request that is not an assignment is a read and also reports whether the value is owned. A
// refused assignment still returns true: the member was found, and the error stands in the result.
bool PE_ActiveLine::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    EventCtl* controller = eventController();
    auto answer = [&](OwnValue value) { request.ownership = ownsValue(value) ? 1 : 0; };
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowBackwards:
            result.setBoolean(backwards_);
            answer(ownBackwards);
            break;
        case rowSpeed:
            // An endless speed is shown as -1, the same value that stands for it on input.
            result.setSpeed(std::isinf(v_) ? -1 : v_);
            answer(ownSpeed);
            break;
        case rowAcceleration:
            result.setAcceleration(acceleration_);
            answer(ownAcceleration);
            break;
        case rowDeceleration:
            result.setAcceleration(braking_);
            answer(ownBraking);
            break;
        case rowAccelerationEnabled:
            result.setBoolean(accelerationEnabled_);
            answer(ownAccelerationEnabled);
            break;
        case rowSpeedCtrl: {
            Node* node = stationNode();
            // The path is resolved from the station's frame or folder at the time of reading.
            // Without a path or a station the answer is no object.
            result.setObject(finalSpeedCtrl_ && node
                                 ? finalSpeedCtrl_->resolveObject(node->getFrameOrFolder())
                                 : nullptr);
            answer(ownSpeedCtrl);
            break;
        }
        case rowCurrentSpeed:
            // While the belt accelerates, lastV_ is the speed at the last update, so it is brought
            // up to now first.
            if (accelerationEnabled_)
                advanceMotion(controller);
            result.setSpeed(lastV_);
            break;
        case rowMUDistance:
            result.setLength(gap_);
            answer(ownGap);
            break;
        case rowMUDistanceType:
            // The minimum counts 2 and the pitch 1: a minimum distance that is no pitch gives
            // entry 2, both together entry 3. The assignment below takes the index apart in the
            // same way.
            result.setString(gapTypeNames[(minimumGap_ ? 2 : 0) + (gapIsPitch_ ? 1 : 0)]);
            answer(ownGapType);
            break;
        case rowAutomaticStop:
            result.setBoolean(saveEnergy_);
            answer(ownSaveEnergy);
            break;
        case rowTime:
            // A length of 6 at speed 2 gives a time of 3. An endless speed gives 0, and a standing
            // belt gives -1 in place of a division by zero.
            result.setTime(std::isinf(v_) || v_ == -1 ? 0 : v_ != 0 ? length() / v_ : -1);
            // Time depends on speed and length, so it counts as own as soon as either of them is.
            request.ownership = ownsValue(ownSpeed) || hasLineFlag(ownLength) ? 1 : 0;
            break;
        // CurrentAcceleration is what remains. The motion is advanced first because the belt may
        // have reached its target speed since the last update.
        default:
            advanceMotion(controller);
            result.setAcceleration(lastA_);
            break;
        }
        return true;
    }
    const TransientObject& value = *request.assigned;
    const double number = value.numericValue();
    const bool motion = id == rowSpeed || id == rowAcceleration || id == rowDeceleration ||
                        id == rowTime || id == rowCurrentSpeed;
    // Checked before an ownership bit is set, so a refused value changes nothing. MUDistance is
    // checked in its own case, where the line's length counts too.
    if (const std::uint32_t refused = motion ? motionRefusal(id, number) : 0) {
        result.setErrorId(refused);
        return true;
    }
    switch (id) {
    case rowBackwards:
        // An assignment makes the value own even if it equals the inherited one. Later changes at
        // the origin then no longer reach it.
        own_ |= ownBackwards;
        setBackwards(value.getBoolean());
        break;
    case rowSpeed:
        own_ |= ownSpeed;
        setSpeed(typedSpeed(number));
        break;
    case rowAcceleration:
        own_ |= ownAcceleration;
        setAcceleration(number);
        break;
    case rowDeceleration:
        own_ |= ownBraking;
        setDeceleration(number);
        break;
    case rowAccelerationEnabled:
        own_ |= ownAccelerationEnabled;
        if (value.getBoolean() != accelerationEnabled_)
            toggleAcceleration();
        break;
    case rowSpeedCtrl: {
        PathVar path;
        if (!value.storeInPathVar(path)) {
            result.setErrorId(incompatibleValueMessage);
            break;
        }
        // The path is a local object, which is fine because setSpeedCtrl() copies what it is given
        // when the value becomes an own one.
        setSpeedCtrl(&path, true);
        break;
    }
    case rowCurrentSpeed:
        // Without acceleration the belt runs at its target speed, so there is no separate current
        // speed to set, and a belt that is down has none either.
        if (!accelerationEnabled_ || isDown()) {
            result.setErrorId(cannotChangeSpeedMessage);
            break;
        }
        // The speed is set first because the acceleration depends on it: assigned 5 with a target
        // of 2, the belt goes on at 5 and then slows down toward 2.
        setCurrentSpeed(number, controller, true, true);
        setCurrentAcceleration(accelerationTowardTarget(), controller, true);
        break;
    case rowMUDistance:
        // Checked only where the station has one, against the line's length too.
        if (getClass() != &myXQHRuntimeClass) {
            result.setErrorId(notSupportedMessage);
            break;
        }
        // A distance longer than the line is refused: on a line of length 4, a value of 4 is
        // accepted and 5 is not. The value -1 passes as no distance.
        if (motionRefusal(id, number) || number > length()) {
            result.setErrorId(gapOutOfRangeMessage);
            break;
        }
        own_ |= ownGap;
        if (number != gap_)
            setGap(number);
        break;
    case rowMUDistanceType: {
        if (getClass() != &myXQHRuntimeClass) {
            result.setErrorId(notSupportedMessage);
            break;
        }
        const char* name = value.getString();
        // Stays at -1 for a missing or unknown name. The comparison is exact, upper and lower case
        // included.
        int entry = -1;
        for (int i = 0; i < 4; ++i)
            if (name && std::strcmp(name, gapTypeNames[i]) == 0)
                entry = i;
        if (entry < 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        own_ |= ownGapType;
        // Entry 1 means a pitch without a minimum, entry 2 a minimum that is no pitch.
        setGapType((entry & 1) != 0, (entry & 2) != 0);
        break;
    }
    case rowAutomaticStop:
        own_ |= ownSaveEnergy;
        setAutomaticStop(value.getBoolean());
        break;
    case rowTime:
        // Time has no field of its own, so assigning it makes the speed an own value.
        own_ |= ownSpeed;
        // For a length of 6, a time of 3 gives speed 2, -1 gives a standing belt and 0 an endless
        // speed. Other negative times were refused above.
        setSpeed(number > 0 ? length() / number : number == -1 ? 0 : infinite);
        break;
    default:
        break;
    }
    return true;
}

// A name missing from this table is looked up in PE_Line, as in the two functions that ask for a
// member's id and for a user attribute.
int PE_ActiveLine::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_Line::memberKind(name); });
}

std::int32_t PE_ActiveLine::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_Line::memberId(name); });
}

// The list starts out with the members of PE_Line and then takes in the visible ones of this
// table.
std::unique_ptr<MemberList> PE_ActiveLine::memberTable() {
    return members.collectVisibleMembers(PE_Line::memberTable());
}

bool PE_ActiveLine::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return PE_Line::canAddUserAttribute(name); });
}

// Persistence

bool PE_ActiveLine::writeTo(ObjFileWriter& writer) {
    // A class derived from this one writes the frame of its block itself and gets just the keys
    // from here.
    const bool exact = getClass() == &myXQHRuntimeClass;
    if (exact)
        writer.beginBlock("pe_activeline");
    if (!writeLineKeys(writer))
        return false;
    if (nextEv_) {
        writer.writeKeyword("nextEv");
        // The event is written as a reference. It is kept as a number on reading until relocate()
        // can look it up.
        writer.writeObjectRef(nextEv_->savedIdentity());
    }
    if (lastT_.relative + lastT_.base != 0) {
        writer.writeKeyword("lastT");
        writer.writeDoublePair(lastT_.relative, lastT_.base);
    }
    auto boolean = [&](const char* keyword, bool value) {
        writer.writeKeyword(keyword);
        writer.writeBool(value);
    };
    if (lastV_ != 0)
        writer.writeKeyedDouble("lastV", lastV_);
    if (lastA_ != 0)
        writer.writeKeyedDouble("lastA", lastA_);
    // The bare keyword means true and its absence false, and readBeltKey() expects no value after
    // it. The same goes for the two stopped marks further down.
    if (movingBackwards_)
        writer.writeKeyword("movingBackwards");
    // Written even when false: the key carries both the value and the fact that it is owned.
    if (ownsValue(ownBackwards))
        boolean("backwards", backwards_);
    if (ownsValue(ownAccelerationEnabled))
        boolean("accelerationEnabled", accelerationEnabled_);
    if (ownsValue(ownSpeed))
        writer.writeKeyedDouble("v", v_);
    if (ownsValue(ownAcceleration))
        writer.writeKeyedDouble("acceleration", acceleration_);
    if (ownsValue(ownBraking))
        writer.writeKeyedDouble("braking", braking_);
    // An owned setting without a path is written too, so that on reading it does not fall back to
    // the origin's method.
    if (ownsValue(ownSpeedCtrl)) {
        writer.writeKeyword("finalSpeedCtrl");
        PathVar::writeTo(finalSpeedCtrl_, writer);
    }
    if (ownsValue(ownGap))
        writer.writeKeyedDouble("gap", gap_);
    if (ownsValue(ownGapType)) {
        boolean("gapIsPitch", gapIsPitch_);
        boolean("minimumGap", minimumGap_);
    }
    if (ownsValue(ownSaveEnergy))
        boolean("saveEnergy", saveEnergy_);
    if (stoppedByMUDist_)
        writer.writeKeyword("stoppedByMUDist");
    if (stoppedBySaveEnergy_)
        writer.writeKeyword("stoppedBySaveEnergy");
    if (userStoppedCount() > 0) {
        writer.writeKeyword("stoppedByToken");
        writer.writeSpacedInt64(userStoppedCount());
    }
    if (!blockedUnits().empty()) {
        writer.writeKeyword("stoppedTokenlist");
        // The count comes before the references, because the reader takes that many entries.
        writer.writeSpacedInt(static_cast<int>(blockedUnits().size()));
        for (const MatToken* unit : blockedUnits())
            writer.writeObjectRef(unit);
    }
    if (exact)
        writer.endBlock();
    return true;
}

// Gives the message for a value that is not allowed, and 0 for an allowed one. It serves the
// assignments and the reading of files, so both keep the same rules.
std::uint32_t PE_ActiveLine::motionRefusal(std::int32_t row, double number) {
    // Not a number passes every sign test and would run the belt at no sensible speed, nor is
    // an endless rate of change, an endless time or an endless MU distance one.
    const bool rate = row == rowAcceleration || row == rowDeceleration;
    if (std::isnan(number) ||
        ((rate || row == rowTime || row == rowMUDistance) && std::isinf(number)))
        return CommonMessages::outOfRange;
    // -1 stands for an endless speed, a time of none and no MU distance, as the dialog shows
    // them; other negative values are refused, as the dialog refuses them.
    if (number >= 0 || row == rowCurrentSpeed || (number == -1 && !rate))
        return 0;
    // Reached with -1 for a rate, or with another negative value such as -2 for speed, time or MU
    // distance. CurrentSpeed does not come here and may be negative.
    switch (row) {
    case rowAcceleration:
        return negativeAccelerationMessage;
    case rowDeceleration:
        return negativeDecelerationMessage;
    case rowTime:
        return negativeTimeMessage;
    case rowMUDistance:
        return gapOutOfRangeMessage;
    default:
        return CommonMessages::negativeSpeed;
    }
}

// Returns whether the keyword belonged to the belt. A damaged value is reported through failed,
// which is not reset here, so reading goes on to the end of the block.
bool PE_ActiveLine::readBeltKey(ObjFileReader& reader, const char* keyword, bool& failed) {
    const std::string_view key(keyword);
    // The two values of motion have neither an ownership bit nor a rule: taking 0 into own_
    // changes nothing, and any number is accepted.
    static constexpr struct {
        std::string_view keyword;
        double PE_ActiveLine::*field;
        OwnValue own;
        // The member whose write rule the value keeps; 0: any value.
        std::int32_t rule;
    } reals[] = {{"lastV", &PE_ActiveLine::lastV_, OwnValue{0}, 0},
                 {"lastA", &PE_ActiveLine::lastA_, OwnValue{0}, 0},
                 {"v", &PE_ActiveLine::v_, ownSpeed, rowSpeed},
                 {"acceleration", &PE_ActiveLine::acceleration_, ownAcceleration, rowAcceleration},
                 {"braking", &PE_ActiveLine::braking_, ownBraking, rowDeceleration},
                 {"gap", &PE_ActiveLine::gap_, ownGap, rowMUDistance}};
    static constexpr struct {
        std::string_view keyword;
        bool PE_ActiveLine::*field;
        OwnValue own;
    } booleans[] = {
        {"backwards", &PE_ActiveLine::backwards_, ownBackwards},
        {"accelerationEnabled", &PE_ActiveLine::accelerationEnabled_, ownAccelerationEnabled},
        {"gapIsPitch", &PE_ActiveLine::gapIsPitch_, ownGapType},
        {"minimumGap", &PE_ActiveLine::minimumGap_, ownGapType},
        {"saveEnergy", &PE_ActiveLine::saveEnergy_, ownSaveEnergy}};
    static constexpr struct {
        std::string_view keyword;
        bool PE_ActiveLine::*field;
    } states[] = {{"movingBackwards", &PE_ActiveLine::movingBackwards_},
                  {"stoppedByMUDist", &PE_ActiveLine::stoppedByMUDist_},
                  {"stoppedBySaveEnergy", &PE_ActiveLine::stoppedBySaveEnergy_}};
    if (reader.readTableKey(key, reals, [&](const auto& entry) {
            // The number is read before it is judged, so the reader stands behind it even when it
            // is rejected. The field then keeps the value it had.
            const double value = reader.readDouble();
            // A damaged setting fails the element rather than driving the belt at no sense.
            const bool damaged = entry.rule && motionRefusal(entry.rule, value);
            failed = failed || damaged;
            const double taken = entry.rule == rowSpeed ? typedSpeed(value) : value;
            this->*entry.field = damaged ? this->*entry.field : taken;
            own_ |= entry.own;
        }))
        return true;
    if (reader.readTableKey(key, booleans, [&](const auto& entry) {
            this->*entry.field = reader.readBool();
            own_ |= entry.own;
        }))
        return true;
    if (reader.readTableKey(key, states, [&](const auto& entry) { this->*entry.field = true; }))
        return true;
    // The clock is set when both numbers could be read; otherwise the old one stays.
    if (key == "lastT") {
        reader.consumeKeyword();
        double relative = 0;
        double base = 0;
        if (reader.readDoublePair(relative, base))
            lastT_ = MatToken::Clock{relative, base};
        return true;
    }
    if (key == "stoppedByToken") {
        reader.consumeKeyword();
        // A damaged count holds the belt no longer than the units that keep it.
        const std::int64_t count = reader.readInt64();
        // countUserStopped() takes a difference. With 2 counted so far and 5 in the file it gets
        // 3; with a negative or too large number in the file it gets -2, which brings the count to
        // 0.
        countUserStopped((count > 0 && count <= INT32_MAX ? static_cast<std::int32_t>(count) : 0) -
                         userStoppedCount());
        return true;
    }
    if (key == "stoppedTokenlist") {
        reader.consumeKeyword();
        // A repeated key replaces the earlier list. The units may not be loaded yet, so just their
        // numbers are kept until relocate().
        load_->stoppedTokens.clear();
        reader.readCounted([&] { load_->stoppedTokens.push_back(reader.readHex64()); });
        return true;
    }
    if (key == "nextEv") {
        reader.consumeKeyword();
        load_->nextEv = reader.readHex64();
        return true;
    }
    if (key == "finalSpeedCtrl") {
        reader.consumeKeyword();
        freeOwnSpeedCtrl();
        // The key alone makes the setting an own one. A void path is released again below, which
        // leaves an owned setting without a method.
        own_ |= ownSpeedCtrl;
        finalSpeedCtrl_ = PathVar::readNew(reader);
        if (finalSpeedCtrl_ && finalSpeedCtrl_->isVoid())
            freeOwnSpeedCtrl();
        return true;
    }
    // The caller then offers the keyword to the derived class and skips it if nobody takes it.
    return false;
}

// This class adds no keys beyond those of line and belt, so the function for further keys declines
// whatever it is given.
int PE_ActiveLine::readFrom(ObjFileReader& reader) {
    return readBlockWith(reader, [](const char*, bool&) { return false; });
}

// Reads the block to its end for this class and for derived ones, which pass in a function for
// their own keys. The result is 1 if the key Ptr was seen and no value failed.
int PE_ActiveLine::readBlockWith(ObjFileReader& reader,
                                 const std::function<bool(const char*, bool&)>& readOwn) {
    bool failed = false;
    bool keys = false;
    // Has to exist before the first key, because readBeltKey() stores the numbers of units and
    // events in it.
    load_ = std::make_unique<LoadState>();
    load_->fileVersion = reader.fileVersion();
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "Ptr") == 0)
            keys = true;
        // The line's keys go first, then the belt's, then those of the derived class. The first to
        // accept a keyword consumes it.
        if (readLineKey(reader, keyword, failed) || readBeltKey(reader, keyword, failed) ||
            readOwn(keyword, failed))
            continue;
        // An unknown key is passed over, so that the rest of the block can still be read.
        reader.skipKeyword();
    }
    return keys && !failed ? 1 : 0;
}

// Turns the numbers kept in load_ into pointers, which is possible once the other objects of the
// file exist. load_ itself stays, because afterLoad() still needs the file version.
void PE_ActiveLine::relocate() {
    if (load_ && load_->nextEv) {
        nextEv_ = static_cast<EventRecord*>(
            ObjFileReader::lookupSavedRecord(load_->nextEv, ObjFileReader::SavedRecordKind::event));
        if (!nextEv_)
            reportMissingRelocation(load_->nextEv);
    }
    if (load_) {
        clearBlockedUnits();
        for (std::uint64_t number : load_->stoppedTokens) {
            // Checked before the cast to int, which would cut a larger number down to that of some
            // other object.
            Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                                ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                                : nullptr;
            // An object that is not a unit counts as missing.
            auto* unit = dynamic_cast<MatToken*>(found);
            if (!unit)
                reportMissingRelocation(number);
            addBlockedUnit(unit);
        }
    }
    PE_Line::relocate();
}

void PE_ActiveLine::afterLoad(int phase) {
    // Without an origin there is nothing to inherit from, so the values count as own whatever keys
    // the file held.
    if (!originConveyor())
        own_ = allOwnValues;
    // The two directions can differ just while an accelerated belt brakes. Without acceleration
    // the setting decides.
    if (!accelerationEnabled_ && movingBackwards_ != backwards_)
        movingBackwards_ = backwards_;
    if (phase == 1 && load_) {
        // Runs before load_ is dropped, because that holds the file version. With load_ gone, a
        // further call does not repair again.
        repairOlderState(load_->fileVersion);
        load_.reset();
    }
    PE_Line::afterLoad(phase);
}

// Fills in what older files do not say about a belt that stands. It concerns placed stations in an
// initialized simulation that is not already marked for a reset.
void PE_ActiveLine::repairOlderState(std::int64_t fileVersion) {
    const Node* node = stationNode();
    EventCtl* controller = eventController();
    if (!node || node->isClass() || !controller || !controller->isInitialized() ||
        controller->hasFlag(EventCtl::flagNeedsReset))
        return;
    // For such a file it is not known which units hold the belt, so the state is not rebuilt and
    // the simulation is marked as needing a reset.
    if (fileVersion < heldBeltStateVersion && firstSegment() && (saveEnergy_ || !accumulates())) {
        controller->setFlag(EventCtl::flagNeedsReset, true);
        return;
    }
    if (fileVersion >= gapStateVersion)
        return;
    if (gap_ != -1 && !minimumGap_) {
        // The product is negative when speed and acceleration point opposite ways: a speed of 2
        // with an acceleration of -1 gives -2, so the belt brakes. This works for a negative speed
        // too.
        const bool standsOrBrakes = lastV_ == 0 || (accelerationEnabled_ && lastV_ * lastA_ < 0);
        const bool gapEventPending = nextEv_ && nextEv_->type == gapReachedEventType;
        // A free length that just equals the required gap, on a standing or braking belt, means
        // that the gap stopped it. With the gap event still pending, that event will deal with it.
        if (std::fabs(freeLengthAtEntrance() - requiredGap()) < tolerance && !gapEventPending &&
            standsOrBrakes && !isDown())
            stoppedByMUDist_ = true;
        // Comes after the mark above is set. A belt still running forwards although the gap holds
        // it is stopped together with its units.
        if (lastV_ != 0 && !movingBackwards_ && isHeldByGap())
            setCurrentSpeed(0, controller, true, false);
        return;
    }
    // With no gap to wait for, a belt without acceleration should be at its target speed, so one
    // that stands is set going along with its units. If the target is 0, it stays as it is.
    if (accelerationEnabled_ || lastV_ != 0)
        return;
    if (const double target = targetSpeed(); target != 0)
        setCurrentSpeed(target, controller, true, false);
}
