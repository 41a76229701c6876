#include "KorvantCore/objects/ui/ObjectNameFields.h"

#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string>

namespace {

void applyName(NwIcon& object, EditChCtrl& field) {
    if (!field.GetChangeFlag()) {
        object.inheritNameFromOrigin();
        return;
    }
    const std::string typed = field.GetEditFieldUtf8();
    if (const std::uint32_t refusal = checkIdentifierName(typed.c_str())) {
        ResMessage::loadUtf8With1(refusal, MsgArg::fromString(typed.c_str())).showErrorUtf8();
        return;
    }
    if (!object.setName(typed.c_str(), 1))
        showMessageId(NwIcon::nameNotFreeMessage, buttonsOk, iconError);
}

} // namespace

void ObjectNameFields::fill(const NwIcon& object, CVantrixDialog& dialog) {
    if (EditChCtrl* name = dialog.nameField()) {
        name->WriteBoxString(object.getName());
        name->SetChangeFlag(object.hasOwnName());
    }
    if (EditChCtrl* label = dialog.labelField()) {
        label->WriteBoxString(object.label());
        label->SetChangeFlag(object.hasLabel());
    }
}

void ObjectNameFields::apply(NwIcon& object, CVantrixDialog& dialog) {
    if (EditChCtrl* name = dialog.nameField())
        applyName(object, *name);
    if (EditChCtrl* label = dialog.labelField())
        object.setOrRevertLabel(label->GetEditField().c_str(), label->GetChangeFlag());
}
