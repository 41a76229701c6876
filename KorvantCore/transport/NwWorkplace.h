// "A place attached to a station where the worker can perform a job at, or carry mobile units
// from or to." A workplace names the station it serves by a path and registers with it; the
// station's importers send their workers to its workplaces. It is bound to at most one worker
// at a time (its assigned worker), holds the worker standing in it and tells the station's
// importer when a worker arrives. Its position in the 3D scene is where freely walking workers
// go.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/NameList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkingNodeDeletion.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>

class EventCtl;
class MatToken;
class MemberTable;
class NwArc;
class NwWorker;
class ResImporter;
class TransientObject;

class KORVANT_CORE_API NwWorkplace : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;

    static constexpr std::uint32_t occupiedMessage = 8385;
    static constexpr std::uint32_t notAWalkTargetMessage = 9705;
    static constexpr std::uint32_t notATableMessage = 8754;
    // Which values the workplace holds itself rather than following its origin.
    enum OwnValue : std::uint8_t { ownServices = 1, ownStation = 2, ownStays = 4 };

    // A new workplace holds all three values; one made from another copies them, holding none
    // when derived (mode 0 and 1), all in a new class (mode 2), as the other does in copies.
    NwWorkplace(NwWorkplace* templateObject, int mode);
    // The workplace leaves its station's list.
    ~NwWorkplace() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    const PathVar& stationPath() const { return stationPath_; }
    // The station the path resolves to: a node with importers; null while unassigned.
    Node* station() const { return station_; }
    // 0, or 8385 when the workplace (or a derived one that follows it) is bound to a worker and
    // the path leads elsewhere; then nothing changes. Sets the path as own and resolves it.
    std::uint32_t assignToStation(const PathVar& path);
    // The path relative to the workplace's frame: the workplace moves from the old station's
    // list to the new one's; derived workplaces that follow it take the path and resolve too.
    void resolveStation();
    // A copy of a workplace serves the object given from now on: its path is made to lead
    // there when it no longer does from the copy's place (refused as assignToStation refuses
    // a path, with 8385), and the workplace is assigned as the path resolves.
    std::uint32_t bindToStation(NwObj& station);
    // The station goes: the workplace is unassigned.
    void stationGone() { station_ = nullptr; }

    const NameList& supportedServices() const { return services_; }
    void setSupportedServices(const NameList& services);
    // An empty list supports every service.
    bool supportsService(const char* service) const;
    // The time a worker takes to load a unit here and to unload one, drawn from the station's
    // stream; none without a station.
    double drawLoadTime(MatToken* unit) { return drawTime(loadTime_, unit); }
    double drawUnloadTime(MatToken* unit) { return drawTime(unloadTime_, unit); }
    bool workerStaysHere() const { return staysHere_; }
    void setWorkerStaysHere(bool on);
    bool ownsValue(OwnValue value) const { return (ownValues_ & value) != 0; }
    // The value is the origin's again and follows it; without origin it stays the workplace's.
    // Taking the origin's station path may be refused as assignToStation refuses one (8385),
    // and then nothing changes.
    std::uint32_t followOrigin(OwnValue value);
    const DistributedTime& loadTime() const { return loadTime_; }
    const DistributedTime& unloadTime() const { return unloadTime_; }
    // The time as given, the workplace's own; not own, the origin's shared again (without
    // origin the workplace keeps it as its own). Derived workplaces learn of it when the
    // workplace hands its values down.
    void setLoadTime(const DistributedTime& time, bool own) { setTime(loadTime_, time, own); }
    void setUnloadTime(const DistributedTime& time, bool own) { setTime(unloadTime_, time, own); }

    // The worker the workplace is bound to (it may still be on its way); null when free.
    NwWorker* assignedWorker() const { return assignedWorker_; }
    // Released, the workplace calls the first worker waiting to enter.
    void setAssignedWorker(NwWorker* worker);
    // The worker standing in the workplace; null when nobody is there.
    NwWorker* presentWorker() const { return present_; }
    // Whether the worker may enter now. Workers waiting to enter go in the order they came,
    // the worker bound here before them. Another worker standing here keeps the workplace while
    // it has a job, carries units, is leaving or finds no way out at once, and so does another
    // bound here while it has a job or carries units; an idle one of them is sent on to make
    // room.
    bool admits(NwWorker& worker);
    // The worker stands in the workplace from now on, bound to it; the station learns of the
    // arrival. Idle there, it lets the first worker waiting to enter come.
    void takeWorker(EventCtl* controller, NwWorker& worker);
    // The worker no longer stands here: the first worker waiting to enter is called.
    void letWorkerGo(NwWorker& worker);
    // Workers refused entry wait for the workplace in the order they came.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    BlockingList* blockingList() override { return &waiting_; }
    void releaseBlocked(TolvaneObject* waiting) override;
    // The worker stands here now: with a grant, the importer whose request the worker serves
    // goes on with its station's work once every worker granted to it is there.
    void workerArrived(NwWorker& worker);

    // Where the workplace stands in the 3D scene; no level while it has no 3D object.
    const FCoordinate3D& worldPosition() const { return position_; }
    void setWorldPosition(const FCoordinate3D& position) { position_ = position; }

    bool checkNewSuccessorArc(NwArc* arc, Refusal& refusal) override;
    void simReset(EventCtl& controller) override;
    // The deletion is counted with those of the other footpaths and workplaces going with it.
    void prepareDelete(TolvaneObject* root) override;
    // The worker standing here is put into its pool; the last of the footpaths and workplaces
    // deleted together sends the workers walking to them home.
    void destroyNow() override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwWorkplace {", the own station path, services and stays flag, the assigned worker's
    // number, the position, the worker standing here as an object block, the workers waiting
    // to enter, the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

private:
    bool readOwnKey(const char* keyword, ObjFileReader& reader);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void routeLengthMember(MemberAccess& request);
    // Whether this workplace, or a derived one that follows it in the station path, is bound
    // to a worker while the path leads away from its station.
    bool stationChangeBlocked(const PathVar& path) const;
    template <class Take> void handDown(OwnValue value, const Take& take);
    double drawTime(DistributedTime& time, MatToken* unit);
    void setTime(DistributedTime& held, const DistributedTime& time, bool own);
    NwWorkplace* originWorkplace() const;
    // The supported services as an array of texts; written from one, repeated and empty
    // names dropped (any other value is refused).
    void servicesAsArray(TransientObject& result) const;
    void servicesMember(const TransientObject& value, TransientObject& result);
    // The outdated table members: the services into column 1 of the table, or read from it.
    void servicesTableMember(bool setting, MemberAccess& request);
    // A loading or unloading time as a member; a refused value leaves the time as it was.
    bool accessTime(DistributedTime NwWorkplace::*time, MemberAccess& request);
    void leaveStation();
    // During a run, the workers granted to the station that found no workplace there come to
    // this one.
    void callWaitingWorkers();
    // The importer of the station whose request the worker serves; null when none.
    ResImporter* importerServedBy(const NwWorker& worker) const;
    // The first waiting worker still heading here steps in; those no longer heading here stop
    // waiting.
    void callNextWaiting();
    // The first waiting worker still heading here; null when none.
    NwWorker* firstInLine() const;
    // No worker waits here any more.
    void dropWaiting();
    // The object no longer waits here; a worker waiting for nothing else stops waiting.
    void endWait(TolvaneObject& waiting);

    PathVar stationPath_;
    Node* station_ = nullptr;
    NameList services_;
    // Shared with the origin's until the workplace sets them.
    DistributedTime loadTime_;
    DistributedTime unloadTime_;
    NwWorker* assignedWorker_ = nullptr;
    NwWorker* present_ = nullptr;
    BlockingList waiting_;
    // While a worker asks to enter, the room made for it calls nobody else.
    bool admitting_ = false;
    FCoordinate3D position_;
    WalkingNodeDeletion deletion_;
    bool staysHere_ = false;
    std::uint8_t ownValues_ = ownServices | ownStation | ownStays;
    // The assigned worker's number read, until it is resolved.
    std::uint64_t savedAssigned_ = 0;
};
