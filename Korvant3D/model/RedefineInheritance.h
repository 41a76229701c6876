// Gives an object a new origin and its subtree the origins that follow from it: a child that
// derived from a child of the old class derives from the namesake in the new one.
#pragma once

#include "Korvant3D/model/ObjectVisitor.h"

class KORVANT_3D_API RedefineInheritance : public ObjectVisitor {
public:
    explicit RedefineInheritance(GraphObject* newOrigin) : newOrigin_(newOrigin) {}

    bool visit(GraphObject* object) override;
    // The object at depth 0, then, when it accepts, its subtree.
    void run(GraphObject* object) { walkPreOrder(object); }

private:
    // The origin a child's new origin must lie under.
    GraphObject* originBelow(GraphObject* object) const;

    GraphObject* newOrigin_;
    GraphObject* parentOrigin_ = nullptr;
};
