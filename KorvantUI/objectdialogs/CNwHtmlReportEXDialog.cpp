/*
 * Puts up the extended report's sheet, starts the report from a button and guards changed content
 * on cancel. The constructor registers the layout and adds the pages; CreateDlg makes the window
 * and only then wires the button and sets the focus. A click goes through OnCommand to the facade,
 * which finds the report by the dialog's link.
 */
#include "KorvantUI/objectdialogs/CNwHtmlReportEXDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"

#include <QAbstractButton>
#include <QGuiApplication>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> reportEXDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwHtmlReportEXDialog::showReportId, DialogControlKind::button, 0, 211, 7, 80, 14,
     u"Show Report"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 206, 160, 14},
}};
constexpr DialogTemplate reportEXDialogLayout{CNwHtmlReportEXDialog::templateId, 0, 298, 226,
                                              reportEXDialogRows};

constexpr int reportEXMinimumColumns = 90;
constexpr int reportEXMinimumRows = 30;
constexpr int showReportRightGap = 10;

// The answers of the question box.
constexpr int questionYesNoCancel = 50;
constexpr int questionIcon = 2;
constexpr int answeredCancel = 2;
constexpr int answeredYes = 16;

} // namespace

CNwHtmlReportEXDialog::CNwHtmlReportEXDialog(ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(reportEXDialogLayout);
    AddPage(new CNwHtmlReportEXContent);
    AddPage(new CCustomAttr);
}

int CNwHtmlReportEXDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Report"));
    setMinSize2(reportEXMinimumColumns, reportEXMinimumRows);
    // The button is looked up after Create, when the window has its controls. Its click goes into
    // OnCommand, so the command has one handler.
    if (auto* show = button(showReportId))
        QObject::connect(show, &QAbstractButton::clicked, this,
                         [this] { OnCommand(showReportId); });
    if (CNwHtmlReportEXContent* content = GetContentPage(); content && content->isCreated())
        content->editor.setFocus();
    return 1;
}

bool CNwHtmlReportEXDialog::OnCommand(int command) {
    if (command != showReportId)
        return CVtxd_PropertySheetDlg::OnCommand(command);
    // Without a facade nothing is started, but the command still counts as handled and does not
    // reach the base class.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(getObjLink(), actionShowReport);
    return true;
}

// The question needs a facade, a report that still exists, a changed content page and no Shift
// key; if one of these is missing, the dialog cancels at once. The modifiers are read from the
// keyboard at this moment, not from the last event. An answer other than Cancel or Yes also goes
// on to the base class and applies nothing.
void CNwHtmlReportEXDialog::OnCancel() {
    const CNwHtmlReportEXContent* content = GetContentPage();
    VantrixAPI* facade = DialogIF::facade();
    // Once the report is gone there is nothing left to apply.
    if (facade && facade->GetOLObject(getObjLink()) && content && content->contentChanged() &&
        !(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)) {
        const int answer =
            facade->DisplayNwMessage(applyChangesQuestion, questionYesNoCancel, questionIcon);
        if (answer == answeredCancel)
            return;
        if (answer == answeredYes) {
            // OnOK finishes the dialog's work here; without the return the cancel below would run
            // as well.
            OnOK();
            return;
        }
    }
    CVtxd_PropertySheetDlg::OnCancel();
}

CNwHtmlReportEXContent* CNwHtmlReportEXDialog::GetContentPage() const {
    return findLastPage<CNwHtmlReportEXContent>();
}

// In a width of 600 a button 120 wide goes to x 600 - 10 - 120 = 470, while its y stays as laid
// out. These are pixels, unlike the units of the table.
void CNwHtmlReportEXDialog::resizeEvent(QResizeEvent* event) {
    CVtxd_PropertySheetDlg::resizeEvent(event);
    // "Show Report" keeps to the right edge.
    if (QWidget* show = control(showReportId))
        show->move(width() - showReportRightGap - show->width(), show->y());
}
