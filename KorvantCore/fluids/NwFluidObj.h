// The base of the fluid objects (source, drain, tank, mixer): a node without material carrier
// that holds one named material at a time and passes it on as a rate. It keeps the entrance and
// exit locks, the stop count, the failure list and the shift link, the set-up for a new
// material, the state statistics, and the two tables through which its flows run: the rate it
// delivers to each final target and the routes of every supplier whose flow passes it. A change
// of a lock, a failure, a pause or a stop makes the suppliers concerned withdraw and offer again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/RepairCrews.h"
#include "KorvantCore/elements/IShiftManager.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/fluids/FluidStateStatistics.h"
#include "KorvantCore/fluids/FluidSupplier.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class EventRecord;
class ImpPlace;
class PathVar;
class TransientObject;

class KORVANT_CORE_API NwFluidObj : public Node,
                                    public FluidSupplier,
                                    public IFailureManager,
                                    public IShiftManager {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t setupEndEventType = 23;
    static constexpr std::int32_t processingEndEventType = 55;
    static constexpr std::uint32_t entranceLockMessage = 8671;
    static constexpr std::uint32_t exitLockMessage = 8675;
    static constexpr std::uint32_t singleMaterialMessage = 9657;
    static constexpr std::uint32_t noStatisticsMessage = 8749;
    // 9169 "Type mismatch.": a member's argument is no table.
    static constexpr std::uint32_t typeMismatchMessage = 9169;
    // Rates, amounts and times closer than this count as equal; a smaller rate is none.
    static constexpr double tolerance = 1e-6;

    enum StateFlag : std::uint32_t {
        prepEndRemembered = 0x1,
        stoppedByUser = 0x2,
        entranceLocked = 0x4,
        exitLocked = 0x8,
    };
    enum LocalFlag : std::uint32_t {
        ownEntranceCtrl = 0x1,
        ownExitCtrl = 0x2,
        ownEntranceLock = 0x4,
        ownExitLock = 0x8,
        ownAll = 0xF,
    };
    // The member ids whose observers hear of the object's changes.
    enum ObservedMember : std::int32_t {
        entranceLockedMember = 1,
        exitLockedMember = 2,
        inFlowMember = 7,
        outFlowMember = 8,
        stoppedMember = 10,
        waitingMember = 11,
        workingMember = 12,
        blockedMember = 13,
        setupMember = 14,
        setupAliasMember = 15,
        setupTimeMemberId = 5,
        statisticsStartMember = 73,
    };

    static bool isNoMaterial(const ZYQ_TableString& name) { return !*name.getText(); }
    // A set-up time of the constant 0 never holds a new material back.
    static bool isConstantZero(const DistributedTime& time);
    // The number a method assigns to a setting, whatever its value: the setter judges it, so that
    // a direct call refuses what the method's write refuses. False for a value of another kind.
    static bool assignedNumber(const TransientObject& value, double& number);

    NwFluidObj(NwFluidObj* templateObject, int mode);
    ~NwFluidObj() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    // --- State ---
    bool isFailed() const override { return failures_.inFailure(); }
    bool isPaused() const override { return shiftLink_.inPause(); }
    bool isStopped() const override { return stopCount_ > 0; }
    std::uint32_t stopCount() const { return stopCount_; }
    // Failed, paused or stopped: the object neither starts nor keeps a flow.
    bool isInterrupted() const { return isFailed() || isPaused() || isStopped(); }
    bool isSettingUp() const { return prepEndEvent_ && !(stateFlags_ & prepEndRemembered); }
    bool isEntranceLocked() const { return (stateFlags_ & entranceLocked) != 0; }
    bool isExitLocked() const { return (stateFlags_ & exitLocked) != 0; }
    virtual bool isWaiting() const { return true; }
    bool isWorking() const override { return false; }
    virtual bool isBlocked() const { return false; }
    virtual bool canLockEntrance() const { return true; }
    virtual bool canLockExit() const { return true; }
    std::uint32_t localFlags() const { return localFlags_; }
    FailureManager& failures() { return failures_; }
    ShiftManager& shiftLink() { return shiftLink_; }
    const ShiftManager& shiftLink() const { return shiftLink_; }
    FluidStateStatistics* stateStatistics() const { return statistics_.get(); }
    // The lockout zones the object belongs to: a failure stops them, its end releases it.
    LockoutZoneList& lockoutZones() { return lockoutZones_; }
    LockoutZoneList* lockoutZoneList() override { return &lockoutZones_; }
    DistributedTime& setupTime() { return prepTime_; }
    // The object's own set-up time, or, with `own` clear, the origin's again; derived objects
    // that follow it take it.
    void setSetupTime(const DistributedTime& wanted, bool own);

    // A stop from any caller; only the first changes the state. A resume lowers the count and
    // lets the object flow again when it falls to 0.
    void stop();
    void resume();
    void stopByZone() override { stop(); }
    void resumeByZone() override { resume(); }
    // `Stopped`: the user's stop, counted once however often it is written.
    void setStoppedByUser(bool on);
    // The lock becomes held locally; 0, or the message when the object has no such lock.
    std::uint32_t setEntranceLock(bool on);
    std::uint32_t setExitLock(bool on);
    // The locks among `ownEntranceLock` and `ownExitLock` follow the origin's again; nothing
    // without an origin.
    void followOriginLocks(std::uint32_t locks);
    std::uint32_t seed() const { return seedNumber_; }

    // --- Material ---
    BaseNode& supplierNode() override { return *this; }
    const ZYQ_TableString& currentMaterial() const override { return curMaterial_; }
    std::uint32_t materialColor() const override { return color_; }
    double materialDensity() const override { return density_; }
    const ZYQ_TableString& preparedMaterial() const { return prepMaterial_; }
    double inflowRate() const { return curInFlowRate_; }
    double outflowRate() const { return curOutFlowRate_; }

    // --- Flow protocol ---
    // Every supplier upstream stops (restart false) or offers again (restart true); with
    // rebuild the routes along the way are cleared first.
    virtual void updateFlows(bool restart, bool rebuild);
    // A target answers how much of the offered rate it takes, records the answer in the
    // supplier's table and adds it to the sum.
    virtual void offerInflow(FluidSupplier& supplier, double rate, double& sum);
    virtual void adoptMaterial(FluidSupplier& supplier);
    virtual void clearMaterial();
    // A committed change of the supplier's rate into this target.
    virtual void changeInflow(FluidSupplier& supplier, double change);
    // Side 0: the object's own outflow; side 1: its suppliers'.
    virtual void startOutflow(int side, NwObj* origin);
    virtual void stopOutflow(int side, NwObj* origin);
    // Kind `afterFailure`, or `afterPauseOrStop`.
    static constexpr int afterFailure = 0;
    static constexpr int afterPauseOrStop = 1;
    virtual void resumeAfterInterruption(int kind);
    virtual void interrupt();
    // Whether the supplier's material may enter now; a material that needs a set-up starts it.
    bool acceptsMaterial(FluidSupplier& supplier);
    // A set-up time drawn for the change to the material: true when the set-up takes time and
    // has begun, false when it ended at once.
    bool setUpFor(const ZYQ_TableString& material);
    // The set-up for the material: its end (event 23) after the time drawn for it; held by
    // `interrupt` while the object is failed, paused or stopped. Nothing while one runs.
    void beginSetup(const ZYQ_TableString& material);
    // The set-up's resources changed their efficiency or were taken back: what is left of it,
    // times the factor, runs as a new set-up interval at the efficiency of the resources it
    // holds then, once its importer holds them. A set-up due to end now ends with its event.
    void rescaleSetup(double factor);
    // The set-up importer's resources came: a set-up that waited for them begins.
    bool setUpResourcesGranted(EventCtl* controller) override;
    void setUpResourcesWithdrawn(double factor) override;
    // A processing that waited for its importer's resources begins.
    bool processingResourcesGranted(EventCtl* controller) override;
    // The repair of its failures by the crews of its failure importer.
    bool failedForRepair() const override { return failures_.inFailure(); }
    void requestRepair(EventCtl* controller, bool resume) override;
    void beginRepair(EventCtl* controller) override;
    // A set-up decided and waiting for its importer's resources.
    bool awaitsSetUpResources() const { return !prepEndEvent_ && !isNoMaterial(mustPrepareFor_); }
    // A processing waiting for its importer's resources, not held by an interruption.
    bool awaitsProcessingResources() const {
        return awaitsProcessingResources_ && !isInterrupted();
    }
    // The processing's resources changed their efficiency: what is left of it, times the factor,
    // runs as a new working interval once the processing importer holds them all; false without
    // a processing.
    bool rescaleProcessing(double factor) override;
    // A target that passes its inflow on hears of its supplier's offer (it withdraws its own
    // outflow and offers it again) and of its supplier's withdraw.
    virtual void supplierOffered(NwObj*) {}
    virtual void supplierWithdrew(NwObj*) {}

    // --- Run ---
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void resetRandomStreams() override;
    bool changeShiftState(int kind, bool on, double delay, bool initial) override;
    void prepareDelete(TolvaneObject* root) override;
    void successorArcAttached(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;
    // A connector from a frame interface with suppliers behind it: their routes make room for
    // this object and they offer again; removed, they route around it.
    void predecessorArcAttached(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;
    // The status lamps over the icon (FluidStatusLamps).
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;

    // --- Members ---
    // Beside the object's other controls, the marks of a set entrance and exit control.
    static constexpr std::uint64_t entranceControlInUse = 0x800000;
    static constexpr std::uint64_t exitControlInUse = 0x20000000;
    void getControlsState(std::uint64_t (&state)[2]) override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // --- File ---
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // From the source: its failures and its set-up time; along the origins up to it: an
    // inherited set-up time takes the generator of the nearest origin that set one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

    // --- IFailureManager ---
    NwObj& getObject() override { return *this; }
    FailureManager& getFailureManager() override { return failures_; }
    FailureManager* originFailureManager() override;
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    bool repairWaitsForResources() const override { return repairCrews_.waiting(); }
    EventCtl* eventController() override { return getEventCtl(); }
    std::uint32_t seedNumber() const override { return seedNumber_; }

    // --- IShiftManager ---
    TolvaneObject& shiftOwner() override { return *this; }
    NwObj* shiftOwnerNode() override { return this; }
    EventCtl* shiftController() override { return getEventCtl(); }
    ShiftManager* originShiftLink() override;
    void forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) override;
    void unplannedBegins(EventCtl* controller, double duration) override;
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;
    bool mayChangeShiftState() override { return true; }

protected:
    // The supplier side, shared by the source and the objects that pass fluid on: the offer of
    // the rate over the successor pipes and the commit of what the targets took, full tanks
    // that cannot take more left out.
    void offerAndCommit(double rate);
    // The offer taken back before its commit: the routes it counted are released and the
    // targets' answers dropped.
    void dropOffer();
    // The commit of the offered rate when the total is above 0.
    void commitOutflow(double rate, double total);
    // A supplier's answer to a request from downstream: it withdraws its outflow and, unless it
    // is being deleted or the request only stops, offers it again; with rebuild its routes are
    // cleared first.
    void restartOwnOutflow(bool restart, bool rebuild);
    // The withdraw of the object's own outflow; `bookDelivered` runs first while it flows.
    void withdrawOutflow();
    // The duration of the next processing; negative for an object that does not process.
    virtual double processingTime() { return -1; }
    // A processing runs, is held by an interruption or waits for its resources.
    virtual bool holdsProcessing() const { return false; }
    // The pending processing end is taken back and what is left of it, times the factor, kept
    // for the next `processingTime`.
    virtual void rescaleRemainingProcessingTime(double) {}
    // The rate a supplier offers downstream; 0 for an object that supplies nothing.
    virtual double supplyRate() const { return 0; }
    // The amount the supplier delivered in its working interval, booked before a withdraw.
    virtual void bookDelivered(double) {}
    // The object delivers downstream: its working interval is open in a run.
    bool flowsOut() const { return std::fabs(curOutFlowRate_) >= tolerance; }
    // A supplier's working interval begins or ends with its outflow.
    void beginWorking(EventCtl& controller);
    void endWorking(EventCtl& controller);
    // A reset ends every stop, the user's too, and the lockout zones handle the object again.
    void clearStops() {
        lockoutZones_.applyToNode(*this);
        stateFlags_ &= ~stoppedByUser;
        stopCount_ = 0;
    }
    // At the start of a run: no outflow, no routes, no targets.
    void dropFlowTables();
    // The current time, absolute; 0 without a controller.
    double now() const;
    // Whether a change reaches running flows: an object in a running model.
    bool inInitialisedRun() const;
    void notifyResourceObservers();
    void setInflowRate(double rate);
    void setMaterial(const ZYQ_TableString& name, std::uint32_t color, double density);
    // The material the object counts as set up for.
    void setPreparedMaterial(const ZYQ_TableString& name) { prepMaterial_ = name; }
    RandomStream& randomStream() { return randomStream_; }
    // Interrupted during a set-up: its end is taken out of the event list with what is left of
    // it; false when no set-up runs.
    bool holdSetupEnd();
    // The held set-up end goes on; false when none is held.
    bool releaseSetupEnd();
    // The processing end (event 55) after the next `processingTime`, the object working
    // meanwhile; nothing, and no time used up, while it is failed, paused or stopped or its
    // resources are not all there.
    void beginProcessing();
    // The object waits again.
    void endProcessing();
    // The processing importer is asked for the processing's resources, with `fromControl` past
    // its request control (an import asks): false when there is none to ask and the processing
    // may begin now.
    bool requestProcessingResources(bool fromControl);
    // The processing is over: its resources go back, through the importer's release control
    // when it has one.
    void releaseProcessingResources();
    // The value of a statistics member (ids 16 to 73) at the current time.
    bool readStatistic(std::int32_t id, MemberAccess& request);

    EventRecord* nextEvent_ = nullptr;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void applyEntranceLock(bool on);
    void applyExitLock(bool on);
    void endSetup();
    void dropHeldSetupEnd();
    // The importer serving the set-up is asked for the resources of the set-up for
    // `mustPrepareFor_`: false when there is none to ask and the set-up may begin now.
    bool requestSetUpResources();
    // A time drawn from `prepTime_` for the change from `prepMaterial_` to `mustPrepareFor_`.
    double drawSetUpTime();

    RandomStream randomStream_;
    std::unique_ptr<FluidStateStatistics> statistics_;
    FailureManager failures_;
    PathVar* entranceCtrl_ = nullptr;
    PathVar* exitCtrl_ = nullptr;
    DistributedTime prepTime_;
    EventRecord* prepEndEvent_ = nullptr;
    ZYQ_TableString curMaterial_;
    ZYQ_TableString prepMaterial_;
    ZYQ_TableString mustPrepareFor_;
    double remainingPrepTime_ = -1;
    // A processing waits for the resources its importer asked for.
    bool awaitsProcessingResources_ = false;
    double curInFlowRate_ = 0;
    double curOutFlowRate_ = 0;
    // The supplier's rate of the last commit: a withdraw takes back what the commit gave.
    double committedRate_ = 0;
    double density_ = 0;
    std::uint32_t color_ = 0;
    std::uint32_t seedNumber_ = 0;
    ShiftManager shiftLink_;
    LockoutZoneList lockoutZones_;
    // The failures' durations wait while the repair waits for its crews.
    RepairCrews repairCrews_;
    std::uint32_t stopCount_ = 0;
    std::uint32_t stateFlags_ = 0;
    std::uint32_t localFlags_ = 0;
    std::uint64_t loadedNextEvent_ = 0;
    std::uint64_t loadedPrepEndEvent_ = 0;
    // Kept between walks upstream, so that gathering the predecessors does not allocate.
    std::vector<BaseNode*> predecessorBuffer_;
};
