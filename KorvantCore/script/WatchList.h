// What a waituntil watches: the (object, attribute) pairs that the paths of its condition reach.
// One list is shared by the running instruction and empty between instructions; it keeps its
// room, so that watching allocates nothing once warm.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <vector>

class CallFrame;
class TolvaneObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API WatchList {
public:
    struct Pair {
        TolvaneObject* object;
        ZYQ_TableStringEntry* attribute;
    };

    static WatchList& shared();

    // Reads one path from the frame's code (a head, names, a null end) and adds the observable
    // attributes it reaches. False when the path cannot be watched; the program counter then
    // stands behind the name that failed, or behind the head when no name did.
    bool watchPath(CallFrame& frame);
    // The paths of a waituntil at the program counter: their count, then each path. False at
    // the first that cannot be watched, with the list emptied.
    bool watchPaths(CallFrame& frame);
    // The frame observes the pairs, the first registered last; the list is emptied.
    void observeBy(CallFrame& frame);
    const std::vector<Pair>& pairs() const { return pairs_; }
    void clear() { pairs_.clear(); }

private:
    void add(TolvaneObject& object, ZYQ_TableStringEntry* attribute);

    std::vector<Pair> pairs_;
};
