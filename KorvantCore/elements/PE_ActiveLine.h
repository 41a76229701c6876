// The element of a driven conveyor: a line whose belt has one current speed for all its units.
// The belt runs at its configured speed, speeding up and slowing down at set rates when
// acceleration is on; it keeps an MU distance behind its last unit when one is set, standing
// until the next unit enters, and re-times every unit on it when its motion changes. Its
// pending line event marks the next instant the motion changes: the target speed reached (48),
// the standstill before reversing (49), the MU distance reached (57).
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class KORVANT_CORE_API PE_ActiveLine : public PE_Line {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t {
        rowBackwards = 1,
        rowSpeed = 2,
        rowAcceleration = 3,
        rowDeceleration = 4,
        rowAccelerationEnabled = 5,
        rowSpeedCtrl = 6,
        rowCurrentSpeed = 7,
        rowMUDistance = 8,
        rowMUDistanceType = 9,
        rowAutomaticStop = 10,
        rowTime = 11,
        rowCurrentAcceleration = 12,
    };
    enum OwnValue : std::uint32_t {
        ownBackwards = 0x1,
        ownSpeed = 0x2,
        ownAcceleration = 0x4,
        ownBraking = 0x8,
        ownAccelerationEnabled = 0x10,
        ownSpeedCtrl = 0x20,
        ownGap = 0x40,
        ownGapType = 0x80,
        ownSaveEnergy = 0x100,
        allOwnValues = 0x1ff,
    };
    static constexpr std::int32_t speedReachedEventType = MatToken::speedReachedEventType;
    static constexpr std::int32_t standstillEventType = MatToken::stopEventType;
    static constexpr std::int32_t gapReachedEventType = 57;
    static constexpr std::uint32_t gapDeadlockMessage = 8117;
    static constexpr std::uint32_t longerThanPitchMessage = 8157;
    static constexpr std::uint32_t gapOutOfRangeMessage = 8206;
    static constexpr std::uint32_t negativeAccelerationMessage = 8611;
    static constexpr std::uint32_t negativeTimeMessage = 8615;
    static constexpr std::uint32_t cannotChangeSpeedMessage = 8700;
    static constexpr std::uint32_t notSupportedMessage = 8785;
    static constexpr std::uint32_t negativeDecelerationMessage = 9219;
    static constexpr std::uint32_t incompatibleValueMessage = 8048;
    // Names the speed control in the message of a method that cannot be found.
    static constexpr std::uint32_t speedControlKind = 9223;
    // The MU distance types by entry number less one: 2 x minimumGap + gapIsPitch.
    static constexpr const char* gapTypeNames[] = {"Distance", "Pitch", "MinimumDistance",
                                                   "MinimumPitch"};

    explicit PE_ActiveLine(MatCarrier* carrier);
    PE_ActiveLine(MatCarrier* carrier, int mode);
    PE_ActiveLine(MatCarrier& carrier, const PE_ActiveLine& templateLine, int mode);
    ~PE_ActiveLine() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // The belt
    bool isActiveLine() const override { return true; }
    bool offersAccumulating() const override { return true; }
    double configuredSpeed() const { return v_; }
    // Dialog pages, methods and model files give an infinite speed as -1; any other negative
    // speed is refused.
    static double shownSpeed(double speed) { return std::isinf(speed) ? -1 : speed; }
    static double typedSpeed(double shown) {
        return shown == -1 ? std::numeric_limits<double>::infinity() : shown;
    }
    static bool speedRefused(double shown) { return shown < 0 && shown != -1; }
    // A speed typed into an element's page: a refused one is told and the held speed shown
    // again; one to or from 0 leaves the energy page's choice of states behind.
    template <class Boxes>
    static void takeTypedSpeed(ElementDialogPage<Boxes>& page, Boxes box, double held) {
        const double typed = page.value(box);
        if (speedRefused(typed)) {
            reportRefusedSpeed();
            page.show(box, shownSpeed(held), page.own(box));
        } else if (typed == 0 || held == 0) {
            page.clearEnergyStates();
        }
    }
    static void reportRefusedSpeed();
    // An element's page applied, speed box: the origin's speed while the box is not own, else
    // the typed one unless it is refused (told when it was typed).
    template <class Boxes>
    void takeSpeedBox(const ElementDialogPage<Boxes>& page, Boxes box,
                      const PE_ActiveLine* origin) {
        const bool own = !origin || page.own(box);
        setOwnValue(ownSpeed, own);
        if (!own)
            setSpeed(origin->configuredSpeed());
        else if (const double typed = page.value(box); !speedRefused(typed))
            setSpeed(typedSpeed(typed));
    }
    // An element's page applied, automatic stop: the origin's while the box is not own.
    template <class Boxes>
    void takeAutomaticStop(const ElementDialogPage<Boxes>& page, const PE_ActiveLine* origin) {
        const bool own = !origin || page.automaticStopOwn();
        setOwnValue(ownSaveEnergy, own);
        setAutomaticStop(own ? page.automaticStop() : origin->savesEnergy());
    }
    // The configured speed signed by the current direction.
    virtual double speed() const { return movingBackwards_ ? -v_ : v_; }
    double currentSpeed() const { return lastV_; }
    double currentAcceleration() const { return lastA_; }
    bool ownsValue(OwnValue value) const { return (own_ & value) != 0; }
    // The belt's speed and acceleration.
    void printDocumentation(DocumentationPrinter& printer) const override;
    // Brings the current speed up to the controller's time.
    void advanceMotion(EventCtl* controller);
    // The signed speed the belt should run at now; ownTargetSpeed leaves out the holds of
    // stopped units.
    double targetSpeed();
    double ownTargetSpeed();
    // The signed acceleration that leads from the current speed to the target.
    double accelerationTowardTarget();
    void setCurrentSpeed(double speed, EventCtl* controller, bool applyToUnits,
                         bool updateDirection);
    void setCurrentAcceleration(double acceleration, EventCtl* controller, bool applyToUnits);
    // Every change of the belt's motion ends here: the target set at once, or approached.
    void retime(EventCtl* controller);
    // The delay until the belt's motion must change next, and its type (0: none).
    virtual double nextLineEvent(std::int32_t& type);
    void scheduleLineEvent(EventCtl* controller, double delay, std::int32_t type, OLObject* sender);
    void rescheduleLineEvent(EventCtl* controller);
    void cancelLineEvent(EventCtl* controller);
    EventRecord* lineEvent() const { return nextEv_; }

    // The MU distance: the free length behind the last unit, the distance required there (a
    // pitch counts from front to front), and whether the belt stands for it.
    double freeLengthAtEntrance();
    double requiredGap();
    bool isHeldByGap();
    bool stoppedByMUDist() const { return stoppedByMUDist_; }

    // Settings, each passed on to the derived lines that do not own it
    void setSpeed(double speed);
    void setAcceleration(double acceleration);
    void setDeceleration(double deceleration);
    void setBackwards(bool backwards);
    void toggleAcceleration();
    void setAutomaticStop(bool on);
    // After the MU distance or its type was stored.
    void applyMUDistance();
    void applyMUDistanceType();
    void setGap(double gap);
    void setGapType(bool pitch, bool minimum);
    // The method called when the belt has reached its target speed or come to a standstill;
    // null when none. Not owned, the origin's path is shared.
    const PathVar* speedCtrl() const { return finalSpeedCtrl_; }
    // Not own: the origin's path (none without an origin: then own); own: a copy of the path,
    // none for an empty one.
    void setSpeedCtrl(const PathVar* path, bool own);
    // The line of the origin's station when that is an accumulating line; null otherwise.
    PE_ActiveLine* originConveyor() const;
    // The value follows the origin's line again: its own flag is cleared and the origin's value
    // taken, and passed on to the derived lines that do not own it. False, the value left own,
    // when there is no origin line.
    bool inheritValue(OwnValue value);
    void propagateSpeedCtrl();

    // What the units ask of their element
    double conveyorSpeed() const override { return speed(); }
    bool conveysBackwards() const override { return backwards_; }
    bool movesBackwards() const override { return movingBackwards_; }
    bool accelerationEnabled() const override { return accelerationEnabled_; }
    double acceleration() const override { return acceleration_; }
    double braking() const override { return braking_; }
    double gap() const override { return gap_; }
    bool isEntranceGapShort() const override;
    void rescheduleSpeedEvent(EventCtl& controller) override;
    double unitSpeedAt(MatToken& unit) override;
    double instantMoveDistance(MatToken& unit) override;

    // Entry, passing on and exit keep the MU distance.
    bool canEnter(MatToken& unit) override;
    bool enter(MatToken& unit) override;
    void tryPassOn(EventCtl* controller, bool retry) override;
    void afterUnitLeft(EventCtl* controller, MatToken& unit, bool throughEntrance) override;
    void afterUnitReachedEnd(EventCtl* controller, MatToken& unit) override;
    void unitReachedEnd(MatToken& unit, EventCtl* controller) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    // The next animation step: when the first moving unit reaches its next position.
    void updateUnitMovement(EventCtl* controller) override;

    // Holds: a belt that does not accumulate stands while a unit on it is held, and starts again
    // when the unit goes on; with the automatic stop it stands while all its units wait.
    void unitHalted(MatToken& unit, EventCtl* controller) override;
    void unitResumed(MatToken& unit, EventCtl* controller) override;
    bool keepsLineStopped(MatToken& unit) override;
    bool isBlockedFor(MatToken& unit) override;
    bool isHeldByStoppedUnit() const;
    bool allUnitsWaiting() const;
    // A unit restarting at the speed x starts this belt and, upstream, each standing belt its
    // rear lies on that does not accumulate or saves energy.
    void restartChain(EventCtl* controller, double x) override;
    // The belt is re-timed for its units under the new rule.
    void accumulatingChanged() override;
    bool stoppedBySaveEnergy() const { return stoppedBySaveEnergy_; }

    // The run
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

    // Members: the conveyor's rows, then the line's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copySettingsFrom(const ProdElement& origin) override;
    // The speed control taken over from the source's conveyor, or made own where an origin
    // owned it; the line handles the rest.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // The "pe_activeline" block: the line's keys, then the belt's.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

protected:
    bool savesEnergy() const { return saveEnergy_; }
    void setOwnValue(OwnValue value, bool own) { own_ = own ? own_ | value : own_ & ~value; }
    // The block's keys up to its "}": the line's, the belt's, then those `readOwn` takes (true
    // when it took the pending keyword; it sets `failed` for a damaged value); others are
    // skipped.
    int readBlockWith(ObjFileReader& reader,
                      const std::function<bool(const char*, bool& failed)>& readOwn);
    // The message a write of `number` to the member of `row` (a speed, time, rate or MU
    // distance) is refused with, or 0; the MU distance's bound by the length is not asked.
    static std::uint32_t motionRefusal(std::int32_t row, double number);
    // The pending line event has been handled.
    void forgetLineEvent() { nextEv_ = nullptr; }
    void setStoppedBySaveEnergy(bool on) { stoppedBySaveEnergy_ = on; }
    // The configured and the current direction at once, for this line alone: no unit turns and
    // no derived line follows.
    void setRunningDirection(bool backwards) { backwards_ = movingBackwards_ = backwards; }
    // The line's planned event for the unit, or else the element's own event (54) when the
    // unit's booking point reaches the coordinate `target` here first at its current speed;
    // coordinates grow along the unit's travel when `sameSense`.
    EventRecord* elementEventFirst(EventRecord* lineEvent, MatToken& unit, double target,
                                   bool sameSense);
    // A unit waiting for a vehicle's belt, or lying on one, comes in at the end this belt runs
    // from: how it lies on a vehicle tells nothing of the end it comes to here.
    bool waitsAtExitEnd(const MatToken& unit) const override;
    double currentBeltSpeed() const override { return lastV_; }
    // A belt that has braked to turn still runs the old way until its standstill event turns
    // it and its units.
    bool startsUnitsBackwards() const override;
    double currentBeltAcceleration() const override { return lastA_; }
    void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                     bool wasLast) override;

