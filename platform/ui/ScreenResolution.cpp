#include "platform/ui/ScreenResolution.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int ScreenResolution::horizontalDpi() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return standardDpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : standardDpi;
}
