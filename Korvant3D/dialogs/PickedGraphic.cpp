/*
 * Sorts a picked path by whose geometry it leads to and picks the parameter page that fits it.
 * Both decisions look at node 1 of the path, the level where the graphic groups sit, and at its
 * generated flag. The object's class decides the remaining cases, with connector instances ruled
 * out first.
 */
#include "Korvant3D/dialogs/PickedGraphic.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/NodePropertyKeys.h"

using Kind = PropPageBase::Kind;

PickedGraphic::Classification PickedGraphic::classifyPickedGraphic(const KvPath& path) {
    GraphObject* object = path.graphObject();
    // This test comes first so that even a user's graphic inside a connector instance is not
    // editable.
    if (object && isConnectorInstance(*object))
        return notEditable;
    const JtNode* group = path.node(1);
    if (group && group->isA(KvGraphic::classType()) &&
        !static_cast<const KvGraphic*>(group)->hasGraphicFlag(KvGraphic::generated))
        return userGraphic;
    if (object && object->isMemberOf(ExtrusionObject::myClass))
        return generatedGraphic;
    return notEditable;
}

std::optional<Kind> PickedGraphic::graphicParametersPage(const KvPath& path) {
    // The cast in the last condition relies on the test before it, which establishes that node 1
    // is a graphic group.
    if (!isGeometryPath(path) || !pathRunsThroughGraphicGroup(path) ||
        static_cast<const KvGraphic*>(path.node(1))->hasGraphicFlag(KvGraphic::generated))
        return std::nullopt;
    JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(*path.last());
    // A graphic without creation parameters gets the general page, while parameters of a kind not
    // listed below get no page.
    if (!parameters)
        return Kind::graphicParameters;
    switch (parameters->kind()) {
    case u'B':
        return Kind::boxParameters;
    case u'E':
        return Kind::exclusionAreaParameters;
    case u'F':
        return Kind::fenceParameters;
    case u'R':
        return Kind::rackParameters;
    case u'S':
        return Kind::stairsParameters;
    case u'W':
        return Kind::factoryWallsParameters;
    default:
        return std::nullopt;
    }
}

bool PickedGraphic::isConnectorInstance(const GraphObject& object) {
    // Only the direct parent is looked at: a connector with a real origin placed right under such
    // a folder does not count as an instance.
    return object.isKindOf(Connector3D::myClass) && object.hasRealOrigin() &&
           !(object.parent() && object.parent()->isKindOf(NwObjFolder3D::myClass));
}

bool PickedGraphic::hasEditable3DProperties(const GraphObject& object) {
    return !object.isKindOf(Sensor3D::myClass) && !isConnectorInstance(object);
}
