#include "KorvantUI/objectdialogs/ShiftDlg.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 3> shiftDialogRows = {{
    {ShiftDlg::activeId, DialogControlKind::placeholder, 0, 7, 5, 100, 12, u"Active"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 22, 384,
     200},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 230, 228, 160, 14},
}};
constexpr DialogTemplate shiftDialogLayout{ShiftDlg::templateId, 0, 398, 248, shiftDialogRows};
constexpr std::array<DialogTemplate, 3> shiftPageLayouts = {{
    {ShiftDlg::periodsTemplateId, 0, 370, 180, {}},
    {ShiftDlg::resourcesTemplateId, 0, 370, 180, {}},
    {ShiftDlg::calendarTemplateId, 0, 370, 180, {}},
}};

// Every cell of the plan is checked with its row; the calendar's dates and its time windows
// have checks of their own; the comment and the resources are not checked.
std::vector<int> planEditActions() {
    return std::vector<int>(ShiftDlg::planColumns, ShiftDlg::planCellEdited);
}

} // namespace

ShiftDlg::ShiftDlg(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(shiftDialogLayout);
    for (const DialogTemplate& page : shiftPageLayouts)
        DialogTemplates::add(page);
    periods_ = new ShiftGridPage(periodsTemplateId, u"Shift Times", planColumns, planInheritToggled,
                                 planEditActions());
    calendar_ =
        new ShiftGridPage(calendarTemplateId, u"Calendar", calendarColumns, calendarInheritToggled,
                          {calendarDateEdited, calendarDateEdited, calendarWindowEdited, 0});
    resources_ = new ShiftGridPage(resourcesTemplateId, u"Resources", 1, 0, {});
    AddPage(periods_);
    AddPage(calendar_);
    AddPage(resources_);
}

void ShiftDlg::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    if (!active.createControl(*this, activeId, 0))
        setCreationFailure();
}

int ShiftDlg::CreateDlg() {
    return Create(templateId, 0) ? 1 : 0;
}
