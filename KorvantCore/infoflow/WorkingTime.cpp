/*
 * Turns a shift plan into the working intervals of one week and answers questions about time by
 * counting along that repeating week. The constructor fills the intervals, their total and the
 * calendar's spans, and the queries only read them. Everything rests on cumulative, the planned
 * time since a Monday; planned is the difference of two such counts, and duration also subtracts
 * what the spans take away. forward and backward go the other way: they use up the amount stretch
 * by stretch, between spans and inside their windows, until plannedForward or plannedBackward
 * turns the remainder into a date.
 */
#include "KorvantCore/infoflow/WorkingTime.h"

#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The rest of working time below which an amount counts as reached where the time in hand
// ends, so that a sum of parts equal to it does not pass on by rounding.
constexpr double tolerance = 1e-6;

// Of the weeks ahead, each holding `weekly`, those that stay short of the amount: all of them
// when they hold nothing.
double weeksPassed(double amount, double weekly, double weeks) {
    if (weekly <= 0)
        return weeks;
    // The week that reaches the amount is not counted as passed: for an amount of 40 and 20 a week
    // the ceiling is 2, so 1 week passes and the second is left to be searched. What remains after
    // the passed weeks is therefore above the tolerance. `weeks` must not be negative, as
    // std::clamp needs ordered bounds.
    return std::clamp(std::ceil((amount - tolerance) / weekly) - 1, 0.0, weeks);
}

std::unique_ptr<PassiveTimeSequence> weekSequence() {
    auto sequence = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
    sequence->setValueType(ldtBoolean);
    return sequence;
}

bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean && value.getBoolean();
}

} // namespace

WorkingTime::WorkingTime(const Table* plan, const Table* calendar) {
    if (calendar)
        spans_ = AvailabilityCalendar::spans(*calendar);
    auto shifts = weekSequence();
    auto working = weekSequence();
    if (plan)
        ShiftPlan::buildWeek(*plan, *shifts, *working);
    // Outside the pauses, and inside a shift.
    const bool pauses = working->rowCount() > 0;
    // Read while `working` still holds the pauses, because the next step negates them.
    const bool pauseDefault = booleanOf(working->defaultValue());
    working->combineWithValue(TransientObject(), TimeSequence::opNot);
    TransientObject first;
    if (pauses)
        working->getCell(2, 1, first);
    TransientObject outside;
    outside.setBoolean(!pauses || !booleanOf(first));
    // Before its first switch the sequence holds the opposite of that switch's value. A first
    // switch into a pause reads false once negated, so the week starts as true, outside a pause.
    working->setDefaultValue(outside);
    working->combineWith(*shifts, TimeSequence::opAnd);
    bool state = booleanOf(shifts->defaultValue()) && (!pauses || !pauseDefault);
    const std::int32_t rows = working->rowCount();
    // Decided before `state` is used, so without switches the result is the full week whatever the
    // defaults say.
    if (rows == 0) {
        // Without any switch only the availability counts, and all of it.
        intervals_.push_back({0, ShiftPlan::week});
        total_ = ShiftPlan::week;
        return;
    }
    double begin = 0;
    TransientObject value;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const double at = std::clamp(working->storedTime(row), 0.0, ShiftPlan::week);
        working->getCell(2, row, value);
        const bool next = booleanOf(value);
        // A row that repeats the current state is no switch, so neighbouring stretches of equal
        // state merge into one interval.
        if (next == state)
            continue;
        // A switch at the very moment the state began adds no empty interval.
        if (state && at > begin)
            intervals_.push_back({begin, at});
        begin = at;
        state = next;
    }
    // Working time still running after the last switch lasts to the end of the week.
    if (state && begin < ShiftPlan::week)
        intervals_.push_back({begin, ShiftPlan::week});
    for (const ShiftPlan::Range& range : intervals_)
        total_ += range.end - range.start;
}

// With intervals 8 to 12 and 13 to 17, an offset of 14 gives 4 + 1 = 5. The early exit relies on
// the intervals being in ascending order.
double WorkingTime::withinWeek(double offset) const {
    double sum = 0;
    for (const ShiftPlan::Range& range : intervals_) {
        if (offset <= range.start)
            break;
        sum += std::min(offset, range.end) - range.start;
    }
    return sum;
}

