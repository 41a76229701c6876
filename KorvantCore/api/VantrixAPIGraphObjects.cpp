// The core's record of the 3D objects the engine made for its objects.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

GraphObject* VantrixAPI::inqGraphObject(const NwObj* object) {
    return GraphObjectRecord::find(object);
}

void VantrixAPI::setGraphObject(const NwObj* object, GraphObject* graphObject) {
    GraphObjectRecord::set(object, graphObject);
}
