// How a unit moves along length-oriented elements: its speeds, acceleration, the speed it
// remembers for a restart and where its ends last fired a sensor. A unit gets the record when
// something first sets one of them, on a line; a unit that only ever lies in stations and
// buffers reads the resting values and carries none. Records come from a pool.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

struct KORVANT_CORE_API LineMotion {
    static constexpr double noRememberedSpeed = -9999;

    static void* operator new(std::size_t size);
    static void operator delete(void* record);

    // The values of a unit that never moved on a line.
    static const LineMotion resting;

    double lastV = 0;
    double currentSpeed = 0;
    double remV = noRememberedSpeed;
    double lastA = 0;
    double lastSensorFrontPos = -1;
    double lastSensorRearPos = -1;
    // The time a preview of the motion last reached (relative and base); set to the update time
    // when the record is made, as a unit without one previews nothing ahead of its update.
    double previewRelative = 0;
    double previewBase = 0;
};
