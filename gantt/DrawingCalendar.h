// The drawing layer's calendar: intervals of non-working time, against which working time is
// added to a date and measured between two dates. Intervals may overlap; their union is off.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gantt {

class DrawingCalendar {
public:
    using IntervalId = std::uint32_t;

    // The interval [start, end) in seconds (DrawingDates); an empty or reversed one is kept but
    // takes no time off. Ids are never 0.
    IntervalId addInterval(long long start, long long end);
    // False when no interval has the id.
    bool removeInterval(IntervalId id);
    int intervalCount() const { return static_cast<int>(intervals_.size()); }
    // The n-th interval in the order added, n from 1; none outside.
    struct Span {
        long long start;
        long long end;
    };
    std::optional<Span> intervalAt(int n) const;

    // The date reached from the start after the duration in working seconds (a start inside an
    // interval waits for its end).
    long long addWorkingTime(long long start, long long duration) const;
    // The working seconds between the two dates; 0 when the end is not after the start.
    long long workingTimeBetween(long long start, long long end) const;

private:
    struct Interval {
        IntervalId id;
        long long start;
        long long end;
    };
    // The off times as disjoint spans, in order.
    std::vector<Interval> merged() const;

    std::vector<Interval> intervals_;
    IntervalId nextId_ = 1;
};

} // namespace gantt
