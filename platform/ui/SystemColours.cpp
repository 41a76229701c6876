#include "platform/ui/SystemColours.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

namespace {

std::uint32_t bgr(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

// The desktops name their high-contrast themes so (GNOME's "HighContrast", "HighContrastInverse").
bool highContrastTheme() {
    return qEnvironmentVariable("GTK_THEME")
        .contains(QStringLiteral("HighContrast"), Qt::CaseInsensitive);
}

} // namespace

SystemColours SystemColours::current() {
    SystemColours colours;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return colours;
    const QPalette palette = QGuiApplication::palette();
    colours.highContrast = highContrastTheme();
    colours.windowFrame = bgr(palette.color(QPalette::WindowText));
    colours.window = bgr(palette.color(QPalette::Base));
    colours.highlight = bgr(palette.color(QPalette::Highlight));
    colours.windowText = bgr(palette.color(QPalette::Text));
    return colours;
}
