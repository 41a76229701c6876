// The constructor-control pass that ends the drawing of a new curve object: the object and its
// derived objects run their constructor controls once they have their shape.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ConCtrlVisitor {
public:
    // Runs the object's constructor control; true: the pass goes on.
    bool visit(NwObj& object);
    // The object, then every object derived from it, depth first.
    void visitWithDerivatives(NwObj& object);
};
