#include "KorvantUI/objectdialogs/ShiftDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> shiftDialogRows = {{
    {ShiftDlg::activeId, DialogControlKind::placeholder, 0, 7, 5, 100, 12, u"Active"},
    {ShiftDlg::formatId, DialogControlKind::staticText, ShiftDlg::formatId, 120, 7, 200, 10},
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

// The commands of the "&File" menu and the actions they send: the plan's and the calendar's
// import and export.
struct FileCommand {
    int command;
    int action;
};
constexpr std::array<FileCommand, 4> fileCommands = {{
    {34025, 365},
    {34026, 364},
    {34027, 367},
    {34028, 366},
}};

constexpr std::array<BlockPageKind, 4> pageKinds = {
    BlockPageKind::times, BlockPageKind::exit, BlockPageKind::setup, BlockPageKind::userDefined};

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
    AddPage(new CCustomAttr);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(pageKinds));
}

bool ShiftDlg::OnCommand(int command) {
    for (const FileCommand& file : fileCommands) {
        if (file.command != command)
            continue;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(getObjLink(), file.action);
        return true;
    }
    return CVtxd_PropertySheetDlg::OnCommand(command);
}

void ShiftDlg::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    if (!active.createControl(*this, activeId, 0))
        setCreationFailure();
}

int ShiftDlg::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}
