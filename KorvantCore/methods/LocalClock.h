// Instants of the system's clock as the core's dates: the local clock reading, with
// milliseconds, as a date-and-time value.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <chrono>

class KORVANT_CORE_API LocalClock {
public:
    // The datetime 0 when the instant has no local reading.
    static double dateTimeOf(std::chrono::system_clock::time_point instant);
    static double now() { return dateTimeOf(std::chrono::system_clock::now()); }
};
