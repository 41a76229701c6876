// The walking network of one frame, for the workers that move freely over its floor: the
// world positions of its workplaces and worker pools, its stairs and, per height level, the
// outlines of its barred areas with the route graph over them. It is gathered from the 3D
// engine when a walk search needs it and belongs to the event controller of that frame until a
// search runs for another. Everything runs on the user-interface thread but the three words
// the watchdog reads while a graph is built.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkLevel.h"
#include "KorvantCore/transport/WalkPath.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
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

    // Why a search delivers no path.
    enum class Failure { none, noView, startNotIn3D, destinationNotIn3D, noPath };

    static RouteNetwork& shared();
    ~RouteNetwork();

    // The shortest free route over the floor of the controller's frame from the stored position
    // of the start object (or from the temporary start of a worker under way) to that of the
    // destination, both workplaces or worker pools; none, with the reason, when there is none.
    std::optional<WalkPath> findWalkPath(const NwObj* startObject,
                                         const FCoordinate3D* temporaryStart, EventCtl* controller,
                                         const NwObj& destination, Failure& failure);
    // The stored position of a workplace or worker pool; no level for any other object.
    static FCoordinate3D positionOf(const NwObj* object);
    // The network describes the scene no longer: the next search gathers it anew.
    void invalidate();
    bool isValid() const { return valid_; }

    // "Barred_Areas" with the owner's number and the level count and capacity, a "BA" line per
    // level with its outlines, the stairs; only while the network is valid.
    void writeBarredAreas(ObjFileWriter& writer) const;
    // Nothing unless the block comes next. A damaged block (an owner not found, a level count
    // below 1, above the capacity or above 256, outlines the line does not hold) is read past
    // with the console line and leaves the network to be gathered anew. True when taken.
    bool readBarredAreas(ObjFileReader& reader);
    std::size_t levelCount() const { return levels_.size(); }

    const std::vector<FCoordinate3DPair>& stairs() const { return stairs_; }
    const std::vector<FCoordinate3D>& terminalPoints() const { return terminals_; }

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

    ObjLink* owner_ = nullptr;
    bool valid_ = false;
    std::vector<FCoordinate3D> objects_;
    std::vector<FCoordinate3DPair> stairs_;
    std::vector<FCoordinate3D> terminals_;
    std::vector<std::unique_ptr<WalkLevel>> levels_;
};
