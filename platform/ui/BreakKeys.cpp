#include "platform/ui/BreakKeys.h"

#include "platform/ui/KeyboardState.h"

#include <QGuiApplication>

#include <atomic>

namespace {

std::atomic<BreakKeys::State (*)()> replacement{nullptr};
// Written on the user interface's thread as the application's state changes.
std::atomic<bool> otherInFront{false};

bool followed = false;

} // namespace

BreakKeys::State BreakKeys::read() {
    if (State(*source)() = replacement.load())
        return source();
    State state;
    state.held =
        KeyboardState::altHeld() && KeyboardState::controlHeld() && KeyboardState::shiftHeld();
    state.otherProgramInFront = otherInFront.load(std::memory_order_relaxed);
    return state;
}

void BreakKeys::followActiveWindow() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (followed || !application)
        return;
    followed = true;
    auto note = [](Qt::ApplicationState state) {
        otherInFront.store(state != Qt::ApplicationActive, std::memory_order_relaxed);
    };
    note(QGuiApplication::applicationState());
    QObject::connect(application, &QGuiApplication::applicationStateChanged, application, note);
}

void BreakKeys::replace(State (*source)()) {
    replacement.store(source);
}