private:
    // What the reader keeps until relocation.
    // What a load keeps until the belt's state is repaired after loading.
    struct LoadState {
        std::uint64_t nextEv = 0;
        // major × 1,000,000 + minor × 1,000 + patch of the program that wrote the file.
        std::int64_t fileVersion = 0;
        std::vector<std::uint64_t> stoppedTokens;
    };
    // Files older than these lack the state that the belt's motion now keeps.
    static constexpr std::int64_t gapStateVersion = 15000004;
    static constexpr std::int64_t heldBeltStateVersion = 17001995;

    bool isDown() const;
    bool beltMoves() const;
    // Units stopped by the user, or standing in the belt's list of stopped units, hold it.
    bool heldByUnits() const;
    bool isHeldStill() const;
    // The unit nearest the end the belt runs to.
    MatToken* frontUnit() const;
    void standBelt(EventCtl* controller);
    // The belt turned at once: the units booked on it take its new way, lying along it.
    void turnBookedUnits(EventCtl& controller) const;
    // After this belt turned: a unit lying here but booked on a belt beside it, which stood at
    // their border while this belt carried it back, goes on the way its own belt drives.
    void letGoUnitsHeldAtBorder(EventCtl& controller) const;
    void startBelt(EventCtl* controller, bool applyToUnits);
    template <class Visit> void forEachBeltUnitInMotionOrder(Visit visit) const;
    // The units whose leading end or booking point lies here.
    template <class Visit> void forEachUnitLeadingHere(Visit visit) const;
    // The units on the belt, each once, in the direction of motion.
    template <class Visit> void forEachBeltUnit(Visit visit) const;
    template <class Visit> void forEachDerivedConveyor(OwnValue value, Visit visit) const;
    void handleSpeedReached(EventCtl& controller);
    void handleStandstill(EventCtl& controller);
    void handleGapReached(EventCtl& controller);
    // The front unit when it moves, else the first unit booked here that moves, else the
    // last unit looked at.
    MatToken* firstMovingUnit(EventCtl& controller);
    // Queues the speed control with the station as its object.
    void runSpeedControl();
    void freeOwnSpeedCtrl();
    // The run-time error 8117 when the capacity keeps out the unit that the MU distance waits for.
    void checkGapDeadlock();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readBeltKey(ObjFileReader& reader, const char* keyword, bool& failed);
    // A file of an older version: a belt state that cannot be repaired asks for a reset; the
    // MU distance hold and a standing belt's speed are restored as the file's version left them.
    void repairOlderState(std::int64_t fileVersion);

    double v_ = 1;
    EventRecord* nextEv_ = nullptr;
    bool movingBackwards_ = false;
    bool backwards_ = false;
    bool accelerationEnabled_ = false;
    bool gapIsPitch_ = false;
    bool minimumGap_ = false;
    bool gapEventGuard_ = false;
    bool saveEnergy_ = false;
    bool stoppedByMUDist_ = false;
    bool stoppedBySaveEnergy_ = false;
    std::uint32_t own_ = allOwnValues;
    // Owned while ownSpeedCtrl is set, else the origin's.
    PathVar* finalSpeedCtrl_ = nullptr;
    double acceleration_ = 1;
    double braking_ = 1;
    double lastV_ = 0;
    double lastA_ = 0;
    MatToken::Clock lastT_;
    double gap_ = -1;
    // Set while the belt halts or restarts its units for one of them.
    bool holdGuard_ = false;
    // The restart of a chain of belts that last visited this one.
    std::uint64_t restartPass_ = 0;
    std::unique_ptr<LoadState> load_;
};

// Both walks are used by the belt's motion and by its holds, in separate sources.
template <class Visit> void PE_ActiveLine::forEachBeltUnit(Visit visit) const {
    // From the exit going forward, from the entrance going backward.
    if (!movingBackwards_) {
        forEachUnit([&](MatToken& unit) {
            if (unit.elementUnderBookingPoint() == this)
                visit(unit);
        });
        return;
    }
    for (PosSeg* segment = lastSegment(); segment; segment = segment->towardsExit())
        if (isFirstHere(*segment) && segment->unit->elementUnderBookingPoint() == this)
            visit(*segment->unit);
}

template <class Visit> void PE_ActiveLine::forEachBeltUnitInMotionOrder(Visit visit) const {
    // From the exit going forward, from the entrance going backward; a unit counts once.
    if (!movingBackwards_) {
        forEachUnit(visit);
        return;
    }
    for (PosSeg* segment = lastSegment(); segment; segment = segment->towardsExit())
        if (isFirstHere(*segment))
            visit(*segment->unit);
}
