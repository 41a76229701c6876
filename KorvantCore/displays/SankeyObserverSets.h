// The distinct sets of Sankey diagrams that observe workers and worker pools, each set kept
// once: an observed object holds only the index of its set (0: observed by none), and a
// walking worker finds its diagrams through the route network's flow group of that index.
// Registering and unregistering move an object to the index of another set.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class NwObj;
class NwSankey;

class KORVANT_CORE_API SankeyObserverSets {
public:
    // Sorted by ascending address; a diagram listed twice observes the object twice.
    using Set = std::vector<NwSankey*>;
    // A new index and the old one whose objects take it (-1: none).
    using IndexRemap = std::pair<std::int32_t, std::int32_t>;
    static constexpr std::size_t remapBatch = 800;

    static SankeyObserverSets& shared();

    std::size_t size() const { return sets_.size(); }
    const Set& set(std::uint32_t index) const { return sets_.at(index); }

    // The index an observable object holds: a worker's in its walking state, a pool's own;
    // 0 for any other object.
    static std::uint32_t indexOf(const NwObj& object);
    static bool isObservable(const NwObj& object);

    // The diagram joins the object's set, and that of every object derived from it except
    // classes and workers observed through their pool.
    void registerWith(NwSankey& diagram, NwObj& object);
    // The diagram's first occurrence leaves the object's set, and those derived as above.
    void unregisterFrom(NwSankey& diagram, NwObj& object);
    // Every set holding the diagram goes; the sets moved into their places are renumbered in
    // the objects of the model (unless `renumberModel` is false, while the model goes) and in
    // the route network's walk counters.
    void purge(NwSankey& diagram, bool renumberModel = true);
    // The objects of the folder tree, frames included, and those derived from them, whose
    // index a pair names as old take its new one; those holding a place whose set went take 0.
    static void applyIndexRemap(NwObj& folder, const std::vector<IndexRemap>& pairs);

private:
    static void setIndexOf(NwObj& object, std::uint32_t index);
    // The scratch set's index: a set equal to it from 1 on, else a copy appended.
    std::uint32_t indexOfScratch();
    // The object and what derives from it take the index the change makes of their sets.
    template <class Change> void moveObject(NwObj& object, const Change& change);
    // The route network hears who observes the index.
    void publish(std::uint32_t index) const;
    void applyRemap(const std::vector<IndexRemap>& pairs, bool renumberModel) const;

    std::vector<Set> sets_{Set{}};
    Set scratch_;
};
