/*
 * Replaces every descendant that is not exactly a StationaryObject by a new one, working from the
 * leaves up. visit() clears the state display, fills the replacement with the old object's
 * settings, graphics and children, deletes the old object and puts the new one in the same place
 * among its siblings. Name, parent and previous sibling have to be read before that deletion.
 */
#include "Korvant3D/model/ReworkImportedDescendants.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"

#include <string>

namespace {

// The children go along with their names; units only change their parent.
void moveChildren(GraphObject& from, GraphObject& to) {
    // The next sibling is fetched first, because a relinked child's nextSibling() no longer leads
    // through the old list.
    for (GraphObject* child = from.firstChild(); child;) {
        GraphObject* next = child->nextSibling();
        child->deselect();
        if (child->isKindOf(MovableObject::myClass)) {
            child->setParent(&to);
        } else {
            const std::string name = child->getName();
            GraphObject::setParentAndName(&to, child, name.c_str());
        }
        child = next;
    }
}

} // namespace

bool ReworkImportedDescendants::visit(GraphObject* object) {
    if (object->isKindOf(ExtrusionObject::myClass))
        if (Attribute* configuration =
                object->attribute(ExtrusionObject::extConfigurationAttribute)) {
            configuration->notifyBeforeChange();
            configuration->notifyAfterChange(nullptr);
        }
    // Runs before the class test, so plain stationary objects lose their state display too, and a
    // replacement copies the settings already cleared.
    if (auto* states = dynamic_cast<Attr<StateSettings>*>(
            object->attribute(GraphObject::stateSettingsAttribute)))
        states->set(StateSettings{});
    if (object->isMemberOf(StationaryObject::myClass))
        return true;
    GraphObject* parent = object->parent();
    auto* replacement = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    replacement->copyAttributeValuesQuietly(*object);
    replacement->copyGraphicsFrom(*object, false);
    moveChildren(*object, *replacement);
    // Comes after the attribute copy, so a connector's own position does not survive in its
    // replacement.
    if (object->isKindOf(Connector3D::myClass))
        static_cast<Attribute_Coordinate*>(replacement->attribute(GraphObject::positionAttribute))
            ->set({0, 0, 0});
    const std::string name = object->getName();
    GraphObject* before = object->prevSibling();
    // Its heirs lose it first, so that none of them goes with it from under the walk.
    GraphObject::detachHeirs(object, false);
    object->deleteObject();
    // The replacement is linked only now, when the old object no longer holds the name among its
    // parent's children.
    GraphObject::setParentAndName(parent, replacement, name.c_str());
    replacement->moveAfterSibling(before);
    replacement->updateTransformation();
    replacement->updateWorldScale();
    return true;
}
