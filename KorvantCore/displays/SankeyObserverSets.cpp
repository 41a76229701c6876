/*
 * Keeps a table of the distinct sets of diagrams that observe workers and pools; each object
 * stores just the index of its set, with 0 for none. Registering or unregistering a diagram works
 * out the changed set in scratch_, finds or adds it in the table, and writes the new index to the
 * object and to those that follow it. Each new or moved set is published to the route network's
 * flow groups under the same index, so table, objects, receivers and cached walks must agree on
 * the numbers. Purging a diagram compacts the table and then renumbers the others to match.
 */
#include "KorvantCore/displays/SankeyObserverSets.h"

#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/RouteNetwork.h"

#include <algorithm>
#include <functional>

SankeyObserverSets& SankeyObserverSets::shared() {
    static SankeyObserverSets sets;
    return sets;
}

// Compares the class exactly, as indexOf and setIndexOf do; for other objects those give 0 and do
// nothing.
bool SankeyObserverSets::isObservable(const NwObj& object) {
    const XQHRuntimeClass* kind = object.getClass();
    return kind == NwWorker::Class() || kind == NwWorkerPool::Class();
}

// A worker carries its index as the flow group of its walk, a pool as its worker kind.
std::uint32_t SankeyObserverSets::indexOf(const NwObj& object) {
    const XQHRuntimeClass* kind = object.getClass();
    if (kind == NwWorker::Class())
        return static_cast<std::uint32_t>(
            static_cast<const NwWorker&>(object).exporter().walk().flowGroup());
    if (kind == NwWorkerPool::Class())
        return static_cast<std::uint32_t>(static_cast<const NwWorkerPool&>(object).workerKind());
    return 0;
}

void SankeyObserverSets::setIndexOf(NwObj& object, std::uint32_t index) {
    const XQHRuntimeClass* kind = object.getClass();
    if (kind == NwWorker::Class())
        static_cast<NwWorker&>(object).exporter().walk().setFlowGroup(
            static_cast<std::int32_t>(index));
    else if (kind == NwWorkerPool::Class())
        static_cast<NwWorkerPool&>(object).setWorkerKind(static_cast<std::int32_t>(index));
}

// Place 0 is left out of the search because it means no set. The comparison goes element by
// element, so scratch_ must be sorted for equal sets to share an index.
std::uint32_t SankeyObserverSets::indexOfScratch() {
    for (std::size_t i = 1; i < sets_.size(); ++i)
        if (sets_[i] == scratch_)
            return static_cast<std::uint32_t>(i);
    sets_.push_back(scratch_);
    const auto index = static_cast<std::uint32_t>(sets_.size() - 1);
    publish(index);
    return index;
}

// Applies the change to each object's own index rather than handing one result down, so derived
// objects keep their differences: with a class on {A} and a derived worker on {A, B}, adding C
// gives {A, C} and {A, B, C}. Derived classes are left out, along with what derives from them.
template <class Change> void SankeyObserverSets::moveObject(NwObj& object, const Change& change) {
    const std::uint32_t moved = change(indexOf(object));
    setIndexOf(object, moved);
    if (object.getClass() == NwWorkerPool::Class())
        // The pool's workers derive from their class, not from the pool: they follow the pool's
        // set, or their class's once the pool has none.
        for (NwWorker* member : static_cast<NwWorkerPool&>(object).assignedWorkers()) {
            const NwObj* workerClass = member ? member->origin() : nullptr;
            if (member)
                setIndexOf(*member, moved != 0 || !workerClass ? moved : indexOf(*workerClass));
        }
    const bool worker = object.getClass() == NwWorker::Class();
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
        NwObj* derived = object.derivativeAt(i);
        if (!derived || derived->isClass())
            continue;
        // A worker whose pool is observed is observed through the pool.
        if (worker) {
            // The pool's own index decides here; a worker in a pool with index 0 still follows its
            // class.
            const NwWorkerPool* home = static_cast<NwWorker*>(derived)->exporter().pool();
            if (home && indexOf(*home) != 0)
                continue;
        }
        moveObject(*derived, change);
    }
}

void SankeyObserverSets::registerWith(NwSankey& diagram, NwObj& object) {
    moveObject(object, [&](std::uint32_t index) {
        // An index beyond the table is treated like 0. The set is copied before indexOfScratch
        // runs, since adding to the table may move its sets and leave this reference dangling.
        const Set& current = sets_.at(index < sets_.size() ? index : 0);
        scratch_.assign(current.begin(), current.end());
        // Inserting in pointer order keeps the set sorted, whatever order the diagrams register
        // in; std::less orders pointers to unrelated objects reliably.
        scratch_.insert(
            std::upper_bound(scratch_.begin(), scratch_.end(), &diagram, std::less<NwSankey*>()),
            &diagram);
        return indexOfScratch();
    });
}

