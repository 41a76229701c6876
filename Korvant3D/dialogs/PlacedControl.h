// A control made in code that takes the place of its template's placeholder: the same
// rectangle and id; the placeholder goes.
#pragma once

#include "KorvantUI/framework/DialogTemplate.h"

#include <QRadioButton>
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

// A radio button in its placeholder's place, captioned with the placeholder's text.
inline QRadioButton* placeRadioButton(QWidget& dialog, int id) {
    QWidget* placeholder = DialogTemplates::findControl(dialog, id);
    return placeControl(dialog, id,
                        new QRadioButton(placeholder ? placeholder->windowTitle() : QString()));
}
