/*
 * A vector keeps the order and a set finds duplicates; add and clear change both together, and
 * clear calls forgetIt on each link.
 */
#include "KorvantCore/frames/PendingCycles.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCycle.h"

void PendingCycles::add(NwCycle& cycle) {
    if (const ObjLink* known = cycle.getAlreadyCreatedObjLink(); known && listed_.contains(known))
        return;
    ObjLink* link = cycle.getObjLink();
    listed_.insert(link);
    links_.push_back(link);
}

void PendingCycles::clear() {
    for (ObjLink* link : links_)
        link->forgetIt();
    links_.clear();
    listed_.clear();
}
