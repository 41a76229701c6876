#include "KorvantUI/framework/ComboChCtrl.h"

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
    list_.addItem(QString::fromStdU16String(text ? text : u""));
    return list_.count() - 1;
}

long ComboChCtrl::DeleteString(long index) {
    if (index < 0 || index >= list_.count())
        return -1;
    list_.removeItem(static_cast<int>(index));
    return list_.count();
}

long ComboChCtrl::InsertString(long index, const char16_t* text) {
    int at = index < 0 || index > list_.count() ? list_.count() : static_cast<int>(index);
    list_.insertItem(at, QString::fromStdU16String(text ? text : u""));
    return at;
}

long ComboChCtrl::GetLBText(long index, const char16_t*& text) {
    handedOut_ = index >= 0 && index < list_.count()
                     ? list_.itemText(static_cast<int>(index)).toStdU16String()
                     : std::u16string();
    text = handedOut_.c_str();
    return 0;
}

long ComboChCtrl::GetLBTextLen(long index) {
    if (index < 0 || index >= list_.count())
        return -1;
    return list_.itemText(static_cast<int>(index)).size();
}

void ComboChCtrl::SetCurSel(long index) {
    list_.setCurrentIndex(index >= 0 && index < list_.count() ? static_cast<int>(index) : -1);
}

void ComboChCtrl::EnableWindow(int enable) {
    list_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}
