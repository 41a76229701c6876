/*
 * Searches ways with Dijkstra's algorithm, either over footpaths between nodes or over tracks
 * between their conveying elements. nodes_ and records_ run in parallel: record i holds the
 * distance, the predecessor and the heap position of place i, and index_ leads from a place to its
 * record. The start is record 0 and the targets follow from 1. settle is the loop of both kinds of
 * search, and tracks_, set only during trackRoute, chooses between them. The stores are members
 * that the searches share, so one search must end before the next begins.
 */
#include "KorvantCore/elements/FootpathSearch.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isGate(const BaseNode* node) {
    return node && node->getClass() == Interface::Class();
}

bool flipsPredecessor(const NwArc& arc) {
    return (arc.flags() & NwArc::flipPred) != 0;
}

bool flipsSuccessor(const NwArc& arc) {
    return (arc.flags() & NwArc::flipSucc) != 0;
}

bool holds(const std::vector<BaseNode*>& list, const BaseNode* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// A node not reached yet that a walk may cross: one being deleted is no way any more.
bool newWay(const std::vector<BaseNode*>& list, const BaseNode* node) {
    return node && !node->hasFlag(NwObj::flagDeleted) && !holds(list, node);
}

// Asks for a quarter more and 4: from capacity 0 to 4, then 9, then 15. It must run before the
// push, since a push into a full vector grows by the library's own rule.
template <class T> void growLikeTheStores(std::vector<T>& store) {
    if (store.size() == store.capacity())
        store.reserve(store.capacity() + store.capacity() / 4 + 4);
}

} // namespace

FootpathSearch& FootpathSearch::shared() {
    static FootpathSearch search;
    return search;
}

double FootpathSearch::crossingCost(const BaseNode& node) {
    return node.isKindOf(NwFootPath::Class()) ? static_cast<const NwFootPath&>(node).length() : 0;
}

// Neighbours

void FootpathSearch::place(std::vector<BaseNode*>& list, std::size_t& layerEnd, BaseNode* object,
                           bool intoLayer) {
    growLikeTheStores(list);
    // For the present layer the object goes in at layerEnd: the list s, a, x with layerEnd 2 takes
    // b as s, a, b, x with layerEnd 3.
    if (!intoLayer || layerEnd >= list.size()) {
        list.push_back(object);
        if (intoLayer)
            ++layerEnd;
        return;
    }
    // The object at the layer's end moves to the end of the list.
    list.push_back(list[layerEnd]);
    list[layerEnd++] = object;
}

// A gate met on the way is not listed: the walk passes through it to the nodes beyond, and by
// recursion through gates connected to gates. visitedInterfaces_ ends that recursion where gates
// form a ring. The connectors of a gate are followed whatever their flag at the gate, so only the
// flag at the far end decides the layer.
void FootpathSearch::expandInterface(std::vector<BaseNode*>& list, std::size_t& layerEnd,
                                     BaseNode& gate, bool direction) {
    if (holds(visitedInterfaces_, &gate))
        return;
    growLikeTheStores(visitedInterfaces_);
    visitedInterfaces_.push_back(&gate);
    for (std::int32_t i = gate.successors().count() - 1; i >= 0; --i) {
        NwArc& arc = *gate.successors().at(i);
        BaseNode* next = arc.succNode();
        if (isGate(next))
            expandInterface(list, layerEnd, *next, direction);
        else if (newWay(list, next))
            place(list, layerEnd, next, flipsSuccessor(arc) == direction);
    }
    for (std::int32_t i = gate.predecessors().count() - 1; i >= 0; --i) {
        NwArc& arc = *gate.predecessors().at(i);
        BaseNode* previous = arc.predNode();
        if (isGate(previous))
            expandInterface(list, layerEnd, *previous, direction);
        else if (newWay(list, previous))
            place(list, layerEnd, previous, flipsPredecessor(arc) != direction);
    }
}

