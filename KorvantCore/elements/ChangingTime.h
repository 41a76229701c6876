// The time a turning conveyor needs to change its direction or level: the distribution it is
// drawn from, with the last drawn value, and what was left of it when the station stopped.
// The end of a changing time is the conveyor's pending line event; a stop cancels it and keeps
// the rest, and the station going on ends the changing time after that rest, not a new draw.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"

#include <cstdint>

class EventCtl;
class MatToken;
class ObjFileReader;
class ObjFileWriter;
class PE_ActiveLine;

class KORVANT_CORE_API ChangingTime {
public:
    DistributedTime& time() { return time_; }
    const DistributedTime& time() const { return time_; }
    // What a stop left of it; -1 when none.
    double remaining() const { return remaining_; }
    void forgetRemaining() { remaining_ = -1; }

    // Drawn with the station's random stream (a negative draw is reported and counts as 0),
    // the end scheduled as the conveyor's line event of the type.
    void start(PE_ActiveLine& line, MatToken* unit, std::int32_t eventType);
    // The station stops: a pending end is cancelled and the rest kept.
    void hold(PE_ActiveLine& line, EventCtl& controller, std::int32_t eventType);
    // The station goes on: the rest is scheduled through the conveyor's next-event rule.
    void resume(PE_ActiveLine& line, EventCtl& controller);
    // The delay until the end: the pending event's, else the rest, else the drawn value.
    double delayUntilEnd(const PE_ActiveLine& line, std::int32_t eventType) const;

    // From a dialog: an own copy of the time typed (a constant's value with it), or with
    // `inherited` the origin's generator shared.
    void takeFromDialog(const DistributedTime& typed, const DistributedTime* inherited);

    // "changingTime"; "remainingChangingTime" when a stop left one. A rest read as no time
    // (not a number, endless or negative) is not taken and sets `failed`.
    void writeTimeTo(ObjFileWriter& writer) const;
    void writeRemainingTo(ObjFileWriter& writer) const;
    bool readKey(ObjFileReader& reader, const char* keyword, bool& failed);

private:
    DistributedTime time_;
    double remaining_ = -1;
};
