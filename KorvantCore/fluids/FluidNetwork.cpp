/*
 * Keeps flows and their routes in step with the shape of the network while a run is initialised.
 * Every change follows one pattern: stop the flows on the old routes, clear the route counters,
 * then start again on the new ones. Objects and connectors on their way out are marked as deleted
 * between stopping and starting, so that walks which skip marked ones route around them. The
 * helpers cast a node to its fluid class and pass the operation on.
 */
#include "KorvantCore/fluids/FluidNetwork.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwPortioner.h"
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
    // Without predecessors the interface has no supplier behind it, so the empty list tells the
    // callers that there is nothing to reroute upstream.
    if (!from || !from->isKindOf(Interface::Class()) || from->predecessors().empty())
        return;
    connector.collectRealPreds(list);
}

void FluidNetwork::update(BaseNode& node, bool start, bool reroute) {
    if (auto* pipe = dynamic_cast<NwPipe*>(&node))
        pipe->updateFlows(start, reroute);
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&node))
        fluid->updateFlows(start, reroute);
    else if (auto* portioner = dynamic_cast<NwPortioner*>(&node))
        portioner->updateFlows(start, reroute);
    else if (auto* dePortioner = dynamic_cast<NwDePortioner*>(&node))
        dePortioner->updateFlows(start, reroute);
}

// NwPortioner, which update does handle, has no case of its own here.
void FluidNetwork::clearRouteCounts(BaseNode& node) {
    if (auto* pipe = dynamic_cast<NwPipe*>(&node))
        pipe->clearRouteCounts();
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&node))
        fluid->sourceTransfers().clearRouteCounts();
    else if (auto* dePortioner = dynamic_cast<NwDePortioner*>(&node))
        dePortioner->sourceTransfers().clearRouteCounts();
}

void FluidNetwork::insertRouteColumn(BaseNode& supplier, BaseNode& successor) {
    std::vector<BaseNode*> successors;
    realSuccessors(supplier, successors, true);
    // The place in this list is the column number: with real successors A, B, C a new B gets
    // column 1. The walk must skip marked connectors and objects, or the columns behind one of
    // them would shift.
    const auto found = std::find(successors.begin(), successors.end(), &successor);
    if (found == successors.end())
        return;
    const auto index = static_cast<std::size_t>(found - successors.begin());
    if (auto* pipe = dynamic_cast<NwPipe*>(&supplier))
        pipe->insertRouteColumn(index);
    else if (auto* fluid = dynamic_cast<NwFluidObj*>(&supplier))
        fluid->sourceTransfers().insertRouteColumn(index);
    else if (auto* dePortioner = dynamic_cast<NwDePortioner*>(&supplier))
        dePortioner->sourceTransfers().insertRouteColumn(index);
}

bool FluidNetwork::inInitialisedRun(const BaseNode& node) {
    EventCtl* controller = node.getEventCtl();
    // Objects of a frame that runs count, whether the frame is a class or an instance.
    return controller && controller->isInitialized();
}

void FluidNetwork::rebuildFlows(BaseNode& node) {
    update(node, false, true);
    clearRouteCounts(node);
    update(node, true, true);
}

void FluidNetwork::prepareDelete(BaseNode& node) {
    // An object already marked has been through this, so a second call does not stop and start its
    // flows again.
    if (!inInitialisedRun(node) || node.hasFlag(NwObj::flagDeleted))
        return;
    update(node, false, true);
    clearRouteCounts(node);
    // Set between the two updates: the flows stop while the object still counts as a neighbour,
    // and start when it no longer does.
    node.setFlag(NwObj::flagDeleted, true);
    update(node, true, true);
}

void FluidNetwork::successorArcAttached(BaseNode& node) {
    if (inInitialisedRun(node))
        rebuildFlows(node);
}

void FluidNetwork::successorArcRemoved(BaseNode& node, NwArc& arc) {
    // While a model loads or closes, connectors go in large numbers and the flows are left as they
    // are.
    if (!inInitialisedRun(node) || !modelWorksNormally())
        return;
    // The connector is still attached at this point, so it is marked for the time of the rebuild.
    // Its earlier mark is put back afterwards, because a connector that was already being deleted
    // must stay marked.
    const bool marked = arc.NwObj::hasFlag(NwObj::flagDeleted);
    arc.setFlag(NwObj::flagDeleted, true);
    rebuildFlows(node);
    arc.setFlag(NwObj::flagDeleted, marked);
}

void FluidNetwork::predecessorArcAttached(BaseNode& node, NwArc& arc) {
    if (!inInitialisedRun(node))
        return;
    std::vector<BaseNode*> suppliers;
    suppliersBehindInterface(arc, suppliers);
    if (suppliers.empty())
        return;
    // The suppliers already reach the node through the new connector, so their counters need its
    // column before an update works with them.
    for (BaseNode* supplier : suppliers)
        insertRouteColumn(*supplier, node);
    // Everything upstream stops before any route is cleared: a withdraw needs the routes its
    // commit took.
    update(node, false, true);
    for (BaseNode* supplier : suppliers)
        update(*supplier, false, true);
    for (BaseNode* supplier : suppliers)
        clearRouteCounts(*supplier);
    update(node, true, true);
}

void FluidNetwork::predecessorArcRemoved(BaseNode& node, NwArc& arc) {
    if (!inInitialisedRun(node) || !modelWorksNormally())
        return;
    std::vector<BaseNode*> suppliers;
    suppliersBehindInterface(arc, suppliers);
    if (suppliers.empty())
        return;
    // The suppliers withdraw while the connector still leads here, then route around it.
    update(node, false, true);
    const bool marked = arc.NwObj::hasFlag(NwObj::flagDeleted);
    arc.setFlag(NwObj::flagDeleted, true);
    for (BaseNode* supplier : suppliers)
        clearRouteCounts(*supplier);
    update(node, true, true);
    // With the connector marked, realPredecessors no longer finds these suppliers from the node
    // through it, so each is started by itself.
    for (BaseNode* supplier : suppliers)
        update(*supplier, true, true);
    arc.setFlag(NwObj::flagDeleted, marked);
}