// Walks the connectors in layers: the nodes before layerEnd are expanded in the present direction,
// those behind it in the opposite one. A connector whose two flags differ keeps the direction, so
// its node joins the present layer and the loop still reaches it as layerEnd grows. A node already
// listed is not added again, which ends the walk.
void FootpathSearch::collectNeighbours(std::vector<BaseNode*>& list, BaseNode& start,
                                       bool direction) {
    list.clear();
    list.push_back(&start);
    std::size_t layerBegin = 0;
    std::size_t layerEnd = 1;
    while (true) {
        for (std::size_t i = layerBegin; i < layerEnd; ++i) {
            BaseNode& node = *list[i];
            for (std::int32_t k = node.successors().count() - 1; k >= 0; --k) {
                NwArc& arc = *node.successors().at(k);
                if (flipsPredecessor(arc) == direction)
                    continue;
                BaseNode* next = arc.succNode();
                if (isGate(next))
                    expandInterface(list, layerEnd, *next, direction);
                else if (newWay(list, next))
                    place(list, layerEnd, next, flipsPredecessor(arc) != flipsSuccessor(arc));
            }
            for (std::int32_t k = node.predecessors().count() - 1; k >= 0; --k) {
                NwArc& arc = *node.predecessors().at(k);
                if (flipsSuccessor(arc) != direction)
                    continue;
                BaseNode* previous = arc.predNode();
                if (isGate(previous))
                    expandInterface(list, layerEnd, *previous, direction);
                else if (newWay(list, previous))
                    place(list, layerEnd, previous, flipsPredecessor(arc) != flipsSuccessor(arc));
            }
        }
        direction = !direction;
        if (list.size() <= layerEnd)
            break;
        layerBegin = layerEnd;
        layerEnd = list.size();
    }
    // The start is no neighbour of itself.
    list.front() = list.back();
    // The last node has taken the start's place; with the start alone the list ends empty.
    list.pop_back();
}

// Both directions are walked in turn, so a node may appear twice; relax copes, as the second offer
// is no shorter. The next call overwrites the returned list.
const std::vector<BaseNode*>& FootpathSearch::neighbours(BaseNode& object) {
    collectNeighbours(neighbours_, object, false);
    collectNeighbours(secondDirection_, object, true);
    neighbours_.insert(neighbours_.end(), secondDirection_.begin(), secondDirection_.end());
    visitedInterfaces_.clear();
    if (visitedInterfaces_.capacity() > 128)
        visitedInterfaces_.shrink_to_fit();
    return neighbours_;
}

// Searches

template <class Place> double FootpathSearch::searchBetween(std::vector<Place*>& route) {
    // route comes in as start and destination and goes out as the whole way with both ends. If the
    // destination is not reached, or is the start itself, the two entries stay.
    route.resize(2);
    if (route[0] == route[1])
        return 0;
    nodes_.assign({route[0], route[1]});
    records_.clear();
    heap_.clear();
    resetIndex();
    addRecord(0, 0);
    addRecord(unreachable, 0);
    settle(2);
    if (records_[1].distance == unreachable)
        return unreachable;
    route.clear();
    // Follows the predecessors back from the destination. The loop ends at record 0 and not at the
    // start's place, since a track way that returns to its start has a second record for it and
    // lists it twice.
    for (std::int32_t at = 1; at != 0; at = records_[at].predecessor)
        route.push_back(static_cast<Place*>(nodes_[at]));
    route.push_back(static_cast<Place*>(nodes_[0]));
    std::reverse(route.begin(), route.end());
    return records_[1].distance;
}

double FootpathSearch::shortestRoute(std::vector<BaseNode*>& route) {
    return searchBetween(route);
}

int FootpathSearch::nearestOf(BaseNode& start, const std::vector<BaseNode*>& candidates,
                              double& length) {
    length = unreachable;
    if (candidates.empty())
        return -1;
    nodes_.assign(1, &start);
    records_.clear();
    heap_.clear();
    clearIndex();
    indexInsert(&start, 0);
    addRecord(0, 0);
    for (BaseNode* candidate : candidates) {
        // A repeated candidate and the start itself are in the index already and get no record.
        // Candidates A, B, A use records 1 and 2, and the lookup at the end gives the first
        // position of A, 0.
        if (indexFind(candidate))
            continue;
        indexInsert(candidate, static_cast<std::int32_t>(nodes_.size()));
        nodes_.push_back(candidate);
        addRecord(unreachable, 0);
    }
    const std::int32_t reached = [&] {
        const std::int32_t targets = static_cast<std::int32_t>(nodes_.size());
        settle(targets);
        return heap_.empty() ? -1 : heap_.front();
    }();
    if (reached <= 0 || records_[reached].distance == unreachable)
        return -1;
    length = records_[reached].distance;
    return static_cast<int>(std::find(candidates.begin(), candidates.end(), nodes_[reached]) -
                            candidates.begin());
}

