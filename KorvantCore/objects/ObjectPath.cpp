#include "KorvantCore/objects/ObjectPath.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"

namespace {
void appendFromRoot(const NwObj* object, const NwObj* root, std::string& buffer) {
    if (!object || object == root)
        return;
    appendFromRoot(object->location(), root, buffer);
    if (const char* name = object->getName(); *name) {
        buffer += '.';
        buffer += name;
    }
}
} // namespace

void ObjectPath::append(const NwObj& object, std::string& buffer) {
    appendFromRoot(&object, NwObjFolder::rootFolder(), buffer);
}
