// The station behaviour of a two-lane track: two places, lane A and lane B, each a passive
// lane, sharing the station's capacity, state and controls. Lane A is the station's element in
// every respect; lane B has its own locks, controls and exit block list here. The carrier
// chooses the lane a unit enters by the flip flags of the way it comes, and when places free
// up it serves first the lane whose first waiting unit has waited longer.
#pragma once

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/registry/CarrierFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LaneBPage;
class Node;
class NwArc;
class PE_PassiveLane;
class PathVar;

class KORVANT_CORE_API TwinCarrier : public MatCarrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const CarrierFactory::Registration factory;

    static constexpr std::uint32_t writeOnlyMessage = 8603;

    // Lane B's switches, each with its own-value bit.
    enum LaneBFlag : std::uint32_t {
        entryShutB = 0x1,
        exitShutB = 0x2,
        entryBeginB = 0x4,
        entryEndB = 0x8,
        exitBeginB = 0x10,
        exitEndB = 0x20,
        exitControlOnceB = 0x40,
    };
    static constexpr std::uint32_t laneBValueBits = 0x7f;
    enum LaneBOwnBit : std::uint32_t {
        ownEntryShutB = 0x80,
        ownExitShutB = 0x100,
        ownEntryBeginB = 0x200,
        ownEntryEndB = 0x400,
        ownExitBeginB = 0x800,
        ownExitEndB = 0x1000,
        ownCtrlEntryB = 0x2000,
        ownCtrlExitB = 0x4000,
        ownCtrlPullB = 0x8000,
        ownExitControlOnceB = 0x10000,
    };
    static constexpr std::uint32_t laneBOwnBits = 0x1ff80;
    enum class LaneBControl { entrance, exit, pull };
    static constexpr int laneBControlCount = 3;

    // Both lanes copied from the template's in the mode, or new; lane B's settings as the
    // template's (own as the mode says), or fresh and own (none own for a class prototype).
    TwinCarrier(Node& node, const TwinCarrier* templateCarrier, int mode);
    ~TwinCarrier() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;

    ProdElement* getElement() const override;
    // The station's lines with lane A's element, then lane B's element.
    void printDocumentation(DocumentationPrinter& printer) const override;
    PE_PassiveLane& laneA() const { return *lanes_[0]; }
    PE_PassiveLane& laneB() const { return *lanes_[1]; }
    // Lane A at place (1, 1), lane B at (2, 1).
    ProdElement* elementAt(std::int32_t x, std::int32_t y) const override;
    bool placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const override;
    // The units from lane A's exit end, then those from lane B's.
    MatToken* unitShownAt(std::int32_t point) const override;
    // In service, and the first unit to leave lane A or lane B has finished.
    bool readyToRelease() const override;

    // Lane B's settings.
    bool laneBFlag(LaneBFlag flag) const { return (laneBFlags_ & flag) != 0; }
    bool ownsLaneB(LaneBOwnBit bit) const { return (laneBFlags_ & bit) != 0; }
    // Sets the switch as own; a lock that changes runs its change handling.
    void setLaneBFlag(LaneBFlag flag, bool on);
    const PathVar* laneBControl(LaneBControl which) const {
        return laneBControls_[static_cast<int>(which)];
    }
    // Lane B's page of the track's dialog: filled (-3) or applied (-2). Applied, each value
    // the page marks own is taken, the others come from the carrier of the node's origin.
    void onLaneBDialogEvent(int code, LaneBPage& page);

    // Lane B's contents, forward and exit blocking lists in a read-only table window.
    enum class LaneBList { contents, forwardBlocking, exitBlocking };
    bool showLaneBTable(LaneBList which);

    // The units booked on lane B.
    std::uint32_t laneBUnitCount() const { return laneBUnits_; }
    void countLaneBUnit(int change);
    // Units that found no free successor when leaving lane B.
    const std::vector<MatToken*>& laneBExitBlocked() const { return laneBExitBlocked_; }
    int addToLaneBExitBlockList(MatToken& unit);
    void removeFromLaneBExitBlockList(const MatToken& unit);
    // Unless the station is out of service or lane B's exit is locked, every unit of the
    // list starts its move and the list is emptied.
    void releaseLaneBExitBlockList(EventCtl& controller);

    // The lane a unit enters: lane B where the lane it comes from and the flip flags of the
    // connector it comes over (or, naming none, of the first connector that leads here from
    // where it is) say so, else lane A.
    PE_PassiveLane& laneFor(const MatToken* unit, const NwArc* connector, bool forward) const;
    // What a flow control waits with at the node it reaches over the connector: on a two-lane
    // track the lane the connector's target end attaches to, else the node's carrier.
    static TolvaneObject* waitingPlaceOver(const NwArc& connector, const Node& target);
    // What waits in the unit's stead for the station waits with: on a two-lane track the lane
    // the unit is to come onto, else the station.
    static TolvaneObject* waitingPlaceFor(const MatToken& unit, MatCarrier& station);
    // The same for what waits as a unit: the unit, or a sorter for its first unit as it stands;
    // the station for anything else.
    static TolvaneObject* waitingPlaceOf(TolvaneObject& waiting, MatCarrier& station);
    // Where places freed up: the lane whose first waiter (a unit, or a sorter or flow control in
    // a unit's stead) waits longer is served, with one place left alone, else first; lane A
    // wins a tie.
    void serveLanes(EventCtl* controller);
    // The segments of both lanes.
    std::int32_t segmentCount() const;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void startTime(EventCtl& controller, bool resume, ProdElement* element) override;

    // In service for a unit that counts here, then the lane given or chosen.
    bool canTakeUnit(MatToken& unit, ProdElement* place, double position) override;
    bool takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) override;
    void releaseUnit(NwObj& object) override;
    void deleteMovables() override;
    void prepareDelete(TolvaneObject* root) override;
    // A waiting unit registers with the lane it is to come onto, anything else with lane A;
    // a release takes it from either.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override;
    // Lane B's units too, which a neighbouring track or an interface lists with lane B.
    void collectWaitingLists(std::vector<BlockingList*>& lists) override;
    void releaseBlocked(TolvaneObject* waiting) override;
    bool mayPassOn(EventCtl* controller, ProdElement* element) override;

    // The station's state over both lanes.
    bool isWaitingForUnits() const override;
    bool isWorkingOnUnits() const override;
    bool isBlockedByUnits() const override;
    bool isFull() const override;
    void visitHeldUnits(const std::function<void(MatToken&)>& visit) const override;

    bool canChangeCapacity(std::int32_t value, std::uint32_t& error) override;
    void capacityChanged(std::int32_t value, std::int32_t old) override;

    void haltForStop(EventCtl& controller) override;
    void resumeAfterStop(EventCtl& controller) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    void inheritFrom(const MatCarrier& origin) override;
    // From another two-place carrier each lane takes the links to the lane at its place, then
    // the carrier takes the links to the carrier and its observers.
    void stealObjLinksFrom(OLObject* other) override;
    // Both lanes copy their values (lane A's locks and controls being the station's, lane B's
    // the carrier's lane-B ones), then the station.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // The shift link's owner side: a pause reaches both lanes, then the station.
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;

    // The station's members; "EntranceLocked" and "ExitLocked" can only be written here (both
    // lanes), the lane members of the carrier's table are the lanes' to answer.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // Lane B's locks and controls by the names of the carrier's table; false for another name.
    bool accessLaneBMember(MemberAccess& request);

    // The "twin_carr" block: the station's keys, lane B's own settings, its exit block list,
    // then lane A's and lane B's blocks.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocateCarrier() override;
    void afterLoadCarrier(int phase) override;

