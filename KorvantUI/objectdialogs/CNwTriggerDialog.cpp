#include "KorvantUI/objectdialogs/CNwTriggerDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CTriggerActions.h"
#include "KorvantUI/objectdialogs/pages/CTriggerRepresentation.h"
#include "KorvantUI/objectdialogs/pages/CTriggerTimes.h"
#include "KorvantUI/objectdialogs/pages/CTriggerValues.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> triggerDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
}};
constexpr DialogTemplate triggerDialogLayout{CNwTriggerDialog::templateId, 0, 298, 183,
                                             triggerDialogRows};

} // namespace

CNwTriggerDialog::CNwTriggerDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(triggerDialogLayout);
    AddPage(new CTriggerTimes);
    AddPage(new CTriggerValues);
    AddPage(new CTriggerActions);
    AddPage(new CTriggerRepresentation);
}

int CNwTriggerDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CTriggerTimes* CNwTriggerDialog::GetTimesPage() const {
    return findFirstPage<CTriggerTimes>();
}

CTriggerValues* CNwTriggerDialog::GetValuesPage() const {
    return findFirstPage<CTriggerValues>();
}

CTriggerActions* CNwTriggerDialog::GetActionsPage() const {
    return findFirstPage<CTriggerActions>();
}

CTriggerRepresentation* CNwTriggerDialog::GetRepresentationPage() const {
    return findFirstPage<CTriggerRepresentation>();
}
