/*
 * An application-wide event filter that acts on Escape presses whose receiver sits in a disabled
 * CBaseDialog and lets other events through. eventFilter finds the dialog, asks targetFor for the
 * window to bring forward, and swallows the key even when there is none.
 */
#include "KorvantUI/framework/EscapeFlash.h"

#include "KorvantUI/framework/CBaseDialog.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The dialog that a key typed into the widget reaches, when that dialog is disabled.
CBaseDialog* disabledDialogOf(QObject* receiver) {
    // Key events also reach objects that are no widgets, such as window handles; those give null
    // here and pass on.
    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* dialog = widget ? dynamic_cast<CBaseDialog*>(widget->window()) : nullptr;
    return dialog && !dialog->isEnabled() ? dialog : nullptr;
}

// Climbs the parent chain, so indirect ownership counts too; a window also counts as its own
// owner, which is why targetFor rules out the disabled dialog separately.
bool owns(const QWidget& owner, const QWidget* window) {
    for (; window; window = window->parentWidget())
        if (window == &owner)
            return true;
    return false;
}

} // namespace

void EscapeFlash::install() {
    static EscapeFlash* installed = nullptr;
    // Without an application nothing is recorded, so a later call can still install the filter.
    if (installed || !qApp)
        return;
    installed = new EscapeFlash(qApp);
    qApp->installEventFilter(installed);
}

QWidget* EscapeFlash::targetFor(const CBaseDialog& disabled) {
    if (CBaseDialog* modal = CBaseDialog::lastModalDialog())
        return modal;
    QWidget* active = QApplication::activeWindow();
    return active && active != &disabled && owns(disabled, active) ? active : nullptr;
}

bool EscapeFlash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    CBaseDialog* disabled = disabledDialogOf(watched);
    if (!disabled)
        return false;
    QApplication::beep();
    if (QWidget* target = targetFor(*disabled)) {
        QApplication::alert(target, flashMilliseconds);
        target->raise();
        target->activateWindow();
        target->setFocus();
    }
    return true;
}
