// The walking network of one frame, for the workers that move freely over its floor: the
// world positions of its workplaces and worker pools, its stairs and, per height level, the
// outlines of its barred areas with the route graph over them. It is gathered from the 3D
// engine when a walk search needs it and belongs to the event controller of that frame until a
// search runs for another. Everything runs on the user-interface thread but the three words
// the watchdog reads while a graph is built.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/WalkCounterTable.h"
#include "KorvantCore/transport/WalkFlowGroups.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkLevel.h"
#include "KorvantCore/transport/WalkPath.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EventCtl;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class Vantrix3dAPI;

class KORVANT_CORE_API RouteNetwork {
public:
    static constexpr std::size_t maxLevels = 256;
    static constexpr std::uint32_t tooManyLevelsMessage = 8066;
    static constexpr std::uint32_t unreachableObjectsMessage = 9750;
    // At most this many objects are named in the report of unreachable ones.
    static constexpr std::size_t namedUnreachable = 8;

    // Why a search delivers no path.
    enum class Failure { none, noView, startNotIn3D, destinationNotIn3D, noPath, aborted };

    static RouteNetwork& shared();
    ~RouteNetwork();

    // The shortest free route over the floor of the controller's frame from the stored position
    // of the start object (or from the temporary start of a worker under way) to that of the
    // destination, both workplaces or worker pools; none, with the reason, when there is none.
    // A path between the stored positions is kept and shared by every walker of that route.
    std::shared_ptr<WalkPath> findWalkPath(const NwObj* startObject,
                                           const FCoordinate3D* temporaryStart,
                                           EventCtl* controller, const NwObj& destination,
                                           Failure& failure);
    // The stored position of a workplace or worker pool; no level for any other object.
    static FCoordinate3D positionOf(const NwObj* object);
    // The network describes the scene no longer: the next search gathers it anew. The counts
    // of the kept paths are handed over first.
    void invalidate();

    // The flow groups whose receivers take the counts of the walks.
    WalkFlowGroups& flowGroups() { return flowGroups_; }
    const WalkCounterTable& walkCounters() const { return walkCounters_; }
    // A walker of the group walked the path to its end, or to the share of its length.
    void countWalk(WalkPath& path, std::int32_t group);
    void countPartialWalk(WalkPath& path, std::int32_t group, std::int32_t thousandths);
    // The counts of every kept path go to the flow groups and start again at 0.
    void flushWalkCounters();
    // The walks counted since the last hand-over go to no diagram.
    void discardWalkCounters() { walkCounters_.discardCounts(); }
    // The flow groups were renumbered (WalkCounterTable::renumberGroups).
    void remapWalkCache(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
        walkCounters_.renumberGroups(pairs);
    }
    bool isValid() const { return valid_; }

    // "Barred_Areas" with the owner's number and the level count and capacity, a "BA" line per
    // level with its outlines, the stairs; only while the network is valid.
    void writeBarredAreas(ObjFileWriter& writer) const;
    // Nothing unless the block comes next. A damaged block (an owner not found, a level count
    // below 1, above the capacity or above 256, outlines the line does not hold) is read past
    // with the console line and leaves the network to be gathered anew. True when taken.
    bool readBarredAreas(ObjFileReader& reader);
    std::size_t levelCount() const { return levels_.size(); }
    // The record of the level; null while it has none.
    const WalkLevel* findLevel(std::int32_t level) const;
    // The workplaces and worker pools of the level whose walking points the graph could not
    // link (inside barred areas), in frame order; empty when all are reachable.
    std::vector<NwObj*> unreachableObjects(const WalkLevel& level) const;
    // The list of the report: the names, the first after four blanks, joined by ",\n    ", a
    // line end, or ", …" and a line end after the eighth when there are more.
    static std::string unreachableList(const std::vector<NwObj*>& objects);

    const std::vector<FCoordinate3DPair>& stairs() const { return stairs_; }

    // What the 3D engine draws. The barred areas of every level, the last level first, when
    // the network is valid for the frame's controller; the stairs always.
    const std::vector<FCoordinate3DPair>& barredAreas(NwObj* frame,
                                                      std::vector<HeightAndContours>& out) const;
    // The positions of the workplaces and pools, gathered anew unless the network holds the
    // frame's; the levels of the walking points not yet in the list are added to it.
    const std::vector<FCoordinate3D>& workplaceCoordinates(NwObj* frame,
                                                           std::vector<std::int32_t>& levels);
    // The route graph of a frame of the class library as segments of six floats (x, y and
    // height of both ends), each link once: the network's own graphs when it is the frame's,
    // else a graph of the walking level built for the call, the network staying as it was.
    void workerAreaPaths(NwObj* frame, std::vector<float>& out);

    // The protocol with the watchdog: odd while a graph is built, the work left (-1, 0..80),
    // and its abort request (0 idle, 1 watched, 2 abort requested).
    std::atomic<int> busyCounter{0};
    std::atomic<int> remainingWork{-1};
    std::atomic<int> abortState{0};

private:
    RouteNetwork() = default;
    EventCtl* owner() const;
    // The positions, footpaths and stairs of the frame from the engine, then the walking
    // points.
    void collectWalkingData(NwObj& frame, Vantrix3dAPI& engine);
    void collectWalkingObjects(NwObj& frame, Vantrix3dAPI& engine);
    void buildTerminalList();
    WalkLevel& levelRecord(std::int32_t level, NwObj& frame, Vantrix3dAPI& engine);
    // The level's record with its graph built; unreachable walking points are reported. Null
    // when the watchdog aborted the build: the request is taken and a running simulation
    // stops.
    WalkLevel* builtLevel(std::int32_t level, NwObj& frame, Vantrix3dAPI& engine);
    // Level 0 when a walking point lies on it, else the first point's level.
    std::int32_t displayLevel() const;
    // The cost of a step: its length, a metre of height counting as three.
    static double stepCost(const FCoordinate3D& a, const FCoordinate3D& b);
    // The shortest route from the node of the first level to the destination over the stair
    // runs, as many as it takes, through any levels; none when no run leads there.
    std::optional<WalkPath> overStairs(WalkLevel& first, std::int32_t from,
                                       const FCoordinate3D& destination, NwObj& frame,
                                       Vantrix3dAPI& engine);

    WalkFlowGroups flowGroups_;
    WalkCounterTable walkCounters_{flowGroups_};
    ObjLink* owner_ = nullptr;
    bool valid_ = false;
    // A build of the search under way was aborted.
    bool buildAborted_ = false;
    std::vector<FCoordinate3D> objects_;
    // The workplaces and pools met, with the positions they were given.
    std::vector<std::pair<NwObj*, FCoordinate3D>> located_;
    std::vector<FCoordinate3DPair> stairs_;
    // The polylines of the footpaths with distinct ends, then the stair runs: the links between
    // walking points that the graphs follow.
    std::vector<std::vector<FCoordinate3D>> links_;
    std::vector<FCoordinate3D> terminals_;
    std::vector<std::unique_ptr<WalkLevel>> levels_;
};
