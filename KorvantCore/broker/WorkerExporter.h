// The exporter of a worker: the worker offers itself to its pool's broker as one unit of
// capacity with the services it can do. It keeps how fast the worker walks, how efficiently it
// works (the stations it serves take their times from that) and the shift it works in. A
// granted worker walks to a workplace of the station and home again after the job; without a
// workplace at the station, it works from its pool when the pool lets it. Its shift link pauses
// it: a paused worker takes no new jobs. A failed worker stops where it is: the rest of its time
// at a unit is kept, and a carry step that falls due waits until the failure ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/elements/IShiftManager.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <optional>
#include <string>

class EventRecord;
class NwWorker;
class NwWorkerPool;
class NwWorkplace;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;

class KORVANT_CORE_API WorkerExporter : public ResExporter,
                                        public IShiftManager,
                                        public IFailureManager {
public:
    static constexpr std::uint32_t carryPartToMessage = 9055;
    static constexpr double defaultSpeed = 1.67;
    static constexpr double leastSpeed = 1e-14;
    static constexpr std::uint32_t speedNotPositiveMessage = 8913;
    static constexpr std::uint32_t notPositiveMessage = 8631;
    static constexpr std::uint32_t noRemoteWorkMessage = 9469;
    static constexpr std::uint32_t notAdoptingMessage = 8921;
    static constexpr std::uint32_t unsupportedServiceMessage = 9252;
    // The worker's members ahead of every exporter's.
    static MemberTable members;

    // Without origin the speed, efficiency and shift are the exporter's own; derived, it takes
    // the origin's values and pool, holding them as its own only in a new class (mode 2) or as
    // the origin holds them in a copy (mode 4).
    WorkerExporter(NwWorker& owner, const WorkerExporter* origin, int mode);
    ~WorkerExporter() override;

    NwWorker& worker() const;
    NwWorkerPool* pool() const { return pool_; }
    void setPool(NwWorkerPool* pool) { pool_ = pool; }

    double speed() const { return speed_; }
    bool ownsSpeed() const { return ownSpeed_; }
    // 0, or 8913 for a speed of 0 or less; a smaller positive speed becomes the least one.
    std::uint32_t setSpeed(double speed);
    double efficiency() const override { return efficiency_; }
    bool ownsEfficiency() const { return ownEfficiency_; }
    // 0, or 8631 for an efficiency of 0 or less.
    std::uint32_t setEfficiency(double efficiency);
    const std::optional<std::string>& shiftName() const { return shiftName_; }
    bool ownsShiftName() const { return ownShiftName_; }
    // An empty text leaves the worker without shift.
    void setShiftName(const std::string& name);
    // The worker's own values that its origin's exporter can give again.
    enum class WorkerValue { speed, efficiency, shiftName };
    // The value is the origin's again and follows it from now on; the workers following this
    // one take it too. Without origin the value stays the worker's own.
    void followOrigin(WorkerValue value);
    using ResExporter::followOrigin;
    // The broker that the pool's path names becomes the worker's, as a link; none leaves it.
    void registerAtPoolBroker();
    bool isOperational() const override {
        return !failures_.inFailure() && !shiftLink_.inPause() && !shiftLink_.inUnplanned();
    }
    FailureManager& failures() { return failures_; }
    const FailureManager& failures() const { return failures_; }
    // The failure profiles of a worker made during a run start with it.
    void startFailures(EventCtl& controller);
    // A carry step fell due while the worker was failed; it is done when the failure ends.
    bool deliveryPending() const { return remDeliver_; }
    void keepDeliveryForLater() { remDeliver_ = true; }
    ShiftManager& shiftLink() { return shiftLink_; }
    const ShiftManager& shiftLink() const { return shiftLink_; }
    // A switch of the calendar in force: unless unplanned time begins, a worker of another
    // shift than the one given (a worker of none works in every shift) keeps its state; at a
    // beginning a withdrawal by the shift ends first. False when the worker kept its state.
    bool shiftChanged(bool pause, bool on, double delay, const std::string& shift);
    // A worker of no shift works in every shift.
    bool worksInShift(const std::string& shift) const;
    // The pause events of the worker, 32 and 19.
    void onPauseEvent(const EventRecord& record, EventCtl& controller);

    // The unit of the request the worker serves now; null when it serves none.
    const ObjLink* servedUnit() const { return servedUnit_; }

    // A worker bound to a workplace is ready when it stands there; one without a workplace
    // when it may work from its pool.
    bool isReady() const override;
    // The worker serves the request's unit and walks to a workplace of the station that
    // supports the service; without one, when it may not work from its pool, the grant stays
    // and the station is told why nothing happens.
    void assign(ServiceRequestList& request) override;
    // After the job the worker goes home, unless its workplace keeps it or it works from its
    // pool.
    void release(ServiceRequestList& request) override;
    // A worker carrying units is offered to nobody; one that takes jobs only in its pool is
    // offered automatically only while it is there.
    bool isAvailableForMediation(bool automatic) const override;
    using ResExporter::isAvailableForMediation;

    // For the walk's bookkeeping only: the speed, without its checks and hand-down.
    void setWalkingSpeed(double speed) { speed_ = speed; }
    // The station's workplace that supports the service (any for none) nearest along the
    // footpaths, the one the worker stands in first (length 0); with the length asked for, its
    // route length, the largest double for none. Null when none is reachable.
    NwWorkplace* findWorkplace(Node& station, const char* service, double* length);
    // findWorkplace for a worker on footpaths; for one that moves freely, the workplace of the
    // station that supports the service with the shortest free walk (the first of equal ones).
    NwWorkplace* nearestWorkplace(Node& station, const char* service, double* length);
    // Serving no request and carrying no unit.
    bool isIdle() const;
    // The service under which the worker carries its units; empty while it carries none.
    const std::string& deliveryService() const { return deliveryService_; }
    // The hover text's lines: the walk's route, then the granted service and the station it
    // serves, or else the delivery service and where the carried part goes.
    void appendTooltip(std::string& text) const override;
    void setDeliveryService(const std::string& service) { deliveryService_ = service; }
    // The worker's time at a unit stops when it becomes unavailable. Paused, the time is
    // dropped and a loading under a job counts as finished; failed, the rest of the time is
    // kept for when the failure ends.
    void interruptActivity();
    // The job is done where the worker stands: bound to a workplace elsewhere it stays; at a
    // workplace that keeps it, it stays there; otherwise it goes home. Free, it is offered again.
    void jobDone();
    // The worker's walking state.
    workerGPS& walk() { return walk_; }
    const workerGPS& walk() const { return walk_; }
    // The workplace the worker is bound to; null when none.
    NwWorkplace* workplace() const { return workplace_; }
    // The previous workplace loses its assigned worker, the new one (null for none) gets it.
    void bindWorkplace(NwWorkplace* workplace);
    // The workplace goes: the binding ends without telling it.
    void dropWorkplace() { workplace_ = nullptr; }
    // The workplace the worker walked to at the station went: what it holds for the station
    // goes back to the broker, which offers the worker to the waiting requests again.
    void returnJobsAt(const Node& station);
    // Granted to the station without a workplace there, and kept from working in its pool, the
    // worker walks to the workplace the station has gained.
    void stationGainedWorkplace(Node& station);
    // The worker's move step and its arrival at the end of a walk.
    void onMoveStep(EventRecord& record, EventCtl& controller) {
        walk_.onMoveStep(record, controller);
    }
    void onArrival(EventCtl& controller) { walk_.onArrival(controller); }

    // IShiftManager
    TolvaneObject& shiftOwner() override;
    NwObj* shiftOwnerNode() override;
    EventCtl* shiftController() override;
    ShiftManager* originShiftLink() override;
    void forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) override;
    void unplannedBegins(EventCtl* controller, double duration) override;
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;
    bool mayChangeShiftState() override { return true; }

    // IFailureManager
    NwObj& getObject() override;
    FailureManager& getFailureManager() override { return failures_; }
    FailureManager* originFailureManager() override;
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    bool isPaused() const override { return shiftLink_.inPause(); }
    EventCtl* eventController() override;
    // Units have no seed number of their own.
    std::uint32_t seedNumber() const override { return 0; }

    // "WorkerExporter {", the exporter's lines, the own speed, efficiency and shift, the unit it
    // serves, its pool and its shift link, "}".
    void writeTo(ObjFileWriter& writer) const;
    // The lines after "WorkerExporter" up to the block's end.
    void readFrom(ObjFileReader& reader);
    // The pool and the unit served, from the numbers read.
    void relocate();
    // Once every broker is read, the worker registers with the one its path names.
    void afterLoad(int phase);

    // A member of the worker exporter's table, of every exporter's or of the shift link; false
    // for another name.
    bool accessMember(MemberAccess& request) override;

    std::int32_t availabilityMemberId() const override;

