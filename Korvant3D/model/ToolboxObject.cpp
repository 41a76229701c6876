/*
 * Keeps currentSpec->currentToolboxObject and the views' placement object in step. Three entry
 * points, for a choice in the core, a choice in a view and a newly created graphic, store the new
 * object, let switchToolboxObject adjust visibility, then tell the views concerned.
 */
#include "Korvant3D/model/ToolboxObject.h"

#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI3D.h"

#include <utility>

void ToolboxObject::switchToolboxObject(GraphObject* previous, GraphObject* next) {
    if (previous) {
        // A clipboard object that is followed by another object is left untouched here.
        if (!previous->isMemberOf(Clipboard::myClass))
            previous->updateViewVisibility();
        else if (!next)
            previous->deleteObject();
    }
    // Runs after the previous object was handled: if both are the same object, the mask for all
    // views is the one that remains.
    if (next)
        if (KvObject* node = next->sceneNode())
            node->setTravMask(JtNode::allViews);
}

void ToolboxObject::takeCoreChoice() {
    if (!currentSpec)
        return;
    const NwObj* chosen = VantrixAPI3D::getSelectedToolboxObject();
    GraphObject* next = graphicOf(chosen);
    GraphObject* previous = currentSpec->currentToolboxObject;
    currentSpec->currentToolboxObject = next;
    // The same choice again ends here, without touching visibility or views.
    if (next == previous)
        return;
    switchToolboxObject(previous, next);
    for (OptView* view : OptViewList::views())
        view->setPlacementObject(next);
}

void ToolboxObject::setToolboxObjectFromView(GraphObject* object) {
    if (!currentSpec)
        return;
    GraphObject* previous = currentSpec->currentToolboxObject;
    currentSpec->currentToolboxObject = object;
    switchToolboxObject(previous, object);
    if (OptView* view = OptViewList::currentView())
        view->setPlacementObject(object);
}

bool ToolboxObject::placeCreatedGraphic(Clipboard* clipboard, OptView& view) {
    if (!currentSpec) {
        clipboard->deleteObject();
        return false;
    }
    GraphObject* previous = std::exchange(currentSpec->currentToolboxObject, clipboard);
    // A clipboard object still waiting with a target group is deleted here, and previous is
    // cleared so that switchToolboxObject does not use the deleted object.
    if (auto* waiting = dynamic_cast<Clipboard*>(previous); waiting && waiting->targetGroup()) {
        waiting->deleteObject();
        previous = nullptr;
    }
    switchToolboxObject(previous, clipboard);
    view.setPlacementObject(clipboard);
    return true;
}
