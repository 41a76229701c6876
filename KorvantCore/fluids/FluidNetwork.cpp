#include "KorvantCore/fluids/FluidNetwork.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"

void FluidNetwork::realSuccessors(BaseNode& node, std::vector<BaseNode*>& list, bool skipMarked) {
    for (NwArc* arc : node.successors())
        arc->collectRealSuccs(list, skipMarked);
}

void FluidNetwork::realPredecessors(BaseNode& node, std::vector<BaseNode*>& list) {
    for (NwArc* arc : node.predecessors())
        if (!arc->NwObj::hasFlag(NwObj::flagDeleted))
            arc->collectRealPreds(list);
}
