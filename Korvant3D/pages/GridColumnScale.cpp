/*
 * Caches the primary screen's scale, 1.5 at 144 dots; a first call without a screen fixes 1.
 */
#include "Korvant3D/pages/GridColumnScale.h"

#include <QGuiApplication>
#include <QScreen>

double GridColumnScale::factor() {
    static const double scale = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
    }();
    return scale;
}
