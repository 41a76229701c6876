/*
 * Holds stateless tests that build on one another: acceptsNewGraphics asks isFolder and
 * isInstance, and singleSelectedObject asks isWholeObject, so a change to one of these reaches the
 * others.
 */
#include "Korvant3D/shell/View3DTerms.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"

bool View3DTerms::modelAndView() {
    return currentSpec != nullptr && OptViewList::count() > 0;
}

bool View3DTerms::isFrame(const GraphObject* object) {
    return object && object->isKindOf(Network3D::myClass);
}

bool View3DTerms::isFolder(const GraphObject* object) {
    return NwObjFolder3D::isFolder(object);
}

// An object without a parent is no instance, whatever its origin, and neither is one directly
// inside a folder.
bool View3DTerms::isInstance(const GraphObject* object) {
    return object && object->hasRealOrigin() && object->parent() && !isFolder(object->parent());
}

bool View3DTerms::acceptsNewGraphics(const GraphObject* object) {
    if (!object || !object->sceneNode() || isFolder(object))
        return false;
    // Connectors are decided here, before the group test, so they need no group of the user's
    // graphics.
    if (object->isKindOf(Connector3D::myClass))
        return !isInstance(object);
    return findFirstUserGraphicGroup(*object->sceneNode()) != nullptr;
}

bool View3DTerms::isWholeObject(const KvPath& path) {
    return path.length() == 1 && path.graphObject() != nullptr;
}

GraphObject* View3DTerms::singleSelectedObject(const OptView& view) {
    const ViewSelection& selection = view.selection();
    // The size is tested first, so path(0) is read only when exactly one item is selected.
    return selection.size() == 1 && isWholeObject(selection.path(0)) ? view.selectedObject(0)
                                                                     : nullptr;
}

NwObj* View3DTerms::simulationTarget(const GraphObject* object) {
    return object ? object->nearestCoreObject() : nullptr;
}
