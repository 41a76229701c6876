// A control of the engine's own taking the place of its template's placeholder: the same place,
// size and control id, the placeholder gone, so that the page finds the control by its id.
#pragma once

#include "KorvantUI/framework/DialogTemplate.h"

#include <QWidget>

template <class Control> Control* replacePlaceholder(QWidget& page, int id) {
    auto* control = new Control(&page);
    if (QWidget* placeholder = DialogTemplates::findControl(page, id)) {
        control->setGeometry(placeholder->geometry());
        delete placeholder;
    }
    DialogTemplates::setControlId(*control, id);
    control->show();
    return control;
}
