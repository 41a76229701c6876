/*
 * Builds the dialog of a chart and passes its commands on to the object behind the link. The
 * constructor registers the layout and adds the pages; OnInitDialog then sets up the switch and
 * the button above the sheet. The button and two menu commands end in InvokeAttribute with an
 * action number, so the dialog does not carry out the work itself. The metricPrefix member is only
 * read here, to check the menu item.
 */
#include "KorvantUI/objectdialogs/CNwChart_Dialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Axes.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Color.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Data.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Display.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Font.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Labeling.h"

#include <QPushButton>

#include <array>

namespace {

// The button's right edge, 224 + 67 = 291, lines up with that of the sheet, 7 + 284 = 291. Change
// the two together, along with the dialog's width of 298, which leaves a margin of 7.
constexpr std::array<DialogControlRow, 4> chartDialogRows = {{
    {CNwChart_Dialog::collectDataId, DialogControlKind::placeholder, 0, 7, 7, 100, 12,
     u"Collect data"},
    {CNwChart_Dialog::showChartId, DialogControlKind::button, 0, 224, 6, 67, 14, u"Show Chart"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 25, 284,
     160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 191, 160, 14},
}};
constexpr DialogTemplate chartDialogLayout{CNwChart_Dialog::templateId, 0, 298, 211,
                                           chartDialogRows};

} // namespace

CNwChart_Dialog::CNwChart_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(chartDialogLayout);
    AddPage(new CNwChart_Data);
    AddPage(new CNwChart_Display);
    AddPage(new CNwChart_Axes);
    AddPage(new CNwChart_Labeling);
    AddPage(new CNwChart_Color);
    AddPage(new CNwChart_Font);
    AddPage(new CCustomAttr);
}

int CNwChart_Dialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

void CNwChart_Dialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    collectData.createControl(*this, collectDataId, 0);
    if (QPushButton* show = showChartButton())
        QObject::connect(show, &QPushButton::clicked, this, [this] {
            // The facade is asked for at each click, not kept from the time of connecting; without
            // one the click does nothing.
            if (VantrixAPI* facade = DialogIF::facade())
                facade->InvokeAttribute(getObjLink(), showChartAction);
        });
}

// Translates a menu command into an action of the chart. Command 2953 becomes action 15 and 3448
// becomes 14; another one, such as 3087, gives 0 and goes to the base class. Zero can mean "not
// ours" because the actions used here are not zero.
bool CNwChart_Dialog::OnCommand(int command) {
    const int action = command == metricPrefixCommand  ? metricPrefixAction
                       : command == resetValuesCommand ? resetValuesAction
                                                       : 0;
    if (!action)
        return CVtxd_PropertySheetDlg::OnCommand(command);
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(getObjLink(), action);
    // The command counts as handled even when there was no facade to pass it to, so the base class
    // does not see it.
    return true;
}

// The check mark shows the state last stored in metricPrefix; choosing the command does not change
// that member here. The reset command is deliberately left out of the base call and keeps the
// state the probe came with.
void CNwChart_Dialog::updateMenuItem(CTestCmdUI& probe) {
    if (probe.commandId() == metricPrefixCommand)
        probe.SetCheck(metricPrefix);
    else if (probe.commandId() != resetValuesCommand)
        CVtxd_PropertySheetDlg::updateMenuItem(probe);
}

CNwChart_Data* CNwChart_Dialog::GetNwChartDataPage() const {
    return findLastPage<CNwChart_Data>();
}

CNwChart_Display* CNwChart_Dialog::GetNwChartDisplayPage() const {
    return findLastPage<CNwChart_Display>();
}

CNwChart_Axes* CNwChart_Dialog::GetNwChartAxesPage() const {
    return findLastPage<CNwChart_Axes>();
}

CNwChart_Labeling* CNwChart_Dialog::GetNwChartLabelingPage() const {
    return findLastPage<CNwChart_Labeling>();
}

CNwChart_Color* CNwChart_Dialog::GetNwChartColorPage() const {
    return findLastPage<CNwChart_Color>();
}

CNwChart_Font* CNwChart_Dialog::GetNwChartFontPage() const {
    return findLastPage<CNwChart_Font>();
}

// Gives null when the control is absent or is not a push button, which OnInitDialog tests before
// connecting.
QPushButton* CNwChart_Dialog::showChartButton() const {
    return qobject_cast<QPushButton*>(control(showChartId));
}
