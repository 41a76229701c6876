// The core's record of the 3D objects the engine made for its objects.
#include "KorvantCore/api/VantrixAPI.h"

#include <unordered_map>

namespace {

std::unordered_map<const NwObj*, GraphObject*>& graphObjects() {
    static std::unordered_map<const NwObj*, GraphObject*> objects;
    return objects;
}

} // namespace

GraphObject* VantrixAPI::inqGraphObject(const NwObj* object) {
    const auto found = graphObjects().find(object);
    return found != graphObjects().end() ? found->second : nullptr;
}

void VantrixAPI::setGraphObject(const NwObj* object, GraphObject* graphObject) {
    if (!object)
        return;
    if (graphObject)
        graphObjects()[object] = graphObject;
    else
        graphObjects().erase(object);
}
