#include "platform/mshk/MshkTraverser.h"

#include "platform/mshk/MshkHierarchy.h"

int MshkTraverser::traverse(MshkHierarchy* root, void* data) {
    if (!root || !visitor_)
        return 0;
    std::unordered_set<const void*> seen;
    visit(root, 0, data, seen);
    return 1;
}

void MshkTraverser::visit(MshkHierarchy* node, int depth, void* data,
                          std::unordered_set<const void*>& seen) {
    // A wrapper may be made anew each time; the toolkit object is the node.
    if (!seen.insert(&node->object()).second)
        return;
    // The visitor may change the node; the walk holds it meanwhile.
    node->ref();
    if (visitor_(node, depth, data) != 0) {
        if (auto* assembly = dynamic_cast<MshkAssembly*>(node)) {
            for (int i = 0; i < assembly->numChildren(); ++i) {
                MshkHierarchy* child = nullptr;
                if (assembly->getChild(i, child)) {
                    visit(child, depth + 1, data, seen);
                    child->unref();
                }
            }
        }
    }
    node->unref();
}
