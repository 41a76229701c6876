// A control made in code that takes the place of its template's placeholder: the same
// rectangle and id; the placeholder goes.
#pragma once

#include "KorvantUI/framework/DialogTemplate.h"

#include <QWidget>

template <class Control> Control* placeControl(QWidget& dialog, int id, Control* control) {
    control->setParent(&dialog);
    if (QWidget* placeholder = DialogTemplates::findControl(dialog, id)) {
        control->setGeometry(placeholder->geometry());
        delete placeholder;
    }
    DialogTemplates::setControlId(*control, id);
    control->show();
    return control;
}
