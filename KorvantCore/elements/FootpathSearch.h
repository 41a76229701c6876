// The route search over the connector network that workers walk: footpaths, workplaces, worker
// pools and whatever else connectors join, frame interfaces looked through. Only footpaths cost
// their length; every other object is crossed for nothing. Vehicles search over tracks with the
// same storage, each track costing its element's length times its weighting. One search storage
// serves the whole program: searches run on the user-interface thread one at a time, and the stores
// are only reset between them, so that a search allocates nothing once they have grown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class BaseNode;
class NwArc;
class OLObject;
class ProdElement;
class TolvaneObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API FootpathSearch {
public:
    static constexpr double unreachable = std::numeric_limits<double>::max();

    static FootpathSearch& shared();

    // The route's first two entries are the start and the target; afterwards it holds the
    // route from the start to the target. The length of its footpaths before the target, or
    // the largest double with the route [start, target] when the target cannot be reached.
    double shortestRoute(std::vector<BaseNode*>& route);
    // From the start, the first of the candidates reached (their order breaks ties) and its
    // distance; -1 with the largest double when none is reachable.
    int nearestOf(BaseNode& start, const std::vector<BaseNode*>& candidates, double& length);
    // The objects next to the object, in both directions (an object may appear twice). The list
    // stays valid until the next search.
    const std::vector<BaseNode*>& neighbours(BaseNode& object);
    // A drive over track elements, the lanes of two-lane tracks apart, from the start element to
    // the destination, forwards or backwards; `weighting` names the tracks' user-defined
    // attribute that weights their lengths (null for none).
    // Sensors of the tracks whose target is the destination are points at which it is
    // reached; on the start track only those ahead of `startPosition`.
    struct TrackQuery {
        ProdElement* start;
        TolvaneObject* destination;
        bool backwards;
        const ZYQ_TableStringEntry* weighting;
        double startPosition = 0;
    };
    // The cost of the shortest drive, the route from the start to the destination in `route`:
    // the elements driven, then the destination; the largest double when there is none. A
    // weighting attribute that is not real ends the search without route and names its track
    // in `badlyWeighted`.
    double trackRoute(const TrackQuery& query, std::vector<TolvaneObject*>& route,
                      BaseNode*& badlyWeighted);
    // What a drive to the object looks for: a lane itself, another element its station's
    // node, a node itself; none for anything else.
    static TolvaneObject* trackDestination(OLObject* object);
    // The node an object stands for in the network: an element its station's node.
    static BaseNode* searchedNode(OLObject* object);
    // A track's weighting factor: 1 without attribute of the name, none when it is not real; a
    // negative factor closes the track.
    static std::optional<double> weightingFactor(BaseNode& track, const ZYQ_TableStringEntry* name);
    // Whether a vehicle driving the way given leaves its track over the connector: forwards at
    // the track's end point, an outgoing connector that does not leave flipped or an incoming
    // one that arrives flipped; backwards at its start point.
    static bool drivesOver(const NwArc& arc, bool outgoing, bool backwards);

    // After a model is closed the large stores are given back.
    void trim();

    // What a node costs to cross: its length for a footpath, else 0.
    static double crossingCost(const BaseNode& node);

private:
    struct Record {
        double distance;
        std::int32_t predecessor;
        std::int32_t heapPosition;
    };
    static constexpr std::size_t bucketCount = 128;

    void collectNeighbours(std::vector<BaseNode*>& list, BaseNode& start, bool direction);
    void expandInterface(std::vector<BaseNode*>& list, std::size_t& layerEnd, BaseNode& gate,
                         bool direction);
    static void place(std::vector<BaseNode*>& list, std::size_t& layerEnd, BaseNode* object,
                      bool intoLayer);
    // Dijkstra's search from the start to the target (records 0 and 1), read back into the
    // route start first; [start, target] when the target cannot be reached.
    template <class Place> double searchBetween(std::vector<Place*>& route);
    // Dijkstra's loop until the heap's root is one of the target records 1 .. targets - 1, or
    // nothing reachable is left.
    void settle(std::int32_t targets);
    // The destination reached at the sensors of the track of the record that names it. A
    // sensor behind the start sends the search round to the start track once more.
    void relaxSensors(std::int32_t record, double reached);
    // The elements a vehicle reaches from the track element over its connectors in the
    // query's direction, or the destination where it is reached.
    const std::vector<TolvaneObject*>& trackNeighbours(TolvaneObject& place);
    // What crossing the place costs in the running search; the largest double closes it.
    double cost(TolvaneObject& place);
    // The place reached from the record `from` at the distance: known ones are shortened.
    void relax(std::int32_t from, double distance, TolvaneObject* place);

    void clearIndex();
    // Empty but for the target (record 1) and the start (record 0).
    void resetIndex();
    void indexInsert(const TolvaneObject* object, std::int32_t record);
    std::int32_t* indexFind(const TolvaneObject* object);
    std::int32_t addRecord(double distance, std::int32_t predecessor);
    void siftUp(std::int32_t position);
    void siftDown();
    std::int32_t popRoot();

    // Footpath searches hold nodes only, track searches elements and their destination.
    std::vector<TolvaneObject*> nodes_;
    std::vector<Record> records_;
    std::vector<std::int32_t> heap_;
    std::array<std::vector<std::pair<const TolvaneObject*, std::int32_t>>, bucketCount> index_;
    std::vector<BaseNode*> visitedInterfaces_;
    std::vector<BaseNode*> neighbours_;
    std::vector<BaseNode*> secondDirection_;
    std::vector<TolvaneObject*> trackSteps_;
    // The running search over tracks; null while footpaths are searched.
    const TrackQuery* tracks_ = nullptr;
    BaseNode* badlyWeighted_ = nullptr;
};
