#include "platform/ui/DragDistance.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

// What the system answers when nobody changed it.
constexpr int defaultDistance = 4;

int platformDistance() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return defaultDistance;
    return QGuiApplication::styleHints()->startDragDistance();
}

} // namespace

int DragDistance::pixels() {
    static const int distance = platformDistance();
    return distance;
}
