// Widgets of the tool dialogs carry object names, by which tests and the dialogs' own code find
// them.
#pragma once

#include <QString>

template <class Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
