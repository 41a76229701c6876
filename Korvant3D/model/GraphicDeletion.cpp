#include "Korvant3D/model/GraphicDeletion.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/OptViewList.h"

namespace {

// A part taken out of a wall of generated fences or factory walls leaves a graphic that their
// creation parameters no longer describe: the parameters go, so that no later edit of them
// builds the part again.
void dropOutdatedWallParameters(const KvPath& path) {
    if (!isNestedGeometryPath(path))
        return;
    JtNode* generated = path.node(path.length() - 3);
    if (generated->isA(KvGroup::classType()))
        return;
    const JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(*generated);
    if (parameters && (parameters->kind() == u'F' || parameters->kind() == u'W'))
        setGraphicCreationParameters(*generated, nullptr);
}

} // namespace

bool GraphicDeletion::deleteGraphicAtPath(KvPath path) {
    GraphObject* object = path.graphObject();
    if (!object || path.length() < 2 || !path.node(path.length() - 2)->isA(JtGroup::classType()))
        return false;
    const bool wholeGroup = isGraphicGroupPath(path);
    std::uint8_t flags = 0;
    {
        // Shared with the class, the path then leads to the object's own copy.
        const GraphicChangeScope scope(path);
        dropOutdatedWallParameters(path);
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
