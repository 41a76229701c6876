// The core's test-animation mode: while it is on, the 3D engine's own animations (a camera
// flying along a path) move on with the clock, without a simulation run.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class QTimer;

class KORVANT_CORE_API TestAnimationClock {
public:
    // Milliseconds between two steps.
    static constexpr int stepInterval = 40;

    static bool running();
    // Starting a running mode or stopping a stopped one changes nothing.
    static void start();
    static void stop();
    // One step of the seconds: the installed engine moves its animations on.
    static void step(double seconds);

private:
    static std::unique_ptr<QTimer>& timer();
};
