// Walks a product structure and calls a visitor with each hierarchy node: depth first, a node
// before its children and the children in order, an assembly's children only (a part's shapes
// and an instance's original are not walked into). A node under several assemblies is visited
// once, where it is first reached: a scene that shares much would otherwise be walked once for
// each of its many ways down.
#pragma once

#include "platform/mshk/MshkRefCounted.h"

#include <unordered_set>

class MshkHierarchy;

class MSHK_API MshkTraverser : public MshkRefCounted {
public:
    // Called with the node, its depth (0 for the root) and the traversal's data; a result of 0
    // leaves out the node's children.
    using Visitor = int (*)(MshkHierarchy* node, int depth, void* data);

    void setCallback(Visitor visitor) { visitor_ = visitor; }
    // 1 after the walk; 0 for no root or no visitor.
    int traverse(MshkHierarchy* root, void* data);

private:
    friend class MshkEntityFactory;
    MshkTraverser() = default;
    void visit(MshkHierarchy* node, int depth, void* data, std::unordered_set<const void*>& seen);

    Visitor visitor_ = nullptr;
};
