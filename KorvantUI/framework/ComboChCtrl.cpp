#include "KorvantUI/framework/ComboChCtrl.h"

#include "KorvantUI/framework/ComboItems.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLineEdit>

ComboChCtrl::ComboChCtrl(QWidget* parent) : ChangeCtrl(parent), list_(this) {
    connect(&list_, &QComboBox::activated, this, [this] {
        SetChangeFlag(true);
        Q_EMIT command(controlId(), selectionChange);
    });
}

bool ComboChCtrl::createList(QWidget& dialog, int id, int helpId, bool editable) {
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    DialogTemplates::setControlId(list_, id);
    list_.setEditable(editable);
    if (editable)
        connect(list_.lineEdit(), &QLineEdit::textEdited, this, [this] {
            SetChangeFlag(true);
            Q_EMIT command(controlId(), editTextChange);
        });
    list_.setGeometry(0, 0, width() - buttonRoom(), height());
    list_.setProperty("helpId", helpId);
    list_.setFont(dialog.font());
    list_.show();
    return checkCreated(1);
}

bool ComboChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    return createList(dialog, id, helpId, false);
}

bool ComboChCtrl::createDropDownControl(QWidget& dialog, int id, int helpId) {
    return createList(dialog, id, helpId, true);
}

long ComboChCtrl::AddString(const char16_t* text) {
    return ComboItems::add(list_, text);
}

long ComboChCtrl::DeleteString(long index) {
    return ComboItems::remove(list_, index);
}

long ComboChCtrl::InsertString(long index, const char16_t* text) {
    return ComboItems::insert(list_, index, text);
}

long ComboChCtrl::GetLBText(long index, const char16_t*& text) {
    return ComboItems::text(list_, index, handedOut_, text);
}

long ComboChCtrl::GetLBTextLen(long index) {
    return ComboItems::textLength(list_, index);
}

void ComboChCtrl::SetCurSel(long index) {
    ComboItems::select(list_, index);
}

void ComboChCtrl::EnableWindow(int enable) {
    list_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}
