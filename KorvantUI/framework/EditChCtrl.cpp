#include "KorvantUI/framework/EditChCtrl.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QFocusEvent>

EditChCtrl::EditChCtrl(QWidget* parent)
    : ChangeCtrl(parent), field_(this), typing_(*this, *this, field_) {}

bool EditChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    DialogTemplates::setControlId(field_, id);
    field_.setGeometry(0, 0, width() - buttonRoom(), height());
    field_.setProperty("helpId", helpId);
    field_.setFont(dialog.font());
    field_.show();
    return checkCreated(1);
}

std::u16string EditChCtrl::GetEditField() {
    return field_.text().toStdU16String();
}

void EditChCtrl::SetEditField(const char16_t* text) {
    typing_.setText(text);
}

void EditChCtrl::SelectEditField() {
    field_.selectAll();
}

std::string EditChCtrl::GetEditFieldUtf8() {
    std::u16string text = GetEditField();
    BaseDLL::LimitToBasicMultilingualPlane(text.data());
    return BaseDLL::toUtf8String(text);
}

int EditChCtrl::IsValid(CVisValidEdit::VVEset set) {
    field_.SetValidCharSet(set);
    field_.DoValidation(false);
    int valid = field_.IsValid();
    field_.SetValidCharSet(ValidSyntax::allCharacters);
    return valid;
}

void EditChCtrl::EnableWindow(int enable) {
    field_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}

void EditChCtrl::focusInEvent(QFocusEvent* event) {
    ChangeCtrl::focusInEvent(event);
    field_.setFocus(event->reason());
}
