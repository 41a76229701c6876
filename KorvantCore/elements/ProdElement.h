// Where the units of a station sit and how they move there. The element is owned by its
// station's carrier; the queries below are what units ask of it while they move, wait and
// book statistics. Until the element and carrier classes exist, each answers as an element
// without a carrier does; the element classes override them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstdint>
#include <vector>

class MatCarrier;
class MatToken;
class Node;
class PosSeg;

class KORVANT_CORE_API ProdElement : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    ProdElement() = default;
    ~ProdElement() override;

    const XQHRuntimeClass* getClass() const override;

    // The station's carrier; null without one.
    virtual MatCarrier* carrier() const;
    // The station is powering up or down.
    virtual bool isPoweringUpDown() const;
    // The element keeps the unit from leaving for the destination (null: any).
    virtual bool holdsUnit(MatToken& unit, TolvaneObject* destination);
    // Passes a finished unit on at the end of its move step; true when it entered its
    // destination. The base lets the unit step itself.
    virtual bool stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record, bool finished);
    // The station node, through the carrier; null without one.
    virtual Node* stationNode() const;
    // Kind tests: a line element (conveyors, tracks), and an accumulating conveyor.
    virtual bool isLine() const;
    virtual bool isActiveLine() const;
    // A turning element (converter, corner, turntable, turnplate line).
    virtual bool isTurning() const;
    virtual double length() const;

    // The carrier: whether there is one, its category (1 production, 2 transport, 3 storage),
    // whether it accumulates and whether it conveys its units (an active carrier).
    virtual bool hasCarrier() const;
    virtual int resourceType() const;
    virtual bool accumulates() const;
    virtual bool conveys() const;
    // The station's states as units see them.
    virtual bool isPaused() const;
    virtual bool isFailed() const;
    virtual bool isStopped() const;
    virtual bool isHeld() const;
    virtual bool isInterrupted() const;

    // The conveyor's drive: current speed, set direction, moving direction, acceleration.
    virtual double conveyorSpeed() const;
    virtual bool conveysBackwards() const;
    virtual bool movesBackwards() const;
    virtual bool accelerationEnabled() const;
    virtual double acceleration() const;
    virtual double braking() const;
    // The gap the conveyor keeps between units; -1 for none.
    virtual double gap() const;
    // The conveyor's entrance is still closed by its gap.
    virtual bool isEntranceGapShort() const;
    // The conveyor plans its own speed event anew.
    virtual void rescheduleSpeedEvent(EventCtl& controller);

    // What the element offers a unit, moves a unit without segments, or moves a unit of
    // infinite speed at once.
    virtual double speedFor(MatToken& unit);
    virtual void advanceUnit(double dt, MatToken& unit);
    virtual double instantMoveDistance(MatToken& unit);
    // The element recomputes its units' movement.
    virtual void updateUnitMovement(EventCtl* controller);
    // A unit stopped on the element, or moves on it again; the station books its statistics.
    virtual void unitStopped(MatToken& unit, EventCtl* controller);
    virtual void unitMovesAgain(MatToken& unit, EventCtl* controller);
    // A sensor lies at the coordinate.
    virtual bool hasSensorAt(double coordinate) const;
    // The unit's next move event, not yet scheduled; null for none.
    virtual EventRecord* scheduleNextMove(MatToken& unit);

    // The segment nearest the exit end, and the list's head.
    PosSeg* firstSegment() const { return firstSegment_; }
    void setFirstSegment(PosSeg* segment) { firstSegment_ = segment; }

    // The units standing on the element that it restarts when it moves again: each once, in
    // the order they joined.
    void addBlockedUnit(MatToken* unit);
    void removeBlockedUnit(const MatToken* unit);
    const std::vector<MatToken*>& blockedUnits() const { return blockedUnits_; }

    // Units on the line that the user stopped.
    std::int32_t userStoppedCount() const { return userStopped_; }
    void countUserStopped(std::int32_t change) { userStopped_ += change; }

private:
    PosSeg* firstSegment_ = nullptr;
    std::vector<MatToken*> blockedUnits_;
    std::int32_t userStopped_ = 0;
};
