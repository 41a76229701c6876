// Where the units of a station sit and how they move there. The element is owned by its
// station's carrier and answers for the station node in name, path and controller. Beside the
// queries that units ask while they move, wait and book statistics, it keeps the protocol with
// its carrier: the forward block list of the units waiting to enter, let in one after another
// (tryPassOn); the unblock event (type 6) that ends a recovery or cycle interval; the unit the
// element is reserved for; the call points of the station's controls, which are queued, never
// run inline; and the bookings of entries and exits.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlockingList;
class DistributedTime;
class DocumentationPrinter;
class List;
class MatCarrier;
class MatToken;
class MethodCore;
class MemberList;
struct MemberAccess;
class ObjLink;
class Node;
class PathVar;
class PosSeg;
class TransientObject;
class VirtualProdElement;

class KORVANT_CORE_API ProdElement : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static std::int32_t classNumber;
    static MemberTable members;
    // The member rows: the station's unit counts and fill states, read-only.
    enum MemberRow : std::int32_t {
        rowNumMU = 1,
        rowNumMUParts = 2,
        rowEmpty = 3,
        rowOccupied = 4,
        rowFull = 5,
    };
    static constexpr std::int32_t unblockEventType = 6;
    // Texts naming the control kinds in the missing-control message.
    static constexpr std::uint32_t entranceControlKind = 8271;
    static constexpr std::uint32_t unblockControlKind = 9453;
    // A statistic the station does not gather.
    static constexpr std::uint32_t statisticNotGatheredMessage = 8749;

    ProdElement();
    explicit ProdElement(MatCarrier* carrier);
    // A copy for the carrier of a copied station: no waiting units, no event, no reservation.
    // Links to the template element lead to the copy once the copies are relocated.
    ProdElement(MatCarrier* carrier, const ProdElement& templateElement);
    ~ProdElement() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    // The station's carrier; null without one.
    MatCarrier* carrier() const { return carrier_; }
    void setCarrier(MatCarrier* carrier) { carrier_ = carrier; }
    // The station node's controller; null without one. Inline with the station's class
    // (MatCarrier.h), as nearly every step asks.
    inline EventCtl* eventController() const;
    std::optional<std::string> getPath() const override;
    std::uint32_t appendPathTo(std::string& buffer, bool valueWanted) override;
    // A new element of the same class for the carrier (null: the element is never copied).
    virtual std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const;

    // The forward block list: the units waiting to enter, in the order they registered, each
    // entered once. Created on first use.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override;
    void releaseBlocked(TolvaneObject* waiting) override;
    // The unit the element is reserved for: single places refuse every other one.
    // A counted link: once the unit is gone the element is reserved for none. Inline: every
    // entry into a grid's place asks, and most elements keep no extras.
    MatToken* waitingToken() const { return extras_ ? reservingUnit() : nullptr; }
    // Every plain move clears the reservation of the place it enters: inline, an element
    // without extras has none to clear.
    void setWaitingToken(MatToken* unit) {
        if (unit || extras_)
            changeReservation(unit);
    }
    // The pending unblock event, null when none.
    EventRecord* unblockEvent() const;
    // The waiting units appended in order to the vector; as rows after the table's last row,
    // each the unit and the time since which it waits.
    void collectBlockedUnits(std::vector<MatToken*>& units) const;
    void fillBlockedUnitsTable(List& table) const;
    // Writes a value into a table cell as the table keeps it: a unit in an object column of a
    // table with columns is kept as a link, converted like any value the method language writes.
    static void writeCell(List& table, std::int32_t column, std::int32_t row,
                          const TransientObject& value);
    // The units held written into the table from the cell on; the base holds none.
    virtual void fillContentsList(List& table, std::int32_t column, std::int32_t row);
    // The units held as a value; the base leaves the result as it is.
    virtual void unitsAsValue(TransientObject& result);
    // The contents list in a new table of the result's own, for the elements whose value is
    // that list.
    void contentsAsTable(TransientObject& result);
    static constexpr std::uint32_t expectingVariableMessage = 8189;
    // "getStoragePlace": the element's column and row at its station (0 and 0 for no element)
    // written into the request's two variables; 8189 when either is no variable.
    static void answerStoragePlace(const ProdElement* element, MemberAccess& request);
    // The element at the same place in the other node's station; null when it has none there.
    ProdElement* counterpartIn(const NwObj& node) const;
    // The counterparts of this element in the objects derived from its station, in their order.
    template <class Visit> void forEachDerivedCounterpart(Visit visit) const {
        for (std::int32_t i = 0, count = derivedStationCount(); i < count; ++i)
            if (ProdElement* element = derivedCounterpart(i))
                visit(*element);
    }
    // Whether a unit held, or a unit in the load of one, is selected. findSelected stores the
    // selected unit and answers false when it finds a second.
    virtual bool containsSelected();
    virtual bool findSelected(MatToken*& selected);

    // The run: a reset releases the block list and the reservation; the unblock event lets the
    // first waiting unit try again.
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // Lets the first waiting unit in when there is room and the station takes units now; a pull
    // control chooses the unit instead.
    virtual void tryPassOn(EventCtl* controller, bool retry);
    // The unblock event after the delay; an earlier pending one stays, a later one is replaced.
    void scheduleEndOfTime(double delay, EventCtl* controller);
    // The unblock event due at the current time goes: a unit that entered has taken that turn.
    void cancelUnblockEventDueNow(EventCtl& controller);

    // The element's keys ("Ptr", "nextUBEv", "waitingToken", "blkListFwd"); element classes
    // write their block around them. readElementKeys answers false without "Ptr".
    bool writeTo(ObjFileWriter& writer) override;
    bool readElementKeys(ObjFileReader& reader);
    // After loading: the numbers read become objects.
    virtual void relocate();
    virtual void afterLoad(int phase);
    // Once everything read is linked: a unit that a file lists as waiting in the element's
    // forward or backward block list records the wait, whatever its own entries said, so that
    // whichever of the two goes first takes the entry out of the other.
    void checkBlockingAfterLoad();

    // Members: the five rows, then the object's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    virtual bool canAddUserAttribute(const ZYQ_TableStringEntry* name);
    // With the station's copy of member values: the element copies the values it keeps and
    // takes their rows out of the list; the base keeps none.
    virtual void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource);
    // Takes the settings it does not set itself from the element of the origin's station; the
    // base has none.
    virtual void copySettingsFrom(const ProdElement& origin);
    // The origin's station changed its settings (`changed`) or was linked anew: the element
    // follows what it inherits from the origin's element; the base inherits nothing.
    virtual void inheritSettings(const ProdElement& origin, bool changed);
    // The element's figures in the station's row of a product-statistics table; false when the
    // station must not add its own.
    virtual bool writeStatistics(List& table, std::int32_t row);
    // The element's own lines in its station's printed description, after its length; most
    // elements have none.
    virtual void printDocumentation(DocumentationPrinter&) const {}
    // The lines of what lies at positions along the element, last in the description.
    virtual void printPositionDocumentation(DocumentationPrinter&) const {}

    // Units held. The base holds none.
    virtual int unitCount() const;
    virtual int ownUnitCount() const;
    virtual MatToken* unitAt(int index) const;
    virtual MatToken* exitUnitAt(int index) const;
    virtual bool isFull() const;
    virtual bool hasFreePlace(EventCtl* controller, bool retry);
    // Room at the far end, where units moving backward enter; true where none travel back.
    virtual bool hasRoomAtEntrance(EventCtl* controller);
    // A new view of one place (from 1) of a multi-place element, which holds no reference yet;
    // null for the others. The element answers for that place while its hint is set.
    virtual VirtualProdElement* placeEnumerator(int index);
    virtual void setPlaceHint(int index);
    virtual void clearPlaceHint();

    // Entry: a unit admitted through the station (canEnter, enter), or inserted directly
    // (canAccept, accept); release lets a held unit go.
    virtual bool canEnter(MatToken& unit);
    virtual bool enter(MatToken& unit);
    virtual bool canAccept(MatToken& unit);
    virtual bool accept(MatToken& unit);
    // The same for a unit put with its front at a position along the element (-1: where the
    // element chooses); an element without positions takes it as without one.
    virtual bool canAcceptAt(MatToken& unit, double position);
    virtual bool acceptAt(MatToken& unit, double position);
    // A unit already in the run moved here to a position: it keeps its times and statistics
    // where the element has positions; elsewhere it is accepted as above.
    virtual bool canEnterAt(MatToken& unit, double position);
    virtual bool enterAt(MatToken& unit, double position);
    virtual void release(MatToken& unit);
    virtual void takeUnit(MatToken& unit, EventCtl* controller, bool direct);
    virtual void removeUnit(MatToken& unit, EventCtl* controller, bool flag);
    virtual void afterUnitLeft(EventCtl* controller, MatToken& unit, bool flag);
    virtual void unitReachedEnd(MatToken& unit, EventCtl* controller);
    // A unit lying on several elements crosses their boundaries: its booking point left the
    // element; the unit left it (its segments here go, its exit is booked); its rear came onto
    // it (the rear no longer overhangs). `against`: the unit's segment here runs against the
    // unit's direction of travel.
    virtual void bookingPointLeft(MatToken& unit, EventCtl* controller);
    virtual void unitLeft(MatToken& unit, EventCtl* controller, bool against);
    virtual void rearEntered(MatToken& unit, EventCtl* controller, bool against);
    // The unit's booking point came onto the element: the unit waits while the station is
    // halted, stands while the element keeps it, and moves on otherwise.
    virtual void unitEntered(MatToken& unit, EventCtl& controller);
    // The element keeps the unit standing; the base keeps none.
    virtual bool isBlockedFor(MatToken& unit);
    // The unit stopped against the unit ahead of it, and a sensor of the element was passed by
    // the unit's front (event type 27) or rear (28). Elements that count stopped units or carry
    // sensors answer them; the base does neither.
    virtual void unitClosedUp(MatToken& unit, EventCtl* controller);
    virtual void sensorPassed(MatToken& unit, std::int32_t type, OLObject* sensor);
    virtual void deleteContents();
    // The units held are deleted as objects of the model; the base holds none.
    virtual void deleteContained();
    // The common entry step of spot-like elements.
    void placeUnit(MatToken& unit, EventCtl* controller, bool direct);
    // placeUnit for a unit at rest off the lines whose motion nobody is told of, entering a
    // station that books it with bookPlainEntry at a node that does nothing more when a unit
    // is taken.
    void placePlainUnit(MatToken& unit, EventCtl& controller);
    // placePlainUnit for a part just made on a source's place (PE_Point::takeMadeUnit): its
    // station books it as inserted (MatCarrier::bookEntry), at a source, which does nothing
    // more when a unit is taken.
    void placeMadeUnit(MatToken& unit, EventCtl& controller);
    // The station's count and the observers of the element's members.
    virtual void bookEntry(EventCtl* controller, MatToken& unit, bool direct);
    virtual void bookExit(EventCtl* controller, MatToken& unit);
    // Every entry and exit tells the rows of the contents; the test stands inline for all while
    // nobody observes.
    void notifyContentsChanged() {
        if (observers())
            relayContentsChanged();
    }
    // A unit entered or left: counted only once the extras are made, as nothing before them
    // compares the count.
    void countMovement() {
        if (extras_)
            ++extras_->movements;
    }
    // A unit put down elsewhere by whoever carried it leaves this element's books.
    virtual void handOverUnit(MatToken& unit, EventCtl* controller);
    // How long the unit has been in the station (now, or 0 without a controller, less its
    // entry time); `valid` tells whether the element could answer.
    virtual double dwellTime(const MatToken& unit, bool& valid) const;

    // The station's exit lock and its exit block list: the units that found no way out; a
    // unit is entered once, and its index answered.
    virtual bool isExitLocked() const;
    virtual const std::vector<MatToken*>* exitBlockList() const;
    virtual int addToExitBlockList(MatToken& unit);
    virtual void removeFromExitBlockList(const MatToken& unit);
    // The element of the station at the node's first predecessor or successor; null when
    // there is none or it is no station.
    virtual ProdElement* predecessorElement() const;
    virtual ProdElement* successorElement() const;

    // Out of service: held units begin or end waiting; a pause is booked. The carrier tells
    // the element when a stop or failure period ends because another takes over, and when a
    // failure begins.
    virtual void stopUnits(EventCtl& controller, bool flag);
    virtual void continueUnits(EventCtl& controller, bool flag);
    virtual void pauseBegins(EventCtl* controller);
    virtual void pauseEnds(EventCtl* controller);
    virtual void stopPeriodEnds(EventCtl* controller);
    virtual void failureBegins(EventCtl* controller);
    virtual void failurePeriodEnds(EventCtl* controller);

    // The station's entrance control for a unit; true when its call was queued.
    virtual bool runEntranceControl(MatToken& unit);
    // The entrance control where the station's front or rear switch asks for it; which of the
    // two an element calls is its own choice.
    virtual bool callEntranceControl(MatToken& unit);
    virtual bool callEntranceControlRear(MatToken& unit);
    // The exit control at the element's front (with the station the unit comes from) or rear;
    // true when a call was queued: the control then moves the unit.
    virtual bool callExitControl(MatToken& unit, TolvaneObject* from, bool backwards);
    virtual bool callExitControlRear(MatToken& unit, bool backwards);
    virtual bool runExitControl(MatToken& unit, TolvaneObject* argument);
    virtual bool exitControlAtFront() const;
    virtual bool exitControlAtRear() const;
    // Queues the control's method without arguments, "?" the station node and "@" the trigger
    // (the unit entering, or the node itself for a pull control); a path that names no method
    // reports 8583 with the kind's text and answers false.
    bool queueControl(const PathVar* control, TolvaneObject* trigger, std::uint32_t kind);
    // As queueControl; a method that declares parameters gets the object as its one argument.
    bool queueControlWith(const PathVar* control, TolvaneObject* trigger, std::uint32_t kind,
                          TolvaneObject* argument);
    // Whether the element can hold the station's new capacity; when not, the error says why.
    virtual bool canSetCapacity(std::int32_t capacity, std::uint32_t& error);
    // Tells the observers of "Full".
    virtual void capacityChanged();
    // The station's node is to take a new width: whether the units on the element allow it
    // (when not, the message says why), then the element following it. Only an element that
    // carries units across its node's width minds it.
    virtual bool widthFits(double width, std::uint32_t& message);
    virtual void applyWidth(double width);
    // Whether the element works with the processing time as given; when not, the error says
    // why. A change of the time tells the element the new and the old value.
    virtual bool offersProcTime(const DistributedTime& time, std::uint32_t& error);
    virtual void procTimeChanged(double newValue, double oldValue);
    // Whether the station keeps a set-up, recovery and cycle time for this element; the base
    // offers all three.
    virtual bool offersSetupTime() const;
    virtual bool offersRecoveryTime() const;
    virtual bool offersCycleTime() const;
    // Whether the station may start a unit's processing now, and the start of the work when
    // it may not; the base is always open and starts nothing.
    virtual bool isEntranceOpen() const;
    virtual void startWork(EventCtl* controller);
    // Whether the element has what it needs to work on its unit (an assembly its parts), and
    // the notice that what it holds changed while it had not; the base is always ready.
    virtual bool isReadyToWork() const;
    virtual void partsChanged(EventCtl* controller);
    // The station is powering up or down.
    virtual bool isPoweringUpDown() const;
    // A set-up runs: its end is pending.
    bool isSettingUp() const;
    // The element keeps the unit from leaving for the destination (null: any) when the unit
    // starts to wait at the exit, and when its wait ends and it would depart. By default both
    // answer the same.
    virtual bool holdsUnit(MatToken& unit, TolvaneObject* destination);
    virtual bool blocksDeparture(MatToken& unit, TolvaneObject* destination);
    // The unit found no destination and registered at the successors it may wait for: whether
    // the element keeps the time the wait began itself, so that the unit keeps none of its own.
    // The base does not.
    virtual bool onDepartureRefused(MatToken& unit);
    // Passes a finished unit on at the end of its move step; true when it entered its
    // destination. The base lets the unit step itself.
    virtual bool stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record, bool finished);
    // The station node, through the carrier; null without one.
    Node* stationNode() const;
    std::int32_t derivedStationCount() const;
    ProdElement* derivedCounterpart(std::int32_t index) const;
    // The result of reading a statistic the station does not gather: the error naming the
    // station and the member.
    void refuseUngatheredStatistic(TransientObject& result, const char* member) const;
    // The carrier's relative full portion; 8749 naming the member while it gathers no
    // statistics.
    void relativeFullPortionInto(TransientObject& result, const char* member) const;
    // Kind tests: a line element (conveyors, tracks), and an accumulating conveyor.
    virtual bool isLine() const;
    virtual bool isActiveLine() const;
    // A turning element (converter, corner, turntable, turnplate line).
    virtual bool isTurning() const;
    // A corner conveyor: a unit on it occupies it whole, whatever its length.
    virtual bool isCorner() const;
    virtual double length() const;
    // The share of the length that the unit's front has come, 0 to 1, where its picture stands
    // along the station's animation line or curve.
    double animationPosition(const MatToken& unit) const;
    // Occupation (occupied share times time) into the station's statistics.
    virtual void addOccupation(double amount);

    // The carrier: whether there is one, its category (1 production, 2 transport, 3 storage),
    // whether it accumulates and whether it conveys its units (an active carrier).
    bool hasCarrier() const { return carrier_ != nullptr; }
    // These two inline with the station's class (MatCarrier.h): the category is 0 without a
    // carrier, and nearly every move asks whether it accumulates.
    inline int resourceType() const;
    inline bool accumulates() const;
    // Whether the station's accumulation may be switched for this element.
    virtual bool offersAccumulating() const;
    // The station's accumulation was switched; the base has nothing that depends on it.
    virtual void accumulatingChanged();
    // Kept, as every move of a unit asks it.
    bool conveys() const { return conveys_; }
    // The station's statistics states as the element sees them: waiting for a unit, working
    // on one, or blocked by a finished one. The base is in none of them.
    virtual bool isWaiting() const;
    virtual bool isWorking() const;
    virtual bool isBlocked() const;
    // The first of the three that holds, as a state of the station's statistics, else none.
    // An element that overrides the three answers them all at once here.
    virtual int unitsState() const;
    // unitsState for a station known to be in service: neither powering up or down, paused,
    // failed nor stopped. The booking has asked the station that already; an element whose
    // states look at the station again skips that look here. Out of line: seen inline, the
    // booking would test for this body before each call.
    virtual int inServiceUnitsState() const;
    // Whether a unit finishing its time here can change those states; most elements count
    // their finished units.
    virtual bool finishingChangesState() const { return true; }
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
    // The speed the belt runs at now; an element without a belt has none.
    virtual double currentBeltSpeed() const;
    // The way a unit standing on the standing belt goes as the belt starts: the set direction.
    virtual bool startsUnitsBackwards() const { return conveysBackwards(); }
    // The gap the conveyor keeps between units; -1 for none.
    virtual double gap() const;
    // The conveyor's entrance is still closed by its gap.
    virtual bool isEntranceGapShort() const;
    // The conveyor plans its own speed event anew.
    virtual void rescheduleSpeedEvent(EventCtl& controller);

    // What the element offers a unit, or moves a unit of infinite speed at once.
    virtual double unitSpeedAt(MatToken& unit);
    virtual double instantMoveDistance(MatToken& unit);
    // The element recomputes its units' movement.
    virtual void updateUnitMovement(EventCtl* controller);
    // Units are shown moving only while unit animation is on and a frame window is open; the
    // elements schedule no animation steps otherwise.
    static bool unitsAnimated();
    // A unit came to a standstill on the element, or moves on it again.
    virtual void unitHalted(MatToken& unit, EventCtl* controller);
    virtual void unitResumed(MatToken& unit, EventCtl* controller);
    // A unit restarts at the speed it remembered: a conveyor starts its standing belt and the
    // belts upstream its units reach onto; other elements have no belt.
    virtual void restartChain(EventCtl*, double) {}
    // A light-barrier sensor lies exactly at the coordinate; elements without sensors have none.
    virtual bool hasLightBarrierAt(double coordinate) const;
    // A moving unit's leading end went from one coordinate to the other since its last update:
    // the light barriers it passed between them fire. Elements without sensors have none.
    virtual void leadingEndPassed(MatToken&, double, double) {}
    // The unit's next move event, not yet scheduled; null for none.
    virtual EventRecord* scheduleNextMove(MatToken& unit);

    // The segment nearest the exit end, and the list's head. Only lines hold segments.
    PosSeg* firstSegment() const { return extras_ ? extras_->firstSegment : nullptr; }
    void setFirstSegment(PosSeg* segment) {
        if (segment || extras_)
            extras().firstSegment = segment;
    }

    // The units standing on the element that it restarts when it moves again: each once, in
    // the order they joined. Only lines hold any: the list is made at the first.
    void addBlockedUnit(MatToken* unit);
    void removeBlockedUnit(const MatToken* unit);
    void clearBlockedUnits();
    const std::vector<MatToken*>& blockedUnits() const;

    // Units on the line that the user stopped.
    std::int32_t userStoppedCount() const { return extras_ ? extras_->userStopped : 0; }
    void countUserStopped(std::int32_t change) {
        if (change)
            extras().userStopped += change;
    }

    // The element's number at its carrier: a grid's place is block × 256 + slot, the one
    // element of any other carrier 0.
    std::uint32_t placeNumber() const { return placeNumber_; }
    // A place of its carrier's grid (a PE_Stack): the carrier is then the grid, known without
    // asking its class at every entry, exit and change of a unit's progress.
    bool isGridPlace() const { return gridPlace_; }

