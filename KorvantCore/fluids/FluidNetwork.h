// The real neighbours of an object in a fluid network: the nodes its connectors reach, frame
// interfaces passed through depth first, each interface connector entered once per walk.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class BaseNode;

class KORVANT_CORE_API FluidNetwork {
public:
    // With `skipMarked` connectors being removed and objects being deleted count for nothing.
    static void realSuccessors(BaseNode& node, std::vector<BaseNode*>& list, bool skipMarked);
    static void realPredecessors(BaseNode& node, std::vector<BaseNode*>& list);
};
