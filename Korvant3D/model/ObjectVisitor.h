// A walk over the 3D object tree that one operation takes part in: the walk counts the depth (the
// starting object is at depth 0), skips objects deeper than the maximum and asks `visit` only
// from the minimum depth on.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <limits>

class GraphObject;

class KORVANT_3D_API ObjectVisitor {
public:
    ObjectVisitor() = default;
    ObjectVisitor(const ObjectVisitor&) = delete;
    ObjectVisitor& operator=(const ObjectVisitor&) = delete;
    virtual ~ObjectVisitor() = default;

    // True lets a walk before the subtree enter the object's children.
    virtual bool visit(GraphObject* object) = 0;

    // The object, then its children from the last to the first, each before its own subtree; a
    // false answer skips that subtree. False when some visit answered false.
    bool walkPreOrder(GraphObject* object);
    // The children from the last to the first, each with its subtree, then the object itself;
    // answers are not consulted.
    void walkPostOrder(GraphObject* object);
    // The object, then its heirs from the last to the first, each before its own heirs; a false
    // answer skips that object's heirs.
    void walkHeirsPreOrder(GraphObject* object);

    int depth() const { return depth_; }
    int minimumDepth = 0;
    int maximumDepth = std::numeric_limits<int>::max();

private:
    int depth_ = 0;
};
