/*
 * Moves an object to a new origin and works down its subtree, picking each child's origin from the
 * chain of origins it already has. The order matters: a parent is changed before its children are
 * visited, so parentOrigin_ can be read from the parent's new link.
 */
#include "Korvant3D/model/RedefineInheritance.h"

#include "Korvant3D/model/GraphObject.h"

namespace {

GraphObject* realOrigin(const GraphObject* object) {
    return object && object->hasRealOrigin() ? object->originLink() : nullptr;
}

bool liesBelow(const GraphObject* object, const GraphObject* ancestor) {
    if (!ancestor)
        return false;
    for (const GraphObject* o = object->parent(); o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

GraphObject* RedefineInheritance::originBelow(GraphObject* object) const {
    GraphObject* current = realOrigin(object);
    // A child already re-derived with its parent keeps the origin it got.
    if (current && liesBelow(current, parentOrigin_))
        return current;
    // Climbs from origin to origin until one lies below parentOrigin_ or has no real origin
    // itself.
    GraphObject* candidate = realOrigin(current);
    while (candidate && candidate->hasRealOrigin() && !liesBelow(candidate, parentOrigin_))
        candidate = candidate->originLink();
    return candidate;
}

bool RedefineInheritance::visit(GraphObject* object) {
    if (parentOrigin_)
        parentOrigin_ = realOrigin(object->parent());
    GraphObject* target = depth() == 0 ? newOrigin_ : originBelow(object);
    // Without a parent origin to follow, an object already on its target stays as it is and its
    // subtree is not walked.
    if (!parentOrigin_) {
        if (target == realOrigin(object)) {
            if (!target)
                GraphObject::keepAppearance(object, nullptr);
            return false;
        }
        parentOrigin_ = target;
    }
    if (object->hasRealOrigin())
        GraphObject::changeOrigin(object, target, false);
    else
        object->setOrigin(target);
    return true;
}
