/*
 * A repeating QTimer, made on the first start and kept for later ones, calls step at a 40 ms
 * interval with 0.04 seconds, and step passes them to the engine installed at that moment or drops
 * them when there is none.
 */
#include "KorvantCore/api/TestAnimationClock.h"

#include "KorvantCore/api/Vantrix3dAPI.h"

#include <QTimer>

std::unique_ptr<QTimer>& TestAnimationClock::timer() {
    static std::unique_ptr<QTimer> clock;
    return clock;
}

bool TestAnimationClock::running() {
    return timer() && timer()->isActive();
}

void TestAnimationClock::start() {
    if (running())
        return;
    if (!timer()) {
        timer() = std::make_unique<QTimer>();
        timer()->setInterval(stepInterval);
        QObject::connect(timer().get(), &QTimer::timeout, [] { step(stepInterval / 1000.0); });
    }
    timer()->start();
}

void TestAnimationClock::stop() {
    if (timer())
        timer()->stop();
}

void TestAnimationClock::step(double seconds) {
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->advanceTestAnimation(seconds);
}
