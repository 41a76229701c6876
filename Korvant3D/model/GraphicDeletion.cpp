#include "Korvant3D/model/GraphicDeletion.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"

bool GraphicDeletion::deleteGraphicAtPath(KvPath path) {
    GraphObject* object = path.graphObject();
    if (!object || path.length() < 2 || !path.node(path.length() - 2)->isA(JtGroup::classType()))
        return false;
    const bool wholeGroup = isGraphicGroupPath(path);
    std::uint8_t flags = 0;
    {
        // Shared with the class, the path then leads to the object's own copy.
        const GraphicChangeScope scope(path);
        const JtRef<JtNode> removed(path.last());
        if (wholeGroup)
            flags = static_cast<const KvGraphic*>(removed.get())->graphicFlags();
        static_cast<JtGroup*>(path.node(path.length() - 2))->removeChild(removed.get());
    }
    if (!wholeGroup)
        return true;
    if (flags & KvGraphic::visible)
        object->syncVisibleGraphicGroups();
    if (flags & KvGraphic::internal)
        object->syncInternalGraphicGroups();
    if (flags & KvGraphic::locked)
        object->syncLockedGraphicGroups();
    OptViewList::rebuildObjectScenes(*object);
    return true;
}
