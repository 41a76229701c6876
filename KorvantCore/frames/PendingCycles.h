// The cycles to refresh once connections changed, each listed once, in the order they came.
// They are watched: one deleted meanwhile reads null.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <unordered_set>
#include <vector>

class NwCycle;
class ObjLink;

class KORVANT_CORE_API PendingCycles {
public:
    PendingCycles() = default;
    PendingCycles(const PendingCycles&) = delete;
    PendingCycles& operator=(const PendingCycles&) = delete;

    // A cycle listed already keeps its place.
    void add(NwCycle& cycle);
    const std::vector<ObjLink*>& links() const { return links_; }
    bool empty() const { return links_.empty(); }
    // Lets go of every cycle.
    void clear();

private:
    std::vector<ObjLink*> links_;
    // An object's first link stands for it while held, and a later object in its memory gets
    // a link of its own.
    std::unordered_set<const ObjLink*> listed_;
};
