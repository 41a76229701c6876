#include "KorvantUI/objectdialogs/CEventCtlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> eventDialogRows = {{
    {CEventCtlDialog::timeFieldId, DialogControlKind::edit, 0, 7, 7, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 24, 250, 60},
}};
constexpr DialogTemplate eventDialogLayout{CEventCtlDialog::templateId, 0, 264, 90,
                                           eventDialogRows};

// The page's button of each action.
int buttonIdOf(CEventCtlDialog::Action action) {
    switch (action) {
    case CEventCtlDialog::actionStartStop:
        return 1726;
    case CEventCtlDialog::actionFastForward:
        return 1727;
    case CEventCtlDialog::actionReset:
        return 1731;
    case CEventCtlDialog::actionRealtime:
        return 1746;
    case CEventCtlDialog::actionSingleStep:
        return 1728;
    }
    return 0;
}

} // namespace

CEventCtlDialog::CEventCtlDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(eventDialogLayout);
    AddPage(new CEventCtlControls);
}

int CEventCtlDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("EventController"));
    timeField()->setReadOnly(true);
    return 1;
}

CEventCtlDialog* CEventCtlDialog::forObject(const ObjLink* link) {
    const OLObject* object = link ? link->getOLObject() : nullptr;
    std::size_t position = 0;
    while (CEventCtlDialog* dialog = findNextDialog<CEventCtlDialog>(position))
        if (object && dialog->getObjLink() && dialog->getObjLink()->getOLObject() == object)
            return dialog;
    return nullptr;
}

CEventCtlControls* CEventCtlDialog::GetEventCtlControlsPage() const {
    return findLastPage<CEventCtlControls>();
}

QLineEdit* CEventCtlDialog::timeField() const {
    return qobject_cast<QLineEdit*>(control(timeFieldId));
}

void CEventCtlDialog::setTimeText(const std::u16string& text) {
    if (QLineEdit* field = timeField())
        field->setText(toQString(text));
}

std::u16string CEventCtlDialog::timeText() const {
    QLineEdit* field = timeField();
    return field ? fromQString(field->text()) : std::u16string();
}

QAbstractButton* CEventCtlDialog::button(Action action) const {
    CEventCtlControls* page = GetEventCtlControlsPage();
    return page ? page->button(buttonIdOf(action)) : nullptr;
}

void CEventCtlDialog::setRunState(bool running, bool fastForward, bool realtime) {
    if (!button(actionStartStop))
        return;
    button(actionStartStop)->setChecked(running && !fastForward);
    button(actionFastForward)->setChecked(running && fastForward);
    button(actionRealtime)->setChecked(realtime);
}
