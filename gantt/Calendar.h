// The non-working intervals of one resource, or the chart-wide ones of its default calendar,
// against which the working durations of bars are measured. A calendar that has never held an
// interval stands for the chart's default calendar.
#pragma once

#include "gantt/DrawingCalendar.h"
#include "gantt/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gantt {

class Drawing;

class Calendar : public Object {
public:
    using Interval = DrawingCalendar::IntervalId;

    explicit Calendar(Drawing& drawing);
    ~Calendar() override;
    Calendar(const Calendar&) = delete;
    Calendar& operator=(const Calendar&) = delete;

    int typeCode() const override { return calendarType; }

    // The interval from start to end (date-time texts); 0 when either does not read.
    Interval addInterval(std::string_view start, std::string_view end);
    void removeInterval(Interval interval);
    int intervalCount() const { return calendar_->intervalCount(); }
    // The n-th interval from the first, n from 1, as date-time texts; none outside.
    std::optional<std::pair<std::string, std::string>> intervalAt(int n) const;
    // Set by the first interval added, never cleared again.
    bool hasIntervals() const { return hasIntervals_; }

    // The seconds reached from the start after the duration counted in working time.
    long long addWorkingTime(long long start, long long duration) const;
    // The working seconds between two date-time texts; 0 when either does not read.
    long long workingTimeBetween(std::string_view start, std::string_view end) const;

private:
    Drawing& drawing_;
    DrawingCalendar* calendar_;
    bool hasIntervals_ = false;
};

} // namespace gantt
