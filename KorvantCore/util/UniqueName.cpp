#include "KorvantCore/util/UniqueName.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

namespace {

bool isFree(NwObj& container, const std::string& name) {
    ZYQ_TableString interned(name.c_str());
    return container.canAddUserAttribute(interned.getEntry());
}

} // namespace

std::string freeNameIn(NwObj& container, const char* baseName) {
    std::string base = baseName ? baseName : "";
    if (isFree(container, base))
        return base;
    for (unsigned long number = 1;; ++number) {
        std::string candidate = base + std::to_string(number);
        if (isFree(container, candidate))
            return candidate;
    }
}

void makeNameUnique(NwObj& object, NwObj& folder) {
    std::string name = object.getName();
    std::string free = freeNameIn(folder, name.c_str());
    if (free != name)
        object.setName(free.c_str(), 0);
}
