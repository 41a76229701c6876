/*
 * Swaps a dialog's placeholder widget for the control itself, once per control, and reports a
 * failed swap to the enclosing dialog through checkCreated.
 */
#include "KorvantUI/framework/CVantrixCtrl.h"

#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <cmath>

int CVantrixCtrl::controlId() const {
    return DialogTemplates::controlId(*this);
}

bool CVantrixCtrl::subclassPlaceholder(QWidget& dialog, int id) {
    if (tookOver_)
        return false;
    QWidget* placeholder = DialogTemplates::findControl(dialog, id);
    if (!placeholder) {
        // The parent is set before the failure is reported, because checkCreated finds the dialog
        // to mark through window().
        setParent(&dialog);
        return checkCreated(0);
    }
    tookOver_ = true;
    setParent(placeholder->parentWidget());
    setGeometry(placeholder->geometry());
    placeholderText_ = placeholder->windowTitle();
    DialogTemplates::setControlId(*this, id);
    delete placeholder;
    show();
    return checkCreated(1);
}

bool CVantrixCtrl::checkCreated(int result) {
    if (result == 0)
        if (auto* dialog = dynamic_cast<CBaseDialog*>(window()))
            dialog->setCreationFailure();
    return result == 1;
}

int CVantrixCtrl::pointsToPixelsX(int points) const {
    // A point is 1/72 inch: 9 points at 96 dpi give 12 pixels.
    return static_cast<int>(std::lround(points * logicalDpiX() / 72.0));
}

int CVantrixCtrl::pointsToPixelsY(int points) const {
    return static_cast<int>(std::lround(points * logicalDpiY() / 72.0));
}
