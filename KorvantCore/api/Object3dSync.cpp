#include "KorvantCore/api/Object3dSync.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/Library3dPart.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>
#include <cstdint>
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

bool Object3dSync::create3DObject(NwObj& object) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (!engine || graphObjectOf(&object))
        return graphObjectOf(&object) != nullptr;
    NwObj* location = object.location();
    GraphObject* parent = graphObjectOf(location);
    if (!object.hasFlag(NwObj::flagShownIn3D) || !parent)
        return false;
    if (object.isKindOf(NwObjFolder::Class())) {
        // A library brings its 3D part in its file; without one it is made from scratch.
        if (!Library3dPart::load3DPart(object, nullptr) || !graphObjectOf(&object))
            engine->createFolder(object.getName(), &object, parent);
        return graphObjectOf(&object) != nullptr;
    }
    NwObj* origin = object.origin();
    // The copy needs its template: an origin shown in 3D without a 3D object yet gets it first.
    if (origin && !graphObjectOf(origin))
        create3DObject(*origin);
    GraphObject* source = graphObjectOf(origin);
    if (object.isKindOf(NwArc::Class()) && location->isKindOf(Network::Class())) {
        if (!origin || source)
            static_cast<NwArc&>(object).update3D();
    } else if (object.isKindOf(MatToken::Class()) && !object.isClass()) {
        if (source)
            engine->createMovableInstance(object.hasOwnName() ? object.getName() : nullptr,
                                          static_cast<MatToken&>(object).number(), &object,
                                          location, source, source, derived3D);
    } else if (source) {
        engine->createObject(object.hasOwnName() ? object.getName() : nullptr, &object, parent,
                             source, source, derived3D);
    } else if (!origin && !Library3dPart::load3DPart(object, nullptr)) {
        // Nothing to copy: the engine gives the object the default of its kind.
        engine->createObject(object.getName(), &object, parent, nullptr, nullptr, derived3D);
    }
    return graphObjectOf(&object) != nullptr;
}

void Object3dSync::submitPosition(NwObj& object, bool isNew) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* graphObject = graphObjectOf(&object);
    const bool set = object.coordinateX() != NwObj::unsetCoordinate &&
                     object.coordinateZ() != NwObj::unsetCoordinate;
    if (!engine || !graphObject || (!set && !isNew))
        return;
    if (set && (isNew || object.hasFlag(NwObj::flagOwnPosition)))
        engine->setCoord(graphObject,
                         {object.coordinateX(), object.coordinateY(), object.coordinateZ()}, false,
                         false);
    else
        engine->inheritPosition(graphObject);
}

void Object3dSync::submitOrientation(NwIcon& icon) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    GraphObject* graphObject = graphObjectOf(&icon);
    if (!engine || !graphObject)
        return;
    // The placement's x column is the turned, and where mirrored negated, x axis.
    const auto [a, b, c, d] = icon.icons().matrix();
    const bool mirrored = a * d - b * c < 0;
    const double angle = mirrored ? std::atan2(-c, -a) : std::atan2(c, a);
    const std::uint8_t own = icon.icons().matrixFlags();
    if ((own & IconTable::rotationLocal) || !engine->canInheritRotation(graphObject))
        engine->setRotation(graphObject, angle, true);
    else
        engine->inheritRotation(graphObject, false);
    // Mirroring about the vertical axis mirrors x in space.
    constexpr int mirroredInX = 1;
    if ((own & IconTable::scaleLocal) || !engine->canInheritMirroring(graphObject))
        engine->setMirroring(graphObject, mirrored ? mirroredInX : 0);
    else
        engine->inheritMirroring(graphObject, false);
}
