/*
 * Joins a check box with the inherit button. User input runs through userChanged(), which sets the
 * change flag and sends the command, while the Write and Set methods change the state without
 * sending one.
 */
#include "KorvantUI/framework/CheckChCtrl.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QEvent>

CheckChCtrl::CheckChCtrl(QWidget* parent) : ChangeCtrl(parent), checkBox_(this) {
    checkBox_.installEventFilter(this);
    connect(&checkBox_, &QAbstractButton::clicked, this, &CheckChCtrl::userChanged);
}

bool CheckChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    // The base call comes first because the size and the room for the button, used below, depend
    // on the control being in place.
    if (!ChangeCtrl::createControl(dialog, id, helpId))
        return false;
    DialogTemplates::setControlId(checkBox_, id);
    const std::u16string* caption = DialogIF::LoadString(static_cast<std::uint32_t>(id));
    checkBox_.setText(caption ? QString::fromStdU16String(*caption) : placeholderText());
    checkBox_.setGeometry(0, 0, width() - buttonRoom(), height());
    checkBox_.setProperty("helpId", helpId);
    checkBox_.setFont(dialog.font());
    checkBox_.show();
    return checkCreated(1);
}

void CheckChCtrl::EnableWindow(int enable) {
    checkBox_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}

void CheckChCtrl::ReadChBox(bool& checked, bool& changed) const {
    checked = GetCheckBox();
    changed = GetChangeFlag();
}

void CheckChCtrl::WriteChBox(bool checked, bool changed) {
    SetCheckBox(checked);
    SetChangeFlag(changed);
}

bool CheckChCtrl::ReadChBox2(bool& value, const bool* inherited) const {
    // With the flag off and true inherited, the result is true whatever the box shows. Without an
    // inherited value the box decides, even if the flag is off.
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    value = GetCheckBox();
    return true;
}

void CheckChCtrl::userChanged() {
    // Set before the command, so the dialog's handler already finds the value marked as the
    // object's own.
    SetChangeFlag(true);
    Q_EMIT command(controlId(), buttonClicked);
}

bool CheckChCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the box handles the event, so at press and release a handler still
    // reads the old check state; the command from the clicked signal brings the new one. The
    // enabled test is needed because a filter also sees mouse events meant for a disabled box.
    if (watched == &checkBox_ && checkBox_.isEnabled() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        userChanged();
    return ChangeCtrl::eventFilter(watched, event);
}