double WorkingTime::cumulative(double origin, double date) const {
    const double monday = ShiftPlan::mondayOf(origin);
    // Rounding down also serves dates before the Monday: one day before it gives -1 week and an
    // offset of six days, so the offset passed on stays within the week.
    const double weeks = std::floor((date - monday) / ShiftPlan::week);
    return weeks * total_ + withinWeek(date - monday - weeks * ShiftPlan::week);
}

double WorkingTime::planned(double origin, double from, double to) const {
    return to > from ? cumulative(origin, to) - cumulative(origin, from) : 0;
}

// Inside a span with windows, the loss is the planned time outside them: 8 planned hours with 3
// inside windows lose 5. The loop relies on spans that are sorted by start and do not overlap,
// since an overlap would be subtracted twice.
double WorkingTime::available(double origin, double date) const {
    double lost = 0;
    for (const AvailabilityCalendar::Span& span : spans_) {
        if (span.from >= date)
            break;
        const double end = std::min(span.to, date);
        if (span.windows.empty()) {
            // A range of unavailable days counts as a whole.
            lost += planned(origin, span.from, end);
            continue;
        }
        lost += planned(origin, span.from, end) - windowsHeld(origin, span, span.from, end);
    }
    return cumulative(origin, date) - lost;
}

double WorkingTime::duration(double from, double to) const {
    if (to < from)
        std::swap(from, to);
    // Both counts start at the Monday of `from`, so the part of the week before `from` cancels
    // out.
    return available(from, to) - available(from, from);
}

double WorkingTime::windowsHeld(double origin, const AvailabilityCalendar::Span& span, double from,
                                double to) const {
    // Every week of the span's days holds the same, so whole weeks count at once.
    const double weeks = std::floor((to - from) / ShiftPlan::week);
    const double held =
        weeks > 0 ? weeks * daysHeld(origin, span, from, from + ShiftPlan::week) : 0;
    return held + daysHeld(origin, span, from + weeks * ShiftPlan::week, to);
}

double WorkingTime::daysHeld(double origin, const AvailabilityCalendar::Span& span, double from,
                             double to) const {
    double held = 0;
    for (double day = from; day < to; day += ShiftPlan::day)
        for (const ShiftPlan::Range& window : span.windows)
            held += planned(origin, day + window.start, std::min(day + window.end, to));
    return held;
}

std::optional<double> WorkingTime::forward(double start, double amount) const {
    // Also keeps plannedForward from dividing by a total of 0 and from reading the last of no
    // intervals.
    if (total_ <= 0)
        return std::nullopt;
    // The plan works between the calendar's spans and after the last one.
    double at = start;
    for (const AvailabilityCalendar::Span& span : spans_) {
        if (span.to <= at)
            continue;
        if (at < span.from) {
            const double open = planned(start, at, span.from);
            // An open stretch without working time can't be where the amount is reached, however
            // small the amount. The smaller of the two values is passed on so that rounding does
            // not carry the date past the stretch.
            if (open > 0 && open + tolerance >= amount)
                return plannedForward(at, std::min(amount, open));
            amount -= open;
            at = span.from;
        }
        // Reduces `amount` by what the windows hold when it is not reached there, so the search
        // goes on with the remainder.
        if (const std::optional<double> reached = windowsForward(start, span, at, amount))
            return reached;
        at = span.to;
    }
    return plannedForward(at, amount);
}

// Mirrors forward: the spans are taken from last to first, and `at` moves from the end of each
// stretch to its start.
std::optional<double> WorkingTime::backward(double start, double amount) const {
    if (total_ <= 0)
        return std::nullopt;
    double at = start;
    for (auto span = spans_.rbegin(); span != spans_.rend(); ++span) {
        if (span->from >= at)
            continue;
        if (at > span->to) {
            const double open = planned(start, span->to, at);
            if (open > 0 && open + tolerance >= amount)
                return plannedBackward(at, std::min(amount, open));
            amount -= open;
            at = span->to;
        }
        if (const std::optional<double> reached = windowsBackward(start, *span, at, amount))
            return reached;
        at = span->from;
    }
    return plannedBackward(at, amount);
}

