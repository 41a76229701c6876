/*
 * Matches the children of a 3D container by name with those of a core container and settles each
 * pair by the kind the core reports. A child without a namesake goes to a callback; the others are
 * converted to the class of the kind where that is asked for and applies, bound as they are when
 * they fit, or else renamed.
 */
#include "Korvant3D/model/CoreChildKind.h"

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Chart.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"

#include <memory>
#include <vector>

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
        // Folders, networks and stores have cases of their own, so they are ruled out here: a
        // Store whose namesake is reported as otherType does not fit, although it may be
        // stationary.
        return child.isKindOf(StationaryObject::myClass) &&
               !child.isKindOf(NwObjFolder3D::myClass) && !child.isKindOf(Network3D::myClass) &&
               !child.isKindOf(Store::myClass);
    case robotType:
        return child.isMemberOf(Robot::myClass);
    case workerType:
        return child.isKindOf(Worker::myClass);
    case storeType:
        return child.isKindOf(Store::myClass);
    default:
        // Interfaces and connectors are not matched by their kind here.
        return false;
    }
}

namespace {

// The 3D class that the 3D object of a core object of the kind must have.
const XQHRuntimeClass* coreClassOf(const NwObj& coreChild, VantrixAPI3D::GraphObjectType type) {
    switch (type) {
    case VantrixAPI3D::workerType:
        return &Worker::myClass;
    case VantrixAPI3D::storeType:
        return &Store::myClass;
    case VantrixAPI3D::robotType:
        return &Robot::myClass;
    case VantrixAPI3D::otherType:
        return VantrixAPI3D::isChart(&coreChild) ? &Chart::myClass : nullptr;
    default:
        return nullptr;
    }
}

// False when the child is of the class the core kind asks for, or the kind asks for none.
bool convertsToCoreClass(GraphObject& child, NwObj& coreChild, VantrixAPI3D::GraphObjectType type) {
    // Of the core objects reported as otherType, charts alone have a target class; the rest give
    // null and go on to the ordinary fit test.
    const XQHRuntimeClass* target = coreClassOf(coreChild, type);
    if (!target || child.isKindOf(*target))
        return false;
    child.linkCoreObject(&coreChild, false);
    // The link is made before the class changes. The scale update then goes to the object
    // changeClass returned, or to the child when it derives from another object or null came back.
    GraphObject* converted = child.hasRealOrigin() ? nullptr : child.changeClass(*target);
    (converted ? converted : &child)->updateWorldScale();
    return true;
}

} // namespace

void linkChildrenToCore(GraphObject& container, NwObj* coreContainer,
                        const std::function<const char*(const char*)>& uniqueName,
                        const std::function<void(GraphObject&)>& unmatched,
                        bool convertToCoreClass) {
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> children;
    for (GraphObject* child = container.firstChild(); child; child = child->nextSibling())
        children.push_back(std::make_unique<GenObjLink<GraphObject>>(child));
    // Handling one child can delete others or move them elsewhere, so each link is asked again and
    // the parent compared before the child is touched.
    for (const std::unique_ptr<GenObjLink<GraphObject>>& link : children) {
        GraphObject* child = link->object();
        if (!child || child->parent() != &container)
            continue;
        VantrixAPI3D::GraphObjectType type = VantrixAPI3D::otherType;
        NwObj* coreChild = VantrixAPI3D::getChildWithName(coreContainer, child->getName(), type);
        if (!coreChild)
            unmatched(*child);
        else if (convertToCoreClass && convertsToCoreClass(*child, *coreChild, type))
            continue;
        else if (fitsCoreType(*child, type))
            child->linkCoreObject(coreChild, true);
        else
            child->setUniqueName(uniqueName(child->getName()));
    }
}
