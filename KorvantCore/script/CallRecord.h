// What the profiler gathered for one method called by one caller: the time spent in the method
// itself and in what it called, in steady-clock ticks, and how often it was called.
#pragma once

#include <cstdint>

class ObjLink;
class ProfileHolder;

struct CallRecord {
    std::uint64_t selfTicks = 0;
    std::uint64_t descendantTicks = 0;
    std::uint32_t calls = 0;
    // The calling method's holder (counted), or a link to the calling object when no method
    // called; both null for a call from the user interface.
    ProfileHolder* caller = nullptr;
    ObjLink* callerObject = nullptr;
    CallRecord* next = nullptr;

    // Whether the caller still exists: its method or object is still there, or it was the user.
    bool callerExists() const;
};
