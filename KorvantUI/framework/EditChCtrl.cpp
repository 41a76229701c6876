#include "KorvantUI/framework/EditChCtrl.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QFocusEvent>

EditChCtrl::EditChCtrl(QWidget* parent) : ChangeCtrl(parent), field_(this) {
    field_.installEventFilter(this);
    connect(&field_, &QLineEdit::textChanged, this, [this] {
        if (changeArmed_)
            SetChangeFlag(true);
        changeArmed_ = true;
        Q_EMIT command(controlId(), editChange);
    });
}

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
    QString replacement = QString::fromStdU16String(text ? text : u"");
    // The same text makes no change notice, so nothing is disarmed.
    if (replacement == field_.text())
        return;
    changeArmed_ = false;
    field_.setText(replacement);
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

bool EditChCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &field_) {
        if (event->type() == QEvent::FocusIn)
            Q_EMIT command(controlId(), editSetFocus);
        else if (event->type() == QEvent::FocusOut)
            Q_EMIT command(controlId(), editKillFocus);
    }
    return ChangeCtrl::eventFilter(watched, event);
}
