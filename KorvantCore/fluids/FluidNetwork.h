// The real neighbours of an object in a fluid network: the nodes its connectors reach, frame
// interfaces passed through depth first, each interface connector entered once per walk.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class BaseNode;
class NwArc;

class KORVANT_CORE_API FluidNetwork {
public:
    // Neither being loaded nor being closed: only then do removed connectors change flows and
    // do fluid objects report their errors.
    static bool modelWorksNormally();
    // With `skipMarked` connectors being removed and objects being deleted count for nothing.
    static void realSuccessors(BaseNode& node, std::vector<BaseNode*>& list, bool skipMarked);
    static void realPredecessors(BaseNode& node, std::vector<BaseNode*>& list);
    // The real suppliers behind the frame interface the connector comes from; none when it
    // comes from another node or from an interface without predecessors.
    static void suppliersBehindInterface(NwArc& connector, std::vector<BaseNode*>& list);

    // The flow operations of a pipe or a fluid object, whichever the node is; nothing for
    // other nodes.
    static void update(BaseNode& node, bool start, bool reroute);
    static void clearRouteCounts(BaseNode& node);
    // A route counter 0 for the successor, at its place among the supplier's real successors.
    static void insertRouteColumn(BaseNode& supplier, BaseNode& successor);

    // The frame of the node runs or ran and is not reset: only then do changes reach flows.
    static bool inInitialisedRun(const BaseNode& node);
    // Stops the node's flows, forgets its routes and starts them again on new ones.
    static void rebuildFlows(BaseNode& node);

    // What a pipe and a fluid object do when they are deleted or a connector of theirs comes
    // or goes; each calls these after its base class's own hook.
    static void prepareDelete(BaseNode& node);
    static void successorArcAttached(BaseNode& node);
    static void successorArcRemoved(BaseNode& node, NwArc& arc);
    static void predecessorArcAttached(BaseNode& node, NwArc& arc);
    static void predecessorArcRemoved(BaseNode& node, NwArc& arc);
};
