// The wall clock that paces runs to real time and to the speed setting: seconds from a fixed
// start, and a short wait while a paced event is not due yet. Tests put in a clock of their own,
// which never sleeps.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API WallClock {
public:
    virtual ~WallClock() = default;
    virtual double seconds() = 0;
    // About a millisecond, so that a paced run does not spin.
    virtual void pause() = 0;

    // The clock in use: the system's steady clock until another is set.
    static WallClock& current();
    // Null puts the system's clock back.
    static void setCurrent(WallClock* clock);
};
