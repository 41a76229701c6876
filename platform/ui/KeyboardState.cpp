#include "platform/ui/KeyboardState.h"

#include <QGuiApplication>

namespace {

bool held(Qt::KeyboardModifier key) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(key);
}

} // namespace

bool KeyboardState::controlHeld() {
    return held(Qt::ControlModifier);
}

bool KeyboardState::shiftHeld() {
    return held(Qt::ShiftModifier);
}

bool KeyboardState::altHeld() {
    return held(Qt::AltModifier);
}
