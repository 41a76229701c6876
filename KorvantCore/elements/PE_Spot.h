// The common base of the elements that keep units at places rather than along a length: the
// entry of an admitted unit (entrance control first, then the unit is taken), the removal of a
// held unit that the release operations share, and what such a place does with every unit it
// holds: the run, the processing time, the statistics states of the top unit, the station's
// stops and pauses, and the reservation member.
#pragma once

#include "KorvantCore/elements/ProdElement.h"

class MemberTable;

class KORVANT_CORE_API PE_Spot : public ProdElement {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static constexpr std::uint32_t noUnitMessage = 8799;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;

    using ProdElement::ProdElement;

    const XQHRuntimeClass* getClass() const override;

    // Clears the reservation, then the entry.
    bool enter(MatToken& unit) override;
    // The station's entrance control runs with the unit before it is on the place, then the
    // unit is taken.
    virtual void enterPlace(MatToken& unit);
    // The exit is booked when the unit is this element's, then it is removed.
    void removeHeldUnit(MatToken& unit);
    // Direct insertion, once the place took the unit: the unit's run starts over and it leaves
    // at once from an active place; an inactive place keeps it waiting.
    void startInsertedUnit(MatToken& unit);
    // startInsertedUnit for a unit a source made just now, at the place's controller.
    void startMadeUnit(MatToken& unit, EventCtl& controller);

    // The run reaches every unit held, the top one first. At the start an active place gives
    // each a move step now, an inactive one keeps it waiting.
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The move step after the station's processing time; none while the station is inactive
    // or when the place needs none for the unit.
    EventRecord* scheduleNextMove(MatToken& unit) override;

    // By the top unit: waiting while the place is empty or its unit waits unfinished, working
    // on an unfinished unit, blocked by a finished one; none of them while the station is
    // paused, failed, powering up or down, or setting up.
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;

    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    // Every unit's statistics book the pause.
    void pauseBegins(EventCtl* controller) override;
    void pauseEnds(EventCtl* controller) override;

protected:
    // Takes the unit that enters the place after its entrance control.
    virtual void takeEnteringUnit(MatToken& unit, EventCtl* controller);
    // Whether the unit's move on after the delay is scheduled; every place but a drain's
    // schedules it.
    virtual bool needsMoveEvent(const MatToken& unit, double delay) const;
    // A copy of the unit in the mode; null when the copy is no unit (it is destroyed then).
    static MatToken* copyOfUnit(MatToken& unit, int mode);
    // The unit is the element's and lies at its station from the start, relocated or not.
    void holdUnit(MatToken& unit);
    // What the places do with a unit they took: placed, and kept waiting at an inactive station.
    void settleUnit(MatToken& unit, EventCtl* controller, bool direct);
    // Whether the unit taken is still here: an observer told of it may have moved it on or
    // deleted it.
    bool holdsEntered(const MatToken& unit) const;
    // For a unit inserted here that an observer moved on at once, not deleted: what it carries
    // starts its run at the element's controller.
    void startContentsOfMovedOn(MatToken& unit) const;
    // The state by the top unit (null: none) of a station that counts one.
    static int topUnitState(const MatToken* top);
    // Direct insertion of a unit the place can accept: admitted, taken and started at once;
    // false when an observer told of it moved it on or deleted it meanwhile.
    bool insertUnit(MatToken& unit);
    // Direct insertion into a buffer: the unit is admitted (its blocked-by-predecessor mark
    // cleared); once taken, its run starts over and is planned on from where it stands.
    void admitInsertedUnit(MatToken& unit);
    void restartInsertedUnit(MatToken& unit, EventCtl* controller);
    // The unit's next step planned on at the element's controller.
    void replanUnit(MatToken& unit) const;
    // The contents member of a buffer is neither a variable nor a method: assigned to or called
    // with arguments, it fails with 9174. False when the request is none of these.
    static bool refusesContentsAccess(MemberAccess& request, const MemberTable& table,
                                      std::int32_t contentsRow);

    // The member "reservedFor": read the reserved unit; void lifts the reservation, a unit that
    // is not deleted is reserved, anything else fails with 8799.
    void accessReservation(MemberAccess& request);

private:
    // The station is in one of the three states at all.
    bool countsState() const;
    // An inserted unit's run starts over at the controller, initialized when the controller is.
    // False without a controller.
    static bool resetInsertedUnit(MatToken& unit, EventCtl* controller);
    // The start of a unit whose run starts over: a move step now at an active place.
    void startResetUnit(MatToken& unit, EventCtl& controller);
};
