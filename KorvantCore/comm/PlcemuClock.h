// Calendar arithmetic on the emulator's system-time records: milliseconds between two clocks
// and a clock moved by milliseconds, through the calendar with its leap years.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/PlcemuApi.h"

#include <cstdint>

class KORVANT_CORE_API PlcemuClock {
public:
    // Milliseconds from 1 January of the year 1 to the clock.
    static std::int64_t milliseconds(const PlcemuSystemTime& clock);
    static PlcemuSystemTime fromMilliseconds(std::int64_t milliseconds);
    static std::int64_t difference(const PlcemuSystemTime& later, const PlcemuSystemTime& earlier) {
        return milliseconds(later) - milliseconds(earlier);
    }
    static PlcemuSystemTime moved(const PlcemuSystemTime& clock, std::int64_t milliseconds) {
        return fromMilliseconds(PlcemuClock::milliseconds(clock) + milliseconds);
    }
};
