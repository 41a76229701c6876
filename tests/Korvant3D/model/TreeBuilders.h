// Small trees of 3D objects and their core counterparts for the storage tests: a folder filed by
// name in its parent, a stationary object named and derived as given, a core method of a name.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/methods/Method.h"

namespace TreeBuilders {

inline GraphObject* folder3D(GraphObject* parent, const char* name) {
    auto* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    folder->setName(name);
    static_cast<NwObjFolder3D*>(parent)->addIndexedChild(folder, true);
    return folder;
}

inline GraphObject* stationary3D(GraphObject* parent, const char* name, GraphObject* origin) {
    auto* object = GraphObject::create<StationaryObject>(parent, origin, 0);
    object->setName(name);
    return object;
}

inline NwObj* coreMethod(const char* name) {
    auto* method = new Method(nullptr, NwObj::modeDerive);
    method->setName(name, 4);
    return method;
}

} // namespace TreeBuilders
