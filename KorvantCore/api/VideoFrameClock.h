// The clock of a 3D video recording: while the engine records, it asks the engine for one
// frame per frame interval, at the active event controller's simulation time, or at time 0
// while no controller is active.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class QTimer;

class KORVANT_CORE_API VideoFrameClock {
public:
    // On: frames every interval (seconds, at least a millisecond); off: none, the interval 0.
    static void setRecording(bool on, double interval);
    static bool running();
    static double interval();
    // One frame asked of the installed engine.
    static void tick();

private:
    static std::unique_ptr<QTimer>& timer();
};
