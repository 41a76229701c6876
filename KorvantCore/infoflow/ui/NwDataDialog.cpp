/*
 * Passes a variable's value between its record and the dialog's value and statistics pages,
 * through a handler that install registers and that acts only once the value page is created.
 */
#include "KorvantCore/infoflow/ui/NwDataDialog.h"

#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwDataDialog.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"

namespace {

CVantrixDialog* createVariableDialog(NwObj& object) {
    return new CNwDataDialog(object.getObjLink());
}

} // namespace

void NwDataDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* variable = dynamic_cast<NwData*>(&object);
    auto* variableDialog = dynamic_cast<CNwDataDialog*>(dialog);
    CValue* value = variableDialog ? variableDialog->GetValuePage() : nullptr;
    if (!variable || !value || !value->isCreated())
        return;
    // Not checked here, unlike the value page, so the page functions receive the pointer as it is,
    // even if null.
    CCustAttrStats* statistics = variableDialog->GetStatisticsPage();
    if (code == actionFill) {
        FreeAttrDialogPages::fillPages(variable->valueAttribute(), *value, statistics, false);
    } else if (code == actionApply) {
        FreeAttrDialogPages::applyPages(variable->valueRecord(), *value, statistics, *variable);
        // Follows the writing of the record, so that whatever reacts to the edit finds the new
        // value.
        variable->valueEdited();
    }
}

void NwDataDialog::install() {
    ObjectDialogs::registerClass({NwData::Class(), createVariableDialog, onDialogEvent, false});
}