void SankeyObserverSets::unregisterFrom(NwSankey& diagram, NwObj& object) {
    moveObject(object, [&](std::uint32_t index) -> std::uint32_t {
        if (index == 0 || index >= sets_.size())
            return 0;
        const Set& current = sets_[index];
        // The last diagram leaves index 0 behind instead of an empty set in the table.
        if (current.size() == 1 && current.front() == &diagram)
            return 0;
        auto found = std::find(current.begin(), current.end(), &diagram);
        if (found == current.end())
            return index;
        scratch_.assign(current.begin(), current.end());
        scratch_.erase(scratch_.begin() + (found - current.begin()));
        return indexOfScratch();
    });
}

// Takes out each set that holds the diagram, whole, and fills the gap with the last set. A pair is
// (place, old place of the set now there), or -1 when nothing moved in. With {A}, {B}, {A, B}, {C}
// at 1 to 4, purging A moves {C} to 1 and drops 3: the pairs are (1, 4) and (3, -1).
void SankeyObserverSets::purge(NwSankey& diagram, bool renumberModel) {
    auto holds = [&](const Set& set) {
        return std::find(set.begin(), set.end(), &diagram) != set.end();
    };
    std::vector<IndexRemap> pairs;
    std::size_t k = 1;
    while (k < sets_.size()) {
        if (!holds(sets_[k])) {
            ++k;
            continue;
        }
        const std::size_t last = sets_.size() - 1;
        if (k == last) {
            sets_.pop_back();
            pairs.emplace_back(static_cast<std::int32_t>(k), -1);
        } else {
            sets_[k] = std::move(sets_[last]);
            sets_.pop_back();
            // The set moved in may hold the diagram as well; k then stays, so that the next round
            // removes it too.
            if (holds(sets_[k])) {
                pairs.emplace_back(static_cast<std::int32_t>(last), -1);
            } else {
                pairs.emplace_back(static_cast<std::int32_t>(k), static_cast<std::int32_t>(last));
                ++k;
            }
        }
        if (pairs.size() == remapBatch) {
            applyRemap(pairs, renumberModel);
            pairs.clear();
        }
    }
    if (!pairs.empty())
        applyRemap(pairs, renumberModel);
}

void SankeyObserverSets::applyRemap(const std::vector<IndexRemap>& pairs,
                                    bool renumberModel) const {
    RouteNetwork& network = RouteNetwork::shared();
    for (const IndexRemap& pair : pairs) {
        // The places beyond the table are empty now; those below it hold their new sets.
        publish(static_cast<std::uint32_t>(pair.first));
        if (pair.second >= 0)
            publish(static_cast<std::uint32_t>(pair.second));
    }
    // The cached walks are remapped in either case; only the walk through the model depends on
    // renumberModel.
    network.remapWalkCache(pairs);
    if (NwObj* root = NwObjFolder::rootFolder(); root && renumberModel)
        applyIndexRemap(*root, pairs);
}

// With the pairs (1, 4) and (3, -1), objects on 4 go to 1, and those on 1 or 3 go to 0.
void SankeyObserverSets::applyIndexRemap(NwObj& folder, const std::vector<IndexRemap>& pairs) {
    std::function<void(NwObj&)> renumber = [&](NwObj& object) {
        const std::uint32_t index = indexOf(object);
        auto pair = std::find_if(pairs.begin(), pairs.end(), [index](const IndexRemap& p) {
            return p.second >= 0 && static_cast<std::uint32_t>(p.second) == index;
        });
        auto removed = std::find_if(pairs.begin(), pairs.end(), [index](const IndexRemap& p) {
            return static_cast<std::uint32_t>(p.first) == index;
        });
        if (index != 0 && pair != pairs.end())
            setIndexOf(object, static_cast<std::uint32_t>(pair->first));
        else if (index != 0 && removed != pairs.end())
            // Its set went; what now sits in that place belongs to others.
            setIndexOf(object, 0);
        // Unlike moveObject, this includes derived classes, since they hold indices of the table
        // as well.
        for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
            if (NwObj* derived = object.derivativeAt(i))
                renumber(*derived);
    };
    // Pools lie in frames too; objects with an origin are reached through it.
    folder.visitWith([&](NwObj* object) {
        // Starting only from objects without an origin keeps an object from being renumbered
        // twice, which would take it from 4 to 1 and then on to 0.
        if (object && !object->origin() && isObservable(*object))
            renumber(*object);
        return true;
    });
}

// Sends the table's present state, so an index past its end clears the receivers there. It must
// run after the table has changed.
void SankeyObserverSets::publish(std::uint32_t index) const {
    std::vector<WalkFlowReceiver*> receivers;
    if (index < sets_.size())
        receivers.assign(sets_[index].begin(), sets_[index].end());
    RouteNetwork::shared().flowGroups().setReceivers(static_cast<std::int32_t>(index),
                                                     std::move(receivers));
}
