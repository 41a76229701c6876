/*
 * Runs a QTimer whose timeouts ask the installed 3D engine for video frames. setRecording starts,
 * retimes or stops it; the timer is made on the first start and kept for later recordings, while
 * the interval is remembered apart from it, as given.
 */
#include "KorvantCore/api/VideoFrameClock.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QTimer>

#include <algorithm>

namespace {

double frameInterval = 0;

} // namespace

std::unique_ptr<QTimer>& VideoFrameClock::timer() {
    static std::unique_ptr<QTimer> clock;
    return clock;
}

void VideoFrameClock::setRecording(bool on, double interval) {
    if (!on) {
        frameInterval = 0;
        if (timer())
            timer()->stop();
        return;
    }
    frameInterval = interval;
    if (!timer()) {
        timer() = std::make_unique<QTimer>();
        QObject::connect(timer().get(), &QTimer::timeout, [] { tick(); });
    }
    constexpr double longestInterval = 86400;
    // Seconds become whole milliseconds, rounded: 0.04 gives 40, and 0 is raised to 1. The upper
    // bound, 86400000 ms, still fits an int.
    const int period = static_cast<int>(std::clamp(interval, 0.001, longestInterval) * 1000 + 0.5);
    timer()->setInterval(period);
    if (!timer()->isActive())
        timer()->start();
}

bool VideoFrameClock::running() {
    return timer() && timer()->isActive();
}

double VideoFrameClock::interval() {
    return frameInterval;
}

void VideoFrameClock::tick() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine)
        return;
    EventCtl* controller = VantrixAPI::getActiveEventCtl();
    engine->captureVideoFrame(controller,
                              controller ? VantrixAPI::GetSimulationTime(controller) : 0);
}
