// The working time of a shift calendar: the moments inside a shift and outside its pauses, the
// same in every week from Monday 0:00, less what the availability calendar takes away. It answers
// how much working time lies between two dates and when a given amount of it is reached from a
// date, forward or backward. Whole weeks count by the week's total and a range of days the
// calendar rules counts at once, so that nothing is walked week by week.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/ShiftPlan.h"

#include <optional>
#include <vector>

class Table;

class KORVANT_CORE_API WorkingTime {
public:
    // A missing plan, or one without a valid shift, leaves all available time working time; a
    // missing calendar leaves every day available.
    WorkingTime(const Table* plan, const Table* calendar);

    double weeklyTotal() const { return total_; }
    // The working time between the two dates, in either order.
    double duration(double from, double to) const;
    // The date at which `amount` of working time (above 0) is reached from `start`; none when
    // the week holds no working time, so that no amount is ever reached.
    std::optional<double> forward(double start, double amount) const;
    std::optional<double> backward(double start, double amount) const;

private:
    // Working time of the plan alone from the Monday 0:00 of the week of `origin` to the date.
    double cumulative(double origin, double date) const;
    // The plan's working time between the dates (from before to).
    double planned(double origin, double from, double to) const;
    // As cumulative, less the working time the calendar takes away before the date.
    double available(double origin, double date) const;
    // The date the amount of the plan's working time is reached from the start.
    double plannedForward(double start, double amount) const;
    double plannedBackward(double start, double amount) const;
    // The date at which the amount is reached inside the windows of the span from the date on
    // (forward) or up to it (backward); none with the amount less what those windows hold.
    std::optional<double> windowsForward(double origin, const AvailabilityCalendar::Span& span,
                                         double from, double& amount) const;
    std::optional<double> windowsBackward(double origin, const AvailabilityCalendar::Span& span,
                                          double to, double& amount) const;
    // The same within the windows of one day of the span.
    std::optional<double> dayForward(double origin, const AvailabilityCalendar::Span& span,
                                     double day, double from, double& amount) const;
    std::optional<double> dayBackward(double origin, const AvailabilityCalendar::Span& span,
                                      double day, double to, double& amount) const;
    // The plan's working time inside the span's windows on the days from the day start `from`
    // up to the date.
    double windowsHeld(double origin, const AvailabilityCalendar::Span& span, double from,
                       double to) const;
    double daysHeld(double origin, const AvailabilityCalendar::Span& span, double from,
                    double to) const;
    // Working time within a week from its start up to the offset.
    double withinWeek(double offset) const;

    std::vector<ShiftPlan::Range> intervals_;
    std::vector<AvailabilityCalendar::Span> spans_;
    double total_ = 0;
};
