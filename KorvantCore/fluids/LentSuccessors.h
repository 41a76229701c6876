// A node's real successors, gathered into a list the node keeps between walks (LentNodeList).
#pragma once

#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/LentNodeList.h"

#include <vector>

class LentSuccessors : public LentNodeList<> {
public:
    LentSuccessors(std::vector<BaseNode*>& buffer, BaseNode& node, bool skipMarked)
        : LentNodeList(buffer) {
        FluidNetwork::realSuccessors(node, list_, skipMarked);
    }
};
