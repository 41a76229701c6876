// The names of the objects a folder or frame holds, in their order.
#pragma once

#include "KorvantCore/objects/NwObj.h"

#include <string>
#include <vector>

inline std::vector<std::string> containedNames(NwObj* container) {
    std::vector<std::string> names;
    if (container)
        container->forEachContained([&names](NwObj* object) {
            names.emplace_back(object->getName());
            return true;
        });
    return names;
}
