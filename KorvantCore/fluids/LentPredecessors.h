// A node's real predecessors, gathered into a list the node keeps between walks (LentNodeList).
#pragma once

#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/LentNodeList.h"

#include <vector>

class LentPredecessors : public LentNodeList<> {
public:
    LentPredecessors(std::vector<BaseNode*>& buffer, BaseNode& node) : LentNodeList(buffer) {
        FluidNetwork::realPredecessors(node, list_);
    }
};
