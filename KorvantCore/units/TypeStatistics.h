// The figures that a drain keeps of the units of one name it deleted: their life times and
// statistics durations, the times between deletions, the units counted in the running hour
// and day and in the periods before, and the times the units spent in each state, in all
// stations and by station category.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/StatParams.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

class List;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API TypeStatistics {
public:
    // The accumulators beyond the life times and coverage, in their saved order.
    enum Accumulator : int {
        hourlyThroughput = 0,
        dailyThroughput = 1,
        cycleTimes = 2,
        totalWorkTimes = 3,
        totalFailTimes,
        totalWaitTimes,
        totalPauseTimes,
        totalSetUpTimes,
        totalStoppedTimes,
        totalUnplannedTimes,
        // Eight a category, from these on: work, fail, wait, pause, block, stopped, set-up,
        // unplanned.
        productionWorkTimes = 10,
        transportWorkTimes = 18,
        storageWorkTimes = 26,
        totalProductionTimes = 34,
        totalTransportTimes,
        totalStorageTimes,
        accumulatorCount,
    };
    // Offsets inside a category's eight.
    enum CategoryState : int { work, fail, wait, pause, block, stopped, setUp, unplanned };
    // The states in the order of statistics-table rows: working, setup, waiting, stopped,
    // failed, paused.
    static constexpr CategoryState rowStates[] = {work, setUp, wait, stopped, fail, pause};
    static constexpr double periodLengths[2] = {3600, 86400};

    // The keys of the figures, and of the drain's block around them (the first three ids).
    static KeywordTable keywords;
    enum DrainKey : std::int32_t { startKey = 1, muNameKey = 2, mappedParametersKey = 3 };
    // The older form of the all-units entry: "counter", the 19 means from "avprodWait" to
    // "avlifeTime", and "last" and "statistics", which are read and dropped.
    enum OlderKey : std::int32_t {
        olderCounterKey = 12,
        firstOlderMeanKey = 52,
        olderMeanCount = 19,
        olderLastKey = firstOlderMeanKey + olderMeanCount,
        olderStatisticsKey,
    };

    // The state times of one unit as they are booked: per state its three categories and
    // their sum, then the sum of each category's states; a bit for each that is not +0.
    static constexpr std::size_t bookedCount = 27;
    struct UnitTimes {
        std::array<double, bookedCount> values;
        std::uint32_t nonZero;
    };

    // Absolute time of the last booking.
    double lastDestructionTimes = 0;
    // Ends of the running hour and day, on the time since the drain's statistics start.
    std::array<double, 2> periodEnd{periodLengths[0], periodLengths[1]};
    std::array<std::int32_t, 2> periodCount{};

    // The life times of the booked units, and the times their statistics covered.
    const StatParams& throughputTimes() const { return throughputTimes_; }
    const StatParams& coverage() const { return coverageIsLife_ ? throughputTimes_ : coverage_; }
    // Open to a reader, which sets them apart.
    StatParams& throughputTimesToRead() {
        separateCoverage();
        return throughputTimes_;
    }

    StatParams& of(int accumulator) {
        settle();
        return accumulators_[static_cast<std::size_t>(accumulator)];
    }
    const StatParams& of(int accumulator) const {
        settle();
        return accumulators_[static_cast<std::size_t>(accumulator)];
    }
    static constexpr int categoryAccumulator(int category, CategoryState state) {
        return productionWorkTimes + (category - 1) * 8 + state;
    }

    // Only `nonZero` is set for a record of +0 times.
    static void timesOf(const UnitStatistics& record, UnitTimes& times);
    // The times of the unit's record; while it is not made every time is +0, and only
    // `nonZero` is set, as nothing reads the values of +0 times. False while the unit's
    // statistics are off. Inline: every deleted unit asks.
    static bool timesOf(const MatToken& unit, UnitTimes& times) {
        // A record not yet made spent no time.
        if (const UnitStatistics* record = unit.madeStatistics())
            timesOf(*record, times);
        else
            times.nonZero = 0;
        return unit.statisticsOn();
    }
    // Books a deleted unit at the absolute time now, x seconds after the statistics start. The
    // periods, life time, coverage and cycle time need the unit's controller (`timed`); the
    // state times are those of its record, given as `times` (none without a record).
    void book(const MatToken& unit, double now, double x, bool timed);
    // Inline: the drain books every unit it deletes.
    void book(const MatToken& unit, const UnitTimes* times, double now, double x, bool timed) {
        if (timed)
            bookTimed(unit, now, x);
        if (times)
            bookStates(*times);
    }
    // Completes the two throughput accumulators for a report: e seconds since the statistics
    // start, of which z are not counted.
    void evaluateThroughput(double elapsed, double discounted);
    double throughputPerHour() const;
    double throughputPerDay() const;
    // Columns 3 to 117 of the name's row of a type-statistics table; `total` units of all
    // names give its percentage. The drain writes the name and time columns.
    void writeRow(List& table, std::int32_t row, double total) const;

    // The "mappedParameters" block, and its reading after the consumed key.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    void bookTimed(const MatToken& unit, double now, double x) {
        if (x < periodEnd[0] && x < periodEnd[1]) [[likely]] {
            ++periodCount[0];
            ++periodCount[1];
        } else {
            countPeriods(x);
        }
        const double life = now - unit.creationTime();
        const double covered = now - unit.statisticsStart();
        // Bits, not values: a -0 would keep its sign as the minimum or maximum.
        if (coverageIsLife_ && std::bit_cast<std::uint64_t>(covered) !=
                                   std::bit_cast<std::uint64_t>(life)) [[unlikely]]
            separateCoverage();
        throughputTimes_.add(life);
        if (!coverageIsLife_)
            coverage_.add(covered);
        if (throughputTimes_.counter > 1)
            accumulators_[cycleTimes].add(now - lastDestructionTimes);
        lastDestructionTimes = now;
    }
    // The hour and the day of a booking at x, either of which may have ended.
    void countPeriods(double x);
    void bookStates(const UnitTimes& times) {
        if (unsettledRecords_ == std::numeric_limits<std::uint32_t>::max())
            addZeros();
        ++unsettledRecords_;
        if (times.nonZero != 0)
            addNonZeroTimes(times);
    }
    void addNonZeroTimes(const UnitTimes& times);
    // From now on the coverage is booked on its own, starting from the life times so far.
    void separateCoverage() {
        if (!coverageIsLife_)
            return;
        coverage_ = throughputTimes_;
        coverageIsLife_ = false;
    }

    StatParams throughputTimes_;
    // Most units are covered by their statistics for their whole life: while every unit booked
    // was, the coverage figures are those of the life times, and coverage_ is not booked.
    StatParams coverage_;
    bool coverageIsLife_ = true;

    // Most state times of most units are 0, and adding a 0 only counts it and widens the
    // minimum and maximum to 0, which gives the same figures at any later moment: the zeros of
    // the records booked since the accumulators were last read are added when they are read.
    void settle() const {
        if (unsettledRecords_ != 0)
            addZeros();
    }
    void addZeros() const;

    mutable std::array<StatParams, accumulatorCount> accumulators_{};
    // Records booked since the last read, and how many of their times in each accumulator were
    // not 0 (those were added).
    mutable std::uint32_t unsettledRecords_ = 0;
    mutable std::array<std::uint32_t, accumulatorCount> nonZeroTimes_{};
};
