// The 3D object the core made for one of its objects: of a kind, or of any.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GraphObject.h"

#include <type_traits>

class NwObj;

// Null for no object and for an object without a 3D object.
KORVANT_3D_API GraphObject* graphicOf(const NwObj* object);

// Null besides when the 3D object is of another kind (a class derived from the kind counts).
template <class Kind> Kind* graphicOf(const NwObj* object) {
    static_assert(std::is_base_of_v<GraphObject, Kind>);
    GraphObject* graphic = graphicOf(object);
    return graphic && graphic->isKindOf(Kind::myClass) ? static_cast<Kind*>(graphic) : nullptr;
}
