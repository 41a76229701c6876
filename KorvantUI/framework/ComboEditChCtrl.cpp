#include "KorvantUI/framework/ComboEditChCtrl.h"

#include "KorvantUI/framework/ComboItems.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QFocusEvent>

ComboEditChCtrl::ComboEditChCtrl(QWidget* parent)
    : ChangeCtrl(parent), list_(this), field_(this), typing_(*this, *this, field_) {
    connect(&list_, &QComboBox::activated, this, [this] {
        SetChangeFlag(true);
        Q_EMIT command(controlId(), selectionChange);
    });
}

bool ComboEditChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    for (QWidget* part : {static_cast<QWidget*>(&list_), static_cast<QWidget*>(&field_)}) {
        DialogTemplates::setControlId(*part, id);
        part->setProperty("helpId", helpId);
        part->setFont(dialog.font());
        part->show();
    }
    list_.setGeometry(0, 0, pointsToPixelsX(65), height());
    int fieldLeft = pointsToPixelsX(69);
    field_.setGeometry(fieldLeft, 0, width() - buttonRoom() - fieldLeft, height());
    return checkCreated(1);
}

long ComboEditChCtrl::AddString(const char16_t* text) {
    return ComboItems::add(list_, text);
}

long ComboEditChCtrl::DeleteString(long index) {
    return ComboItems::remove(list_, index);
}

long ComboEditChCtrl::InsertString(long index, const char16_t* text) {
    return ComboItems::insert(list_, index, text);
}

long ComboEditChCtrl::GetLBText(long index, const char16_t*& text) {
    return ComboItems::text(list_, index, handedOut_, text);
}

long ComboEditChCtrl::GetLBTextLen(long index) {
    return ComboItems::textLength(list_, index);
}

void ComboEditChCtrl::SetCurSel(long index) {
    ComboItems::select(list_, index);
}

void ComboEditChCtrl::SetEditField(const char16_t* text) {
    typing_.setText(text);
}

void ComboEditChCtrl::SetComboWidth(long width) {
    list_.setGeometry(0, 0, static_cast<int>(width), height());
    int fieldLeft = static_cast<int>(width) + pointsToPixelsX(4);
    field_.setGeometry(fieldLeft, 0, std::max(this->width() - buttonRoom() - fieldLeft, 0),
                       height());
    update();
}

void ComboEditChCtrl::SetEditWidth(long width) {
    int fieldLeft = pointsToPixelsX(69);
    field_.setGeometry(fieldLeft, 0, static_cast<int>(width), height());
    int listWidth = this->width() - static_cast<int>(width) - pointsToPixelsX(18);
    list_.setGeometry(0, 0, std::max(listWidth, 0), height());
    update();
}

void ComboEditChCtrl::focusInEvent(QFocusEvent* event) {
    ChangeCtrl::focusInEvent(event);
    field_.setFocus(event->reason());
}
