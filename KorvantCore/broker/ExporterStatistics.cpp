/*
 * Books how many units of an exporter are in each activity over time, and how long the exporter
 * was failed, paused or in unplanned time. A usage counter holds the units and the time since
 * which they accrue; before the units change, units times elapsed time goes into its area, and a
 * since of -1 means that nothing accrues. The booking methods move units by beginning one counter
 * and ending another. Of overlapping periods, unplanned time takes precedence over a pause and a
 * pause over a failure. The times passed in must not run backwards, or areas and durations would
 * shrink.
 */
#include "KorvantCore/broker/ExporterStatistics.h"

#include "KorvantCore/lists/List.h"

#include <algorithm>
#include <cmath>

namespace {

// The counter of the units serving a job of the usage kind; none for another kind.
constexpr int noCounter = -1;
// Kinds 1 and 4 share the setup counter; beginUsage and endUsage treat kind 4 specially.
int usageCounterOf(int kind) {
    switch (kind) {
    case 1:
    case 4:
        return ExporterStatistics::setupWork;
    case 2:
        return ExporterStatistics::prodWork;
    case 3:
        return ExporterStatistics::disruptWork;
    default:
        return noCounter;
    }
}

// A percentage, so 15 of 60 gives 25. A whole of zero gives 0 instead of a division by zero, as in
// a table filled at the moment of the reset.
double portionOf(double part, double whole) {
    return whole > 0 ? part / whole * 100 : 0;
}

// The columns of a counter's portion, periods and time, from the first column on.
void writeCounter(List& table, std::int32_t row, std::int32_t column,
                  const ExporterStatistics::UsageCounter& counter, double area) {
    table.setCellReal(row, column, portionOf(counter.area, area));
    table.setCellInteger(row, column + 1, counter.changes);
    table.setCellTime(row, column + 2, counter.area);
}

// The columns of a duration's portion of the elapsed time, periods, time, mean and deviation.
void writeDuration(List& table, std::int32_t row, std::int32_t column,
                   const ExporterStatistics::DurationStatistic& statistic, double elapsed) {
    const bool any = statistic.count > 0;
    table.setCellReal(row, column, any ? portionOf(statistic.sum, elapsed) : 0);
    table.setCellInteger(row, column + 1, statistic.count);
    table.setCellTime(row, column + 2, statistic.sum);
    table.setCellTime(row, column + 3, statistic.mean());
    table.setCellTime(row, column + 4, any ? statistic.deviation() : 0);
}

} // namespace

// The sample deviation, dividing by count - 1, so fewer than two periods give 0. Lengths 2 and 4
// have the mean 3 and the sum of squares 20, which gives (20 - 2 * 9) / 1 = 2 and a deviation of
// about 1.41.
double ExporterStatistics::DurationStatistic::deviation() const {
    if (count < 2)
        return 0;
    const double average = mean();
    const double variance = (sumOfSquares - count * average * average) / (count - 1);
    // Rounding can push the variance of nearly equal lengths slightly below zero, where the square
    // root would not be a number.
    return variance > 0 ? std::sqrt(variance) : 0;
}

// Books what the present units have accrued before adding the new ones: with 2 units since 10 and
// 1 more at 15, the area grows by 10 and 3 units accrue from 15 on. A frozen counter starts to
// accrue again here with all its units.
void ExporterStatistics::begin(Counter which, double x, std::int32_t units) {
    UsageCounter& counter = counters_[which];
    // A worker is a single unit, so a counter that already holds it must not rise again.
    if (worker_ && counter.value > 0)
        return;
    if (counter.accrues()) {
        const double grown = counter.value * (x - counter.since);
        counter.area += grown;
        complArea_ += grown;
    }
    counter.value += units;
    counter.since = x;
}

// With 3 units since 10, ending 1 at 14 adds 12 to the area and leaves 2 accruing from 14. A
// counter that is frozen or was not begun is left as it is, its units included.
void ExporterStatistics::end(Counter which, double x, std::int32_t units) {
    UsageCounter& counter = counters_[which];
    if (counter.since < 0)
        return;
    const double d = x - counter.since;
    const double grown = counter.value * d;
    counter.area += grown;
    complArea_ += grown;
    // A wait that ends as it begins is no wait.
    if (units > 0 && (d != 0 || (which != impWait && which != muWait)))
        ++counter.changes;
    counter.value -= units;
    counter.since = counter.value > 0 ? x : -1;
}

