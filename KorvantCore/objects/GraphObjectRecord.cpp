/*
 * Maps core objects to their 3D objects in one table, with anyRecorded_ kept in step so that take
 * can skip the lookup. The table holds plain pointers and deletes no 3D object.
 */
#include "KorvantCore/objects/GraphObjectRecord.h"

#include <unordered_map>

namespace {

std::unordered_map<const NwObj*, GraphObject*>& graphObjects() {
    static std::unordered_map<const NwObj*, GraphObject*> objects;
    return objects;
}

} // namespace

bool GraphObjectRecord::anyRecorded_ = false;

GraphObject* GraphObjectRecord::find(const NwObj* object) {
    const auto found = graphObjects().find(object);
    return found != graphObjects().end() ? found->second : nullptr;
}

void GraphObjectRecord::set(const NwObj* object, GraphObject* graphObject) {
    if (!object)
        return;
    if (!graphObject) {
        erase(object);
        return;
    }
    graphObjects()[object] = graphObject;
    anyRecorded_ = true;
}

GraphObject* GraphObjectRecord::erase(const NwObj* object) {
    const auto found = graphObjects().find(object);
    if (found == graphObjects().end())
        return nullptr;
    GraphObject* graphObject = found->second;
    graphObjects().erase(found);
    // Computed from the table, so the flag stays set until the last record is erased.
    anyRecorded_ = !graphObjects().empty();
    return graphObject;
}
