/*
 * Joins an edit field made by the derived control to the change control that carries the inherit
 * button. Text set by the core passes through typing_ rather than straight into the field, while
 * reading goes to the field directly.
 */
#include "KorvantUI/framework/TextChCtrl.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QFocusEvent>

TextChCtrl::TextChCtrl(QWidget* parent, CBaseEdit& field)
    : ChangeCtrl(parent), field_(field), typing_(*this, *this, field) {
    field_.setParent(this);
}

// The base control comes first, since the field's geometry is taken from this control's size less
// the button's room.
bool TextChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    DialogTemplates::setControlId(field_, id);
    field_.setGeometry(0, 0, width() - buttonRoom(), height());
    field_.setProperty("helpId", helpId);
    field_.setFont(dialog.font());
    field_.show();
    return checkCreated(1);
}

std::u16string TextChCtrl::GetEditField() {
    return field_.text().toStdU16String();
}

void TextChCtrl::SetEditField(const char16_t* text) {
    typing_.setText(text);
}

void TextChCtrl::SelectEditField() {
    field_.selectAll();
}

void TextChCtrl::SetEditFieldUtf8(const std::string& text) {
    SetEditField(BaseDLL::toUnicodeString(text.c_str()).c_str());
}

std::string TextChCtrl::GetEditFieldUtf8() {
    std::u16string text = GetEditField();
    // Runs on a local copy before the conversion, so the field keeps its text.
    BaseDLL::LimitToBasicMultilingualPlane(text.data());
    return BaseDLL::toUtf8String(text);
}

void TextChCtrl::focusInEvent(QFocusEvent* event) {
    ChangeCtrl::focusInEvent(event);
    field_.setFocus(event->reason());
}
