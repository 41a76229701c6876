// The station behaviour of every station whose units one production element holds. It owns the
// element and answers the station's questions about units by asking it; beyond that it decides
// when waiting units are admitted after the recovery and cycle times, the order in which
// failures, stops and shift pauses reach the element, and the station members "MU", "MUPart"
// and "PE". It is the owner side of the station's shift link, and holds the link to the cycle
// that couples the station with its neighbours.
#pragma once

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/registry/CarrierFactory.h"

#include <cassert>
#include <memory>

class KORVANT_CORE_API SingleCarrier final : public MatCarrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const CarrierFactory::Registration factory;

    static constexpr std::uint32_t notPositiveMessage = 8631;

    enum MemberRow : std::int32_t { rowMU = 1, rowMUPart = 2, rowPE = 3 };

    // With a template the element is the template element's copy in the mode; without one
    // the carrier has no element until the reader gives it one.
    SingleCarrier(Node& node, const SingleCarrier* templateCarrier, int mode);
    ~SingleCarrier() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;

    ProdElement* getElement() const override { return element_.get(); }
    // The element's three states at once; inline, for the booking of the state, which asks a
    // station of one element without the carrier's dispatch.
    int unitsState() const override {
        const int state = element_ ? element_->unitsState() : StationStatistics::none;
        assert(state == MatCarrier::unitsState());
        return state;
    }
    // unitsState once the booking found the station in service.
    int inServiceUnitsState() const {
        assert(!isHalted());
        const int state = element_ ? element_->inServiceUnitsState() : StationStatistics::none;
        assert(state == unitsState());
        return state;
    }
    // The element becomes this carrier's.
    void setElement(std::unique_ptr<ProdElement> element);
    // The classes of element that the plain entries and exits take without the virtual walk,
    // and any other.
    enum class ElementKind : std::uint8_t { other, point, buffer, drain, source };
    // The element's, noted as the element is set: every plain entry and exit and every part a
    // source makes asks.
    ElementKind elementKind() const { return elementKind_; }
    bool holdsSourcePlace() const { return elementKind_ == ElementKind::source; }
    // A place or a buffer: the general exit may hold the station's wait for the unit that
    // waits to enter, as the plain exit does.
    bool holdsPlaceOrBuffer() const {
        return elementKind_ == ElementKind::point || elementKind_ == ElementKind::buffer;
    }
    // Whether the node leaves its units' exits to the station (a source, a place, a buffer),
    // and their check and entry (a place, a buffer, a drain); other nodes of one element
    // (turntables, robots, converters, workers ...) move their units their own way. The node's
    // class decides, which never changes: every move asks, the class is looked at once.
    bool nodeLeavesExits() const { return (nodeRoles() & leavesExits) != 0; }
    bool nodeLeavesEntries() const { return (nodeRoles() & leavesEntries) != 0; }

    // The run reaches the element after the station; a reset keeps the cycle link only while
    // the cycle still holds the station.
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The shift link's pause events, then the station's own.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // The element's forward block list is the station's.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override;
    // A line's units waiting at its exit end, too.
    void collectWaitingLists(std::vector<BlockingList*>& lists) override;
    void releaseBlocked(TolvaneObject* waiting) override;

    // The enter check: in service, the entrance open, then the element (at a position: the room
    // there, not the entrance) and the set-up; at the first station of a cycle, while it holds
    // no unit, the cycle decides instead of the element. The entry:
    // the unit leaves its former station, then enters the element, or is inserted with an
    // insert; the first station of a cycle takes no second unit.
    bool canTakeUnit(MatToken& unit, ProdElement* place, double position) override;
    // canTakeUnit of a move by the entrance into a station in no cycle (as a plain move step
    // finds it, PlainSingleEntry::stationFor), whose cycle test it leaves out: inline, as every
    // such step asks.
    bool admitsByEntrance(MatToken& unit, ProdElement* place) {
        assert(!inCycle());
        ProdElement* element = place ? place : element_.get();
        if (!element)
            return false;
        // Mostly nothing shuts the entrance or holds the station: the flags that could are
        // asked in one test, and the checks one by one run only otherwise.
        constexpr std::uint32_t shutting =
            beingDestroyed | waitForAction | entranceLocked | emptySetUp;
        if (!(flags() & shutting) && !isInterrupted() && entranceCheckOnlyAnswers()) [[likely]]
            return element->canEnter(unit);
        return !hasFlag(beingDestroyed) && isEntranceOpen() &&
               SingleCarrier::mayMoveUnit(element) && element->canEnter(unit) && prepareEntry(unit);
    }
    // The station's entrance check is the common one: while it only answers, it is asked
    // without its calls.
    bool mayMoveUnit(ProdElement* element) override {
        if (!entranceCheckOnlyAnswers())
            return MatCarrier::mayMoveUnit(element);
        return !isInterrupted() && entranceAdmits();
    }
    bool takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) override;
    // The check for a cycle step, in which the station's own unit moves on at the same moment:
    // in service, the entrance open, and the element takes the unit (none: any) once emptied.
    bool takesInCycleStep(MatToken* unit);
    // A unit on the element that leaves the station node (a deleted unit) frees its place.
    void releaseUnit(NwObj& object) override;
    // The element's units are deleted, or marked for the deletion of the station.
    void deleteMovables() override;
    void prepareDelete(TolvaneObject* root) override;

    // The element copies its values first, then the station.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // The element's units and waiting units in the method language's tables and values.
    void fillContentsTable(List& table) override;
    void contentsAsValue(TransientObject& result) override;
    void fillForwardBlockTable(List& table) override;
    void collectBlockedUnits(std::vector<MatToken*>& units) const override;
    // The element writes its figures into the row first and decides whether the station adds
    // its own.
    void fillStatisticsRow(List* table, std::int32_t row, int level) override;

    // The element's capacity check comes before the station's; after a change the element
    // tells its observers before the station does.
    bool canChangeCapacity(std::int32_t value, std::uint32_t& error) override;
    void capacityChanged(std::int32_t value, std::int32_t old) override;
    // Accumulation may be switched where the element offers it; the element hears of a switch
    // before the station's observers.
    bool mayChangeAccumulating() const override;
    void accumulatingChanged() override;
    // From the origin's single-place station the element takes its settings first, then the
    // station.
    void inheritFrom(const MatCarrier& origin) override;
    // After the station follows its changed origin, the element follows the origin's element.
    void originChanged(const MatCarrier& origin, bool changed) override;
    // References to the other station's carrier and, when its element is of the same class,
    // to that element lead here from now on.
    void stealObjLinksFrom(OLObject* other) override;
    // The element has its say on a new processing time, and hears of the change.
    bool checkProcTime(const DistributedTime& time, std::uint32_t& error) override;
    // The station's own check, then the element's offer.
    bool checkPrepTime(const DistributedTime& time, std::uint32_t& error) override;
    bool checkRelaxTime(const DistributedTime& time, std::uint32_t& error) override;
    bool checkCycleTime(const DistributedTime& time, std::uint32_t& error) override;
    void procTimeChanged(DistributedTime& holder, double oldValue) override;

    // After a set-up the station's step runs; a station that sets up only when empty serves
    // its waiting units, any other starts the unit on it when it is now set up for it, or
    // sets up again for it.
    void setupEnded(EventCtl* controller, MatToken* unit) override;

    // Ready for its unit when the station's resources are there and the element has what it
    // needs; the element hears when that changes for it.
    bool importersReady() const override;
    void partsChanged(EventCtl* controller) override;
    // New resources: the unit on the place keeps the time it has left, scaled by the factor,
    // and is accepted again with it.
    void restartUnit(EventCtl* controller, double factor, MatToken* unit, bool force) override;

    // Waiting units are let in once the recovery and cycle times allow it; in a cycle the cycle
    // step comes first.
    void admitWaitingUnits(EventCtl& controller, bool admit, ProdElement* element) override;
    void serveWaitingUnits(EventCtl& controller) override;

    // The cycle link, replaced by the cycle as it takes the station in or lets it go.
    NwCycle* cycle() const override;
    // Whether the station is in a cycle; inline, as every plain entry asks.
    bool inCycle() const { return cycle_ && cycle_->getOLObject(); }
    void setCycle(NwCycle* cycle);

    // Out of service: the element's units wait, and go on once the station resumes, a held
    // set-up with them unless the station goes on resting (standby or off). A halted station of
    // a cycle lets the unit on the cycle's last station leave on its own.
    void haltService(EventCtl& controller);
    void resumeService(EventCtl& controller);
    void haltForStop(EventCtl& controller) override;
    void resumeAfterStop(EventCtl& controller) override;
    // A failure halts the station unless a pause or a stop already did, and its end resumes it
    // unless one of them goes on. The element hears of neither during a shift pause.
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;

    // How the station answers its shift link's pause.
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;

    // Members: the carrier's rows, then the element's, then the shift link's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // The element registers the observers of its own members, the station those of the others.
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;

    // The "sing_carr" block: the station's keys, then the element's block.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocateCarrier() override;
    void afterLoadCarrier(int phase) override;

