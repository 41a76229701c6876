#include "KorvantCore/carriers/ui/RefusedField.h"

#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

namespace {

void keepDialogOpenOn(EditChCtrl& field) {
    if (CVantrixDialog* dialog = CBasePropertyPage::findOwnerDialog(&field.field()))
        dialog->keepOpenOn(field.field());
}

} // namespace

void RefusedField::refuse(EditChCtrl& field, std::uint32_t message) {
    showMessageId(message, buttonsOk, iconError);
    keepDialogOpenOn(field);
}

void RefusedField::refuse(EditChCtrl& field, const char* text) {
    showMessageUtf8(text, buttonsOk, iconError);
    keepDialogOpenOn(field);
}
