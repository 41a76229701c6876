/*
 * Pairs three browse buttons with three path fields. OnInitDialog() creates each field at its
 * placeholder's id and connects the button beside it, so one handler, openObjSelectionBox(),
 * serves all three and differs only in the field it receives.
 */
#include "KorvantUI/tooldialogs/CUserDialogMethods.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using UserMethodsPage = CUserDialogMethods;

constexpr std::array<DialogControlRow, 7> userMethodsRows = {{
    {0, Kind::staticText, 0, 7, 7, 80, 8, u"Callback on:"},
    {UserMethodsPage::openButtonId, Kind::button, 0, 7, 20, 50, 14, u"Open"},
    {UserMethodsPage::openFieldId, Kind::placeholder, 0, 62, 21, 198, 12},
    {UserMethodsPage::applyButtonId, Kind::button, 0, 7, 40, 50, 14, u"Apply"},
    {UserMethodsPage::applyFieldId, Kind::placeholder, 0, 62, 41, 198, 12},
    {UserMethodsPage::cancelButtonId, Kind::button, 0, 7, 60, 50, 14, u"Cancel"},
    {UserMethodsPage::cancelFieldId, Kind::placeholder, 0, 62, 61, 198, 12},
}};
constexpr DialogTemplate userMethodsLayout{UserMethodsPage::templateId, 0, 268, 115,
                                           userMethodsRows};

} // namespace

CUserDialogMethods::CUserDialogMethods() : CBasePropertyPage(templateId) {
    DialogTemplates::add(userMethodsLayout);
    setWindowTitle(QStringLiteral("Methods"));
}

bool CUserDialogMethods::OnInitDialog() {
    const struct {
        int buttonId;
        int fieldId;
        EditChCtrl* field;
    } callbacks[] = {{openButtonId, openFieldId, &openMethod},
                     {applyButtonId, applyFieldId, &applyMethod},
                     {cancelButtonId, cancelFieldId, &cancelMethod}};
    for (const auto& callback : callbacks) {
        // The first field that cannot be created ends the setup with false, leaving the later rows
        // without field and connection.
        if (!callback.field->createControl(*this, callback.fieldId, 0))
            return false;
        if (auto* button = qobject_cast<QPushButton*>(control(callback.buttonId))) {
            // Inside a dialog Qt makes push buttons auto-default, so that Enter can press the
            // focused one; with this off, Enter does not open the selection that way.
            button->setAutoDefault(false);
            // The handler keeps the pointer to the member field, not a reference to the loop's
            // entry, which is gone once this method returns.
            EditChCtrl* field = callback.field;
            QObject::connect(button, &QPushButton::clicked, this,
                             [this, field] { openObjSelectionBox(*field); });
        }
    }
    return true;
}

void CUserDialogMethods::openObjSelectionBox(EditChCtrl& field) {
    CObjectSelection selection(this, &field, "Method", getOwnerObjLink(this), true);
    selection.DoModal();
}
