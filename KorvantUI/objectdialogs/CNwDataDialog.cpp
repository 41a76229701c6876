/*
 * Lays out and opens the dialog of a variable, with two pages that work together. The constructor
 * registers the template, links the value page to the statistics page and adds both; CreateDlg
 * then creates the window.
 */
#include "KorvantUI/objectdialogs/CNwDataDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"

#include <array>

namespace {

// The variable names itself on its value page: the dialog has no name or label field.
constexpr std::array<DialogControlRow, 2> variableDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
}};
constexpr DialogTemplate variableDialogLayout{CNwDataDialog::templateId, 0, 298, 183,
                                              variableDialogRows};

} // namespace

CNwDataDialog::CNwDataDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(variableDialogLayout);
    // Both pages are held in local variables because the value page needs the pointer to the
    // statistics page, and it is linked before either is added to the sheet.
    auto* value = new CValue(true);
    auto* statistics = new CCustAttrStats;
    value->setStatisticsPage(statistics);
    AddPage(value);
    AddPage(statistics);
}

int CNwDataDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CValue* CNwDataDialog::GetValuePage() const {
    return findFirstPage<CValue>();
}

CCustAttrStats* CNwDataDialog::GetStatisticsPage() const {
    return findFirstPage<CCustAttrStats>();
}
