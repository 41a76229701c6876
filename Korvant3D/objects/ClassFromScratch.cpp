/*
 * Chooses the factory that makes a new class object for a given 3D kind and puts the object under
 * the current root. Kinds with a class of their own mostly go to that class's factory, while
 * moving units and everything unlisted are created here and given a plain coloured box. createFor
 * derives the kind from a core object and then takes the same path, so it too answers null without
 * a root.
 */
#include "Korvant3D/objects/ClassFromScratch.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/blocks/NwCrossing.h"

namespace {

// Neither copied nor derived: the object starts a class of its own.
constexpr int fromScratch = 4;

} // namespace

GraphObject* ClassFromScratch::create(VantrixAPI3D::GraphObjectType kind) {
    GraphObject* root = currentRoot;
    if (!root)
        return nullptr;
    switch (kind) {
    case VantrixAPI3D::networkType:
        return Network3D::createNetworkObject(root, nullptr, fromScratch);
    case VantrixAPI3D::folderType:
        return NwObjFolder3D::createFolderObject(root, nullptr, fromScratch);
    case VantrixAPI3D::connectorType:
        return Connector3D::createConnector(root, nullptr, fromScratch);
    case VantrixAPI3D::interfaceType:
        return Interface3D::createClassFromScratch(root);
    case VantrixAPI3D::workerType:
        return Worker::createClassFromScratch(root);
    case VantrixAPI3D::storeType:
        return Store::createStoreUnderRoot(root);
    case VantrixAPI3D::robotType:
        return Robot::createRobotClass(root);
    case VantrixAPI3D::crossingObjectType:
        return CrossingObject::createCrossingClassFromScratch(root);
    case VantrixAPI3D::movableObjectType: {
        auto* unit = GraphObject::create<MovableObject>(root, nullptr, fromScratch);
        giveBoxGraphic(*unit, Worker::defaultBoxEdge, Worker::defaultBoxColor);
        return unit;
    }
    // Catches the stationary kind and any kind without a case above, so a new kind shows up as a
    // grey box until it gets its own case.
    default: {
        auto* object = GraphObject::create<StationaryObject>(root, nullptr, fromScratch);
        giveBoxGraphic(*object, stationaryBoxEdge, stationaryBoxColor);
        return object;
    }
    }
}

GraphObject* ClassFromScratch::createFor(const NwObj& coreObject) {
    // The crossing test comes first because typeOf would report a crossing as one of the other
    // objects and it would end up in the default case.
    return create(coreObject.isMemberOf(NwCrossing::Class()) ? VantrixAPI3D::crossingObjectType
                                                             : VantrixAPI3D::typeOf(coreObject));
}

// One edge length serves all three directions, so the stationary edge of 1.0 gives a cube of 1 by
// 1 by 1. Only the diffuse colour is set; the other material values keep the record's defaults.
void ClassFromScratch::giveBoxGraphic(GraphObject& object, double edge, std::uint32_t color) {
    const JtRef<JtNode> box(createBoxPrimitive({edge, edge, edge}));
    NodeMaterialRecord material;
    material.diffuse = color;
    // Attached before the box is handed over, so the object receives it already coloured.
    box->appendAttribute(createJtMaterial(material));
    object.replaceDefaultGraphic(*box);
}
