// The usage statistics of an exporter: how many of its units set up, work, repair, transport,
// wait for an importer or for the moving unit, or walk, and for how long, as time-weighted
// counts; how many units were mediated and released; and the extremes of its free and mediated
// capacity. Read out as a row of the exporter statistics table, always from a copy brought up
// to date.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>

class List;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ExporterStatistics {
public:
    // Units of one state, weighted with the time they spend in it.
    struct UsageCounter {
        std::int32_t value = 0;
        // -1 while the counter does not accrue.
        double since = -1;
        double area = 0;
        std::int32_t changes = 0;
        bool accrues() const { return since >= 0; }
    };
    // Periods of a state of the whole exporter.
    struct DurationStatistic {
        // -1 while no period runs.
        double since = -1;
        double sum = 0;
        double sumOfSquares = 0;
        std::int32_t count = 0;
        bool runs() const { return since >= 0; }
        double mean() const { return count > 0 ? sum / count : 0; }
        double deviation() const;
    };
    enum Counter : int {
        setupWork,
        prodWork,
        disruptWork,
        transportWork,
        impWait,
        muWait,
        enRouteToJob,
        enRouteIdle,
        counterCount
    };
    // The owner's capacity at a booking: what the broker has mediated of it and what is free.
    struct Capacity {
        std::int32_t mediated;
        std::int32_t free;
    };
    static constexpr int tableKind = 5;

    // A worker's exporter counts each of its states at most once.
    explicit ExporterStatistics(bool worker) : worker_(worker) {}

    // A new start at x: from the initial state when the run has not started since its reset,
    // else keeping the periods that run. An owner that holds nothing waits with its whole
    // capacity for an importer, accruing while it is available.
    void reset(double x, bool fromInitialState, std::int32_t capacity, bool busy, bool available);
    // Units granted to a request: they wait for the moving unit or the job.
    void bookMediation(double x, std::int32_t units, Capacity capacity);
    // Units given back by a request: they wait for an importer again, without accruing while
    // the exporter is unavailable.
    void bookRelease(double x, std::int32_t units, Capacity capacity, bool available);
    // Granted units begin to serve a job of the kind (1 set-up, 2 processing, 3 repair), or
    // end it (4: a set-up that turns into processing); other kinds book nothing. A job that
    // does not run ends nothing; units that end one wait for their next job, without accruing
    // while the exporter is unavailable.
    void beginUsage(double x, int kind, std::int32_t units);
    void endUsage(double x, int kind, std::int32_t units, bool available);
    // The capacity changed from the old value: the units waiting for an importer follow it.
    void capacityChanged(double x, std::int32_t capacity, std::int32_t old, Capacity now);
    // The exporter's own states that take its capacity away: a period begins at x unless one
    // runs. The ends count each period as long as no other state covers it: a failure not
    // beyond the start of a pause that runs, a pause not beyond unplanned time that runs (a
    // failure's start moves on by the pause's length).
    enum Period : int { unplannedPeriod, pausePeriod, failurePeriod };
    void beginPeriod(Period which, double x);
    void endFault(double x);
    void endPause(double x);
    void endUnplanned(double x);
    // Unavailable, the free units stop accruing (keeping their count); available again, they
    // accrue from x.
    void freezeImpWait(double x);
    void resumeImpWait(double x);
    // A worker's walks, one unit each: to a job (its mediated unit, else its free one, goes
    // on the way), home without a job (a walker on the way to a job waits for an importer
    // again), arrived at the job (it waits for the unit) or idle (it waits for an importer);
    // an arrival that ends no walk to a job ends the walk without one.
    enum WalkStep : int { walkToJob, walkIdle, arriveAtJob, arriveIdle };
    void bookWalk(WalkStep step, double x);
    // A worker's carrying, one unit each: it begins unless it runs (its unit waiting for the
    // moving unit, else its free one, transports); it ends (the unit waits for its next job);
    // the worker is released (a carrying that runs ends, and a unit waiting for a job waits
    // for an importer).
    enum CarryStep : int { carryStarts, carryEnds, workerFreed };
    void bookCarrying(CarryStep step, double x);
    // Every running period finished at x, as if its state ended.
    void bringUpToDate(double x);

    const UsageCounter& counter(Counter which) const { return counters_[which]; }
    const DurationStatistic& unplanned() const { return unplanned_; }
    const DurationStatistic& pauses() const { return pause_; }
    const DurationStatistic& failures() const { return faultNoCap_; }
    // What the portions of the counters refer to: the area of all counters, and the failed
    // capacity's when failures take the services away.
    double referenceArea(std::int32_t capacity, bool failServices) const {
        return complArea_ + (failServices ? capacity * faultNoCap_.sum : 0);
    }
    double start() const { return statStart_; }
    double completeArea() const { return complArea_; }
    std::int32_t requests() const { return requests_; }
    std::int32_t releases() const { return releases_; }
    std::int32_t mediatedUnits() const { return reqCap_; }
    std::int32_t releasedUnits() const { return relCap_; }
    std::int32_t minMediated() const { return minMedCap_; }
    std::int32_t maxMediated() const { return maxMedCap_; }
    std::int32_t minFree() const { return minFreeCap_; }
    std::int32_t maxFree() const { return maxFreeCap_; }

    // The owner's row of a statistics table of kind 5 at now (a copy is brought up to date):
    // its name, now, and the columns from 3 on.
    void fillTableRow(List& table, std::int32_t row, const char* name, double now,
                      std::int32_t capacity, Capacity current, bool failServices) const;

    // "statistics" and the record's keys: the durations that are not in their initial state,
    // every counter, the start, the complete area and the counts.
    void writeTo(ObjFileWriter& writer) const;
    // One of the record's keys, pending: consumed with its values; false for another key, left
    // pending. Keys compare without regard to case; older files' counters and failure periods
    // are read too.
    bool readKey(std::string_view keyword, ObjFileReader& reader);

private:
    // The values by their keys in the file, in the order written.
    struct DurationKey {
        const char* keyword;
        DurationStatistic ExporterStatistics::*statistic;
    };
    struct CountKey {
        const char* keyword;
        std::int32_t ExporterStatistics::*count;
    };
    static const DurationKey durationKeys[];
    static const char* const counterKeys[counterCount];
    static const CountKey countKeys[];

    static void readDuration(ObjFileReader& reader, DurationStatistic& statistic);
    void begin(Counter which, double x, std::int32_t units);
    void end(Counter which, double x, std::int32_t units);
    void endWalk(double x);
    void endDuration(DurationStatistic& statistic, double x);
    // The smallest value seen: an unset one takes the value, a negative value is passed over.
    static void lower(std::int32_t& smallest, std::int32_t value);
    static void raise(std::int32_t& largest, std::int32_t value);

    bool worker_;
    DurationStatistic unplanned_;
    DurationStatistic pause_;
    DurationStatistic faultNoCap_;
    UsageCounter counters_[counterCount];
    double statStart_ = -1;
    double complArea_ = 0;
    std::int32_t requests_ = 0;
    std::int32_t releases_ = 0;
    std::int32_t reqCap_ = 0;
    std::int32_t relCap_ = 0;
    std::int32_t minMedCap_ = -1;
    std::int32_t maxMedCap_ = -1;
    std::int32_t minFreeCap_ = -1;
    std::int32_t maxFreeCap_ = -1;
};