// Takes the nearest open place, offers its neighbours a way over it, and repeats until a target,
// one of the records 1 to targets - 1, is at the top of the heap. The target is not popped:
// nearestOf reads it there, and its own cost does not count.
void FootpathSearch::settle(std::int32_t targets) {
    while (!heap_.empty()) {
        const std::int32_t root = heap_.front();
        if (root >= 1 && root < targets)
            return;
        popRoot();
        const double reached = records_[root].distance;
        // The top is the nearest, so whatever is left in the heap is unreachable too.
        if (reached == unreachable)
            return;
        const double crossing = cost(*nodes_[root]);
        if (badlyWeighted_) {
            heap_.clear();
            return;
        }
        // A barred track can be reached, but neither its sensors nor its connectors lead on.
        if (crossing == unreachable)
            continue;
        // A distance covers the places before a place and not the place itself: a start that costs
        // 4 offers its neighbours 4, and one of these that costs 6 offers 10.
        const double through = reached + crossing;
        if (tracks_) {
            relaxSensors(root, reached);
            for (TolvaneObject* next : trackNeighbours(*nodes_[root]))
                relax(root, through, next);
        } else {
            for (BaseNode* next : neighbours(static_cast<BaseNode&>(*nodes_[root])))
                relax(root, through, next);
        }
    }
}

// Offers a place a way over the record from. A settled place has heap position -1 and keeps its
// distance, which relies on costs not being negative; an open one takes a shorter offer and moves
// up the heap.
void FootpathSearch::relax(std::int32_t from, double distance, TolvaneObject* place) {
    if (std::int32_t* known = indexFind(place)) {
        Record& record = records_[*known];
        if (distance < record.distance && record.heapPosition >= 0) {
            record.distance = distance;
            record.predecessor = from;
            siftUp(record.heapPosition);
        }
        return;
    }
    const std::int32_t added = addRecord(distance, from);
    indexInsert(place, added);
    growLikeTheStores(nodes_);
    nodes_.push_back(place);
}

// The cost of a track is its weighted length: a length of 20 with a factor of 1.5 costs 30, and a
// factor below 0 bars the track. An element without a station node costs nothing. A weighting of
// the wrong type is noted in badlyWeighted_, on which settle gives up.
double FootpathSearch::cost(TolvaneObject& place) {
    if (!tracks_)
        return crossingCost(static_cast<BaseNode&>(place));
    auto* element = dynamic_cast<ProdElement*>(&place);
    BaseNode* track = element ? element->stationNode() : nullptr;
    if (!track)
        return 0;
    const std::optional<double> factor = weightingFactor(*track, tracks_->weighting);
    if (!factor) {
        badlyWeighted_ = track;
        return unreachable;
    }
    return *factor < 0 ? unreachable : element->length() * *factor;
}

// Tracks

BaseNode* FootpathSearch::searchedNode(OLObject* object) {
    if (auto* element = dynamic_cast<ProdElement*>(object))
        return element->stationNode();
    return dynamic_cast<BaseNode*>(object);
}

// A lane stays the element itself, so that the search can end in just that lane; other elements
// give way to their station's node, which trackNeighbours compares with the objects at the
// connectors.
TolvaneObject* FootpathSearch::trackDestination(OLObject* object) {
    if (auto* lane = dynamic_cast<PE_PassiveLane*>(object))
        return lane;
    return searchedNode(object);
}

std::optional<double> FootpathSearch::weightingFactor(BaseNode& track,
                                                      const ZYQ_TableStringEntry* name) {
    // No name or no such attribute means unweighted, while an attribute that is not a real gives
    // nullopt, so that cost can tell the two apart.
    FreeAttr* attribute = name ? track.findAttribute(name) : nullptr;
    if (!attribute)
        return 1.0;
    if (attribute->type() != FreeAttr::typeReal)
        return std::nullopt;
    TransientObject value;
    attribute->getValue(value, &track);
    return value.numericValue();
}

