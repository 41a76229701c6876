/*
 * Brackets one edit: construction gives the object graphics of its own, destruction sends a single
 * notification. The destructor reads the link again instead of trusting a pointer kept from the
 * start. The path form also fixes which attribute is announced.
 */
#include "Korvant3D/model/GraphicChangeScope.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStateGroup.h"

GraphicChangeScope::GraphicChangeScope(GraphObject& object) : link_(&object) {
    if (!object.hasOwnGraphics())
        object.takeOwnGraphics();
}

// The path's second node decides what is announced; a path without one counts as an edit of the
// graphic settings.
GraphicChangeScope::GraphicChangeScope(KvPath& path)
    : link_(path.graphObject()),
      statesChange_(path.node(1) && path.node(1)->type() == KvStateGroup::classType()) {
    if (GraphObject* object = link_.object())
        object->prepareGraphicPathChange(path);
}

GraphicChangeScope::~GraphicChangeScope() {
    GraphObject* object = link_.object();
    if (!object)
        return;
    const int index =
        statesChange_ ? GraphObject::stateSettingsAttribute : GraphObject::graphicSettingsAttribute;
    if (Attribute* settings = object->attribute(index))
        settings->notifyAfterChange(nullptr);
}
