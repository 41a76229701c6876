/*
 * Compares the palette's active window and text colours with pure black and white; a single
 * channel at 254 instead of 255 already makes the scheme an ordinary one.
 */
#include "KorvantUI/framework/HighContrastScheme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

bool isPure(const QColor& colour, int level) {
    return colour.red() == level && colour.green() == level && colour.blue() == level;
}

} // namespace

bool HighContrastScheme::isOn() {
    return isOn(QApplication::palette());
}

bool HighContrastScheme::isOn(const QPalette& palette) {
    QColor window = palette.color(QPalette::Active, QPalette::Window);
    QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    return (isPure(window, 0) && isPure(text, 255)) || (isPure(window, 255) && isPure(text, 0));
}
