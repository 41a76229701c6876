#include "platform/ui/ScreenAreas.h"

#include <QGuiApplication>
#include <QScreen>

bool ScreenAreas::contains(int x, int y) {
    if (!QGuiApplication::instance())
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(x, y))
            return true;
    return false;
}