// An idle walk can run beside the wait for an importer, so its time stays out of complArea_, which
// would otherwise hold the same span twice.
void ExporterStatistics::endWalk(double x) {
    UsageCounter& walk = counters_[enRouteIdle];
    if (walk.value == 0)
        return;
    if (x - walk.since > 0) {
        walk.area += x - walk.since;
        ++walk.changes;
    }
    walk.value = 0;
    walk.since = -1;
}

void ExporterStatistics::endDuration(DurationStatistic& statistic, double x) {
    if (!statistic.runs())
        return;
    const double length = x - statistic.since;
    ++statistic.count;
    statistic.sum += length;
    statistic.sumOfSquares += length * length;
    statistic.since = -1;
}

// A negative number stands for "no value yet", so the first value of 0 or more replaces it; a
// plain minimum would stay at -1. Negative values are ignored.
void ExporterStatistics::lower(std::int32_t& smallest, std::int32_t value) {
    if (value < 0)
        return;
    smallest = smallest < 0 ? value : std::min(smallest, value);
}

void ExporterStatistics::raise(std::int32_t& largest, std::int32_t value) {
    largest = std::max(largest, value);
}

// From the initial state only the worker flag survives. Otherwise activities and periods that are
// under way go on with their units, but accrue from x, so time before the reset does not enter the
// new statistics.
void ExporterStatistics::reset(double x, bool fromInitialState, std::int32_t capacity, bool busy,
                               bool available) {
    if (fromInitialState) {
        *this = ExporterStatistics(worker_);
    } else {
        requests_ = releases_ = reqCap_ = relCap_ = 0;
        complArea_ = 0;
        minMedCap_ = maxMedCap_ = minFreeCap_ = maxFreeCap_ = -1;
    }
    statStart_ = x;
    for (UsageCounter& counter : counters_) {
        const bool accrues =
            counter.accrues() || (&counter == &counters_[enRouteIdle] && counter.value != 0);
        counter = accrues ? UsageCounter{counter.value, x, 0, 1} : UsageCounter{};
    }
    for (DurationStatistic* statistic : {&unplanned_, &faultNoCap_, &pause_})
        *statistic = statistic->runs() ? DurationStatistic{x, 0, 0, 1} : DurationStatistic{};
    if (busy)
        return;
    // An idle exporter starts with its whole capacity waiting. While unavailable it keeps that
    // number without accruing, and resumeImpWait starts the clock later.
    UsageCounter& waiting = counters_[impWait];
    waiting.value = capacity;
    waiting.since = available ? x : -1;
}

void ExporterStatistics::bookMediation(double x, std::int32_t units, Capacity capacity) {
    ++requests_;
    reqCap_ += units;
    // A grant can only raise the mediated units and lower the free ones, so these two extremes
    // suffice; a release updates the opposite two.
    raise(maxMedCap_, capacity.mediated);
    lower(minFreeCap_, capacity.free);
    begin(muWait, x, units);
    end(impWait, x, units);
    endWalk(x);
}

void ExporterStatistics::bookRelease(double x, std::int32_t units, Capacity capacity,
                                     bool available) {
    ++releases_;
    relCap_ += units;
    end(muWait, x, units);
    begin(impWait, x, units);
    // Beginning the wait has set the counter accruing again, which an unavailable exporter must
    // not do, so it is frozen once more.
    if (!available)
        freezeImpWait(x);
    lower(minMedCap_, capacity.mediated);
    raise(maxFreeCap_, capacity.free);
}

void ExporterStatistics::beginUsage(double x, int kind, std::int32_t units) {
    // Kind 4 books nothing when it begins. noCounter is tested before the worker's counter is
    // looked up, as -1 is no index.
    const int counter = kind == 4 ? noCounter : usageCounterOf(kind);
    if (counter == noCounter || (worker_ && counters_[counter].accrues()))
        return;
    end(muWait, x, units);
    begin(static_cast<Counter>(counter), x, units);
}

void ExporterStatistics::endUsage(double x, int kind, std::int32_t units, bool available) {
    const int counter = usageCounterOf(kind);
    if (counter == noCounter)
        return;
    if (counters_[counter].accrues()) {
        // Units ending kind 4 go straight from setup into production; after the other kinds they
        // wait for their job again.
        begin(kind == 4 ? prodWork : muWait, x, units);
        end(static_cast<Counter>(counter), x, units);
    }
    if (!available)
        freezeImpWait(x);
}

