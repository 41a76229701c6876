// The breakpoints of an event controller: lines numbered from 1, each saying which events stop a
// run before they are handled (receiver, sender, a window of absolute times, a type), and a
// trace file name.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <string>
#include <vector>

class EventRecord;
class NwObj;

class KORVANT_CORE_API BreakpointList {
public:
    // More lines than any dialog shows: a line number beyond it is refused, never allocated.
    static constexpr std::int32_t lineLimit = 10000;
    static constexpr double noStopTime = 1e308;

    struct Entry {
        PathVar receiver;
        PathVar sender;
        double startTime = -1; // none
        double stopTime = noStopTime;
        std::int32_t type = 0; // any
        std::string traceFile;
    };

    // The entry of the line, made with the lines before it; null for a line outside 1 to the
    // limit.
    Entry* line(std::int32_t number);
    // Null for a line that does not exist.
    const Entry* find(std::int32_t number) const;
    // The gap closes; false when the line did not exist.
    bool remove(std::int32_t number);
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    // Whether a line stops the event, due at the absolute time. Receiver and sender paths are
    // resolved relative to the context (the controller's frame).
    bool matches(const EventRecord& record, double absoluteTime, NwObj* context) const;

private:
    std::vector<Entry> entries_;
};