std::optional<double> WorkingTime::windowsForward(double origin,
                                                  const AvailabilityCalendar::Span& span,
                                                  double from, double& amount) const {
    if (span.windows.empty())
        return std::nullopt;
    // The day of `from`, whole weeks of days that stay short of the amount at once, then day
    // by day.
    double day = span.from + std::floor((from - span.from) / ShiftPlan::day) * ShiftPlan::day;
    if (const std::optional<double> reached = dayForward(origin, span, day, from, amount))
        return reached;
    day += ShiftPlan::day;
    // This sample week may run past the span's end, but then no whole week fits, `weeks` is 0 and
    // nothing is skipped.
    const double weekly = windowsHeld(origin, span, day, day + ShiftPlan::week);
    const double weeks = std::floor((span.to - day) / ShiftPlan::week);
    const double passed = weeksPassed(amount, weekly, weeks);
    amount -= passed * weekly;
    for (day += passed * ShiftPlan::week; day < span.to; day += ShiftPlan::day)
        if (const std::optional<double> reached = dayForward(origin, span, day, day, amount))
            return reached;
    return std::nullopt;
}

std::optional<double> WorkingTime::windowsBackward(double origin,
                                                   const AvailabilityCalendar::Span& span,
                                                   double to, double& amount) const {
    if (span.windows.empty())
        return std::nullopt;
    // The day that ends at or holds `to`: three full days after the span's start gives 3 - 1 = 2,
    // the third day and not the fourth, which has not begun.
    double day = span.from + (std::ceil((to - span.from) / ShiftPlan::day) - 1) * ShiftPlan::day;
    if (const std::optional<double> reached = dayBackward(origin, span, day, to, amount))
        return reached;
    const double weekly = windowsHeld(origin, span, day - ShiftPlan::week, day);
    const double weeks = std::floor((day - span.from) / ShiftPlan::week);
    const double passed = weeksPassed(amount, weekly, weeks);
    amount -= passed * weekly;
    // Steps over the passed weeks and one day more, because the day at `day` has already been
    // searched.
    for (day -= passed * ShiftPlan::week + ShiftPlan::day; day >= span.from; day -= ShiftPlan::day)
        if (const std::optional<double> reached =
                dayBackward(origin, span, day, day + ShiftPlan::day, amount))
            return reached;
    return std::nullopt;
}

std::optional<double> WorkingTime::dayForward(double origin, const AvailabilityCalendar::Span& span,
                                              double day, double from, double& amount) const {
    for (const ShiftPlan::Range& window : span.windows) {
        // A window that is over before `from` gets a begin after its end and so holds 0.
        const double begin = std::max(from, day + window.start);
        const double held = planned(origin, begin, day + window.end);
        if (held > 0 && held + tolerance >= amount)
            return plannedForward(begin, std::min(amount, held));
        amount -= held;
    }
    return std::nullopt;
}

std::optional<double> WorkingTime::dayBackward(double origin,
                                               const AvailabilityCalendar::Span& span, double day,
                                               double to, double& amount) const {
    for (auto window = span.windows.rbegin(); window != span.windows.rend(); ++window) {
        const double end = std::min(to, day + window->end);
        const double held = planned(origin, day + window->start, end);
        if (held > 0 && held + tolerance >= amount)
            return plannedBackward(end, std::min(amount, held));
        amount -= held;
    }
    return std::nullopt;
}

double WorkingTime::plannedForward(double start, double amount) const {
    const double target = cumulative(start, start) + amount;
    // The week in which the target is reached; an amount that ends with a week's last interval
    // ends there, not at the next week's first.
    const double weeks = std::ceil(target / total_) - 1;
    double rest = target - weeks * total_;
    const double weekStart = ShiftPlan::mondayOf(start) + weeks * ShiftPlan::week;
    for (const ShiftPlan::Range& range : intervals_) {
        const double length = range.end - range.start;
        if (rest <= length)
            return weekStart + range.start + rest;
        rest -= length;
    }
    // Reached when rounding leaves a rest slightly above the sum of the intervals.
    return weekStart + intervals_.back().end;
}

double WorkingTime::plannedBackward(double start, double amount) const {
    const double target = cumulative(start, start) - amount;
    // Reached at the start of an interval, the answer is that start, not the previous end.
    const double weeks = std::floor(target / total_);
    double rest = target - weeks * total_;
    const double weekStart = ShiftPlan::mondayOf(start) + weeks * ShiftPlan::week;
    for (const ShiftPlan::Range& range : intervals_) {
        const double length = range.end - range.start;
        if (rest < length)
            return weekStart + range.start + rest;
        rest -= length;
    }
    return weekStart + intervals_.back().end;
}
