/*
 * Holds the shape callback of a simplifier and gathers the shapes of a scene by a depth-first
 * walk. findShapes starts the walk with a path holding just the root, and collectShapes extends
 * that one path on the way down.
 */
#include "platform/jt/JtSimplifier.h"

#include "platform/jt/JtGroup.h"

#include <unordered_set>

const JtType* JtSimplifier::classType() {
    // Abstract: each kind of simplifier registers its own type.
    static const JtType type(Jt::toolkitTypeId(219), "JtSimplifier", JtBase::classType(),
                             sizeof(JtSimplifier), nullptr);
    return &type;
}

bool JtSimplifier::shapeCB_default(JtSimplifier&, const JtShape&, void*) {
    return true;
}

// A null callback drops the data as well, so the default never runs with data meant for another.
void JtSimplifier::setShapeCB(ShapeCallback callback, void* data) {
    shapeCB_ = callback ? callback : shapeCB_default;
    shapeCBData_ = callback ? data : nullptr;
}

namespace {
void collectShapes(JtPath& path, std::unordered_set<const JtNode*>& met,
                   std::vector<JtRef<JtShape>>& shapes, std::vector<JtPath>& paths) {
    JtNode* node = path.last();
    // Groups are recorded too, so a shared subtree is walked only once.
    if (!met.insert(node).second)
        return;
    if (node->isA(JtShape::classType())) {
        shapes.emplace_back(static_cast<JtShape*>(node));
        paths.push_back(path);
        return;
    }
    if (!node->isA(JtGroup::classType()))
        return;
    auto* group = static_cast<JtGroup*>(node);
    for (int i = 0; i < group->numChildren(); ++i) {
        path.append(JtRef<JtNode>(group->child(i)));
        collectShapes(path, met, shapes, paths);
        // Undoes the append, so the next sibling starts from this group's own path.
        path.pop();
    }
}
} // namespace

void JtSimplifier::findShapes(JtNode& root, std::vector<JtRef<JtShape>>& shapes,
                              std::vector<JtPath>& paths) {
    // Both lists are filled in step: paths[i] leads to shapes[i].
    shapes.clear();
    paths.clear();
    JtPath path;
    path.append(JtRef<JtNode>(&root));
    std::unordered_set<const JtNode*> met;
    collectShapes(path, met, shapes, paths);
}
