/*
 * Builds a property sheet of two pages with an extra button that has the core show the chart. The
 * constructor registers the layout and adds the pages; CreateDlg makes the window and wires the
 * button. A click runs through OnCommand to the facade, along with the dialog's object link.
 */
#include "KorvantUI/objectdialogs/CNwGanttDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwGanttData.h"

#include <QAbstractButton>

#include <array>

namespace {

// The button ends at x 291, flush with the sheet (7 + 284). The sheet ends at y 190, with the
// buttons at 196.
constexpr std::array<DialogControlRow, 5> ganttDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwGanttDialog::showChartId, DialogControlKind::button, 0, 211, 7, 80, 14, u"Show Chart"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 196, 160, 14},
}};
constexpr DialogTemplate ganttDialogLayout{CNwGanttDialog::templateId, 0, 298, 216,
                                           ganttDialogRows};

} // namespace

CNwGanttDialog::CNwGanttDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(ganttDialogLayout);
    AddPage(new CNwGanttData);
    AddPage(new CCustomAttr);
}

int CNwGanttDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("GanttChart"));
    // The button is looked up after Create, as it comes from the layout. Its click takes the
    // OnCommand route, so both ways of giving the command act alike.
    if (auto* show = button(showChartId))
        QObject::connect(show, &QAbstractButton::clicked, this, [this] { OnCommand(showChartId); });
    return 1;
}

bool CNwGanttDialog::OnCommand(int command) {
    // Other commands go to the base, so its own handling keeps working.
    if (command != showChartId)
        return CVtxd_PropertySheetDlg::OnCommand(command);
    // Without a facade nothing is shown, yet the command still counts as handled.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(getObjLink(), actionShowChart);
    return true;
}

CNwGanttData* CNwGanttDialog::GetNwGanttDataPage() const {
    return findLastPage<CNwGanttData>();
}