protected:
    // The station of its own node, which leaves the exits to it, in no cycle (which moves its
    // units on together) and with no processing importer active (which may hold the exit for
    // its release control), whose exit rules are plain.
    bool exitSettingsArePlain() const override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // Whether the station is the first of its cycle.
    bool isFirstOfCycle() const;
    // A unit waits in front of the first station: the first finished unit of the cycle moves
    // when no unit of it is still in processing.
    void nudgeCycle();
    // A registration at a station linked to a cycle, kept out of line so that the plain one
    // needs no frame.
    [[gnu::noinline]] TolvaneObject* addBlockedInCycle(TolvaneObject* waiting);
    TolvaneObject* addBlockedToElement(TolvaneObject* waiting) {
        return element_ ? element_->addBlocked(waiting) : nullptr;
    }

    enum NodeRole : std::uint8_t { rolesFound = 1, leavesExits = 2, leavesEntries = 4 };
    std::uint8_t nodeRoles() const { return nodeRoles_ ? nodeRoles_ : findNodeRoles(); }
    std::uint8_t findNodeRoles() const;

    void noteElementClass();

    std::unique_ptr<ProdElement> element_;
    ObjLink* cycle_ = nullptr;
    mutable std::uint8_t nodeRoles_ = 0;
    ElementKind elementKind_ = ElementKind::other;
};
