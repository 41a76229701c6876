// The simulation behaviour of a station: its settings (capacity, the four times, controls,
// set-up rules, locks), its run state and its random stream. Every station node owns exactly one
// carrier. Settings are inherited along the node's derivation tree: a carrier follows its
// origin's carrier in each setting whose own-bit is clear, and a setter hands a new value down
// to the derived carriers that follow, depth first. The times are inherited through their
// generators instead: a holder that does not own its generator follows the origin's. The
// element that holds the units belongs to the concrete carriers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/broker/RepairCrews.h"
#include "KorvantCore/carriers/ConnectorTurn.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/IShiftManager.h"
#include "KorvantCore/elements/PauseFollower.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/objects/Carrier.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DocumentationPrinter;
class EventRecord;
class ImpPlace;
class KeywordTable;
class List;
class MatToken;
class ObjFileReader;
class ObjFileWriter;
class MethodCore;
class NwCycle;
class ObjLink;
class NwObj;
class PathVar;
class ProdElement;
class ResImporter;
class ServiceRequestList;
class StationEnergy;
class TransientObject;
struct MemberAccess;

class KORVANT_CORE_API MatCarrier : public Carrier,
                                    public IFailureManager,
                                    public IShiftManager,
                                    private PauseFollower {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // Forms the ids with which carriers tell observers that a member changed.
    static std::int32_t classNumber;
    // The id with which observers of a station member row are told.
    static std::int32_t memberIdOf(std::int32_t row) { return (classNumber << 16) + row; }
    // Tells the observers of these member rows. Nearly no station has observers, and one test
    // then stands for all rows: units pass through at every event. The test is inline and the
    // telling out of line, so that a booking pays neither a call nor its arguments.
    template <typename... Rows> [[gnu::always_inline]] void notifyRows(Rows... rows) {
        if (observers()) [[unlikely]]
            tellRows(rows...);
    }
    // The station members (MatCarrierMembers.h names their ids).
    static MemberTable members;
    // The keys of the carrier in its station's block.
    static KeywordTable keywords;

    enum Flag : std::uint32_t {
        anyFailed = 0x1,
        failureActive = 0x2,
        rememberedPrepEnd = 0x4,
        poweringUpDown = 0x8,
        stoppedByUser = 0x10,
        jamable = 0x20,
        entryBegin = 0x40,
        entryEnd = 0x80,
        exitBegin = 0x100,
        exitEnd = 0x200,
        beforeAction = 0x400,
        autoSetUp = 0x800,
        emptySetUp = 0x1000,
        nPartsSetUpMode = 0x2000,
        setUpForType = 0x4000,
        entranceLocked = 0x8000,
        exitLocked = 0x10000,
        beingDestroyed = 0x20000,
        waitForAction = 0x40000,
        exitControlOnce = 0x80000,
    };
    static constexpr std::uint32_t newCarrierFlags =
        failureActive | jamable | entryBegin | exitBegin | autoSetUp | setUpForType;

    // The inheritable settings: a set bit means the carrier holds the setting itself.
    enum OwnBit : std::uint32_t {
        ownJamable = 0x1,
        ownCapacity = 0x2,
        ownRelaxTimeMode = 0x4,
        ownResourceType = 0x8,
        ownStatistics = 0x10,
        ownAutoSetUp = 0x20,
        ownEmptySetUp = 0x40,
        ownNPartsSetUp = 0x80,
        ownAttrNameSetUp = 0x100,
        ownCtrlEntry = 0x200,
        ownCtrlExit = 0x400,
        ownSetupCtrl = 0x800,
        ownCtrlPu = 0x1000,
        ownEntryBegin = 0x2000,
        ownEntryEnd = 0x4000,
        ownExitBegin = 0x8000,
        ownExitEnd = 0x10000,
        ownEntranceLocked = 0x20000,
        ownExitLocked = 0x40000,
        ownEnergy = 0x80000,
        ownFailureActive = 0x100000,
        ownExitControlOnce = 0x200000,
        allOwnBits = 0x3fffff,
    };

    // The settings kept as a flag bit, each with its own-bit.
    enum class FlagSetting {
        accumulating,
        automaticSetUp,
        setUpOnlyWhenEmpty,
        entryBeginTrigger,
        beforeActionsTrigger,
        entryEndTrigger,
        exitBeginTrigger,
        exitEndTrigger,
        exitControlOnce,
        entranceLocked,
        exitLocked,
        failuresEnabled,
        // Shares its own-bit with the set-up attribute name.
        setUpForType,
    };

    // The controls, in the order of their own-bits.
    enum class Control { entry, exit, setUp, pull };
    static constexpr OwnBit controlOwnBits[] = {ownCtrlEntry, ownCtrlExit, ownSetupCtrl, ownCtrlPu};
    static constexpr std::uint32_t negativeTimeMessage = 8601;
    // Refusals that give no reason of their own.
    static constexpr std::uint32_t cannotChangeCapacityMessage = 8658;
    static constexpr std::uint32_t cannotChangeAccumulationMessage = 8648;
    static constexpr std::uint32_t missingSetUpAttributeMessage = 8349;
    static constexpr std::uint32_t entranceControlName = 8271;
    static constexpr std::uint32_t exitControlName = 8352;
    static constexpr std::uint32_t missingControlMessage = 8583;
    static constexpr double defaultProcTime = 60;

    // Construction modes of the object model: 0 and 1 derive (every setting inherited), 2 an
    // independent copy (every setting own), 3 and above a copy keeping the template's
    // inheritance. Without a template, mode 3 gives a bare carrier for the reader to fill.
    MatCarrier(Node& node, const MatCarrier* templateCarrier, int mode);
    ~MatCarrier() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    virtual ProdElement* getElement() const = 0;
    // The element at a place (x and y from 1), and the place of one of the carrier's elements.
    // A carrier of one element holds it at (1, 1).
    virtual ProdElement* elementAt(std::int32_t x, std::int32_t y) const;
    virtual bool placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const;
    // The unit shown at an animation point of the station's icon: the element's unit of that
    // number; none beyond them.
    virtual MatToken* unitShownAt(std::int32_t point) const;

    Node& node() const { return *node_; }
    std::uint32_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    std::uint32_t ownMask() const { return ownMask_; }
    bool owns(OwnBit bit) const { return (ownMask_ & bit) != 0; }
    std::int32_t capacity() const { return capacity_; }
    std::uint8_t resourceType() const { return resourceType_; }
    std::uint8_t relaxTimeMode() const { return relaxTimeMode_; }
    bool active() const { return active_ != 0; }
    // An inactive carrier keeps its units waiting (stores, containers, vehicles); run state of
    // the owner, never inherited.
    void setActive(bool on) { active_ = on ? 1 : 0; }
    bool statisticsOn() const { return statistics_ != nullptr; }
    // The station's statistics record while its statistics are on; null otherwise. A state
    // held since a booking is booked first.
    StationStatistics* statistics() const {
        settleHeldState();
        return statistics_.get();
    }
    std::uint32_t seed() const { return seed_; }
    // For a carrier whose seed number is still 0 (made for reading): a unit instance's carrier
    // takes its class's number, given one first; any other carrier the model counter's next.
    // The stream is seeded from it until the first reset.
    void assignObjectSeed();
    const PathVar* control(Control which) const { return controls_[static_cast<int>(which)]; }
    ShiftManager& shiftLink() { return shiftLink_; }
    const ShiftManager& shiftLink() const { return shiftLink_; }
    // The station's shift link takes the calendar's switch.
    bool changeShiftState(int kind, bool on, double delay) override;
    RandomStream& randomStream() { return stream_; }
    std::uint32_t stopCount() const { return stopCount_; }
    // The lockout zones the station belongs to: a failure stops them, its end releases it.
    LockoutZoneList& lockoutZones() { return lockoutZones_; }
    LockoutZoneList* lockoutZoneList() override { return &lockoutZones_; }
    void setStopCount(std::uint32_t count) {
        stopCount_ = count;
        renewStationWord();
        markStateInputs();
    }
    double lastProcEnd() const { return lastProcEnd_; }
    // The time of the last entry; -1 since the run's reset until then.
    double lastIn() const { return lastIn_; }
    // A unit made on the station enters it now, as far as the recovery time measured from the
    // entrance goes.
    void setLastIn(double time) { lastIn_ = time; }

    // The station's own events: the entrance opens again after the recovery and cycle times,
    // and the entrance control before the actions has run for an entered unit.
    static constexpr std::int32_t unblockEventType = 6;
    static constexpr std::int32_t entranceControlDoneEventType = 60;

    // Unit flow. Out of service: paused by the shift, failed or stopped.
    bool isOutOfService() const { return isInterrupted(); }
    std::uint32_t unitCount() const { return unitCount_; }
    // Made or read with units already held: the count is the element's.
    void setUnitCount(std::uint32_t count) {
        if (belowCapacity(count) != belowCapacity(unitCount_))
            markStateInputs();
        unitCount_ = count;
    }
    // The time left until the entrance opens after the recovery time (counted from the stamp
    // that the recovery-time mode selects) and at the next multiple of the cycle time; 0 without
    // a controller.
    double timeUntilEntranceOpen(const EventCtl* controller) const;
    // Whether the station takes a new unit now: not while its entrance is locked, nor while a
    // set-up is due at a station that sets up only when empty; while a recovery or cycle
    // interval runs, the element's unblock event is scheduled for its end.
    // Without an element the station's own unblock event is scheduled.
    virtual bool mayPassOn(EventCtl* controller, ProdElement* element);
    // Whether the entrance takes a unit apart from its recovery and cycle time: not while it is
    // locked, nor while a set-up is due at a station that sets up only when empty. All that
    // mayPassOn() asks when it only answers.
    bool entranceAdmits() const {
        return !hasFlag(entranceLocked) &&
               !(hasFlag(emptySetUp) && (nextPrepEndEv_ || setUpUnit()));
    }
    // Whether mayPassOn() only answers: with no recovery or cycle time it schedules nothing.
    // Both times are 0 or -0 exactly when their bits but the signs are clear: one test for
    // both, which every plain move asks several times.
    bool entranceCheckOnlyAnswers() const {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(relaxTime_.getValue()) |
                                   std::bit_cast<std::uint64_t>(cycleTime_.getValue());
        return (bits << 1) == 0;
    }
    // Shut while an entered unit waits for the entrance control that runs before the actions.
    bool isEntranceOpen() const { return !hasFlag(waitForAction); }
    // The station's unblock event after the delay; a pending one that is due no later stays.
    void scheduleUnblock(double delay, EventCtl* controller);
    // A unit was placed (direct: inserted, without the station's actions), removed, or has left
    // the element entirely.
    virtual void bookEntry(EventCtl* controller, MatToken& unit, bool direct);
    virtual void bookRemoval(EventCtl* controller, MatToken& unit);
    virtual void bookExitDone(EventCtl* controller, MatToken& unit);
    // bookExitDone of a plain exit that units wait to follow, the first of them at this instant
    // mostly: the station left waiting holds that state until then (holdWaitUntilEntry).
    void bookExitDoneBeforeEntry(EventCtl* controller);
    // bookExitDone of a drain's unit that leaves at the instant it entered, its work held since
    // (holdWorkUntilExit), or of a source's part that leaves at the instant it was made, its
    // block held since (holdBlockUntilExit), with only the record to follow: the work of no
    // length between two waits, or the wait that ends and begins again, is booked in one step,
    // the state being known. False, nothing booked, otherwise.
    bool bookInstantPassExit(EventCtl& controller);
    // bookRemoval and bookExitDone in one step, of a drain's unit whose work its entry held at
    // this instant or of a source's part whose block its making held, when the removal books
    // nothing but the count and the record and the exit is bookInstantPassExit's one step:
    // `placeHold`, the place's hold of the unit, is let go between the two. False, nothing
    // booked and the hold kept, otherwise.
    bool bookInstantPassOut(EventCtl& controller, const MatToken& unit, MatToken*& placeHold);
    // bookInstantPassOut of a drain's unit deleted as it entered plainly, with nobody to hear of
    // anything in between: what the entry's hold of the work asked of the station holds still.
    bool bookPassOutOfHeldEntry(EventCtl& controller, const MatToken& unit, MatToken*& placeHold);
    // The counting parts of those bookings, for every way a unit enters or leaves.
    // A unit counted in: the station's count and its contents statistics. True when the
    // maximum contents rose. One that leaves again at once, as letNextUnitPassAtOnce says,
    // opens no full period: its exit would drop one of no length. One known to fill its place,
    // `fillsPlace`, opens it without asking.
    bool countUnitEntered(double now, bool leavesAtOnce, bool fillsPlace = false);
    // A unit counted out: the station's count and its contents statistics.
    void countUnitRemoved(double now);
    // The exit's time, and the end of a full period once the station has room again.
    void bookExitTime(double now);
    // isFull; a station of one element asks its element without the carrier's dispatch, as
    // every entry and exit asks.
    bool isFullNow() const;
    // A station of one element: its element's answer.
    bool elementIsFull() const;
    // Whether an entry opens a full period: isFullNow, unless the unit leaves again at once.
    bool entryFillsStation(bool leavesAtOnce) const;
    // An entered unit counts towards the parts before a set-up after a number of parts.
    void countPartForSetUp(const MatToken& unit);
    // A unit counted in and told: its observers and rows hear of it, its entry time is now, and
    // the node traces its route.
    void tellUnitEntered(EventCtl* controller, double now, MatToken& unit, bool leavesAtOnce,
                         bool fillsPlace = false);
    // A unit came in by the entrance: its time, and the first unit's icon.
    void noteEntranceUsed(double now);
    // The unit's processing time drawn in advance, unless it has a time already (then -1).
    double drawProcessingTime(MatToken& unit);
    // Whether the unit is on one of the station's elements.
    bool holdsUnit(const MatToken* unit) const;
    // The node starts the unit's processing; the icon, the state and the failures by operating
    // time follow. True when the state was booked (there is a controller).
    bool beginProcessing(EventCtl* controller, MatToken& unit);
    // What follows the start of the unit's processing, as in beginProcessing; after a plain
    // entry, the state is booked as a filled station's where the entry filled one
    // (bookFillingState).
    bool noteProcessingStarted(EventCtl* controller, MatToken& unit, bool plainEntry);
    // The entry of a unit by the entrance that nothing but the statistics follows: no entrance
    // control, no set-up running or due, no processing importer, no observers of the unit, an
    // active station whose node processes its units at once. What bookEntry, afterEntry and
    // acceptUnit book for it, in their order, without asking again.
    virtual void bookPlainEntry(EventCtl& controller, MatToken& unit);
    // bookEntry of a part just made on a source's place, inserted: the blocked state it makes
    // is held until the part leaves where nobody could tell (holdBlockUntilExit).
    void bookMadeEntry(EventCtl& controller, MatToken& part);
    // The state held since such an entry or exit booked at its time, as it would have been
    // booked, before the record is read or changed other than by a booking.
    void settleHeldState() const {
        if (heldState_ != StationStatistics::none) [[unlikely]]
            bookHeldStateAtItsTime();
    }
    // settleHeldState for a reader of the record's figures at the time: read at the instant
    // the state was held, the record tells what it would have told booked.
    void settleHeldStateBefore(double now) const {
        if (heldState_ != StationStatistics::none && now != heldSince_) [[unlikely]]
            bookHeldStateAtItsTime();
    }
    // The next unit that enters plainly leaves again at the same instant (a drain deletes it as
    // it arrives): its work may be booked with its exit, in one step.
    void letNextUnitPassAtOnce() { passesAtOnce_ = true; }
    // The decision after an entry: the recovery time that follows the unit is drawn; while a
    // set-up runs the unit waits (and is the unit the set-up is for when the station is set up
    // for its type); else an active station whose node processes entered units at once
    // accepts it. True when the acceptance booked the station's state.
    bool afterEntry(EventCtl* controller, MatToken& unit);
    // The station takes the unit into processing: its processing time is drawn in advance
    // unless it has a time already; a unit that needs time waits while the processing
    // importer (active, or `force`) asks its broker for resources; else the node starts its
    // processing. True when the station's state was booked for the started processing.
    virtual bool acceptUnit(EventCtl* controller, MatToken& unit, bool force = false);
    // The unit's processing has ended: the time of it is stamped for the recovery time, unless
    // a set-up runs or the unit waits or has been handled at the exit already; the active
    // processing importer is then given the unit, so that a request made for it ends. Not
    // virtual, as every move out of a station makes it: what a station adds to it belongs to
    // the processing importer, and passProcessingRequestOn does it.
    void unitReadyToLeave(EventCtl* controller, MatToken& unit);
    // The unit is released for its exit: a station set up automatically after a number of
    // parts, counting them, sets up once that many have entered (at a station that sets up only
    // when empty, once it holds no unit), with no unit and for its present type (or the
    // unit's, before its first set-up).
    void releaseForExit(EventCtl* controller, MatToken& unit);

    // Resources. The processing importer while the station's switch has it active; null
    // otherwise.
    ImpPlace* activeProcessingImporter() const { return node_->activeProcessingImporter(); }
    // What a drawn processing time is divided by: the efficiency factor of the processing
    // importer's request, 1 without one. Every unit at work shares that request, a grid's parts
    // too, whichever of them it was made for.
    double processingEfficiencyFactor() const;
    // Shut while an entered unit waits for the entrance control before the actions; else ready
    // unless the processing importer's services are not all ready.
    virtual bool importersReady() const;
    // Whether the station must still wait for resources: a failed station for its repair crew,
    // else for what its processing or set-up importer still lacks.
    bool checkImportedResources() const;
    bool mustWaitForResources() const { return checkImportedResources(); }
    // An input of the operating state changed (a state flag, the stop count, the shift pause,
    // the set-up end, the units held against the capacity, the node's deletion, what a derived
    // carrier counts, or a request of the station's importers that waits, gets its resources or
    // ends): the next booking computes the state.
    void markStateInputs() { stateInputsChanged_ = true; }
    // The separate set-up importer while the station's switches have it active; null otherwise.
    ResImporter* activeSetUpImporter() const;
    // The active processing importer when it has common resources: it serves the set-up too.
    ImpPlace* commonResourceImporter() const;
    // The importer whose resources serve the set-up: the active set-up importer, else the one
    // with common resources; null for none.
    ResImporter* setUpResourceImporter() const;
    // The repair of the station's failures: the active failure importer (any with `resume`)
    // asks for its resources, the ends already due keeping the time they have left; the repair
    // starts at once when there is nothing to wait for.
    void requestRepair(EventCtl* controller, bool resume);
    // The repair's resources are there: the failures' durations run. Nothing while a granted
    // exporter is not ready yet.
    void beginRepair(EventCtl* controller);
    bool repairWaitsForResources() const override { return repairCrews_.waiting(); }
    // The set-up's resources: the active set-up importer asks for them, after the processing
    // importer gave its own back; true when the set-up waits for them. From a control the
    // request control is passed over, and the set-up keeps the type it waits for.
    bool requestSetUpResources(EventCtl* controller, MatToken* unit,
                               const std::optional<std::string>& type, bool fromControl = false);
    // They came: the set-up begins for the type, else for the one it waits for (one due after
    // a number of parts counts them anew).
    void setUpResourcesGranted(EventCtl* controller, MatToken* unit,
                               std::optional<std::string> type);
    // The unit waits for the processing importer's resources; unless the importer then needs
    // none, the station's time starts.
    void requestForUnit(EventCtl* controller, MatToken& unit);
    // The resources for the unit are there: the wait ends and the unit goes on; a unit that is
    // not ready goes to the subclass.
    // A station that is not ready hears instead that what it holds changed.
    virtual void unitEntered(EventCtl* controller, MatToken* unit, bool force);
    // The unit's resources were taken from it: its processing stops with the time it has left,
    // kept as the work it is at the efficiency factor the resources ran with, and it waits until
    // they are granted again.
    virtual void interruptProcessing(EventCtl* controller, double factor, MatToken& unit);
    virtual void partsChanged(EventCtl* controller);
    // The unit's processing starts anew with the resources it holds: the working period ends,
    // the operating-time failures stand, and the unit is accepted again.
    // The carriers that hold units first stand those still at work, keeping each one's time
    // left as the work it is at the efficiency factor given.
    virtual void restartUnit(EventCtl* controller, double factor, MatToken* unit, bool force);
    // In service, and the element's first unit to leave has finished its processing.
    virtual bool readyToRelease() const;
    // Whether a move of a unit into the station may go on now: not while the station is
    // interrupted, and then as the entrance check answers.
    virtual bool mayMoveUnit(ProdElement* element);
    // Starts or resumes the station's time; the base lets waiting units in.
    virtual void startTime(EventCtl& controller, bool resume, ProdElement* element);
    // The hook through which waiting units are let in; the base lets none in.
    virtual void admitWaitingUnits(EventCtl& controller, bool admit, ProdElement* element);
    virtual void serveWaitingUnits(EventCtl& controller);
    // Carriers with a block list of their own admit through it; none of the base's.
    virtual bool admitsThroughCarrier() const;
    virtual bool hasOwnBlockedUnits() const;

    // A stop that no pause or failure already covers halts the units the station holds; its
    // end lets them go on. The base holds none.
    virtual void haltForStop(EventCtl& controller);
    virtual void resumeAfterStop(EventCtl& controller);

    // The cycle that couples the station with its neighbours; none for a plain station.
    virtual NwCycle* cycle() const { return nullptr; }

    // The units registered as waiting for the station, in the order they registered.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override { return &waiting_; }
    void releaseBlocked(TolvaneObject* waiting) override;
    // The station has room: the unit that has waited longest gets a move step that this
    // station's node pulls; a node that waits in the stead of its units, such as a sorter,
    // moves on.
    void wakeFirstWaiting(EventCtl& controller);

    // Paused by the shift, failed or stopped. Asked several times at every unit move: the
    // station's word says it in one test.
    bool isInterrupted() const { return (stationWord() & interruptedBit) != 0; }
    // Paused by the shift or failed, or powering up or down: a robot turns only otherwise.
    bool holdsTurns() const {
        return shiftLink_.inPause() || hasFlag(anyFailed) || isPoweringUpDown();
    }
    // Stop requests nest: stop adds one and resume takes one back; the station stands from the
    // first until the last is taken back, and its stopped period is booked once. Unless a pause
    // or failure already holds it, its units, set-up and working-time failures stand meanwhile.
    // resume without an outstanding request does nothing.
    void stop(EventCtl* controller);
    void resume(EventCtl* controller);
    // The station's pause and unplanned time up to now, as its statistics book them; 0 without
    // statistics or controller.
    double shiftNetTime();
    // Failures by operating time count the working time of the station's units ahead: a unit
    // that starts processing adds its processing time at once, and a failure begins where the
    // units will have worked its interval. advance adds the working time that lies ahead of a
    // unit starting or continuing its processing. addOperatingTime corrects the count when a
    // unit's processing ends `to` from now instead of at `from` (in the controller's time).
    void advanceOperatingTimeFailures(EventCtl& controller, double workedTime);
    // The same for a unit starting its processing, whose remaining time is asked only when a
    // failure counts it. Inline: every entry asks, and most stations have no failures.
    void advanceOperatingTimeFailures(EventCtl& controller, const MatToken& unit) {
        if (stateFollowers() & failuresFollow)
            advanceOperatingTimeFailuresFor(controller, unit);
    }
    void addOperatingTime(EventCtl& controller, double from, double to);
    // The station stops working: a pending begin gives back the work not done by then.
    void freezeOperatingTimeFailures(EventCtl& controller);
    // A failure or a pause begins, or the station is stopped: the pending begins (all but those
    // by simulation time, or those by operating time) are kept as delays, which
    // resumeFailureEvents puts back when the station goes on.
    void suspendFailureEvents(EventCtl& controller);
    void stopFailureEvents(EventCtl& controller);
    void resumeFailureEvents(EventCtl& controller);
    // After a pause the kept begins wait while the station is still held or in standby or off.
    void resumeFailureEventsAfterPause(EventCtl& controller);
    // A unit's move step is done: the station's clock goes on when the unit has left, and
    // stands when the station no longer works. Inline: every move step asks, and most
    // stations have no failures.
    void workingTimeAfterStep(EventCtl& controller, const MatToken& unit) {
        if (stateFollowers() & failuresFollow)
            followFailuresAfterStep(controller, unit);
    }
    // The time from now until the units held, each counting while its processing lasts, bring
    // the work sum to the interval; -1 when they do not. The base cannot tell.
    virtual double operatingTimeUntil(double now, double workSum, double interval) const;
    bool countsWorkAhead() const override { return !countsBeltTime(); }
    bool countsBeltTime() const override;
    // The belt of an accumulating conveyor is moving or gathering speed.
    bool beltMoving() const;
    // It carries units, which its working-time failures count: working, moving, neither held
    // nor resting in standby or off.
    bool beltCarries() const;
    // On an accumulating conveyor the working-time failures count while units ride the moving
    // belt: they go on when it starts working and keep the rest of their interval when it stops.
    void followBelt();
    // One unit works without pause; several share the time by operatingTimeUntil.
    double workAheadForecast(double now, double workSum, double interval) const override;

    // The station's statistics states as its units make them: waiting for a unit, working on
    // one, blocked by a finished one; the base asks the element.
    virtual bool isWaitingForUnits() const;
    virtual bool isWorkingOnUnits() const;
    virtual bool isBlockedByUnits() const;
    // The first of the three that holds (the statistics state waiting, working or blocked),
    // else none. A station whose queries share their work answers all three at once.
    virtual int unitsState() const;
    // A carrier whose state follows only the inputs that mark their change (markStateInputs)
    // says so once: its bookings may then find the state as booked without computing it.
    void seeStateInputs() { seesStateInputs_ = true; }
    // A grid of places says so once: every move step asks whether a short way may take it.
    void markAsGrid() { isGrid_ = true; }
    bool isGrid() const { return isGrid_; }
    // A station of one element says so once, so that a move step need not ask for its class.
    void markAsSingle() { isSingle_ = true; }
    bool isSingle() const { return isSingle_; }
    // Whether the station's settings let a unit leave it by a plain move's short way: a grid,
    // or a station of one element of its own node, with no exit or Unblock Control, the exit
    // open and reserved for nobody, and the successor chosen by the order of the arcs alone
    // (exitSettingsArePlain). Every move step asks; the answer is kept until a writer of one
    // of those settings calls exitSettingsChanged.
    bool leavesPlainly() const {
        return exitPlainness_ == plainExit ||
               (exitPlainness_ == unknownExit && findExitPlainness());
    }
    void exitSettingsChanged() { exitPlainness_ = unknownExit; }
    // Whether the station holds as many units as it can; the base asks the element.
    virtual bool isFull() const;
    // Whether a unit finds room at the entrance now, and at the far end, where units moving
    // backward enter; the base asks the element.
    virtual bool hasFreePlace(EventCtl* controller);
    virtual bool hasRoomAtEntrance(EventCtl* controller);
    // Whether an entry counts for the statistics and the set-up after a number of parts: every
    // station counts each of its entries. Every entry asks.
    bool countsEntries() const { return true; }
    // The operating state: with `current` as the station is now (powering 8, paused 7, failed
    // 5, stopped 6, waiting 1, working 4, blocked 2, setting up 3, else 0), without it the state
    // last booked in the statistics.
    int computeState(bool current) const;
    // Books a change of the operating state at the time (absolute) and tells the observers.
    // Most bookings find no input changed since the last one: they return at once.
    void updateState(double time) {
        if (!stateAsBooked()) {
            bookState(time);
            return;
        }
        assert(stateIsBooked(computeState(true)));
    }
    // updateState as the work on a unit ends: a station of room for one, blocked by its unit
    // done now, holds the block when only the record follows the state (holdBlockOfDoneUnit),
    // mostly until the unit leaves at this instant.
    void updateStateAtEndOfWork(double time) {
        if (stateAsBooked() || !holdBlockOfDoneUnit(time))
            updateState(time);
    }
    // Whether a booking reaches only the statistics record: no energy record, no failures.
    bool onlyRecordFollowsState() const {
        return (stateFollowers() & ~observersFollow) == recordFollows;
    }
    // What follows the station's state and hears of its moves: its statistics record, its
    // observers, an energy record, failures. A move asks about several of them, and whether
    // the station failed or is stopped, at every step: one word holds them all, worked out
    // anew wherever one comes or goes (renewStationWord), so that each question is one test.
    enum StateFollower : std::uint8_t {
        recordFollows = 0x1,
        observersFollow = 0x2,
        energyFollows = 0x4,
        failuresFollow = 0x8,
    };
    std::uint8_t stateFollowers() const { return stationWord() & followerBits; }
    // Nobody but the statistics record, if there is one, hears of the station's states.
    bool onlyRecordMayFollow() const { return (stateFollowers() & ~recordFollows) == 0; }
    // Tells the observers of the waiting, working and blocked members; the state stripe is
    // repainted while icons are animated. Mostly neither is there: one test, no call.
    void stateChanged() {
        if (observers() || Palete::iconAnimation())
            tellStateChanged();
    }
    // The state pictures of a node that shows its state with icons. updateIcon picks the first
    // state that applies and whose picture the icon has: paused, failed, stopped, then working,
    // setting up, entrance shut, units held and none finished (resources not there), powering;
    // else "operational". updateIconForExit: working or operational. setIcon: the code's
    // picture, else "operational", else the icon stays.
    enum IconState : int {
        operationalIcon = -1,
        failedIcon = -2,
        pausedIcon = -3,
        stoppedIcon = -4,
        waitingIcon = -5,
        noEntryIcon = -7,
        workingIcon = -9,
        settingUpIcon = -10,
        resourcesMissingIcon = -11,
        poweringIcon = -12,
    };
    void updateIcon();
    void updateIconForExit();
    void setIcon(int code);
    // Whether a state can change the node's icon at all.
    bool showsStateIcons() const;
    // Whether the entrance would take a unit now: not locked and no recovery or cycle time left.
    bool entranceOpenNow();
    // The statistics of the shift's interruptions: a pause, or unplanned time, begins (the
    // period opens, not counted as open without a controller); the pause ends (the pause period
    // and, during unplanned time, the unplanned one close, and the contents are taken anew).
    void bookPauseBegin(EventCtl* controller, StationStatistics::Kind kind);
    // The station's side of a shift pause that begins: its failure events wait, and the energy
    // (unless unplanned time planned it) and the statistics book the pause.
    void beginShiftPause(EventCtl* controller, double duration, bool byUnplanned);
    // The same for unplanned time.
    void beginUnplannedTime(EventCtl* controller, double duration);
    void bookPauseEnd(EventCtl* controller);
    // A shift pause's begin or end changes the station's readiness unless a failure or a stop
    // already keeps it from its work: the observers of "Operational" are told.
    void pauseChangesReadiness();
    // The statistics of waiting for resources: the wait for the importer's resources begins
    // (blocked while waiting for the exporters when the station is blocked, else waiting for
    // them, which ends the working period), ends, or begins again after a set-up.
    void beginResourceWait(EventCtl* controller);
    void endResourceWait(EventCtl* controller);
    void resourceWaitAfterSetUp(EventCtl* controller);
    // Occupation (occupied share times time) into the record, or the station's own when none
    // is given; also into the interrupted part while the station is paused, out of plan, failed
    // or stopped. Nothing without a record.
    virtual void addOccupation(double amount, StationStatistics* record);
    // The statistics start: the record begins anew with the periods the station is in now.
    void resetStatistics(EventCtl& controller) override;
    // A statistics member's value into the result; 8749 without a record. False for an id
    // that is no statistics member.
    bool statisticsValue(std::int32_t id, TransientObject& result);
    // The station's row of a statistics table: its name behind one "-" per level (at most 255),
    // the time, and its figures evaluated now. Nothing without a record or a table.
    virtual void fillStatisticsRow(List* table, std::int32_t row, int level);
    // The full time as a fraction of the time the station was available since the statistics
    // start; 0 without a controller, -1 without a record.
    double relativeFullPortion();
    // The occupation outside interruptions over the time the station was available since the
    // statistics start, as the controller's time stands; 0 without a record.
    double relativeOccupationNet(EventCtl& controller) const;

    // Unit tables of the method language. prepareUnitTable empties the table and heads its
    // first column "Object", of objects; fillUnitTimeTable heads two columns "Object" and
    // "Time" and appends a row per unit behind the rows there, with the time since which it
    // waits; appendUnitTimes only appends those rows.
    static constexpr std::uint32_t objectHeading = 9323;
    static constexpr std::uint32_t timeHeading = 9157;
    static void prepareUnitTable(List& table);
    static void clearUnitTable(List& table);
    static void fillUnitTimeTable(List& table, const std::vector<MatToken*>& units);
    static void appendUnitTimes(List& table, const std::vector<MatToken*>& units);
    // The station's units ("contentsList") into a table, and as a value without one; the units
    // waiting to enter ("fwBlockList") into a table, and appended to a vector. The base holds
    // no units, and its waiting units are those registered with the station.
    virtual void fillContentsTable(List& table);
    // A new read-only table without parent, named by the station's path and the member
    // ("contentsList", "fwBlockList" or "exitBlockList", by id), filled as the member fills
    // a table; the caller owns it.
    List* newUnitTable(std::int32_t memberId);
    // That table in a window of its own, kept by the window alone; false when none can show
    // (a batch run).
    bool showUnitTable(std::int32_t memberId);
    virtual void contentsAsValue(TransientObject& result);
    virtual void fillForwardBlockTable(List& table);
    virtual void collectBlockedUnits(std::vector<MatToken*>& units) const;
    // The unit an entry of a list of waiting objects stands for: a unit itself, a sorter its
    // first unit; null for anything else.
    static MatToken* unitWaitingAs(TolvaneObject& waiting);
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool takesMemberPath(const ZYQ_TableStringEntry* member) const override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // The station's rows less those it does not offer, then the exit strategy's, the shift
    // link's and the base object's.
    std::unique_ptr<MemberList> memberTable() override;
    // An energy transition is under way.
    bool isPoweringUpDown() const { return hasFlag(poweringUpDown); }
    // Interrupted, or powering up or down.
    bool isHalted() const { return isInterrupted() || isPoweringUpDown(); }
    // Marks failures as active now, or an energy transition; run state, never inherited.
    void setRunFlag(Flag flag, bool on);

    // Setters of inherited settings: with `own` false the carrier follows its origin carrier
    // when that has the same class (a carrier without one always owns its value). The value is
    // handed to the derived carriers that follow, depth first. False when a check refused.
    bool setFlagSetting(FlagSetting setting, bool value, bool own);
    bool flagSetting(FlagSetting setting) const;
    bool ownsFlagSetting(FlagSetting setting) const;
    void setResourceType(std::uint8_t type, bool own);
    void setRelaxTimeMode(std::uint8_t mode, bool own);
    // On: a fresh record, reset at once with the node's controller; off: the record is dropped.
    void setStatistics(bool on, bool own);
    // A void or null path clears the control.
    void setControl(Control which, const PathVar* value, bool own);

    // Capacity: -1 means not limited here. changeCapacity validates (8621 below -1, or what
    // canChangeCapacity says) and answers whether it changed; setCapacity stores and hands the
    // value down.
    bool changeCapacity(std::int32_t value, bool own, std::uint32_t& error);
    void setCapacity(std::int32_t value);
    // Whether every derived carrier that inherits the capacity accepts it.
    virtual bool canChangeCapacity(std::int32_t value, std::uint32_t& error);
    // Tells the observers of "Capacity" and "Full".
    virtual void capacityChanged(std::int32_t value, std::int32_t old);
    // Whether accumulation may be switched: only one-place carriers allow it.
    virtual bool mayChangeAccumulating() const;
    // Tells the observers of "Accumulating".
    virtual void accumulatingChanged();
    virtual bool mayChangeEntranceTrigger() const;
    virtual bool mayChangeExitTrigger() const;

    // The four times. Their checks accept or refuse a new distribution; the processing time
    // has a hook after a change.
    DistributedTime& procTime() { return procTime_; }
    DistributedTime& prepTime() { return prepTime_; }
    DistributedTime& relaxTime() { return relaxTime_; }
    DistributedTime& cycleTime() { return cycleTime_; }
    const DistributedTime& procTime() const { return procTime_; }
    const DistributedTime& prepTime() const { return prepTime_; }
    const DistributedTime& relaxTime() const { return relaxTime_; }
    const DistributedTime& cycleTime() const { return cycleTime_; }
    // The station's lines in its node's printed description.
    virtual void printDocumentation(DocumentationPrinter& printer) const;
    virtual bool checkProcTime(const DistributedTime& time, std::uint32_t& error);
    virtual bool checkPrepTime(const DistributedTime& time, std::uint32_t& error);
    virtual bool checkRelaxTime(const DistributedTime& time, std::uint32_t& error);
    virtual bool checkCycleTime(const DistributedTime& time, std::uint32_t& error);
    virtual void procTimeChanged(DistributedTime& holder, double oldValue);

    // The processing time for a unit: its remaining time, else its remembered-speed time (used
    // once) or a draw, divided by the processing efficiency factor. A negative draw reports 8601
    // and counts as 0.
    double procTimeFor(MatToken& unit);
    // A draw, kept as the current value; the unit, when given, for a distribution that
    // depends on it.
    double drawProcTime(MatToken* unit = nullptr) { return drawFrom(procTime_, unit); }
    // A draw of any of the station's times with its random stream; a negative draw reports 8601
    // and counts as 0. Nearly every station time is a constant, drawn several times an event:
    // its draw needs no context.
    double drawFrom(DistributedTime& time, MatToken* unit) {
        double x = 0;
        return time.drawConstant(x) ? x : drawInContext(time, unit);
    }

    // The carrier of the node's origin when it has this carrier's class; null otherwise.
    MatCarrier* originCarrier() const;
    // Failures: the station's profiles, copied with the carrier.
    FailureManager& failures() { return failures_; }
    const FailureManager& failures() const { return failures_; }
    NwObj& getObject() override;
    FailureManager& getFailureManager() override { return failures_; }
    FailureManager* originFailureManager() override;
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    void failureCountChanged() override { renewStationWord(); }
    bool isPaused() const override { return shiftLink_.inPause(); }
    // The shift link's owner side; each station kind answers the pause itself.
    TolvaneObject& shiftOwner() override { return *this; }
    NwObj* shiftOwnerNode() override;
    EventCtl* shiftController() override { return eventController(); }
    ShiftManager* originShiftLink() override;
    void forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) override;
    void unplannedBegins(EventCtl* controller, double duration) override {
        beginUnplannedTime(controller, duration);
    }
    bool mayChangeShiftState() override { return true; }
    // Working while the element holds a unit whose processing has not ended.
    bool isWorking() const override;
    EventCtl* eventController() override;
    // The node's controller. A block's is kept here as well while its link stays as it was:
    // the station's elements ask for it several times an event.
    EventCtl* nodeController() const {
        return keptControllerAt_ == BlockFrame::linkChanges() ? keptController_
                                                              : findNodeController();
    }
    std::uint32_t seedNumber() const override { return seed_; }

    // Energy: on while the station keeps an energy record. Switching it on gives the station
    // a record (the origin's settings when the origin has one) whose statistics start in the
    // energy state the station is in now; off drops it.
    bool energyOn() const { return energy_ != nullptr; }
    // Whether the station has energy settings at all: not a moving unit's carrier, nor a
    // node that does not offer them (sources, drains).
    bool supportsEnergy() const;
    void setEnergy(bool on, bool own);
    StationEnergy* energy() const { return energy_.get(); }
    std::uint8_t energyState() const { return energyState_; }
    // The energy transition events: a transition between operational, standby and off ends,
    // or the station powers up early before a pause ends.
    static constexpr std::int32_t energyEventType = 16;
    // The energy state becomes `state` at once, booked from the more active of the last stable
    // and the current state; with setTarget the station returns to it after an interruption.
    // A pending transition that carries an early power-up leaves that power-up planned.
    void finishEnergyTransition(std::uint8_t state, bool setTarget);
    // Powering up or down to `state` over its transition time; while it runs the station draws
    // as in the more active of the two states. A plan already made for a pause is kept where
    // it still has time for the new transition and the way back.
    void startEnergyTransition(std::uint8_t state);
    // A unit has entered: a station resting in standby or off powers up to operational.
    void powerUpForEntry();
    // In standby or off, or while powering up or down, a set-up held while the station stood
    // stays held until the station is operational again.
    bool keepsSetUpHeld() const;
    // Standby or off: the station rests, and its failures and a held set-up stand with it.
    bool restsInLowPower() const;
    // At the end of a pause: to the end state (1: back to the state before the pause), unless
    // an early power-up already went there.
    void setTargetEnergyState(std::uint8_t state, bool powerUpEarly);
    // At the begin of a pause of the duration (-1: no planned end): powering down to the start
    // state when the pause is long enough to come back, powering up early so that the station
    // is in the end state when the pause ends.
    void planEnergyForPause(std::uint8_t startState, std::uint8_t endState, bool powerUpEarly,
                            double duration);
    // The energy side of a pause or unplanned time that begins, and of its end.
    void beginPauseEnergy(double duration, bool unplanned);
    void endPauseEnergy();
    // Books the energy drawn up to now without a change of state.
    void bookEnergyState(const EventCtl* controller);
    // A setting of the energy record as a dialog gives it: an own number, or the origin's
    // value followed; the energy drawn so far is booked first and derived records follow.
    // Nothing when neither the value nor its own state changes, so a formula stays.
    void applyEnergySetting(int bit, double value, bool own);
    // The same for a pause or unplanned state (its code) or power-up-early flag (0 or 1), by
    // its index of StationEnergy::PauseSetting.
    void applyEnergyPauseSetting(int which, int value, bool own);
    // Each setting, state and flag of the energy record for which the function names a record
    // takes that record's value as its own, and derived stations that follow it go along;
    // taken from another station, a conveyor line drops the standby values.
    void copyEnergySettings(const std::function<const StationEnergy*(int bit)>& sourceOfSetting,
                            bool fromOther);
    // The power the station draws now, in kW; 0 without energy.
    double currentPowerInput() const;
    // The states a write of the energy state may choose from the state the station is in.
    bool acceptsEnergyState(std::uint8_t state) const;
    // A conveyor line has no standby state.
    bool offersStandby() const;
    // To an accepted state at once, or there with its transition; work under way is held and
    // booked first. Nothing without energy, in the failed state or for a state not accepted.
    void changeEnergyState(std::uint8_t state, bool atOnce);
    // The state's name in the model's language, as "EnergyCurrentState" reads and takes it;
    // empty for no state.
    static const char* energyStateKeyword(std::uint8_t state);

    // Set-up: the type the station is set up for (none before the first set-up), the
    // attribute that gives a unit's type (empty: the unit's name), the parts since the last
    // set-up and the set-up after a number of parts.
    const std::optional<std::string>& setUpType() const { return prepTokenType_; }
    void setSetUpType(const char* type);
    const char* setUpAttributeName() const { return attrNameSetUp_.getText(); }
    void setSetUpAttributeName(const char* name, bool own);
    std::int32_t partsSinceSetUp() const { return nPrepParts_; }
    std::int32_t setUpAfterParts() const { return nPartsSetUp_; }
    // The count and its mode go together: returned to inheritance, both are the origin's; a
    // derived station that inherits them takes both.
    void setSetUpAfterParts(std::int32_t parts, bool own);
    // Set up as soon as the counted parts are done (after processing), or when the next part
    // comes (before processing); owned from now on.
    void setSetUpAfterPartsMode(bool afterProcessing);
    // The unit's set-up type: the string attribute that the attribute name names, else its name.
    // A missing attribute reports 8349 and answers nothing.
    std::optional<std::string> setUpTypeOf(MatToken& unit);
    // Whether the unit needs a set-up here; `countOffset` counts parts about to enter. A type
    // change that the station makes without a set-up is taken at once. Behind units that wait
    // in line for a set-up every unit waits too.
    bool needsSetUp(MatToken* unit, std::int32_t countOffset) {
        // Asked at every entry; nearly no station has a set-up time, and the unit's type is
        // then not needed.
        return !hasZeroSetUpTime() &&
               (unitsWaitInSetUpLine() || needsSetUpOfType(unit, countOffset));
    }
    // The same for the unit alone, whatever waits in line.
    bool needsOwnSetUp(MatToken& unit) { return !hasZeroSetUpTime() && needsSetUpOfType(&unit, 0); }
    // Whether units wait in the station's line for a set-up; a station of one place keeps none.
    virtual bool unitsWaitInSetUpLine() const { return false; }
    // The same for a type without a unit, as a material that fluid brings.
    bool needsSetUpFor(const std::optional<std::string>& type, MatToken* unit,
                       std::int32_t countOffset);
    // Whether the unit may enter now as far as the set-up goes: a station that sets up only
    // when empty lets a unit that needs a set-up wait outside, and, empty and set up
    // automatically, starts the set-up for it; the unit enters once the station is set up
    // (at once for a set-up time of 0). Inline: every entry asks, and most stations set up
    // whenever they like.
    bool prepareEntry(MatToken& unit) {
        return !hasFlag(emptySetUp) || prepareEntryWhenEmpty(unit);
    }
    // Always without set-up by type; else whether the station is set up for the unit's type
    // (a unit without the set-up attribute fits; nothing fits before the first set-up).
    bool isSetUpFor(MatToken& unit) const;
    // The set-up time the station would need for the unit: 0 without one or when it needs none,
    // else a draw from the set-up time.
    double setUpTimeFor(MatToken* unit);
    // Whether the set-up time is a constant 0.
    bool hasZeroSetUpTime() const { return prepTime_.isConstant() && prepTime_.getValue() == 0; }
    // The run of a set-up. startSetUp designates the unit and, unless a set-up runs already
    // (then it only counts the unit), draws the set-up time: a time of 0 sets the station up at
    // once and answers true; otherwise the set-up begins. beginSetUp schedules the end of the
    // set-up time still to run, held from its start while the station is out of service.
    static constexpr std::int32_t setUpEndEventType = 23;
    static constexpr std::uint32_t setUpControlName = 8753;
    bool startSetUp(EventCtl* controller, MatToken* unit, std::optional<std::string> type,
                    bool force);
    virtual void startAutoSetUp(EventCtl* controller, MatToken* unit);
    // The unit entered while a set-up runs and waits for its end; a station of several places
    // keeps it in line for the set-up's end.
    virtual void waitForSetUp(MatToken&) {}
    // The running set-up is planned anew: the time it has left, times the factor, is kept, its
    // end is cancelled and the set-up starts again for the type (the present one without a
    // unit). Answers what startSetUp answers; false, with nothing started, when the set-up has
    // no time left and `force` is clear.
    bool replanSetUp(EventCtl* controller, double factor, std::optional<std::string> type,
                     MatToken* unit, bool force);
    // The set-up that a number of parts makes due, when it is; see releaseForExit. Every unit
    // ready to leave asks, and most stations count no parts: that test stays inline.
    void startSetUpAfterParts(EventCtl* controller, MatToken& unit) {
        if (nPartsSetUp_ > 0)
            startSetUpAfterCountedParts(controller, unit);
    }
    // Whether that set-up waits for the units still held: at a station that sets up only when
    // empty it does.
    virtual bool setUpAfterPartsWaitsForUnits() const {
        return hasFlag(emptySetUp) && unitCount_ > 0;
    }
    void beginSetUp(EventCtl* controller, MatToken* unit, std::optional<std::string> type,
                    bool keepCount);
    void scheduleSetUpEnd(double delay, EventCtl* controller);
    // A set-up runs: its end is pending, in the event list or held.
    bool isSettingUp() const { return nextPrepEndEv_ != nullptr; }
    // The set-up time runs: its end is in the event list, not held.
    bool isSetUpTimeRunning() const;
    // The time the set-up has left: until its pending end, or as held or kept while the station
    // waits for a set-up resource; -1 when none is left.
    double remainingSetUpTime();
    // The time kept for a set-up that waits; -1 draws it anew.
    void setRemainingSetUpTime(double time) { remainingPrepTime_ = time; }
    // The set-up time is over: the station takes up its units again (setupEnded). The base's
    // step gives the set-up's resources back, releases the set-up unit, books the state and
    // calls the set-up control at the end. While the set-up importer's release control keeps
    // its resources the set-up is not over: the station goes on once they are back
    // (setUpResourcesReleased).
    void setUpDone(EventCtl* controller, MatToken* unit);
    void setUpResourcesReleased(EventCtl* controller);
    virtual void setupEnded(EventCtl* controller, MatToken* unit);
    // Whether the set-up importer's resources stay at the set-up's end for the set-up that
    // follows; the base keeps none.
    virtual bool keepsSetUpResources() { return false; }
    void endSetUp(EventCtl* controller, MatToken* unit);
    // The same, with the resources of the set-up importer kept for a set-up that follows at
    // once; they no longer count as working for the one that ended.
    void endSetUpKeepingResources(EventCtl* controller, MatToken* unit);
    // The active set-up importer while it holds the whole request it made, as after a set-up
    // that kept it; null otherwise.
    ResImporter* setUpImporterHoldingResources() const;
    // Out of service the set-up end is held with the time it has left, and goes back into the
    // event list once the station works again, unless `keepHeld`. Either way the station goes
    // on from then: its time restarts and the units blocked at its exit move again.
    void holdSetUp(EventCtl* controller);
    void resumeSetUp(EventCtl* controller, bool keepHeld);
    // The set-up control with true at the begin and false at the end of a set-up, queued in
    // front of the calls queued at the running level when `first`; 8583 when its path names no
    // method.
    void callSetUpControl(MatToken* unit, bool begin, bool first);
    // Every unit the station holds.
    virtual void visitHeldUnits(const std::function<void(MatToken&)>& visit) const;
    // The unit whose arrival caused the current set-up; null when none or gone.
    MatToken* setUpUnit() const;
    void setSetUpUnit(MatToken* unit);
    // The station's pending unblock event and the end of its set-up, kept by the station's flow.
    EventRecord*& unblockEvent() { return nextUBEv_; }
    EventRecord* setUpEndEvent() const { return nextPrepEndEv_; }
    void setSetUpEndEvent(EventRecord* record) {
        nextPrepEndEv_ = record;
        markStateInputs();
    }

    // A method compiled: each station whose entrance control it is, running after the
    // station's actions, checks it. checkEntranceControlTimes warns at the first place where
    // the code sets the processing or the set-up time (8431) or, at an assembly station, the
    // assembly list (9222), which then comes too late for the unit that entered, and answers
    // whether it found one.
    static constexpr std::uint32_t entranceControlTimesMessage = 8431;
    static constexpr std::uint32_t entranceControlAssemblyMessage = 9222;
    static void methodCompiled(MethodCore& core);
    bool checkEntranceControlTimes(const MethodCore& core);

    // Controls: the entrance control is queued with the node as its object and the context as
    // the frame it is resolved from (the node's own when null); false when none is set or its
    // path names no method (reported with 8583).
    bool callEntranceControl(NwObj* context);
    // The exit control, queued with the node as `self`, the unit (if any) as the current
    // object and the argument (void when none) when the method declares a parameter. False
    // without a control or when its path names no method (reported with 8583); true without a
    // call while the model is being deleted.
    bool callExitControl(MatToken* unit, TolvaneObject* argument);
    // The predecessor whose turn it is, for a unit that leaves backwards.
    const ConnectorTurn& predecessorTurn() const { return actPred_; }

    // The exit strategy: null unless the node chooses among its successors.
    MatCarrierSelection* exitStrategy() const { return exitStrategy_.get(); }
    // Fresh settings for a node that chooses among its successors and has none yet (a carrier
    // read without them).
    void ensureExitStrategy();
    // A station that is no unit gets its resource importers when it has none.
    void ensureImporters();
    // The successor the exit strategy chooses for the unit now; null when it chooses none or
    // the station has no strategy.
    virtual Node* selectSuccessor(MatToken& unit);
    // The unit has just left this station for the successor; `byTurn` when it went to the
    // predecessor whose turn it was. Inline: nearly every move leaves by its station's exit
    // strategy, which is told straight.
    void noteTakeOver(const Node* successor, MatToken& unit, bool byTurn) {
        MatCarrierSelection* strategy = exitStrategy_.get();
        if (!byTurn && strategy && strategy->kind() != MatCarrierSelection::requestWorker)
            strategy->unitLeftTo(unit, successor);
        else
            noteTakeOverApart(successor, unit, byTurn);
    }
    // Whether the exit strategy blocks and could choose ahead, before a unit leaves: only then
    // has a unit ready to leave an exit to settle now. Most stations, with one successor, have
    // not.
    bool choosesExitAhead() const {
        const MatCarrierSelection* strategy = exitStrategy_.get();
        return strategy && strategy->blocking() && strategy->canChooseAhead();
    }
    // Whether a unit ready to leave may settle its way through a frame interface ahead: where
    // the exit strategy could choose ahead, or where the node, having none, assigns the exits.
    bool mayPreselectInterfaceExit() const { return !exitStrategy_ || choosesExitAhead(); }
    // The unit is ready to leave, or blocked at an exit that no unit holds. Where the exit
    // strategy waits for a standing choice that it could make ahead, or the node assigned the
    // unit its exit, and that leads to a frame interface ready to choose ahead, the unit settles
    // its exit through it now.
    virtual void preselectInterfaceExit(MatToken& unit);
    // The unit that holds the station's exit for itself; none where no unit reserves it.
    virtual MatToken* exitHolder() const { return nullptr; }

    // The exit blocking list: units stopped at the locked exit, woken when it opens.
    void addBlockedUnit(MatToken* unit);
    // Every exit asks; the list is nearly always empty.
    void removeBlockedUnit(const MatToken* unit) {
        if (!exitBlocked_.empty())
            eraseBlockedUnit(unit);
    }
    const std::vector<MatToken*>& exitBlockedUnits() const { return exitBlocked_; }
    // Every unit of the list, last first, starts its move again; nothing while the station is
    // interrupted or its exit locked.
    void wakeBlockedUnits(EventCtl& controller);
    // While the processing importer's release control decides, the exit stays shut as when
    // locked, without the lock's setting.
    void holdExitForRelease(bool on) {
        exitHeldForRelease_ = on;
        exitSettingsChanged();
    }
    bool exitHeldForRelease() const { return exitHeldForRelease_; }
    // Locked, or held for the release control.
    bool exitClosed() const { return hasFlag(exitLocked) || exitHeldForRelease_; }
    // The units that wait to be carried away; null unless the exit strategy hands units to
    // workers. Every exit asks, so the strategy's kind is tested inline.
    MatCarrierSelection::RequestWorkerData* unitsWaitingForWorkers() const {
        return exitStrategy_ && exitStrategy_->kind() == MatCarrierSelection::requestWorker
                   ? workerRequestData()
                   : nullptr;
    }
    // A worker or transport became free: the first unit that waits to be carried away leaves
    // the list and, with a controller, gets a move step from the sender.
    void wakeFirstWaitingUnit(EventCtl* controller, OLObject* sender);

    // The run: the station's events, its reset and its start.
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The station's stream, its failures' streams and a random exit rule's stream return to
    // their initial state.
    void resetRandomStreams() override;

    // Keyword text. The carrier's keys inside its station's block: the settings it owns, the
    // always-written ones and its run state. readKey handles one pending key and answers
    // false, consuming nothing, for a keyword that is not the carrier's. Saved links stay
    // numbers until relocateCarrier; the after-load phases take the inherited settings from the
    // origin and repair what the file left inconsistent.
    void writeKeys(ObjFileWriter& writer);
    bool readKey(ObjFileReader& reader);
    void relocateCarrier() override;
    void afterLoadCarrier(int phase) override;
    // Every setting whose own-bit is clear, and every time whose holder does not own its
    // generator, is taken from the origin.
    virtual void inheritFrom(const MatCarrier& origin);
    // The origin's settings changed (nothing unless `changed`): a capacity it cannot take
    // becomes this station's own, noted in the merge report; accumulation and a shared
    // processing time follow the origin's; the inherited failure profiles become the origin's,
    // in its order.
    virtual void originChanged(const MatCarrier& origin, bool changed);
    // From another station: the four times take its distributions where this station accepts
    // them, the energy switch, exit strategy and failures its values. Along the origins up to
    // `source`: a time that follows an origin owning its generator gets an own copy, and the
    // exit strategy, failures and energy take what the origins set. The shift link reconciles
    // its calendar; the rows handled here leave the list.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // The four times take own copies of the generators they shared, and the exit rule of the
    // data it shared.
    void becomeIndependent() override;

    // The material carrier of a node; null for other objects and nodes without one.
    static MatCarrier* carrierOf(const NwObj* object);
    // The same for an object known to be a node: every move asks this several times.
    static MatCarrier* carrierOf(const Node* node);
    // The carriers of the node's derived objects, in list order.
    std::int32_t derivedCount() const;
    MatCarrier* derivedCarrier(std::int32_t index) const;
    template <typename Visit> void forEachDerivedCarrier(Visit visit) const {
        const std::int32_t count = derivedCount();
        for (std::int32_t i = 0; i < count; ++i)
            if (MatCarrier* derived = derivedCarrier(i))
                visit(*derived);
    }

    // Where a new carrier's failure profiles come from, and how they are copied.
    struct FailureCopy {
        const FailureManager* source;
        int kind;
    };

