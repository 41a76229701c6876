#include "KorvantCore/fluids/FluidNetwork.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/Palete.h"

#include <algorithm>

bool FluidNetwork::modelWorksNormally() {
    const int state = Palete::modelState();
    return state != Palete::modelLoading && state != Palete::modelUnloading;
}

void FluidNetwork::realSuccessors(BaseNode& node, std::vector<BaseNode*>& list, bool skipMarked) {
    for (NwArc* arc : node.successors())
        arc->collectRealSuccs(list, skipMarked);
}

void FluidNetwork::realPredecessors(BaseNode& node, std::vector<BaseNode*>& list) {
    for (NwArc* arc : node.predecessors())
        if (!arc->NwObj::hasFlag(NwObj::flagDeleted))
            arc->collectRealPreds(list);
}

void FluidNetwork::suppliersBehindInterface(NwArc& connector, std::vector<BaseNode*>& list) {
    BaseNode* from = connector.predNode();
    if (!from || !from->isKindOf(Interface::Class()) || from->predecessors().empty())
        return;
    connector.collectRealPreds(list);
}

void FluidNetwork::update(BaseNode& node, bool start, bool reroute) {
    if (auto* pipe = dynamic_cast<NwPipe*>(&node))
        pipe->updateFlows(start, reroute);
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&node))
        fluid->updateFlows(start, reroute);
}

void FluidNetwork::clearRouteCounts(BaseNode& node) {
    if (auto* pipe = dynamic_cast<NwPipe*>(&node))
        pipe->clearRouteCounts();
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&node))
        fluid->sourceTransfers().clearRouteCounts();
}

void FluidNetwork::insertRouteColumn(BaseNode& supplier, BaseNode& successor) {
    std::vector<BaseNode*> successors;
    realSuccessors(supplier, successors, true);
    const auto found = std::find(successors.begin(), successors.end(), &successor);
    if (found == successors.end())
        return;
    const auto index = static_cast<std::size_t>(found - successors.begin());
    if (auto* pipe = dynamic_cast<NwPipe*>(&supplier))
        pipe->insertRouteColumn(index);
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&supplier))
        fluid->sourceTransfers().insertRouteColumn(index);
}
