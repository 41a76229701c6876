// What follows the load of an object file: old MU path frames and sensors converted, and the
// library's folder among the loaded objects, or the loaded objects by their names, bound to the
// core's.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstring>

void Engine3dFacade::doObjectLoadPostProcessing(GraphObject* object) {
    if (!object)
        return;
    if (ModelStorage3D::holdsArmFramedMUPaths())
        GraphObject::convertMUPathFrames(object);
    ExtrusionObject::convertLegacySensors(*object, ModelStorage3D::fileCommonVersion());
}

void Engine3dFacade::link2D3DObjectInMergeFolder(NwObj* folder,
                                                 const std::vector<std::string>& paths) {
    GraphObject* loaded = currentSpec ? currentSpec->pendingLoadedObject : nullptr;
    if (!loaded || !folder)
        return;
    const char* name = folder->getName();
    for (const std::string& path : paths) {
        // The paths are absolute: the loaded objects stand where the root's would.
        GraphObject* found = path.empty() ? nullptr : loaded->findByPath(path.c_str() + 1);
        if (!NwObjFolder3D::isFolder(found))
            continue;
        auto* library = static_cast<NwObjFolder3D*>(found);
        // The library's class of the folder's own name takes the new name with it.
        if (GraphObject* namesake = library->findChild(library->getName());
            namesake && name && std::strcmp(namesake->getName(), name) != 0)
            namesake->setName(name);
        if (name && std::strcmp(library->getName(), name) != 0)
            library->setName(name);
        library->linkCoreObject(folder, true);
        return;
    }
}

void Engine3dFacade::link2D3DObjectsInMergeFolder(const std::vector<NwObj*>& objects) {
    GraphObject* loaded = currentSpec ? currentSpec->pendingLoadedObject : nullptr;
    if (!NwObjFolder3D::isFolder(loaded))
        return;
    auto* mergeFolder = static_cast<NwObjFolder3D*>(loaded);
    // The last first; a name finds its first entry only, whatever its case.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        if (*object)
            if (GraphObject* found = mergeFolder->findChild((*object)->getName()))
                found->linkCoreObject(*object, true);
}
