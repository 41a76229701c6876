/*
 * Carries an object's name and label into its dialog and back, with the change flag of each field
 * telling whether the text is the object's own. A dialog may lack either field, which is then
 * skipped.
 */
#include "KorvantCore/objects/ui/ObjectNameFields.h"

#include "KorvantCore/objects/NwIcon.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

void ObjectNameFields::fill(const NwIcon& object, CVantrixDialog& dialog) {
    if (EditChCtrl* name = dialog.nameField()) {
        name->WriteBoxString(object.getName());
        // Set after the text, so that the flag ends as the object's own state whatever writing the
        // text does to it.
        name->SetChangeFlag(object.hasOwnName());
    }
    if (EditChCtrl* label = dialog.labelField()) {
        label->WriteBoxString(object.label());
        label->SetChangeFlag(object.hasLabel());
    }
}

void ObjectNameFields::apply(NwIcon& object, CVantrixDialog& dialog) {
    if (EditChCtrl* name = dialog.nameField())
        object.takeTypedName(name->GetEditFieldUtf8(), name->GetChangeFlag());
    if (EditChCtrl* label = dialog.labelField())
        object.setOrRevertLabel(label->GetEditField().c_str(), label->GetChangeFlag());
}