// A sensor on the line may lead to the destination too; the way then ends at the sensor, and only
// the part of the line up to it counts. Driven backwards over a length of 50, a sensor at 20 adds
// 30 times the factor.
void FootpathSearch::relaxSensors(std::int32_t record, double reached) {
    TolvaneObject& place = *nodes_[record];
    const auto* line = dynamic_cast<const PE_PassiveLine*>(&place);
    BaseNode* node = line ? line->stationNode() : nullptr;
    if (!node || line->sensors().count() == 0)
        return;
    BaseNode& track = *node;
    const bool backwards = tracks_->backwards;
    const double factor = weightingFactor(track, tracks_->weighting).value_or(1);
    for (std::int32_t i = line->sensors().count() - 1; i >= 0; --i) {
        const Sensor& sensor = *line->sensors().at(i);
        const PathVar* target = sensor.destination();
        if (!target || target->isVoid() || sensor.isOutOfRange() ||
            target->resolveObject(track.location()) != nodes_[1])
            continue;
        const double at = sensor.absolutePosition();
        if (record == 0 &&
            (backwards ? at >= tracks_->startPosition : at <= tracks_->startPosition)) {
            // Passed already: reached only by leaving the track and coming back to it.
            std::int32_t* entry = indexFind(&place);
            // The test for 0 lets this happen once: the start's place then points to a second,
            // still unreachable record, which relax can shorten when a way returns. Settled under
            // a number other than 0, it has all its sensors ahead again.
            if (entry && *entry == 0) {
                *entry = addRecord(unreachable, 0);
                growLikeTheStores(nodes_);
                nodes_.push_back(&place);
            }
            continue;
        }
        const double through = reached + (backwards ? line->length() - at : at) * factor;
        Record& goal = records_[1];
        if (through < goal.distance && goal.heapPosition >= 0) {
            goal.distance = through;
            goal.predecessor = record;
            siftUp(goal.heapPosition);
        }
    }
}

// The flag has the opposite sense of the direction in collectNeighbours: false takes outgoing
// connectors not flipped at this end and incoming ones that are.
bool FootpathSearch::drivesOver(const NwArc& arc, bool outgoing, bool backwards) {
    return outgoing ? flipsPredecessor(arc) == backwards : flipsSuccessor(arc) != backwards;
}

const std::vector<TolvaneObject*>& FootpathSearch::trackNeighbours(TolvaneObject& place) {
    trackSteps_.clear();
    // The start may stand on another element than a track's, a source's for one.
    auto* element = dynamic_cast<ProdElement*>(&place);
    BaseNode* node = element ? element->stationNode() : nullptr;
    if (!node)
        return trackSteps_;
    BaseNode& track = *node;
    // Lane B runs against its track, so it leaves where lane A arrives.
    const auto* lane = dynamic_cast<const PE_PassiveLane*>(element);
    const bool laneTest = lane && lane->isSecondLane();
    // Lane B and driving backwards each turn the way round, so together they cancel: lane B driven
    // backwards leaves over the same connectors as lane A driven forwards.
    const bool forwardState = laneTest != tracks_->backwards;
    TolvaneObject* destination = tracks_->destination;
    // The connector's flag at this track tells whether it is driven along the lane's way: only
    // then may a track with one lane, or the destination, follow.
    auto step = [&](NwArc& arc, bool outgoing) {
        BaseNode* object = outgoing ? arc.getRealSuccessor(nullptr) : arc.getRealPredecessor();
        if (!object)
            return;
        const bool along = (outgoing ? flipsPredecessor(arc) : flipsSuccessor(arc)) == laneTest;
        TolvaneObject* reached = nullptr;
        if (object == destination && (along || object->isKindOf(Nw2Way::Class())))
            reached = object;
        else if (object->isKindOf(NW_Way::Class()) && along)
            reached = PE_PassiveLine::ofNode(object);
        else if (auto* lanes = dynamic_cast<Nw2Way*>(object))
            reached = lanes->laneElement(lanes->laneEnteredOver(arc, outgoing, laneTest));
        if (reached) {
            growLikeTheStores(trackSteps_);
            trackSteps_.push_back(reached);
        }
    };
    for (std::int32_t i = 0; i < track.successors().count(); ++i)
        if (NwArc& arc = *track.successors().at(i); drivesOver(arc, true, forwardState))
            step(arc, true);
    for (std::int32_t i = 0; i < track.predecessors().count(); ++i)
        if (NwArc& arc = *track.predecessors().at(i); drivesOver(arc, false, forwardState))
            step(arc, false);
    return trackSteps_;
}