protected:
    // An element that conveys its units says so when it is made.
    void setConveys(bool on) { conveys_ = on; }
    // The element becomes the numbered place of its carrier's grid.
    void becomeGridPlace(std::uint32_t number) {
        placeNumber_ = number;
        gridPlace_ = true;
    }
    // The release of a held unit as bookExit and removeUnit book it, bound at compile time, for
    // an element that keeps the base's exit bookings, at a station of one element whose node is
    // a place, a buffer or a source (which does nothing when a unit left). The exit's bookings;
    // then, once the element let the unit go, the removal's. `entranceFreed`: the element's
    // entrance opened as the unit left, which lets the waiting units try whatever the count.
    void bookPlainExit(EventCtl* controller, MatToken& unit, MatCarrier& station);
    void bookPlainRemoval(EventCtl* controller, MatToken& unit, MatCarrier& station,
                          bool entranceFreed);
    // bookPlainRemoval of a drain's or a source's unit, which mostly leaves at the instant it
    // came (MatCarrier::bookInstantPassExit).
    void bookInstantRemoval(EventCtl& controller, MatToken& unit, MatCarrier& station);
    // bookInstantRemoval of a drain's or a source's unit whose station booked its removal and
    // its exit in one step (MatCarrier::bookInstantPassOut) in place of bookPlainExit.
    void bookRemovalInPass(EventCtl& controller, MatToken& unit, MatCarrier& station);
    // The waiting units try again in the same time step, once the one let in has moved.
    void scheduleRetryNow(EventCtl& controller);
    // Whether this instant may have such a retry: not twice with no unit entered or left.
    bool takeRetryTurn(EventCtl& controller);
    // scheduleEndOfTime whether or not a unit waits in the forward list.
    void scheduleUnblockEvent(double delay, EventCtl& controller);

