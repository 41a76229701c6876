/*
 * Walks the object tree or the heirs recursively, raising depth_ around each descent and lowering
 * it again, so one visitor can serve several walks in turn.
 */
#include "Korvant3D/model/ObjectVisitor.h"

#include "Korvant3D/model/GraphObject.h"

#include <algorithm>

bool ObjectVisitor::walkPreOrder(GraphObject* object) {
    if (depth_ > maximumDepth)
        return true;
    if (depth_ >= minimumDepth && !visit(object))
        return false;
    bool ranThrough = true;
    ++depth_;
    for (GraphObject* child = object->lastChild(); child;) {
        // The visit may move the child away: its predecessor is read first.
        GraphObject* next = child->prevSibling();
        // The walk stands left of &&, so a false answer does not keep the remaining siblings from
        // being walked.
        ranThrough = walkPreOrder(child) && ranThrough;
        child = next;
    }
    --depth_;
    return ranThrough;
}

void ObjectVisitor::walkPostOrder(GraphObject* object) {
    if (depth_ > maximumDepth)
        return;
    ++depth_;
    for (GraphObject* child = object->lastChild(); child;) {
        GraphObject* next = child->prevSibling();
        walkPostOrder(child);
        child = next;
    }
    --depth_;
    if (depth_ >= minimumDepth)
        visit(object);
}

void ObjectVisitor::walkHeirsPreOrder(GraphObject* object) {
    if (depth_ > maximumDepth)
        return;
    if (depth_ >= minimumDepth && !visit(object))
        return;
    ++depth_;
    // Heirs may drop away during the walk: from index 3, with two heirs left, the next index is 1.
    for (int i = object->heirCount() - 1; i >= 0; i = std::min(i - 1, object->heirCount() - 1))
        walkHeirsPreOrder(object->heir(i));
    --depth_;
}