double FootpathSearch::trackRoute(const TrackQuery& query, std::vector<TolvaneObject*>& route,
                                  BaseNode*& badlyWeighted) {
    route.assign({query.start, query.destination});
    tracks_ = &query;
    badlyWeighted_ = nullptr;
    const double found = searchBetween(route);
    tracks_ = nullptr;
    badlyWeighted = badlyWeighted_;
    // settle may have given up with a distance already noted for the destination, so the route is
    // put back to its two ends and the result is unreachable.
    if (badlyWeighted_) {
        route.assign({query.start, query.destination});
        return unreachable;
    }
    return found;
}

// Storage

void FootpathSearch::clearIndex() {
    for (auto& bucket : index_)
        bucket.clear();
}

void FootpathSearch::resetIndex() {
    clearIndex();
    indexInsert(nodes_[1], 1);
    if (nodes_[0] != nodes_[1])
        indexInsert(nodes_[0], 0);
}

// Seven address bits above the low ten choose the bucket, 0 to 127. Different objects can share
// one, so indexFind compares pointers. Duplicates are not checked here, so callers must keep them
// out.
void FootpathSearch::indexInsert(const TolvaneObject* object, std::int32_t record) {
    auto& bucket = index_[(reinterpret_cast<std::uintptr_t>(object) >> 10) & 0x7F];
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + 4);
    bucket.emplace_back(object, record);
}

std::int32_t* FootpathSearch::indexFind(const TolvaneObject* object) {
    auto& bucket = index_[(reinterpret_cast<std::uintptr_t>(object) >> 10) & 0x7F];
    for (auto& entry : bucket)
        if (entry.first == object)
            return &entry.second;
    return nullptr;
}

std::int32_t FootpathSearch::addRecord(double distance, std::int32_t predecessor) {
    growLikeTheStores(records_);
    growLikeTheStores(heap_);
    const auto added = static_cast<std::int32_t>(records_.size());
    const auto position = static_cast<std::int32_t>(heap_.size());
    records_.push_back({distance, predecessor, position});
    heap_.push_back(added);
    siftUp(position);
    return added;
}

void FootpathSearch::siftUp(std::int32_t position) {
    while (position > 0) {
        const std::int32_t parent = (position - 1) / 2;
        if (!(records_[heap_[parent]].distance > records_[heap_[position]].distance))
            return;
        std::swap(heap_[parent], heap_[position]);
        // The stored positions must follow each swap, because relax and relaxSensors start siftUp
        // from them.
        records_[heap_[parent]].heapPosition = parent;
        records_[heap_[position]].heapPosition = position;
        position = parent;
    }
}

void FootpathSearch::siftDown() {
    const auto count = static_cast<std::int32_t>(heap_.size());
    std::int32_t position = 0;
    while (true) {
        std::int32_t child = 2 * position + 1;
        if (child >= count)
            return;
        // Takes the nearer child, the left one on a tie; the children of position 1 are 3 and 4.
        if (child + 1 < count &&
            records_[heap_[child]].distance > records_[heap_[child + 1]].distance)
            ++child;
        if (!(records_[heap_[child]].distance < records_[heap_[position]].distance))
            return;
        std::swap(heap_[child], heap_[position]);
        records_[heap_[child]].heapPosition = child;
        records_[heap_[position]].heapPosition = position;
        position = child;
    }
}

std::int32_t FootpathSearch::popRoot() {
    const std::int32_t root = heap_.front();
    // The -1 marks the record as settled, so no later offer changes it.
    records_[root].heapPosition = -1;
    heap_.front() = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
        records_[heap_.front()].heapPosition = 0;
        siftDown();
    }
    return root;
}

// Gives back the memory a large search has taken. Each search empties the stores before it fills
// them, so between searches their contents can go, but not during one. records_ grows in step with
// nodes_ and shares its test.
void FootpathSearch::trim() {
    if (nodes_.capacity() > 500) {
        nodes_.clear();
        nodes_.shrink_to_fit();
        nodes_.reserve(64);
        records_.clear();
        records_.shrink_to_fit();
        records_.reserve(64);
    }
    if (heap_.capacity() > 300) {
        heap_.clear();
        heap_.shrink_to_fit();
        heap_.reserve(64);
    }
    for (auto& bucket : index_)
        if (bucket.capacity() > 8) {
            bucket.clear();
            bucket.shrink_to_fit();
        }
}