private:
    // What most elements never have: a plain move reads none of it, and the element's own
    // fields then leave room for a grid's place to lie in one cache line.
    struct Extras {
        PosSeg* firstSegment = nullptr;
        std::int32_t userStopped = 0;
        // The unit the element is reserved for, as a counted link.
        ObjLink* waitingToken = nullptr;
        // Entries and exits since the extras were made: a zero-delay unblock scheduled at that
        // time with that count of movements, and another one at the same instant without a
        // unit entered or left in between, would only repeat it.
        std::uint64_t movements = 0;
        double zeroUnblockAt = -1;
        std::uint64_t zeroUnblockMovements = 0;
        // Object numbers read, until relocation.
        std::uint64_t nextUBEv = 0;
        std::uint64_t waitingTokenNumber = 0;
        std::vector<MatToken*> blockedUnits;
        std::unique_ptr<BlockingList> forwardList;
        EventRecord* unblockEvent = nullptr;
    };

    // The parts of placeUnit: the unit on this element off the lines, in the station's node,
    // and with neither end beyond a line.
    void putOnElement(MatToken& unit);
    // putOnElement but the forgetting of the remembered speed.
    void setOnElement(MatToken& unit);
    // False when an observer told of the unit's arrival moved it on.
    bool takeIntoStationNode(MatToken& unit);
    // takeUnit's work; false, with nothing booked, when an observer moved the unit on.
    bool takeAndBook(MatToken& unit, EventCtl* controller, bool direct);
    static void clearBeyondLine(MatToken& unit);
    // The steps of the plain placings around the station's booking of the entry.
    template <typename Booking> void placeOffLines(MatToken& unit, Booking bookEntry);
    // No unit waits to enter, the station holds none that a retry lets go, and its entrance
    // opens untimed: tryPassOn would do nothing.
    bool hasNobodyToPassOn(const MatCarrier& station, bool retry) const;
    void startFirstWaiting(EventCtl& controller);
    // The unit that left freed the only place the station lacked.
    static bool hasRoomAgain(const MatCarrier& station);
    // The control's method; one that cannot be found is reported with the kind's text.
    MethodCore* controlMethod(const PathVar* control, std::uint32_t kind) const;

    // First, where they fill the gap behind the base's fields. A place number takes fewer than
    // 30 bits: a grid has at most 10,000,000 places, 64 to a block of 256 numbers.
    std::uint32_t placeNumber_ : 30 = 0;
    std::uint32_t conveys_ : 1 = 0;
    // The top bit, which a grid's every move tests.
    std::uint32_t gridPlace_ : 1 = 0;
    MatCarrier* carrier_ = nullptr;
    // Made at the first use: most elements never retry at an instant, are read from no file,
    // hold no stopped units and no segments, keep no waiting units of their own, are reserved
    // for none and schedule no unblock event.
    std::unique_ptr<Extras> extras_;
    Extras& extras();
    // waitingToken of an element that keeps extras.
    MatToken* reservingUnit() const;
    void changeReservation(MatToken* unit);
    void relayContentsChanged();
    // How removePlainly books the station's exit: the whole way (bookPlainRemoval), in one
    // step where it can (bookInstantRemoval), or booked with the removal (bookRemovalInPass).
    enum class ExitBooking : std::uint8_t { whole, atInstant, withRemoval };
    void removePlainly(EventCtl* controller, MatToken& unit, MatCarrier& station,
                       bool entranceFreed, ExitBooking booking);
    // The unblock event is no longer pending once it runs or is removed.
    void forgetUnblockEvent(const EventRecord& record);
    // The forward block list; null until a unit waits to enter.
    BlockingList* forwardList() const;
};
