/*
 * Watches an edit field and tells the dialog of its text and focus changes, setting the change
 * flag only for edits that did not come through setText(). That method clears armed_ just before
 * it replaces the text, and the change notice sets it again, so one replacement is let past.
 */
#include "KorvantUI/framework/ChangeArmedText.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/EditInterface.h"

#include <QEvent>

ChangeArmedText::ChangeArmedText(ChangeCtrl& control, EditInterface& values, CBaseEdit& field)
    : control_(control), field_(field) {
    field_.installEventFilter(this);
    // The flag is set before the command goes out, so a handler that reads it sees the new state.
    // `values` is held by reference and must live as long as this object.
    connect(&field_, &QLineEdit::textChanged, this, [this, &values] {
        if (armed_)
            values.SetChangeFlag(true);
        armed_ = true;
        Q_EMIT control_.command(control_.controlId(), CVantrixCtrl::editChange);
    });
}

// A null pointer counts as an empty text.
void ChangeArmedText::setText(const char16_t* text) {
    QString replacement = QString::fromStdU16String(text ? text : u"");
    // The same text makes no change notice, so nothing is disarmed.
    if (replacement == field_.text())
        return;
    armed_ = false;
    field_.setText(replacement);
}

bool ChangeArmedText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &field_) {
        if (event->type() == QEvent::FocusIn)
            Q_EMIT control_.command(control_.controlId(), CVantrixCtrl::editSetFocus);
        else if (event->type() == QEvent::FocusOut)
            Q_EMIT control_.command(control_.controlId(), CVantrixCtrl::editKillFocus);
    }
    return QObject::eventFilter(watched, event);
}
