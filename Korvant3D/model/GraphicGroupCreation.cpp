/*
 * Opens a change scope, finds or makes the group by its name, then sets the three flags. The views
 * are updated after the visible and the internal flag. The object's lists are synchronised last,
 * once all three flags are set.
 */
#include "Korvant3D/model/GraphicGroupCreation.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"

KvGraphic* createFlaggedGraphicGroup(GraphObject& object, KvObject& node, const JtString& name,
                                     bool visible, bool internal, bool locked) {
    // Must precede the lookup, which could otherwise add the group to graphics shared with the
    // class.
    const GraphicChangeScope scope(object);
    KvGraphic* made = getOrCreateGraphicGroup(node, name);
    if (!made)
        return nullptr;
    made->setGraphicFlag(KvGraphic::visible, visible);
    updateGraphicGroupInViews(*made, visible);
    made->setGraphicFlag(KvGraphic::internal, internal);
    updateGraphicGroupInViews(*made, internal);
    made->setGraphicFlag(KvGraphic::locked, locked);
    if (visible)
        object.syncVisibleGraphicGroups();
    if (internal)
        object.syncInternalGraphicGroups();
    if (locked)
        object.syncLockedGraphicGroups();
    return made;
}
