#include "Korvant3D/model/CoreChildKind.h"

#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Robot.h"

bool fitsCoreType(const GraphObject& child, VantrixAPI3D::GraphObjectType type) {
    using namespace VantrixAPI3D;
    switch (type) {
    case folderType:
        return child.isMemberOf(NwObjFolder3D::myClass);
    case movableObjectType:
        return child.isMemberOf(MovableObject::myClass);
    case networkType:
        return child.isKindOf(Network3D::myClass);
    case otherType:
        return child.isKindOf(StationaryObject::myClass) &&
               !child.isKindOf(NwObjFolder3D::myClass) && !child.isKindOf(Network3D::myClass);
    case robotType:
        return child.isMemberOf(Robot::myClass);
    default:
        // Workers, stores, interfaces and connectors have no 3D class here yet.
        return false;
    }
}