void ExporterStatistics::capacityChanged(double x, std::int32_t capacity, std::int32_t old,
                                         Capacity now) {
    UsageCounter& waiting = counters_[impWait];
    if (waiting.accrues()) {
        // The wait is closed and begun anew with the new number: with 2 units waiting, a capacity
        // going from 3 to 5 ends 2 and begins 4. Ending first also empties the counter, so that a
        // worker's begin is not refused.
        const std::int32_t units = waiting.value;
        end(impWait, x, units);
        begin(impWait, x, units + capacity - old);
    } else if (waiting.value > 0) {
        // Frozen while the exporter is unavailable: the count follows, the accrual stays off.
        waiting.value += capacity - old;
    } else {
        begin(impWait, x, capacity - old);
    }
    // A change of capacity can move both numbers either way, so all four extremes are updated.
    lower(minMedCap_, now.mediated);
    raise(maxMedCap_, now.mediated);
    lower(minFreeCap_, now.free);
    raise(maxFreeCap_, now.free);
}

void ExporterStatistics::beginPeriod(Period which, double x) {
    DurationStatistic& statistic = which == unplannedPeriod ? unplanned_
                                   : which == pausePeriod   ? pause_
                                                            : faultNoCap_;
    // A period that already runs keeps its earlier start, so a second begin neither shortens it
    // nor counts as another.
    if (!statistic.runs())
        statistic.since = x;
}

// Only the part before a running pause counts as failure: a failure since 10 with a pause since 14
// books 4, even if it ends at 20. One that began with the pause or during it books nothing.
void ExporterStatistics::endFault(double x) {
    if (!faultNoCap_.runs())
        return;
    if (!pause_.runs())
        endDuration(faultNoCap_, x);
    else if (pause_.since <= faultNoCap_.since)
        faultNoCap_.since = -1;
    else
        endDuration(faultNoCap_, pause_.since);
}

void ExporterStatistics::endPause(double x) {
    if (!pause_.runs())
        return;
    const double start = pause_.since;
    // A failure that outlasts the pause has the pause cut out by moving its start. Since 10 with a
    // pause from 14 to 20 it becomes since 16, so an end at 25 books 9, the 4 before and the 5
    // after. A failure begun during the pause starts at its end.
    if (faultNoCap_.runs())
        faultNoCap_.since = faultNoCap_.since < start ? faultNoCap_.since + (x - start) : x;
    // Unplanned time cuts the pause as the pause cuts a failure: a pause since 5 with unplanned
    // time since 8 books 3, and one begun no earlier than the unplanned time is dropped.
    if (!unplanned_.runs())
        endDuration(pause_, x);
    else if (unplanned_.since <= start)
        pause_.since = -1;
    else
        endDuration(pause_, unplanned_.since);
}

void ExporterStatistics::endUnplanned(double x) {
    endDuration(unplanned_, x);
}

void ExporterStatistics::freezeImpWait(double x) {
    UsageCounter& waiting = counters_[impWait];
    if (!waiting.accrues())
        return;
    // end() books the wait so far but also takes the units out, so their number is put back and
    // only the clock stops. With 3 units since 10, a freeze at 14 books 12, and the time until the
    // wait resumes adds nothing.
    const std::int32_t units = waiting.value;
    end(impWait, x, units);
    waiting.value = units;
    waiting.since = -1;
}

void ExporterStatistics::resumeImpWait(double x) {
    UsageCounter& waiting = counters_[impWait];
    // A wait that already accrues is left alone; moving its start to x would lose the time not yet
    // booked.
    if (waiting.value > 0 && !waiting.accrues())
        waiting.since = x;
}

void ExporterStatistics::bookWalk(WalkStep step, double x) {
    UsageCounter& toJob = counters_[enRouteToJob];
    switch (step) {
    case walkToJob:
        // A carrying worker's walk is its carrying, counted once.
        if (counters_[transportWork].value != 0)
            return;
        // The worker leaves whichever wait it is in, the one for its job before the one for an
        // importer.
        end(counters_[muWait].value > 0 ? muWait : impWait, x, 1);
        begin(enRouteToJob, x, 1);
        return;
    case walkIdle:
        // A worker called off on its way to a job waits for an importer again, besides walking
        // idly.
        if (toJob.value != 0) {
            begin(impWait, x, 1);
            end(enRouteToJob, x, 1);
        }
        if (counters_[enRouteIdle].value == 0) {
            counters_[enRouteIdle].value = 1;
            counters_[enRouteIdle].since = x;
        }
        return;
    case arriveAtJob:
    case arriveIdle:
        // Without a walk to a job under way, an arrival can only end an idle walk, and no wait
        // begins.
        if (toJob.value == 0) {
            endWalk(x);
            return;
        }
        begin(step == arriveAtJob ? muWait : impWait, x, 1);
        end(enRouteToJob, x, 1);
        return;
    }
}

