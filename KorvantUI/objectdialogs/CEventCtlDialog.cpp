#include "KorvantUI/objectdialogs/CEventCtlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "KorvantUI/objectdialogs/CEventCtlSettings.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QAction>
#include <QInputDialog>
#include <QLineEdit>

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<DialogControlRow, 3> eventDialogRows = {{
    {CEventCtlDialog::timeButtonId, DialogControlKind::button, CEventCtlDialog::timeButtonId, 7, 6,
     40, 14},
    {CEventCtlDialog::timeFieldId, DialogControlKind::edit, 0, 50, 7, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 24, 250,
     112},
}};
constexpr DialogTemplate eventDialogLayout{CEventCtlDialog::templateId, 0, 264, 142,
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
    case CEventCtlDialog::actionEventDebugger:
        return 1729;
    case CEventCtlDialog::actionTimeFormat:
        break; // the "Time" button sits on the dialog, not on the page
    case CEventCtlDialog::actionStepIntoMethods:
        break; // F11 only
    }
    return 0;
}

} // namespace

CEventCtlDialog::CEventCtlDialog(ObjLink* link, std::int32_t* variant)
    : CVtxd_PropertySheetDlg(templateId, link), variant_(variant) {
    DialogTemplates::add(eventDialogLayout);
    AddPage(new CEventCtlControls);
    AddPage(new CEventCtlSettings);
}

int CEventCtlDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("EventController"));
    timeField()->setReadOnly(true);
    if (auto* time = CBaseDialog::button(timeButtonId))
        QObject::connect(time, &QAbstractButton::clicked, this,
                         [this] { OnCommand(timeButtonId); });
    return 1;
}

const QString& CEventCtlDialog::variantItemText(const CDialogMenu& menu) {
    static QString kept;
    if (kept.isEmpty())
        if (QAction* item = menu.findCommand(variantCommand))
            kept = item->text();
    return kept;
}

QString CEventCtlDialog::variantPrompt() const {
    CDialogMenu* menu = const_cast<CEventCtlDialog*>(this)->GetDlgMenu();
    QString prompt = menu ? variantItemText(*menu) : QString();
    if (int placeholder = prompt.indexOf('%'); placeholder >= 0)
        prompt.remove(placeholder, 2);
    if (int mnemonic = prompt.indexOf('&'); mnemonic >= 0)
        prompt.remove(mnemonic, 1);
    return prompt;
}

void CEventCtlDialog::updateMenuItem(CTestCmdUI& probe) {
    CDialogMenu* menu = GetDlgMenu();
    switch (probe.commandId()) {
    case variantCommand:
        probe.Enable(variant_ != nullptr);
        if (menu && variant_)
            probe.SetText(QString(variantItemText(*menu))
                              .replace(QStringLiteral("%d"), QString::number(*variant_)));
        return;
    case incrementVariantCommand:
        probe.SetCheck(incrementVariantOnReset);
        return;
    case antitheticCommand:
        probe.SetCheck(antitheticNumbers);
        return;
    default:
        CVtxd_PropertySheetDlg::updateMenuItem(probe);
    }
}

bool CEventCtlDialog::OnCommand(int command) {
    if (command == variantCommand) {
        if (!variant_)
            return true;
        bool accepted = false;
        QString input =
            QInputDialog::getText(this, windowTitle(), variantPrompt(), QLineEdit::Normal,
                                  QString::number(*variant_), &accepted);
        if (accepted && !input.isEmpty())
            *variant_ = std::atoi(input.toLatin1().constData());
        return true;
    }
    if (command == incrementVariantCommand || command == antitheticCommand ||
        command == summaryReportCommand || command == timeButtonId) {
        // The core fills the dialog again after each of them.
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(getObjLink(),
                                    command == timeButtonId ? actionTimeFormat : command);
        return true;
    }
    return CVtxd_PropertySheetDlg::OnCommand(command);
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

CEventCtlSettings* CEventCtlDialog::GetEventCtlSettingsPage() const {
    return findLastPage<CEventCtlSettings>();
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
