// The buffer: up to `Capacity` units pass from the entrance to the exit in the station's dwell
// time, at least one place length (dwell time / `Capacity`) apart, like a conveyor whose length
// is measured in time. When the front unit cannot leave, an accumulating buffer lets the units
// behind close up to one place length; one that does not accumulate stands as a whole.
//
// The units lie in a ring of slots from the rear (the last to enter) to the front (the next to
// leave). Each keeps its gap: the time it still needs to reach the unit ahead, or the exit for
// the front unit. Movement is not simulated unit by unit: the gaps are advanced whenever the
// buffer is asked, and only the front unit (type 2), the rear unit leaving the entrance place
// (type 25) and units closing up behind a standing one (type 3) get events. The gaps and place
// numbers are kept twice: the movement account decides entry, events and bookings; the display
// account answers the state questions, contents and members, and never books.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class DistributedTime;

class KORVANT_CORE_API PE_Buffer : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t outOfMemoryMessage = 8328;
    static constexpr std::uint32_t notConstantMessage = 8339;
    static constexpr std::uint32_t capacityBelowUnitsMessage = 8585;
    // Unit events: a unit closed up behind the unit ahead; the rear unit left the entrance place.
    static constexpr std::int32_t closeUpEventType = MatToken::closeUpEventType;
    static constexpr std::int32_t entranceFreeEventType = MatToken::segmentEndVariantEventType;
    // The animation refresh, and the number older files saved it with.
    static constexpr std::int32_t animationEventType = 13;
    static constexpr std::int32_t oldAnimationEventType = 42;
    // Slots an unlimited buffer starts with and adds when they are all used.
    static constexpr std::int32_t slotStep = 50;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowEmpty = 2,
        rowOccupied = 3,
        rowStatRelativeFullPortion = 4,
    };

    using PE_Spot::PE_Spot;
    // The copy holds copies of the template's units, made in the same mode, with their gaps.
    PE_Buffer(MatCarrier& carrier, const PE_Buffer& templateBuffer, int mode);
    ~PE_Buffer() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

    // Units held, counted from the exit.
    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    // Place p (1 at the entrance, `Capacity` at the exit) for the next entry or member query.
    VirtualProdElement* placeEnumerator(int index) override;
    void setPlaceHint(int index) override;
    void clearPlaceHint() override;
    // The places the slots stand for: the capacity, or with unlimited capacity a count that
    // grows by a step. The ring holds slots for the units come so far only.
    std::int32_t realCapacity() const { return realCapacity_; }
    // A held unit's gap and place by the movement account; -1 for a unit not held.
    double gapOf(const MatToken& unit) const;
    int placeOf(const MatToken& unit);
    // The entrance place is free.
    bool entranceFree() const { return endIn_; }

    // Entry through the entrance (at the dwell time's distance), or directly at the exit side
    // of a chosen place; release and removal.
    bool canEnter(MatToken& unit) override;
    bool enter(MatToken& unit) override;
    // enter for a unit that enters plainly (ProdElement::placePlainUnit) with no event
    // pending, at an active station without an entrance control.
    void enterPlainly(MatToken& unit, EventCtl& controller);
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    // release for a buffer of this class at a buffer's own station (bookPlainExit).
    void releasePlainly(MatToken& unit);
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void afterUnitLeft(EventCtl* controller, MatToken& unit, bool flag) override;
    void unitReachedEnd(MatToken& unit, EventCtl* controller) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    // The units in the rows of their places, from the row on: a row per place.
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    EventRecord* scheduleNextMove(MatToken& unit) override;

    // The front unit waits at the exit: the units behind close up, or the whole buffer stands.
    bool holdsUnit(MatToken& unit, TolvaneObject* destination) override;
    // The same as a wait at the exit.
    bool onDepartureRefused(MatToken& unit) override;
    // Its wait ends: the units behind go on.
    bool blocksDeparture(MatToken& unit, TolvaneObject* destination) override;
    // holdsUnit and blocksDeparture for a unit that a plain move refuses (PlainWait) or wakes
    // (PlainWake): the front unit of an accumulating buffer closes up the units behind it or
    // lets them go on, those of a buffer without a dwell time packed the short way.
    void holdPlainly(MatToken& unit, TolvaneObject* destination) {
        if (isAccumulatingFront(unit))
            closeUpPlainly();
        else
            PE_Buffer::holdsUnit(unit, destination);
    }
    void letGoPlainly(MatToken& unit, TolvaneObject* destination) {
        if (isAccumulatingFront(unit))
            goOnPlainly();
        else
            PE_Buffer::blocksDeparture(unit, destination);
    }
    // The unit has closed up behind the unit ahead: it is set back to a place boundary and the
    // units behind it stand when they have no room left.
    void closeUpBehind(MatToken& unit);

    // The capacity never drops below the units held; the slots follow it.
    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    void capacityChanged() override;
    // The dwell time is a constant; a change rescales the gaps.
    bool offersProcTime(const DistributedTime& time, std::uint32_t& error) override;
    bool offersAccumulating() const override { return true; }
    void procTimeChanged(double newValue, double oldValue) override;

    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    void pauseBegins(EventCtl* controller) override;
    void pauseEnds(EventCtl* controller) override;
    void failureBegins(EventCtl* controller) override;
    void failurePeriodEnds(EventCtl* controller) override;

    // Waiting while empty or packed and not full; working while the units move; blocked while
    // packed and full. None of them while the station is out of service.
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;
    int inServiceUnitsState() const override;
    // Without a dwell time every unit stands packed at the exit from its entry on: the states
    // follow entries, exits and interruptions only.
    bool finishingChangesState() const override;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "pe_buffer" block: slots, the movement account, the units with their gaps, the
    // entrance, the pending refresh, then the element's keys.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    // The two accounts: gaps and places are kept per account.
    enum Account : int { movement = 0, display = 1 };
    struct Clock {
        double updTime = 0;    // the gaps are advanced up to this time
        double placeTime = -1; // the places were numbered then; -1: stale
        double sumDist = 0;    // the sum of the gaps: the rear unit's distance
    };
    struct Slot {
        MatToken* unit = nullptr;
        int place[2] = {0, 0};
        double gap[2] = {0, 0};
    };

    double now() const;
    // The dwell time, drawn anew and kept as the station's current value.
    double drawDwell() const;
    // Whether the dwell time is a constant 0 that a draw would keep as it is.
    bool keepsNoDwell() const;
    std::int32_t capacity() const;
    bool belowCapacity(std::int32_t count) const;
    double placeLength(double dwell) const;
    bool stationHalted() const;

    // The slot of the k-th unit from the exit, and the k of a held unit (-1 when not held).
    int slotFromExit(int k) const;
    int indexOf(const MatToken& unit) const;
    // The distance of the k-th unit from the exit: the sum of its gap and the gaps ahead.
    double distanceOf(int k, Account account) const;

    void advance(Account account, double dwell, bool force);
    // The state questions ask several times an instant: an account that stands at the time
    // stays, halted or not, without a call. So does the display account, which books nothing,
    // without a dwell time while the entrance is free: every gap is 0 from the entry on. The
    // dwell given is the drawn dwell time, never a place length.
    void advanceTo(Account account, double time, double dwell, bool force) {
        if (time == clocks_[account].updTime)
            return;
        if (account == display && dwell == 0 && endIn_)
            clocks_[display].updTime = time;
        else
            moveGapsOn(account, time, dwell, force);
    }
    void moveGapsOn(Account account, double time, double dwell, bool force);
    // Inline: a unit's every move asks, mostly with both accounts standing at the time.
    void advanceBoth(double dwell, bool force) {
        const double time = now();
        advanceTo(display, time, dwell, force);
        advanceTo(movement, time, dwell, force);
    }
    void numberPlaces(Account account, bool force);
    void numberBoth(bool force);
    // Whether the front unit's next move is its move step to the exit: only a unit alone in the
    // entrance place may leave that place first.
    bool frontMovesToExit() const { return endIn_ || size_ > 1; }
    // scheduleNextMove for the k-th unit from the exit when it may close up or leave the
    // entrance place, `elapsed` after the movement account's time. Out of line: most calls
    // answer before, without its frame.
    [[gnu::noinline]] EventRecord* scheduleStep(MatToken& unit, int k, double dwell,
                                                double elapsed);
    // replanUnit for the unit that has just become the front one, its move step planned
    // without the element's general plan. Only while EventCtl::plainMovesEnabled().
    void replanFront(MatToken& unit);
    // Lets the k-th unit of an accumulating buffer and those behind it go on after a stand; the
    // dwell time drawn, or given as drawn.
    void releaseBehind(int k);
    void releaseBehind(int k, double dwell);
    // The unit is the front one of an accumulating buffer: a wait at the exit closes up the
    // units behind it.
    bool isAccumulatingFront(const MatToken& unit) const {
        return size_ > 0 && slots_[front_].unit == &unit && accumulates();
    }
    // Whether the units stand packed at the exit: without a dwell time every gap is 0 from the
    // entry on (a change of the dwell scales the gaps and advances both accounts first), so
    // that no unit has room to close up, and with the entrance place free none has an event
    // to plan.
    bool standsPacked(double dwell) const { return dwell == 0 && endIn_; }
    // advanceBoth for units that stand packed: every unit has waited since the movement
    // account's time.
    void advancePacked();
    // closeUpFrom and releaseBehind for the front unit, packed units the short way.
    void closeUpPlainly();
    void goOnPlainly();
    // Every unit waits or goes on.
    void setPackedWaiting(bool waiting);
    // closeUpBehind for the k-th unit from the exit, the dwell time drawn; -1, a unit not
    // held, only brings the accounts up to now.
    void closeUpFrom(int k, double dwell);
    // The display account is advanced by the state questions too. Inline in them: most
    // buffers answer without it.
    bool isPacked() const;
    // isPacked by the display account, brought up to now.
    bool packedByDisplay(double dwell) const;
    // The state of units that stand packed: waiting below the capacity, else blocked.
    int packedState() const;
    // inServiceUnitsState where the display account says whether the units stand packed; out
    // of line, so that the answer without it needs no frame.
    [[gnu::noinline]] int stateByDisplay(double dwell) const;
    // The dwell time the units' gaps were last measured in, without a draw.
    double currentDwell() const;
    // The time the front unit still needs to reach the exit, `elapsed` after the movement
    // account's time.
    double frontDelay(double elapsed) const {
        return std::max(0.0, slots_[front_].gap[movement] - elapsed);
    }
    void bookMoving(MatToken& unit, double time) const;
    void bookWaiting(MatToken& unit, double time) const;

    int ringSize() const { return static_cast<int>(slots_.size()); }
    // Sets the places the slots stand for, never below the units held; a ring larger than
    // that is shrunk. False when the slots cannot be had.
    bool resizeSlots(std::int32_t count);
    // A free slot for one more unit: an unlimited buffer grows by a step.
    bool makeRoom();
    // The ring doubles, up to the places the slots stand for, as units come, so that a large
    // capacity costs no memory before its units do. False when the slots cannot be had.
    bool growRing();
    // Moves the units into a ring of `count` slots, in order from slot 0.
    bool relayRing(std::int32_t count);
    // The unit's slot in the ring and its distance, as takeUnit gives them before it places
    // the unit, at the place asked for, which it uses up; false when the ring has no room.
    bool takeIntoRing(MatToken& unit, EventCtl* controller, bool direct);
    // After an entry: the entrance is free to count again, and a unit put ahead of others
    // replans the one behind it.
    void closeBehindEntered(MatToken& unit);
    // Moves the units of the k-th slot from the exit and every one behind it one slot towards
    // the rear.
    void shiftBack(int k);
    // The unit leaves the ring, the unit behind taking on its gap; the units that may move
    // again are replanned.
    void leaveRing(MatToken& unit);
    void setNewAccounts(double time);
    MatToken* contentUnit();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readUnits(ObjFileReader& reader);

    std::vector<Slot> slots_;
    std::int32_t realCapacity_ = 0;
    int front_ = -1;
    int rear_ = -1;
    int size_ = 0;
    int requestedPlace_ = -1;
    // The slot that the latest entry used, which `enter` looks at right after.
    int lastTakenSlot_ = -1;
    bool endIn_ = true;
    bool entering_ = false;
    bool deleting_ = false;
    bool entranceFreed_ = false;
    // The slot count read from a file, until loading ends.
    bool readCapacity_ = false;
    Clock clocks_[2];
    EventRecord* nextAniEvent_ = nullptr;
    std::uint64_t savedAniEvent_ = 0;
};
