// The node that workers come from and go home to. At the start of every run it makes the
// workers of its creation table as copies of worker classes, lists them and offers them to its
// broker; a reset deletes them again. It also says whether its workers may work from the pool
// at a station without a workplace, whether they take jobs only at home, and how they travel.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class EventCtl;
class List;
class MemberTable;
class NwArc;
class NwWorker;
class ObjLink;
class ShiftManager;

class KORVANT_CORE_API NwWorkerPool : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;

    static constexpr std::uint32_t notAWorkerClassMessage = 8605;
    static constexpr std::uint32_t noPartsBufferMessage = 8203;
    static constexpr std::int32_t iconNameId = 495;
    static constexpr std::uint32_t setsTheBrokerHint = 8238;
    static constexpr std::uint32_t addsTheWorkerHint = 8241;
    enum TravelMode : std::uint8_t { freeMovement = 0, footpaths = 1, footpathsAndBeaming = 2 };
    // Which values the pool holds itself rather than following its origin.
    enum OwnValue : std::uint8_t {
        ownBrokerPath = 0x1,
        ownPartsBuffer = 0x2,
        ownCreationTable = 0x4,
        ownJobOrdersInPool = 0x8,
        ownRemoteWork = 0x10,
        ownTravelMode = 0x20,
    };

    // A new pool holds every value itself and has an empty creation table; a derived one takes
    // its origin's values, holding them itself only in a new class (mode 2) or as the origin
    // does in a copy (mode 4).
    NwWorkerPool(NwWorkerPool* templateObject, int mode);
    // The workers still listed go with the pool; a pool deleted refreshes the routes of the
    // other pools' workers.
    ~NwWorkerPool() override;
    // Deleted with the frame around it while in use, its workers' observers being told, the
    // pool holds the frame's deletion back; at the end of its use the frame goes, and takes it.
    // A worker in use away from home holds it back likewise until its step ends.
    void prepareDelete(TolvaneObject* root) override;
    void finishDelete() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    const PathVar& brokerPath() const { return brokerPath_; }
    // The workers leave their broker and register with the one the path names. 0, or 8676 while
    // a worker serves a grant.
    std::uint32_t setBrokerPath(const PathVar& path);
    // The text of the broker path's refusal, naming the worker that serves a grant; empty while
    // the broker path may change.
    std::string brokerPathLockedReason() const;
    const PathVar& partsBuffer() const { return partsBuffer_; }
    // Becomes the pool's own and goes to the derived pools that do not hold theirs.
    void setPartsBuffer(const PathVar& path);
    bool getJobOrdersInPoolOnly() const { return jobOrdersInPoolOnly_; }
    // Switched off, the workers away from home that serve nobody are offered to their broker.
    // A change is told to the observers of each worker's "AvailableForMediation".
    void setGetJobOrdersInPoolOnly(bool on);
    void notifyWorkerObservers();
    // The mean distance the workers walked since the statistics were reset, up to now; 0
    // without workers.
    double averageTraveledDistance() const;
    bool workersCanWorkRemotely() const { return workersCanWorkRemotely_; }
    void setWorkersCanWorkRemotely(bool on);
    std::uint8_t travelMode() const { return travelMode_; }
    void setTravelMode(std::uint8_t mode);
    // The flow group the free walks of the workers made here count for; 0 leaves each worker
    // the one of its class. Neither saved nor a member: the flow diagrams set it.
    std::int32_t workerKind() const { return workerKind_; }
    void setWorkerKind(std::int32_t kind) { workerKind_ = kind; }
    bool ownsValue(OwnValue value) const { return (ownValues_ & value) != 0; }
    // The value follows the origin again: the origin's is taken and the value is no longer the
    // pool's own. 0, or the broker path's refusal (8676), with which the value stays the pool's.
    // A pool without origin keeps its own.
    std::uint32_t followOrigin(OwnValue value);

    const std::vector<WorkerCreationDataEntry>& creationTable() const { return creationTable_; }
    void setCreationTable(std::vector<WorkerCreationDataEntry> table);
    const std::vector<NwWorker*>& assignedWorkers() const { return assignedWorkers_; }
    // A link to each assigned worker, one a row in list order, in the table's one object column.
    void fillAssignedWorkersTable(List& table) const;
    // One row per assigned worker that serves a request or carries units: the worker, where it
    // is, the end of its walk when that is a node, and the service it delivers under, which a
    // worker serving a request takes from its first grant.
    void fillWorkingWorkersTable(List& table);
    // One more worker of the class: the last entry that names it and sets nothing else counts
    // one more, else a new entry for it is appended.
    void addWorkerClass(NwWorker& workerClass);
    // A pool among the basic objects of a new model makes a worker of the first worker class.
    void addDefaultWorkerClass();

    // One more place for a worker.
    void addPlace();
    // The number of places for workers.
    std::int32_t capacity() const;
    // A copy of the worker class made here during a run, with the entry's settings when one is
    // given: listed, placed in the pool and offered to the pool's broker.
    NwWorker* createWorkerFrom(NwWorker& workerClass, const WorkerCreationDataEntry* entry);
    // The entry's workers; 0, or 8605 (reported) when its worker is no worker class. An entry
    // whose worker resolves to nothing makes nothing.
    std::uint32_t createWorkers(const WorkerCreationDataEntry& entry);
    // The worker joins the pool's list; it leaves its previous pool's first.
    void addWorker(NwWorker& worker);
    void removeWorker(NwWorker& worker);
    bool listsWorker(const NwWorker& worker) const;
    // The worker of another pool becomes this pool's, with a place of its own here.
    void takeBackWorker(NwWorker& worker);
    // A worker that came home goes back onto one of the pool's places; one that comes home
    // carrying units in unplanned time unloads them into the parts buffer.
    void takeHome(NwWorker& worker);
    // Each unit the worker carries moves on into the parts buffer, a station relative to the
    // pool's frame; without one, 8203 and the units stay with the worker.
    void unloadIntoPartsBuffer(NwWorker& worker);

    // A broker dropped alone becomes the pool's broker: its name when it lies in the pool's
    // frame, else its path; worker classes dropped are added to the creation table. Anything
    // else is refused with the error sound; a broker path refused sounds the warning, a drop
    // taken the default sound.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // 8238 for a broker while the broker path may change, 8241 for worker classes, else none.
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;

    // A shift state chosen by hand for every assigned worker: none ends a pause, unplanned time
    // begins (a pause on ends first), or a pause begins (unplanned time on ends first).
    enum class WorkerShiftState { none, paused, unplanned };
    void setWorkersShiftState(WorkerShiftState state);
    // The pool's shift state, that of its carrier; null without one.
    ShiftManager* shiftLink() const;
    // What the state stripe shows of the pool: unplanned time, else a pause, else nothing.
    static constexpr std::uint32_t unplannedState = 0x4;
    static constexpr std::uint32_t pausedState = 0x8;
    static constexpr std::uint32_t stateFlagsShown = unplannedState | pausedState;
    std::uint32_t stateFlags() const;
    // The pool's state, not that of a station, in the stripe.
    void drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) override;
    // A switch of its calendar: the pool's state changes, then that of each worker of the shift
    // in force or of none; unplanned time begins for every worker. When a pause or unplanned
    // time ends, each of those workers that is available again runs its Available Control.
    bool changeShiftState(int kind, bool on, double delay, bool initial) override;
    // The calendar starts with the shift in force: a worker of another shift pauses and is in
    // unplanned time until its own shift begins.
    void pauseWorkersOfOtherShifts(const std::string& shift);
    // A pause of the shift (or, without `ofShift`, unplanned time) begins: while the calendar
    // passes the switch, the available workers it reaches take no job.
    void withdrawWorkersOfShift(bool ofShift, const std::string& shift);

    // Where the pool stands in the 3D scene; no level while it has no 3D object.
    const FCoordinate3D& worldPosition() const { return position_; }
    void setWorldPosition(const FCoordinate3D& position) { position_ = position; }

    // The walking network changed: each assigned worker's route is searched anew (see
    // workerGPS::refreshRoute).
    void refreshWorkerRoutes();
    // Every pool of the model that is not being deleted refreshes its workers' routes; nothing
    // while the model is being read or closed.
    static void refreshAllWorkerRoutes();

    // A connector that would pass a footpath by is refused.
    bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal) override;

    // The workers go: each is unavailable first, then deleted, the last first.
    void simReset(EventCtl& controller) override;
    // Makes the workers of the creation table once the run is initialised.
    void simInit(EventCtl& controller) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwWorkerPool {", the values the pool holds itself, its workers' numbers, the node's keys,
    // "}".
    bool writeTo(ObjFileWriter& writer) override;
    // A count of workers or creation entries that the text does not hold refuses the text. A
    // worker's block nested in the pool's is read into a worker the pool lists.
    int readFrom(ObjFileReader& reader) override;
    // The workers from their numbers; one not found, or listed by another pool, is left out
    // with a console line.
    void relocate() override;
    // The nested workers are completed as the workers read in places are.
    void afterLoad(int phase) override;

private:
    // Each derived pool that does not hold the value takes it, down the tree.
    template <class Take> void handDown(OwnValue value, const Take& take) {
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwWorkerPool* derived = derivedPoolAt(i); derived && !derived->ownsValue(value)) {
                take(*derived);
                derived->handDown(value, take);
            }
    }
    NwWorkerPool* derivedPoolAt(std::int32_t index) const;
    // Each worker listed when the walk begins that is still listed, and not being deleted, when
    // its turn comes, kept while it is told: what it tells its observers may delete workers, or
    // the pool, which stops the walk. The caller keeps the pool in use meanwhile.
    template <class Visit> void forEachWorker(const Visit& visit);
    // A worker still in use leaves the pool now and goes at the end of its last use.
    void letWorkerInUseGo(NwWorker& worker);
    void jobOrdersAnywhere();
    // The first worker of this pool, last to first, or of a derived pool that follows its
    // broker path, that serves a grant; null when the broker path may change.
    const NwWorker* exportingWorker() const;
    // As setBrokerPath; the worker that serves a grant and so holds the path when it is refused,
    // else null.
    const NwWorker* takeBrokerPath(const PathVar& path);
    bool readOwnKey(std::string_view keyword, ObjFileReader& reader);
    bool readCreationTable(ObjFileReader& reader);
    void forEachNestedWorker(const std::function<void(NwWorker&)>& step);
    void reportSecondClaim(const NwWorker& worker, const NwWorkerPool& owner) const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // "Pause" and "Unplanned": read from the pool's shift link; written to each worker's, then
    // to the pool's.
    void shiftMember(MemberAccess& request);
    // Fills the table argument with a link to each assigned worker, in list order.
    void assignedWorkersMember(MemberAccess& request) const;
    // Fills the table argument from the creation table, or sets the creation table from it.
    void creationTableMember(std::int32_t id, MemberAccess& request);
    // The worker class the entry names, relative to the pool; null when it names nothing.
    NwObj* entryWorker(const WorkerCreationDataEntry& entry) const;
    // Places for the workers in the carrier and those the creation table will make, at least 1.
    void sizeForCreation();

    PathVar brokerPath_;
    PathVar partsBuffer_;
    std::vector<NwWorker*> assignedWorkers_;
    ObjLink* heldBackRoot_ = nullptr;
    std::vector<WorkerCreationDataEntry> creationTable_;
    bool jobOrdersInPoolOnly_ = true;
    bool workersCanWorkRemotely_ = true;
    std::uint8_t travelMode_ = footpathsAndBeaming;
    std::int32_t workerKind_ = 0;
    std::uint8_t ownValues_ = 0x3f;
    FCoordinate3D position_;
    // The workers' numbers read, until they are resolved.
    std::vector<std::uint64_t> savedWorkers_;
};
