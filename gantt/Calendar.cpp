/*
 * Puts date-time texts in front of a DrawingCalendar, which works in seconds and does the
 * counting. The drawing creates that calendar and deletes it again in the destructor, so the
 * drawing must outlive this object.
 */
#include "gantt/Calendar.h"

#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"

namespace gantt {

Calendar::Calendar(Drawing& drawing) : drawing_(drawing), calendar_(drawing.createCalendar()) {}

Calendar::~Calendar() {
    drawing_.deleteCalendar(calendar_);
}

Calendar::Interval Calendar::addInterval(std::string_view start, std::string_view end) {
    const std::optional<long long> from = DrawingDates::toSeconds(start);
    const std::optional<long long> to = DrawingDates::toSeconds(end);
    // Tested before the flag is set: an interval that does not read leaves a fresh calendar still
    // standing for the chart's default one.
    if (!from || !to)
        return 0;
    hasIntervals_ = true;
    return calendar_->addInterval(*from, *to);
}

void Calendar::removeInterval(Interval interval) {
    calendar_->removeInterval(interval);
}

std::optional<std::pair<std::string, std::string>> Calendar::intervalAt(int n) const {
    const std::optional<DrawingCalendar::Span> span = calendar_->intervalAt(n);
    if (!span)
        return std::nullopt;
    return std::pair(DrawingDates::toText(span->start), DrawingDates::toText(span->end));
}

long long Calendar::addWorkingTime(long long start, long long duration) const {
    return calendar_->addWorkingTime(start, duration);
}

long long Calendar::workingTimeBetween(std::string_view start, std::string_view end) const {
    const std::optional<long long> from = DrawingDates::toSeconds(start);
    const std::optional<long long> to = DrawingDates::toSeconds(end);
    // The 0 for an unreadable text looks the same as a span without working time.
    return from && to ? calendar_->workingTimeBetween(*from, *to) : 0;
}

} // namespace gantt
