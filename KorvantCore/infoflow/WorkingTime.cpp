#include "KorvantCore/infoflow/WorkingTime.h"

#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

std::unique_ptr<PassiveTimeSequence> weekSequence() {
    auto sequence = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
    sequence->setValueType(ldtBoolean);
    return sequence;
}

bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean && value.getBoolean();
}

} // namespace

WorkingTime::WorkingTime(const Table* plan) {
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

double WorkingTime::duration(double from, double to) const {
    if (to < from)
        std::swap(from, to);
    return cumulative(from, to) - cumulative(from, from);
}

std::optional<double> WorkingTime::forward(double start, double amount) const {
    if (total_ <= 0)
        return std::nullopt;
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

std::optional<double> WorkingTime::backward(double start, double amount) const {
    if (total_ <= 0)
        return std::nullopt;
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