protected:
    // The first step of unitReadyToLeave while the node's processing importer is switched on:
    // nothing in the base.
    virtual void passProcessingRequestOn(MatToken&) {}
    // The settings leavesPlainly reads: a grid's exit rules; a station of one element adds its
    // own.
    virtual bool exitSettingsArePlain() const;
    // No exit or Unblock Control, the exit open and reserved for nobody, and the successor
    // chosen by the order of the arcs alone, reading no unit or state.
    bool exitRulesArePlain() const;
    // Whether the element has room for the unit with its front at the position.
    static bool fitsAtPosition(ProdElement& element, MatToken& unit, double position);
    // The unit enters the element (at the position with an insert): it leaves its former
    // element first, unless it runs from one line onto the next and keeps its place there
    // until its trailing end has left.
    static bool moveOnto(ProdElement& element, MatToken& unit, double position, int mode);
    // Marks settings as the carrier's own, or as following the origin.
    void setOwnBits(std::uint32_t bits, bool own) {
        ownMask_ = own ? ownMask_ | bits : ownMask_ & ~bits;
    }

private:
    // notifyRows for a station that has observers.
    template <typename... Rows> [[gnu::noinline, gnu::cold]] void tellRows(Rows... rows) {
        (notifyObservers(memberIdOf(rows)), ...);
    }
    // The console lines of the energy read notes, once.
    void reportEnergyReadNotes();
    // prepareEntry for a station that sets up only when empty.
    bool prepareEntryWhenEmpty(MatToken& unit);
    // advanceOperatingTimeFailures and workingTimeAfterStep for a station with failures.
    void advanceOperatingTimeFailuresFor(EventCtl& controller, const MatToken& unit);
    void followFailuresAfterStep(EventCtl& controller, const MatToken& unit);
    // needsSetUp for a station with a set-up time: the unit's type decides.
    bool needsSetUpOfType(MatToken* unit, std::int32_t countOffset);
    // The set-up is over: the station and its node take up the units.
    void goOnAfterSetUp(EventCtl* controller, MatToken* unit);
    // The request of a set-up that waits for its resources while the processing importer takes
    // part (shared resources only while they are asked for a set-up); null otherwise.
    ServiceRequestList* waitingSetUpRequest() const;
    // A unit that entered while such a set-up waits waits with it, and is the unit it is for
    // when it is of the type asked for and no other is.
    void waitWithSetUpRequest(MatToken& unit, ServiceRequestList& request);
    // The end of a set-up after its resources: the state, the units told, the set-up unit
    // released and the set-up control called.
    void finishSetUp(EventCtl* controller, MatToken* unit);
    // drawFrom for a time that is not a constant: the draw's message is reported.
    double drawInContext(DistributedTime& time, MatToken* unit);

    void eraseBlockedUnit(const MatToken* unit);
    friend class MatCarrChangeFunctor;
    // The worker-request strategy's record of the units that wait for workers.
    MatCarrierSelection::RequestWorkerData* workerRequestData() const;
    // noteTakeOver for a turn to a predecessor, a worker-request strategy or a station without
    // a strategy.
    void noteTakeOverApart(const Node* successor, MatToken& unit, bool byTurn);
    // startSetUpAfterParts for a station that sets up after a number of parts.
    void startSetUpAfterCountedParts(EventCtl* controller, MatToken& unit);
    // unitReadyToLeave while the node's processing importer is switched on, or still holds the
    // request it made before it was switched off.
    void readyToLeaveWithImporter(EventCtl* controller, MatToken& unit);

    // Whether booking the state again at once, with nothing changed, would do nothing. Every
    // entry and exit asks, some several times: the answer is kept, and worked out anew
    // wherever one of what it depends on changes.
    // Statistics alone follow the state: a second booking finds it booked. Observers, energy
    // and failures would hear of it again.
    bool repeatedBookingIsIdle() const { return stateFollowers() == recordFollows; }
    static constexpr std::uint8_t followerBits =
        recordFollows | observersFollow | energyFollows | failuresFollow;
    // Failed, stopped or paused by the shift.
    static constexpr std::uint8_t interruptedBit = 0x10;
    std::uint8_t stationWord() const {
        assert(stationWord_ == findStationWord());
        return stationWord_;
    }
    std::uint8_t findStationWord() const;
    // The statistics record, the energy record, the failures or the observers came or went,
    // or a failure, a stop or a pause began or ended.
    void renewStationWord() { stationWord_ = findStationWord(); }
    void pauseStateSet() override { renewStationWord(); }
    void setStatisticsRecord(std::unique_ptr<StationStatistics> record);
    void setEnergyRecord(std::unique_ptr<StationEnergy> record);
    void observerListMade() override { renewStationWord(); }
    void observerListReleased() override { renewStationWord(); }
    // leavesPlainly's answer worked out, and kept.
    bool findExitPlainness() const;
    // updateIcon's search, for a node that shows its state with icons.
    void showStateIcon();
    // showsStateIcons worked out again, after an icon changed somewhere.
    bool recheckStateIcons() const;
    // updateIcon, updateIconForExit and setIcon inline, for the bookings, which make several a
    // step: most nodes show no state, and the test alone runs.
    void updateIconInline();
    void updateIconForExitInline();
    void setIconInline(int code);
    // The flags the operating state is computed from.
    static constexpr std::uint32_t stateFlags = anyFailed | rememberedPrepEnd | poweringUpDown;
    // No input marked as changed since the last booking, and the record's operating periods as
    // that booking left them: with only the record to follow, a booking would change nothing.
    bool stateAsBooked() const {
        return !stateInputsChanged_ && onlyRecordFollowsState() &&
               (statistics_->openKinds() & StationStatistics::operatingBits) == bookedPeriods_;
    }
    // Powering 8, paused 7, failed 5, stopped 6, else 0: the states above the units' state.
    [[gnu::always_inline]] int interruptionState() const {
        // Mostly nothing interrupts the station: its powering flag and its word are asked at
        // once, in line with every booking, and the states are told apart out of line.
        if ((flags_ & poweringUpDown) == 0 && (stationWord() & interruptedBit) == 0) [[likely]]
            return StationStatistics::none;
        return interruptingState();
    }
    // interruptionState's states, once something may interrupt the station.
    int interruptingState() const;
    // computeState(true); inline in the bookings' file alone.
    int currentState() const;
    // The booking in full: the state computed, and booked where the record holds another.
    void bookState(double time);
    // bookState after a plain entry that filled a station of room for more than one: the block
    // its units stand in now, mostly until the front one leaves at this instant, is held till
    // a unit leaves when only the record follows the state and the station waited with
    // nothing above nor a set-up due; the exit's booking then books the block and the wait
    // again in one step.
    void bookFillingState(double time);
    // Whether a booking may hold the block the units stand in now, as bookFillingState and
    // holdBlockOfDoneUnit do: only the record follows the state, nothing is held yet and no
    // set-up is due; inline in the bookings' file alone.
    bool blockMayBeHeld() const;
    // updateState after a plain entry, which may have filled the station.
    void updateStateAfterEntry(double time) {
        if (!stateAsBooked()) {
            if (capacity_ > 1 && unitCount_ == static_cast<std::uint32_t>(capacity_))
                bookFillingState(time);
            else
                bookState(time);
            return;
        }
        assert(stateIsBooked(computeState(true)));
    }
    // stateChanged for a station that is observed or animated.
    void tellStateChanged();
    // Holds the booking of the work on the entered unit, begun at this instant, until the unit
    // leaves, when only the record follows the state, the unit fills the station and the
    // station waited with nothing above; false, nothing held, otherwise. Only for an element
    // whose state is working while its unit is in work.
    bool holdWorkUntilExit(double now, const MatToken& unit);
    // The start of the work on a unit that the drain deletes as it enters (letNextUnitPassAtOnce),
    // where the drain plans a move step only for a time without end: a time kept for the unit,
    // taken as procTimeFor takes it, plans nothing. False, nothing changed, for a time still to
    // draw, one without end or a pending event, which take the common start.
    bool startWorkLeftAtOnce(EventCtl& controller, MatToken& unit);
    // Holds the booking of a source's place blocked by the part made on it now until the part
    // leaves, mostly at once in its first move step (a plain move), which books it at the
    // latest, when the part stays or goes the general way; false, nothing held, where anyone
    // else could see the state or its record in between.
    bool holdBlockUntilExit(double now, EventCtl& controller);
    // Holds the booking of the block that the station's one unit, its work done now, stands
    // in, when only the record follows the state and the station worked with nothing above
    // nor a set-up due: the exit's booking at the latest books it. False, nothing held,
    // otherwise.
    bool holdBlockOfDoneUnit(double now);
    // Holds the booking of the wait that the exit of the station's one unit begins until the
    // next unit enters, mostly at once: when only the record follows the state, the station
    // worked with nothing above and nothing is due to begin; false, nothing held, otherwise.
    bool holdWaitUntilEntry(double now);
    // The end of both holds of a state the stripe shows: the state held from now, the stripe
    // told of the state as it is (the record aside), and the inputs marked, so that the next
    // booking books the held state first.
    void holdShownState(int state, double now) {
        heldState_ = state;
        heldSince_ = now;
        stateChanged();
        markStateInputs();
    }
    // bookInstantPassExit's bookings once it found the state held since now, for either state.
    void bookHeldPassExit(double now, int held);
    // Whether bookInstantPassOut may book the unit's removal and exit in one step.
    bool passesOutAtInstant(double now, int held) const;
    // Its steps, and bookPassOutOfHeldEntry's.
    void bookPassOut(EventCtl& controller, double now, int held, const MatToken& unit,
                     MatToken*& placeHold);
    // bookExitDone's steps; `entryMayFollow`: those of bookExitDoneBeforeEntry.
    void bookExitDoneHolding(EventCtl* controller, bool entryMayFollow);
    // The held state booked first, then the state; when the station waits or works again at
    // the instant it was held, only what the two bookings together change: a work of no length
    // between two waits, a wait that ends and begins again, or a work that does.
    void bookHeldState(int state, double time);
    // bookHeldState of a held wait; the work of a unit that entered at that instant books only
    // the work's end and its new begin, in one step.
    void bookHeldWait(int state, double time);
    // bookHeldWait for any other booking: the wait at its time, then the state.
    [[gnu::noinline]] void bookHeldWaitApart(int state, double time);
    [[gnu::noinline]] void bookHeldStateAtItsTime() const;
    // Whether the record holds the state booked; an interruption is booked where it begins.
    bool stateIsBooked(int state) const {
        return state > StationStatistics::working || state == statistics_->openOperatingState();
    }
    bool belowCapacity(std::uint32_t count) const {
        return capacity_ > 0 && count < static_cast<std::uint32_t>(capacity_);
    }
    // A unit counted in or out: the count reaches or leaves the capacity only there.
    void countUnitIn() {
        if (++unitCount_ == static_cast<std::uint32_t>(capacity_))
            markStateInputs();
    }
    void countUnitOut() {
        if (unitCount_-- == static_cast<std::uint32_t>(capacity_))
            markStateInputs();
    }
    void assignCapacity(std::int32_t value) {
        capacity_ = value;
        markStateInputs();
    }

    struct LoadedLinks {
        std::uint64_t unblockEvent = 0;
        std::uint64_t setUpEndEvent = 0;
        std::uint64_t setUpUnit = 0;
        std::vector<std::uint64_t> exitBlocked;
    };
    LoadedLinks& loadedLinks();

    MatCarrier(Node& node, const MatCarrier* templateCarrier, int mode, FailureCopy failureCopy);

    // A working-time failure's begin after the delay, unless the stop comes first; one that
    // would begin before the failure's start begins counting anew.
    void scheduleWorkingTimeBegin(EventCtl& controller, Failure& failure, double delay);
    // The set-up time from the present set-up type to the type given.
    double drawSetUpTime(MatToken* unit, const std::optional<std::string>& toType);
    void copyFromTemplate(const MatCarrier& source, int mode);
    void initWithoutTemplate(int mode);
    void takeNewSeed();
    void freeOwnControls();
    // The method a set control names, from the frame; a path that names none reports 8583
    // with the control's name.
    MethodCore* controlMethod(Control which, std::uint32_t nameText, NwObj* frame);
    // Tells the observers of the members that the number of units held changes.
    void contentsChanged();
    // The table of "contentsList", "fwBlockList" or "exitBlockList" filled.
    void fillUnitTable(std::int32_t id, List& table);
    // "contentsList", "fwBlockList" and "exitBlockList": into the table given, else as a value.
    void accessUnitList(std::int32_t id, MemberAccess& request);
    // The settings members: the four times, "Capacity" and the switches kept as flags. False
    // for another member, and for the processing and set-up time of an inactive station.
    bool accessSetting(std::int32_t id, MemberAccess& request);
    // The state, control, set-up progress and seed members; false for another member.
    bool accessState(std::int32_t id, MemberAccess& request);
    // The energy switch and the power drawn now; false for another member.
    bool accessEnergySwitch(std::int32_t id, MemberAccess& request);
    // "unblock": a unit that waits is started at once, towards this station when it waits for
    // it; with more units here the station's waiting units get their turn too.
    void unblockUnit(MatToken& unit);
    // "ResourceType" and "RecoveryTimeMode" by the names of their values.
    void accessNamedSetting(std::int32_t id, MemberAccess& request);
    // "SetupAfterNPartsMode" by the name of its mode.
    void accessSetUpAfterPartsMode(MemberAccess& request);
    // "setupFor": sets the station up for a type or a unit's type now, or only marks it set up
    // for it.
    void setUpForRequested(MemberAccess& request);
    // A write of the current state takes it at once, one of the target state goes there with
    // its transition.
    void writeEnergyState(bool current, MemberAccess& request);
    // The members of the energy record; a setting written is handed down.
    bool accessEnergyMember(MemberAccess& request);
    // A setting of the record changed here (its own-bit given): the derived carriers whose
    // records follow it take it, booking up to now first for a power input, and pass it on,
    // depth first; where the power drawn now changes, the observers of "PowerInput" hear.
    void energySettingChanged(int bit);
    // The record of the energy state the station is in now, or none; its statistics start now.
    void switchEnergyRecord(bool on);
    // The energy state that the station's state gives when energy is switched on.
    std::uint8_t energyStateNow() const;
    // The energy state follows the operating state: working, setting up, else operational;
    // standby and off and the states of interruptions stay.
    void energyFollowsState(int state);
    // The end state of the running pause or unplanned time, 1 taken as the state to return to.
    std::uint8_t pauseEndEnergyState() const;
    // The state a pause returns to: the target state, operational for an operation's state.
    std::uint8_t returnEnergyState() const;
    void scheduleEnergyEvent(double delay, double earlyPowerUp, bool alwaysFirst);
    void cancelEnergyEvent();
    void endPowering(EventCtl* controller);
    void energyEvent(EventRecord& record, EventCtl& controller);
    // A transition has ended and the station works again: the units' events planned while it
    // powered up or down were held, and go into the event list with their delays kept; a
    // conveyor's units that came on meanwhile stopped where they entered, and move on.
    void releaseEventsHeldWhilePowering(EventCtl& controller);
    // Left its rest or its transition, back at work: the set-up held goes on and the station
    // books its state anew; cut short, a transition lets its units go on.
    void goOnAfterRest(EventCtl* controller, bool backAtWork, bool wasPowering);
    // The energy state a failure's end leaves the station in.
    void energyAfterFailure();
    void notifyEnergyMembers();
    // The entrance control before the actions has run for the unit that sent the event.
    void entranceControlDone(EventRecord& record, EventCtl& controller);
    // The units' statistics count their wait for a set-up: begins (the units the station is set
    // up for that are not handled at its exit and have no event in the list) or ends (the units
    // it is set up for); with one unit held, the unit given when it is held here.
    void tellSetUpWait(EventCtl* controller, MatToken* unit, bool begins);
    void notifySetUpMembers();
    // What a lock change does on a carrier it reaches.
    void lockChanged(Flag lock, bool locked);
    // Every derived carrier that does not own the setting takes it and passes it on, depth
    // first.
    template <typename Apply> void handDown(OwnBit bit, Apply& apply);

    EventCtl* findNodeController() const;

    Node* node_;
    mutable EventCtl* keptController_ = nullptr;
    // The count of the blocks' link changes that keptController_ was taken at; none matches
    // before the first.
    static constexpr std::uint64_t controllerNotKept = ~std::uint64_t{0};
    mutable std::uint64_t keptControllerAt_ = controllerNotKept;
    // showsStateIcons' answer, and the count of icon changes it was worked out at; none
    // matches before the first.
    mutable std::uint64_t stateIconsCheckedAt_ = ~std::uint64_t{0};
    mutable bool showsStateIcons_ = false;
    // Every carrier, in a list through them, so that a compiled method finds its stations.
    static MatCarrier* firstCarrier_;
    MatCarrier* previousCarrier_ = nullptr;
    MatCarrier* nextCarrier_ = nullptr;
    double lastIn_ = -1;
    double lastProcEnd_ = -1;
    double lastExit_ = -1;
    double remainingPrepTime_ = -1;
    std::int32_t nPartsSetUp_ = 0;
    std::int32_t nPrepParts_ = 0;
    std::optional<std::string> prepTokenType_;
    ObjLink* realPrepToken_ = nullptr;
    // Shared with the origin while inherited: interned names are counted references.
    ZYQ_TableString attrNameSetUp_;
    EventRecord* nextUBEv_ = nullptr;
    EventRecord* nextPrepEndEv_ = nullptr;
    DistributedTime procTime_;
    DistributedTime prepTime_;
    DistributedTime relaxTime_;
    DistributedTime cycleTime_;
    std::int32_t capacity_ = -1;
    // Owned while the matching own-bit is set, else the origin's.
    PathVar* controls_[4] = {};
    std::vector<MatToken*> exitBlocked_;
    bool exitHeldForRelease_ = false;
    // The failures' durations wait while the repair waits for its crews.
    RepairCrews repairCrews_;
    // The type a set-up waiting for its resources sets up for.
    std::optional<std::string> waitingSetUpType_;
    // The set-up time is over and the station waits for the set-up's resources to go back.
    bool setUpAwaitsRelease_ = false;
    ShiftManager shiftLink_;
    std::unique_ptr<MatCarrierSelection> exitStrategy_;
    std::unique_ptr<StationStatistics> statistics_;
    std::unique_ptr<StationEnergy> energy_;
    // What reading the energy keys repaired (a state out of its range) or dropped (the block of
    // a station without energy settings); said once the station's path is known.
    enum EnergyReadNote : std::uint8_t { energyStateRepaired = 0x1, energyBlockSkipped = 0x2 };
    std::uint8_t energyReadNotes_ = 0;
    // Only then does a booking clear the mark of changed inputs.
    bool seesStateInputs_ = false;
    bool stateInputsChanged_ = true;
    // A drain's request for its next plain entry, and the state whose booking is held since
    // heldSince_ (none: nothing held).
    bool passesAtOnce_ = false;
    // Booked by a reader too, which may be const.
    mutable int heldState_ = StationStatistics::none;
    double heldSince_ = 0;
    bool isGrid_ = false;
    bool isSingle_ = false;
    enum ExitPlainness : std::uint8_t { unknownExit, plainExit, generalExit };
    mutable ExitPlainness exitPlainness_ = unknownExit;
    // stateFollowers' and isInterrupted's answers.
    std::uint8_t stationWord_ = 0;
    // The record's operating periods as the last booking left them.
    std::uint32_t bookedPeriods_ = 0;
    std::uint32_t unitCount_ = 0;
    ConnectorTurn actPred_;
    std::uint32_t stopCount_ = 0;
    LockoutZoneList lockoutZones_;
    std::uint8_t relaxTimeMode_ = 1;
    std::uint8_t resourceType_ = 1;
    std::uint8_t energyState_ = 2;
    std::uint8_t active_ = 1;
    std::uint32_t flags_ = 0;
    std::uint32_t ownMask_ = 0;
    std::uint32_t seed_ = 0;
    RandomStream stream_;
    BlockingList waiting_;
    // The saved numbers of the links read, until relocation.
    std::unique_ptr<LoadedLinks> loaded_;
    // Declared last, so built after and destroyed before the settings its profiles follow.
    FailureManager failures_;
};

EventCtl* ProdElement::eventController() const {
    return carrier_ ? carrier_->nodeController() : nullptr;
}

bool ProdElement::accumulates() const {
    return carrier_ && carrier_->hasFlag(MatCarrier::jamable);
}

int ProdElement::resourceType() const {
    return carrier_ ? carrier_->resourceType() : 0;
}
