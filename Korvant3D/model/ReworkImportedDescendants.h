// An object imported on its own from a 3D file keeps only plain stationary objects below it:
// every descendant of another class gives way to a stationary object with its settings, its
// graphics and its children, and no descendant keeps a state display.
#pragma once

#include "Korvant3D/model/ObjectVisitor.h"

class KORVANT_3D_API ReworkImportedDescendants : public ObjectVisitor {
public:
    ReworkImportedDescendants() { minimumDepth = 1; }

    // Each descendant after its own subtree; the imported object itself stays as it is.
    void run(GraphObject* imported) { walkPostOrder(imported); }
    bool visit(GraphObject* object) override;
};
