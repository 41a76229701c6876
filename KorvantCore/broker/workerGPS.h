// The walking state of a worker, part of its exporter: the route between its pool and a
// workplace and how far along it the worker is, and the walks themselves: to a workplace, home
// to the pool, out of a workplace, step by step along footpaths. How a worker travels is its
// pool's travel mode; along footpaths with beaming, a worker for whom no route exists is put at
// its destination at once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/transport/WalkPath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EventCtl;
class EventRecord;
class NwFootPath;
class NwObj;
class NwWorker;
class NwWorkerPool;
class NwWorkplace;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class WorkerExporter;

class KORVANT_CORE_API workerGPS {
public:
    static constexpr std::uint32_t noPathMessage = 9199;
    static constexpr std::uint32_t viewNeededMessage = 9747;
    static constexpr std::uint32_t notIn3DMessage = 9748;
    static constexpr std::uint32_t poolNotIn3DMessage = 9749;

    explicit workerGPS(WorkerExporter& owner) : owner_(&owner) {}
    ~workerGPS();
    workerGPS(const workerGPS&) = delete;
    workerGPS& operator=(const workerGPS&) = delete;

    // The route: index 0 is where the walk started or the pool, the last entry the destination.
    std::size_t routeSize() const { return route_.size(); }
    // The node at the index; null for an entry whose object is gone.
    NwObj* routeNode(std::size_t index) const;
    std::uint32_t currentPosition() const { return position_; }
    // While walking (not beamed): a line end, then a line per route node, "=> " before the one
    // at the current position; of a long route the first 13, "...", and the last.
    void appendRouteLines(std::string& text) const;
    bool goingHome() const { return goingHome_; }
    bool isWalking() const { return goingWork_ || goingHome_; }
    bool canMoveFreely() const { return canMovingFreely_; }
    void setCanMoveFreely(bool on) { canMovingFreely_ = on; }
    bool isMovingFreely() const { return isMovingFreely_; }
    // The distance walked on the current footpath, from its start.
    double fractional() const { return fractional_; }
    // The distance walked since the statistics were reset.
    double traveled() const { return traveled_; }
    void resetTraveled() { traveled_ = 0; }

    // The route holds only the pool, the worker at it.
    void startAtPool(NwWorkerPool& pool);
    // At home: not moving freely, at position 0 of a route that starts with its pool.
    bool isAtHome() const;

    // Brings the distances up to the controller's time.
    void updateWalkPosition(EventCtl* controller);
    // The worker becomes the workplace's assigned worker and walks there.
    void walkToWorkplace(NwWorkplace& workplace);
    // The same walk without binding the worker to the workplace; with `beam` no route is
    // searched. Put there without a route, the worker sends an idle assigned worker out; a busy
    // one keeps the workplace and the walk ends.
    void walkToWorkplaceUnreserved(NwWorkplace& workplace, bool beam);
    // The walk under way goes on at the exporter's new speed from where the worker is.
    void speedChanged(double previousSpeed);
    // Back to the pool.
    void walkHome();
    // The worker belongs to another pool now: on its way home, or standing in a pool, it walks
    // to the new one; on its way to work it goes on, and elsewhere it stays.
    void poolChanged();
    // At a move step: on to the next footpath of the route, or to its end.
    void stepOn(EventCtl& controller);
    // The end of a walk: at the destination, or home.
    void arrived();
    // The free stretch of a free walk begins: out of the pool, or back into it to walk home.
    void departFreely(EventCtl& controller);
    // A move step: a worker holding a free path that the step's sender does not keep departs
    // freely, any other steps on.
    void onMoveStep(EventRecord& record, EventCtl& controller);
    // The arrival at the end of a free walk, or at home.
    void onArrival(EventCtl& controller);
    // The free walk's path; none outside a free walk.
    const std::shared_ptr<WalkPath>& areaPath() const { return areaPath_; }
    // The flow group the worker's free walks count for; 0 for none.
    std::int32_t flowGroup() const { return flowGroup_; }
    void setFlowGroup(std::int32_t group) { flowGroup_ = group; }
    // The worker goes: the share of the free walk it walked counts for its flow group.
    void endWalk();
    // The worker leaves the workplace it is in at once and heads home.
    void sendOutOfWorkplace();
    // The route is cut to the pool and the worker put there.
    void returnToPool();
    // The footpath or workplace the worker is in goes: walking to work it is put at its
    // destination, else into its pool.
    void footpathRemoved(const NwObj& removed);
    // The footpaths changed: the route is searched anew from where the worker is, towards its
    // destination while that stays, else back to the pool, where a worker on its way to work
    // turns. Without a route a walking worker stops, unless its pool lets it be beamed. A free
    // walk keeps its path, unless its destination goes: then it turns home.
    void refreshRoute();
    // The workplace the worker waits to enter has room: still heading there, the worker steps
    // in now (a failed one once repaired). False when it no longer heads there.
    bool workplaceFreed(NwWorkplace& workplace);
    // Walking to work with the workplace as its destination.
    bool headsFor(const NwWorkplace& workplace) const;
    // A worker without a grant arrived at a workplace that does not keep it: it walks on when
    // the workplace is the last step of its route.
    void walkOnFrom(NwWorkplace& workplace);
    // The length of the route along the footpaths from where the worker stands to the target;
    // the largest double when there is none.
    double routeLength(NwObj& target);

