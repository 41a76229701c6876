/*
 * Passes a control list's requests by index on to the dialog's fields. An index without a field is
 * no error: it reads as an empty text that is not own.
 */
#include "KorvantCore/objects/ui/InteractionDialogFields.h"

#include "KorvantUI/framework/EditInterface.h"
#include "KorvantUI/tooldialogs/CInteractionDialog.h"

bool InteractionDialogFields::hasField(int index) {
    return dialog_.field(index) != nullptr;
}

void InteractionDialogFields::writeField(int index, bool own, const char* path) {
    dialog_.writeEntry(dialog_.field(index), own, path);
}

std::string InteractionDialogFields::fieldText(int index) {
    std::string text;
    if (EditInterface* field = dialog_.field(index))
        field->ReadBoxTrimmedString(text);
    return text;
}

bool InteractionDialogFields::fieldIsOwn(int index) {
    EditInterface* field = dialog_.field(index);
    return field && field->GetChangeFlag();
}

void InteractionDialogFields::disableOpenField() {
    // A dialog without this entry is left as it is.
    if (EditPushChCtrl* field = dialog_.fieldControl(CInteractionDialog::openEntry))
        field->setEnabled(false);
}
