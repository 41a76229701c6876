/*
 * Finds the object whose node is edited and has it prepare the host's path before an edit.
 */
#include "Korvant3D/pages/PropPageNodeBase.h"

#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/model/GraphObject.h"

JtNode* PropPageNodeBase::OwnEditedNode() {
    GraphObject* object = GetEditedObject();
    KvPath path = host().scenePath();
    // A path of one node or none needs no preparation and goes back to the host unchanged.
    if (object && path.length() > 1)
        object->prepareGraphicPathChange(path);
    host().SetScenePath(path);
    return path.last();
}

GraphObject* PropPageNodeBase::GetEditedObject() const {
    if (dynamic_cast<const DlgNodeProperties*>(&host()))
        return host().scenePath().graphObject();
    return host().GetLocationObject();
}
