// The settings a page edits, looked up on its object by index and kind.
#pragma once

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"

// The object's setting of the index when it is of the kind; null for another kind, for no
// setting and for no object.
template <class Kind> Kind* pageSettingOf(const GraphObject* object, int index) {
    Attribute* found = object ? object->attribute(index) : nullptr;
    return found && found->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(found) : nullptr;
}
