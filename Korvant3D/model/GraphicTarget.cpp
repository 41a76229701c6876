/*
 * Settles the visibility of a group before it receives graphics. The flag, the views and the
 * object's list are changed in that order. Declining the question leaves all three untouched.
 */
#include "Korvant3D/model/GraphicTarget.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "KorvantCore/util/MessageBox.h"

bool GraphicTarget::accept(GraphObject& object, KvGraphic& group) {
    if (group.hasGraphicFlag(KvGraphic::visible))
        return true;
    const Attribute* visible = object.attribute(GraphObject::visibleGraphicsAttribute);
    // An object without this attribute is not asked, nor one whose list is already its own.
    if (visible && !visible->hasFlag(Attribute::owned)) {
        const std::u16string* question = EngineStrings::find(showHiddenGroupQuestion);
        if (showMessage(question ? question->c_str() : u"", buttonsOkCancel, iconQuestion) !=
            answerOk)
            return false;
    }
    group.setGraphicFlag(KvGraphic::visible, true);
    updateGraphicGroupInViews(group, true);
    object.syncVisibleGraphicGroups();
    return true;
}
