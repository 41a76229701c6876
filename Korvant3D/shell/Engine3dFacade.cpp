#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/SceneNodeTypes.h"

void Engine3dFacade::doDelayedInitialization() {
    GraphObject::numberClasses();
    if (!typesRegistered_)
        typesRegistered_ = registerSceneNodeTypes();
}

void Engine3dFacade::terminate3D() {
    if (typesRegistered_)
        unregisterSceneNodeTypes();
    typesRegistered_ = false;
}

Vantrix3dAPI* GetVantrix3dAPI() {
    static Engine3dFacade facade;
    return &facade;
}
