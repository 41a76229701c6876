#include "KorvantCore/objects/LibraryNotInstantiatedVisitor.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"

bool LibraryNotInstantiatedVisitor::visit(NwObj& object) const {
    if (!object.isKindOf(NwObjFolder::Class()))
        return derivativesInside(object);
    return static_cast<NwObjFolder&>(object).visitUntil(
        [this](NwObj* member) { return derivativesInside(*member); });
}

bool LibraryNotInstantiatedVisitor::derivativesInside(NwObj& object) const {
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
        const NwObj* derived = object.derivativeAt(i);
        if (!derived || !derived->isOrLiesIn(library_))
            return false;
    }
    return true;
}
