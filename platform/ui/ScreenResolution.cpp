#include "platform/ui/ScreenResolution.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

int primaryScreenDpi(qreal (QScreen::*dotsPerInch)() const) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ScreenResolution::standardDpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround((screen->*dotsPerInch)()))
                  : ScreenResolution::standardDpi;
}

} // namespace

int ScreenResolution::horizontalDpi() {
    return primaryScreenDpi(&QScreen::logicalDotsPerInchX);
}

int ScreenResolution::verticalDpi() {
    return primaryScreenDpi(&QScreen::logicalDotsPerInchY);
}