void ExporterStatistics::bookCarrying(CarryStep step, double x) {
    UsageCounter& carrying = counters_[transportWork];
    switch (step) {
    case carryStarts:
        if (carrying.value != 0)
            return;
        carrying.value = 1;
        carrying.since = x;
        // The wait for the job is looked at first; the wait for an importer ends only if that one
        // does not hold the worker.
        if (counters_[muWait].value == 1)
            end(muWait, x, 1);
        else if (counters_[impWait].value == 1)
            end(impWait, x, 1);
        return;
    case carryEnds:
        if (carrying.value == 0)
            return;
        begin(muWait, x, 1);
        end(transportWork, x, 1);
        return;
    case workerFreed:
        // Carrying ends first, which puts the worker into the wait for its job, and the next step
        // moves it on to the wait for an importer. That wait for the job lasts no time, so end()
        // does not count it.
        if (carrying.value == 1)
            bookCarrying(carryEnds, x);
        if (counters_[muWait].value != 0) {
            end(muWait, x, 1);
            begin(impWait, x, 1);
        }
        return;
    }
}

// Closes what is still running at x, which destroys the running state; fillTableRow therefore
// calls it on a copy.
void ExporterStatistics::bringUpToDate(double x) {
    for (int which = setupWork; which <= enRouteToJob; ++which)
        if (counters_[which].accrues())
            end(static_cast<Counter>(which), x, counters_[which].value);
    endWalk(x);
    // The order matters: endFault looks at a running pause and endPause at running unplanned time,
    // so each must be closed before the one that takes precedence over it.
    endFault(x);
    endPause(x);
    endUnplanned(x);
}

void ExporterStatistics::fillTableRow(List& table, std::int32_t row, const char* name, double now,
                                      std::int32_t capacity, Capacity current,
                                      bool failServices) const {
    // The copy lets a table be filled in the middle of a run: activities under way count up to
    // now, while the statistics themselves go on undisturbed.
    ExporterStatistics copy = *this;
    copy.bringUpToDate(now);
    // A failure stops the whole pool, so its time is multiplied by the capacity to compare with
    // unit times: 2 units and 30 of failure give 60.
    const double failedArea = failServices ? capacity * copy.faultNoCap_.sum : 0;
    const double area = copy.referenceArea(capacity, failServices);
    const double elapsed = now - copy.statStart_;
    table.setCellString(row, name);
    table.setCellTime(row, now);
    table.setCellTime(row, 3, copy.statStart_);
    table.setCellInteger(row, 4, current.free);
    table.setCellInteger(row, 5, copy.relCap_);
    table.setCellInteger(row, 6, current.mediated);
    table.setCellInteger(row, 7, copy.reqCap_);
    table.setCellInteger(row, 8, copy.minFreeCap_);
    table.setCellInteger(row, 9, copy.maxFreeCap_);
    table.setCellInteger(row, 10, copy.minMedCap_);
    table.setCellInteger(row, 11, copy.maxMedCap_);
    std::int32_t column = 12;
    // Five counters of three columns each fill columns 12 to 26, just before the failure columns,
    // so another counter here would shift into them.
    for (Counter which : {setupWork, prodWork, disruptWork, impWait, muWait}) {
        writeCounter(table, row, column, copy.counters_[which], area);
        column += 3;
    }
    table.setCellReal(row, 27, failServices ? portionOf(failedArea, area) : 0);
    table.setCellInteger(row, 28, failServices ? copy.faultNoCap_.count : 0);
    table.setCellTime(row, 29, failServices ? copy.faultNoCap_.sum : 0);
    // Each duration takes five columns, so the three blocks end at 34, 39 and 44. Their portions
    // refer to the elapsed time, not to the area used for the counters.
    writeDuration(table, row, 30, copy.unplanned_, elapsed);
    writeDuration(table, row, 35, copy.faultNoCap_, elapsed);
    writeDuration(table, row, 40, copy.pause_, elapsed);
}
