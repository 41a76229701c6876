/*
 * Builds a three-button panel from a fixed layout and lays it over a placeholder of the owning
 * dialog. embed() does this once, making the panel a child of the dialog and tying each click to
 * one of the owner's member functions.
 */
#include "KorvantUI/framework/CDefaultButtons.h"

#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QKeyEvent>
#include <QPushButton>

#include <array>

namespace {

// Buttons 50 wide start 54 apart, so the last ends at 108 + 50 = 158, the layout's width below.
constexpr std::array<DialogControlRow, 3> buttonRows = {{
    {CDefaultButtons::okId, DialogControlKind::button, 0, 0, 0, 50, 14},
    {CDefaultButtons::cancelId, DialogControlKind::button, 0, 54, 0, 50, 14},
    {CDefaultButtons::applyId, DialogControlKind::button, 0, 108, 0, 50, 14},
}};
constexpr DialogTemplate buttonsLayout{CDefaultButtons::templateId, 0, 158, 14, buttonRows};

struct ButtonRole {
    int id;
    const char* text;
    void (CVantrixDialog::*action)();
};
constexpr std::array<ButtonRole, 3> buttonRoles = {{
    {CDefaultButtons::okId, "OK", &CVantrixDialog::OnOK},
    {CDefaultButtons::cancelId, "Cancel", &CVantrixDialog::OnCancel},
    {CDefaultButtons::applyId, "Apply", &CVantrixDialog::OnApply},
}};

} // namespace

CDefaultButtons::CDefaultButtons(CVantrixDialog& owner) : owner_(owner) {}

bool CDefaultButtons::embed() {
    QWidget* placeholder = owner_.control(placeholderId);
    if (embedded_ || !placeholder)
        return false;
    setParent(&owner_);
    setFont(owner_.font());
    DialogTemplates::build(buttonsLayout, *this);
    for (const ButtonRole& role : buttonRoles) {
        // The result is used unchecked, so each role's id needs a button row in buttonRows.
        auto* button = static_cast<QPushButton*>(DialogTemplates::findControl(*this, role.id));
        button->setText(QString::fromLatin1(role.text));
        // Keeps a button from becoming the dialog's default just by taking the focus.
        button->setAutoDefault(false);
        auto action = role.action;
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action] { (owner_.*action)(); });
    }
    // The panel keeps its own size; its bottom right sits where the placeholder's does.
    QRect area = placeholder->geometry();
    // QRect::right() is the last pixel inside, hence the + 1: a placeholder from 100, 200 wide,
    // has right 299, and a panel 158 wide moves to 142 and ends level with it.
    move(area.right() + 1 - width(), area.bottom() + 1 - height());
    placeholder->hide();
    show();
    embedded_ = true;
    return true;
}

void CDefaultButtons::keyPressEvent(QKeyEvent* event) {
    if (!owner_.handleAccelerators(event))
        QWidget::keyPressEvent(event);
}
