// What the fluid objects' dialogs show, as text: an edit field's text and a value's label.
#pragma once

#include "KorvantUI/framework/EditInterface.h"

#include <QLabel>
#include <QString>

#include <string>

inline std::string shown(EditInterface& field) {
    return QString::fromStdU16String(field.GetEditField()).toStdString();
}

inline std::string shown(const QLabel* label) {
    return label ? label->text().toStdString() : "(none)";
}
