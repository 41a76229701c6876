/*
 * Sets up the inherit button and passes its clicks on as a command under the composite control's
 * id, not the button's own.
 */
#include "KorvantUI/framework/ChangeCtrl.h"

#include "KorvantUI/framework/DialogTemplate.h"

ChangeCtrl::ChangeCtrl(QWidget* parent) : CVantrixCtrl(parent), inheritButton_(this) {
    DialogTemplates::setControlId(inheritButton_, changeButtonId);
    connect(&inheritButton_, &QAbstractButton::clicked, this,
            [this] { Q_EMIT command(controlId(), inheritNotification); });
}

bool ChangeCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!subclassPlaceholder(dialog, id))
        return false;
    setProperty("helpId", helpId);
    int h = pointsToPixelsY(10);
    int w = pointsToPixelsX(10);
    // With a height of 30 and a button of 20 by 20, top is 5; at a width of 200, left is 181.
    int top = (height() - h + 1) / 2;
    int left = width() - w + 1;
    inheritButton_.setGeometry(left, top, width() - left, h);
    inheritButton_.show();
    return checkCreated(1);
}
