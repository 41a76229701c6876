#include "KorvantCore/graphics/ConCtrlVisitor.h"

#include "KorvantCore/objects/NwObj.h"

bool ConCtrlVisitor::visit(NwObj& object) {
    object.runConstructorCtrl();
    return true;
}

void ConCtrlVisitor::visitWithDerivatives(NwObj& object) {
    if (!visit(object))
        return;
    // A control may derive or delete objects: the count is asked again at every step.
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        visitWithDerivatives(*object.derivativeAt(i));
}
