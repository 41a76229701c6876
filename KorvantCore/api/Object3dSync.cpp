#include "KorvantCore/api/Object3dSync.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/units/MatToken.h"

#include <string_view>

namespace {

GraphObject* graphObjectOf(const NwObj* object) {
    return object ? GraphObjectRecord::find(object) : nullptr;
}

// The engine's 3D modes: below 2 the copy derives from its source, 3 copies it.
constexpr int derived3D = 0;
constexpr int copied3D = 3;

} // namespace

void Object3dSync::created(NwObj& object, NwObj& from, int mode) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* parent = graphObjectOf(object.location());
    if (!engine || !parent || graphObjectOf(&object))
        return;
    GraphObject* source = graphObjectOf(&from);
    if (!source) {
        // A folder made from one the engine never saw is a plain 3D folder.
        if (object.isKindOf(NwObjFolder::Class()))
            engine->createFolder(object.getName(), &object, parent);
        return;
    }
    const bool derives = mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass;
    // A unit's 3D object goes where units are shown: at its station or in the Heap.
    if (object.isKindOf(MatToken::Class()) && !object.isClass()) {
        engine->createMovableInstance(object.hasOwnName() ? object.getName() : nullptr,
                                      static_cast<MatToken&>(object).number(), &object,
                                      object.location(), source, source,
                                      derives ? derived3D : copied3D);
        return;
    }
    engine->createObject(object.hasOwnName() ? object.getName() : nullptr, &object, parent, source,
                         source, derives ? derived3D : copied3D);
}

void Object3dSync::renamed(NwObj& object, const char* newName) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* graphObject = graphObjectOf(&object);
    if (!engine || !graphObject || !newName)
        return;
    // Derived from a renamed class, it took the new name along: it keeps following.
    if (!engine->isNameOwned(graphObject) &&
        std::string_view(engine->getName(graphObject)) == newName)
        return;
    engine->rename(graphObject, newName);
}

void Object3dSync::moved(NwObj& object) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* graphObject = graphObjectOf(&object);
    if (!engine || !graphObject || !object.location())
        return;
    // The 3D tree has the core's names: the location's path finds its 3D object.
    const std::string path = object.location()->getPath().value_or("");
    engine->moveObject(graphObject, path.empty() ? "." : path.c_str());
}

void Object3dSync::rederived(NwObj& object, NwObj* newOrigin) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* graphObject = graphObjectOf(&object);
    if (engine && graphObject)
        engine->redefineInheritance(graphObject, graphObjectOf(newOrigin));
}

void Object3dSync::deleteCounterpart(NwObj& object) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (GraphObject* graphObject = graphObjectOf(&object); engine && graphObject)
        engine->deleteObject(graphObject, true);
}
