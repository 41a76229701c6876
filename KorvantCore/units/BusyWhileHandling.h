// Keeps a unit alive while it is being moved: a station that deletes the unit it takes in (a
// drain) does so in the middle of the unit's step, whose callers still use it. The deletion is
// finished once the handling is done.
#pragma once

#include "KorvantCore/units/MatToken.h"

class BusyWhileHandling {
public:
    explicit BusyWhileHandling(MatToken& unit) : unit_(unit) { unit_.raiseBusyCount(); }
    ~BusyWhileHandling() {
        if (unit_.lowerBusyCount() == 0 && unit_.hasFlag(NwObj::flagDeleted))
            unit_.finishDelete();
    }
    BusyWhileHandling(const BusyWhileHandling&) = delete;
    BusyWhileHandling& operator=(const BusyWhileHandling&) = delete;

private:
    MatToken& unit_;
};