private:
    template <class Step> void forEachLane(Step step) const {
        for (const auto& lane : lanes_)
            step(*lane);
    }
    PE_PassiveLane* laneHolding(const MatToken& unit) const;
    PathVar*& controlSlot(LaneBControl which) { return laneBControls_[static_cast<int>(which)]; }
    void setLaneBControl(LaneBControl which, const PathVar* path);
    // Own: as setLaneBControl or setLaneBFlag; not own: the origin's value is followed.
    void applyLaneBControl(LaneBControl which, const std::string& text, bool own,
                           const TwinCarrier* origin);
    void applyLaneBFlag(LaneBFlag flag, bool on, bool own, const TwinCarrier* origin);
    // The switch turned over, with what its change sets going.
    void toggleLaneBFlag(LaneBFlag flag);
    void laneBEntranceLockChanged();
    void laneBExitLockChanged();
    // Derived carriers take each lane-B switch and control they do not own, depth first.
    void propagateLaneBSettings();
    void takeLaneBSettingsFrom(const TwinCarrier& origin);
    void freeOwnLaneBControls();
    // Both lanes' waiting, working and blocked members are told.
    void laneStatesChanged();
    void writeLaneBKeys(ObjFileWriter& writer) const;
    bool readLaneBKey(ObjFileReader& reader, const char* keyword);

    std::array<std::unique_ptr<PE_PassiveLane>, 2> lanes_;
    std::vector<MatToken*> laneBExitBlocked_;
    // The saved numbers of lane B's exit block list, until relocation.
    std::vector<std::uint64_t> loadedLaneBExitBlocked_;
    // Own while the matching own bit is set, else the origin's.
    std::array<PathVar*, laneBControlCount> laneBControls_{};
    std::uint32_t laneBUnits_ = 0;
    std::uint32_t laneBFlags_ = 0;
};
