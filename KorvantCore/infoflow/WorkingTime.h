// The working time of a shift plan: the moments inside a shift and outside its pauses, the same
// in every week from Monday 0:00. It answers how much working time lies between two dates and
// when a given amount of it is reached from a date, forward or backward, in constant time per
// question: whole weeks are counted by the week's total instead of walked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/ShiftPlan.h"

#include <optional>
#include <vector>

class Table;

class KORVANT_CORE_API WorkingTime {
public:
    // A missing plan, or one without a valid shift, leaves all time working time.
    explicit WorkingTime(const Table* plan);

    double weeklyTotal() const { return total_; }
    // The working time between the two dates, in either order.
    double duration(double from, double to) const;
    // The date at which `amount` of working time (above 0) is reached from `start`; none when
    // the week holds no working time, so that no amount is ever reached.
    std::optional<double> forward(double start, double amount) const;
    std::optional<double> backward(double start, double amount) const;

private:
    // Working time from the Monday 0:00 of the week of `origin` up to the date.
    double cumulative(double origin, double date) const;
    // Working time within a week from its start up to the offset.
    double withinWeek(double offset) const;

    std::vector<ShiftPlan::Range> intervals_;
    double total_ = 0;
};