private:
    // With the pool's "GetJobOrdersInPoolOnly", jobs are offered to the worker only at home.
    bool takesJobsOnlyAtHome() const;
    // A failed worker that lost its job sets out for home, standing where it is until repaired.
    void leaveForHomeOnceRepaired();
    // A pool the worker names as its own but that does not list it takes it into its list.
    void joinNamedPool();
    void availabilityChanged() override;
    // A file's efficiency that is not positive and finite is refused with a note.
    void readEfficiency(double efficiency);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The exporters of derived workers take each value they do not hold themselves, down the
    // tree.
    void propagateWorkerSettings();
    void forgetServedUnit();

    // The workplace of the station that supports the service, by the grant's rules; null for
    // none.
    NwWorkplace* chooseWorkplace(Node& station, const char* service);
    // Off to that workplace, unless the worker works there already; false when there is none.
    bool goToWorkplaceAt(Node& station, const char* service);
    void routeLengthMember(MemberAccess& request);
    // "goToPool" and "goTo": whether the worker may be sent (no grant, no time at a unit, no
    // unloaded unit still to hand over, available, a route), and the sending, which stops what
    // the worker does: one that carries units takes them along.
    bool maySend() const;
    bool goToPool();
    bool goTo(NwObj& target, bool reserved);
    // Back from a failure or a pause: the held move, the kept carry step and the rest of the
    // time at a unit resume, and a worker that carries units without a job goes on delivering
    // them.
    void resumeWork(EventCtl& controller);

    ShiftManager shiftLink_;
    FailureManager failures_;
    workerGPS walk_;
    NwWorkerPool* pool_ = nullptr;
    NwWorkplace* workplace_ = nullptr;
    ObjLink* servedUnit_ = nullptr;
    std::optional<std::string> shiftName_;
    std::string deliveryService_;
    double speed_ = defaultSpeed;
    double efficiency_ = 100.0;
    bool ownSpeed_ = true;
    bool ownEfficiency_ = true;
    bool ownShiftName_ = true;
    bool remDeliver_ = false;
    // The numbers read, until they are resolved.
    std::uint64_t savedPool_ = 0;
    std::uint64_t savedUnit_ = 0;
};