    // "workerGPS {" with the route, position, distances and flags, "}"; nothing while the route
    // is empty.
    void writeTo(ObjFileWriter& writer) const;
    // The lines after "workerGPS" to the block's end. False when a count is damaged; the block
    // is read past then.
    bool readFrom(ObjFileReader& reader);
    // The route's numbers become objects; one without object is left empty, reported. A route
    // of an older file loses its empty entries and is beamed when it leads straight to a node
    // that is no footpath.
    void relocate();

private:
    NwWorker& worker() const;
    NwWorkerPool* pool() const;
    EventCtl* controller() const;
    // Whether the pool lets a worker without route be put at its destination.
    bool beamingAllowed() const;
    void setRoute(std::initializer_list<NwObj*> nodes);
    void clearRoute();
    // The node the worker is at now: its route node, else where it is located.
    NwObj* currentNode() const;
    // The route between its first and last entry, through the footpath network; false when
    // there is none.
    bool searchRoute();
    void walkTo(NwWorkplace& workplace, bool reserved, bool beam);
    // The statistics of a walk to a workplace starting: on the way to a job when the worker
    // serves one, carrying when it has units on, else walking without a job.
    void bookWalkToWorkplace();
    // Turned away from the workplace it waits for, the worker gives up its turn there at once.
    void leaveWaitingLine();
    // Into the node, as the walk goes on there; false when it cannot take the worker. A
    // workplace that refuses a worker walking there has it wait where it is, in turn.
    bool transferInto(NwObj& node);
    // The footpath at the position, entered: where the worker starts on it and when it leaves.
    void enterFootpath(NwFootPath& footpath);
    bool walksTowardsEnd() const { return reversed_ == goingHome_; }
    // Whether the footpath at the position runs against the route.
    bool footpathRunsAgainstRoute(const NwFootPath& footpath) const;
    void scheduleLeavingFootpath(const NwFootPath& footpath);
    void reportNoRoute(bool home);
    // Walking to work towards a destination that stays: neither it nor the worker is going,
    // nor the model, and it is not the node removed.
    bool keepsDestination(const NwObj* removed) const;
    // "areaPath" and its counts, then the points; false, no path kept, when the line does not
    // hold as many points as its count says.
    bool readAreaPath(ObjFileReader& reader);
    // The route of older files, "path": its count, then each node's number and the direction it
    // is passed in, below 0 against the route; false, no route kept, when the line holds fewer.
    bool readOlderRoute(ObjFileReader& reader);
    // The route relocated from a file older than the empty entries' removal.
    void convertOlderRoute();
    // The free path from where the worker stands to the destination's stored position; none,
    // reported unless a length is only measured, when the network has no route.
    std::shared_ptr<WalkPath> findFreePath(NwObj& destination);
    // The free walk goes on along the path; the share walked of the one before counts for the
    // flow group.
    void setAreaPath(std::shared_ptr<WalkPath> path);
    void reportFreeFailure(RouteNetwork::Failure failure, NwObj& destination);
    bool walkFreelyTo(NwObj& destination, bool home);

    WorkerExporter* owner_;
    std::vector<ObjLink*> route_;
    std::shared_ptr<WalkPath> areaPath_;
    // The route's numbers read, until they are resolved.
    std::vector<std::uint64_t> savedRoute_;
    // Of older files, per route entry read: 1 where the footpath runs against the route.
    std::vector<std::uint8_t> savedAgainstRoute_;
    std::uint32_t position_ = 0;
    double fractional_ = 0;
    double traveled_ = 0;
    std::int32_t flowGroup_ = 0;
    bool goingWork_ = false;
    bool goingHome_ = false;
    bool reversed_ = false;
    bool beaming_ = false;
    bool canMovingFreely_ = false;
    bool isMovingFreely_ = false;
    // While a route length is only measured, no search is reported.
    bool measuring_ = false;
    // Read from a file older than the empty entries' removal, until relocated.
    bool convertsOlderRoute_ = false;
};
