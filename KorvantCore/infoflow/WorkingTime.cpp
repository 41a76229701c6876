#include "KorvantCore/infoflow/WorkingTime.h"

#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Steps of the approach to a scheduled date before it counts as never reached, and the rest of
// working time below which it counts as reached.
constexpr int stepLimit = 100000;
constexpr double tolerance = 1e-6;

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
    const bool pauseDefault = booleanOf(working->defaultValue());
    working->combineWithValue(TransientObject(), TimeSequence::opNot);
    TransientObject first;
    if (pauses)
        working->getCell(2, 1, first);
    TransientObject outside;
    outside.setBoolean(!pauses || !booleanOf(first));
    working->setDefaultValue(outside);
    working->combineWith(*shifts, TimeSequence::opAnd);
    bool state = booleanOf(shifts->defaultValue()) && (!pauses || !pauseDefault);
    const std::int32_t rows = working->rowCount();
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
        if (next == state)
            continue;
        if (state && at > begin)
            intervals_.push_back({begin, at});
        begin = at;
        state = next;
    }
    if (state && begin < ShiftPlan::week)
        intervals_.push_back({begin, ShiftPlan::week});
    for (const ShiftPlan::Range& range : intervals_)
        total_ += range.end - range.start;
}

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
    const double weeks = std::floor((date - monday) / ShiftPlan::week);
    return weeks * total_ + withinWeek(date - monday - weeks * ShiftPlan::week);
}

double WorkingTime::planned(double origin, double from, double to) const {
    return to > from ? cumulative(origin, to) - cumulative(origin, from) : 0;
}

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
        for (double day = span.from; day < end; day += ShiftPlan::day) {
            const double dayEnd = std::min(day + ShiftPlan::day, end);
            lost += planned(origin, day, dayEnd);
            for (const ShiftPlan::Range& window : span.windows)
                lost -= planned(origin, day + window.start, std::min(day + window.end, dayEnd));
        }
    }
    return cumulative(origin, date) - lost;
}

double WorkingTime::duration(double from, double to) const {
    if (to < from)
        std::swap(from, to);
    return available(from, to) - available(from, from);
}

std::optional<double> WorkingTime::forward(double start, double amount) const {
    return approach(start, amount, true);
}

std::optional<double> WorkingTime::backward(double start, double amount) const {
    return approach(start, amount, false);
}

std::optional<double> WorkingTime::approach(double start, double amount, bool ahead) const {
    if (total_ <= 0)
        return std::nullopt;
    const double target = available(start, start) + (ahead ? amount : -amount);
    // The plan's working time is never less than the available one, so each step by the
    // missing amount of it stays short of the answer and the steps end on it.
    double at = start;
    for (int step = 0; step < stepLimit; ++step) {
        const double missing =
            ahead ? target - available(start, at) : available(start, at) - target;
        if (missing <= tolerance)
            return at;
        at = ahead ? plannedForward(at, missing) : plannedBackward(at, missing);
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
