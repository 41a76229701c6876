/*
 * Keeps the off times as they were added and answers the working-time questions from a tidied
 * copy. merged() builds that copy afresh at each call, and addWorkingTime and workingTimeBetween
 * walk its disjoint spans from left to right. The stored intervals are not joined or reordered, so
 * ids and the positions of intervalAt keep their meaning.
 */
#include "gantt/DrawingCalendar.h"

#include <algorithm>

namespace gantt {

DrawingCalendar::IntervalId DrawingCalendar::addInterval(long long start, long long end) {
    intervals_.push_back({nextId_, start, end});
    return nextId_++;
}

bool DrawingCalendar::removeInterval(IntervalId id) {
    const auto found = std::find_if(intervals_.begin(), intervals_.end(),
                                    [&](const Interval& interval) { return interval.id == id; });
    if (found == intervals_.end())
        return false;
    intervals_.erase(found);
    return true;
}

std::optional<DrawingCalendar::Span> DrawingCalendar::intervalAt(int n) const {
    if (n < 1 || n > intervalCount())
        return std::nullopt;
    const Interval& interval = intervals_[static_cast<std::size_t>(n - 1)];
    return Span{interval.start, interval.end};
}

// Sorting by start lets one pass compare each span with the last one kept. Touching spans join as
// well: [0, 10) and [10, 20) become [0, 20).
std::vector<DrawingCalendar::Interval> DrawingCalendar::merged() const {
    std::vector<Interval> spans;
    for (const Interval& interval : intervals_)
        if (interval.end > interval.start)
            spans.push_back(interval);
    std::sort(spans.begin(), spans.end(),
              [](const Interval& a, const Interval& b) { return a.start < b.start; });
    std::vector<Interval> out;
    for (const Interval& span : spans) {
        if (!out.empty() && span.start <= out.back().end)
            out.back().end = std::max(out.back().end, span.end);
        else
            out.push_back(span);
    }
    return out;
}

// Uses up the free time before each off span, then jumps to the span's end. From 5 with duration
// 10 and [8, 20) off, 3 seconds fit before 8 and the other 7 end at 27. Work that just fills the
// gap ends at the span's start, and a negative duration counts as 0.
long long DrawingCalendar::addWorkingTime(long long start, long long duration) const {
    long long at = start;
    long long left = std::max(0LL, duration);
    for (const Interval& off : merged()) {
        if (off.end <= at)
            continue;
        if (off.start > at) {
            const long long free = off.start - at;
            if (left <= free)
                return at + left;
            left -= free;
        }
        at = off.end;
    }
    return at + left;
}

long long DrawingCalendar::workingTimeBetween(long long start, long long end) const {
    if (end <= start)
        return 0;
    long long working = end - start;
    for (const Interval& off : merged()) {
        // Clips the span to the period asked for. The spans must be disjoint here, or shared time
        // would be taken off twice.
        const long long from = std::max(off.start, start);
        const long long to = std::min(off.end, end);
        if (to > from)
            working -= to - from;
    }
    return working;
}

} // namespace gantt
