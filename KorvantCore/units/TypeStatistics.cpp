/*
 * Gathers the times of units into one accumulator per measure, counts units per hour and day, and
 * turns the result into a table row or an object file block. timesOf flattens a unit's record into
 * one list, and bookedAccumulators, built in the same order, tells addNonZeroTimes where each
 * entry goes. Zero times are passed over there and entered later by addZeros, so counts and
 * extremes are complete only after it has run. writeTo and readFrom share one keyword table, whose
 * ids follow the accumulators' order.
 */
#include "KorvantCore/units/TypeStatistics.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace TypeStatisticsKey {
// From firstAccumulator on, which is 17, an id is worked out from the accumulator's index. A new
// name before it shifts that range, and the numbers written out in rows must then move with it.
enum : std::int32_t {
    start = 1,
    muName,
    mappedParameters,
    lastDestructionTimes,
    throughputTimes,
    throughputDIM,
    count,
    period,
    nextUpdate,
    coverage,
    statParams,
    counter,
    sumVal,
    sumSqr,
    minVal,
    maxVal,
    // The accumulators from cycleTimes on, in their order.
    firstAccumulator,
};

// clang-format off
constinit const KeywordRow rows[] = {
    {start, "start"}, {muName, "muName"}, {mappedParameters, "mappedParameters"},
    {lastDestructionTimes, "lastDestructionTimes"}, {throughputTimes, "throughputTimes"},
    {throughputDIM, "throughputDIM"}, {count, "Count"}, {period, "period"},
    {nextUpdate, "nextUpdate"}, {coverage, "Coverage"}, {statParams, "statParams"},
    {counter, "counter"}, {sumVal, "sumVal"}, {sumSqr, "sumSqr"}, {minVal, "minVal"},
    {maxVal, "maxVal"},
    {firstAccumulator, "cycleTimes"}, {18, "totalWorkTimes"}, {19, "totalFailTimes"},
    {20, "totalWaitTimes"}, {21, "totalPauseTimes"}, {22, "totalSetUpTimes"},
    {23, "totalStoppedTimes"}, {24, "totalUnplannedTimes"},
    {25, "productionWorkTimes"}, {26, "productionFailTimes"}, {27, "productionWaitTimes"},
    {28, "productionPauseTimes"}, {29, "productionBlockTimes"}, {30, "productionStoppedTimes"},
    {31, "productionSetUpTimes"}, {32, "productionUnplannedTimes"},
    {33, "transportWorkTimes"}, {34, "transportFailTimes"}, {35, "transportWaitTimes"},
    {36, "transportPauseTimes"}, {37, "transportBlockTimes"}, {38, "transportStoppedTimes"},
    {39, "transportSetUpTimes"}, {40, "transportUnplannedTimes"},
    {41, "storageWorkTimes"}, {42, "storageFailTimes"}, {43, "storageWaitTimes"},
    {44, "storagePauseTimes"}, {45, "storageBlockTimes"}, {46, "storageStoppedTimes"},
    {47, "storageSetUpTimes"}, {48, "storageUnplannedTimes"},
    {49, "totalProductionTimes"}, {50, "totalTransportTimes"}, {51, "totalStorageTimes"},
    {52, "avprodWait"}, {53, "avprodWork"}, {54, "avprodFault"}, {55, "avprodPause"},
    {56, "avprodSUCnt"}, {57, "avprodSetUp"},
    {58, "avtransWait"}, {59, "avtransWork"}, {60, "avtransFault"}, {61, "avtransPause"},
    {62, "avtransSUCnt"}, {63, "avtransSetUp"},
    {64, "avstoreWait"}, {65, "avstoreWork"}, {66, "avstoreFault"}, {67, "avstorePause"},
    {68, "avstoreSUCnt"}, {69, "avstoreSetUp"},
    {70, "avlifeTime"}, {71, "last"}, {72, "statistics"},
    {0, nullptr},
};
// clang-format on
} // namespace TypeStatisticsKey

constinit KeywordTable TypeStatistics::keywords("typeStatistics", TypeStatisticsKey::rows);

namespace {

constexpr double largest = std::numeric_limits<double>::max();
// Below this, adding up to 2^32 to a whole count is exact.
constexpr double exactCounts = 0x1p52;

const char* keyOf(std::int32_t id) {
    return TypeStatistics::keywords.byId(id).keyword;
}

// cycleTimes gives 17 and the accumulator after it 18, so a reordered accumulator would be stored
// under another's name.
std::int32_t keyOfAccumulator(int accumulator) {
    return TypeStatisticsKey::firstAccumulator + accumulator - TypeStatistics::cycleTimes;
}

// The one time of a state in a category, and its sum over the categories.
using TimeField = double UnitStatistics::Times::*;

void writeParams(ObjFileWriter& writer, const StatParams& params) {
    writer.beginBlock(keyOf(TypeStatisticsKey::statParams));
    writer.writeKeyword(keyOf(TypeStatisticsKey::counter));
    writer.writeSpacedDouble(params.counter);
    // NaN marks a field to leave out because it still has its starting value. Unknown squares are
    // NaN already, so they are left out too, and readParams recognises them by their absence.
    const std::pair<std::int32_t, double> optional[] = {
        {TypeStatisticsKey::sumVal, params.sumVal != 0 ? params.sumVal : NAN},
        {TypeStatisticsKey::sumSqr, params.sumSqr != 0 ? params.sumSqr : NAN},
        {TypeStatisticsKey::minVal, params.minVal != largest ? params.minVal : NAN},
        {TypeStatisticsKey::maxVal, params.maxVal != -largest ? params.maxVal : NAN},
    };
    for (const auto& [key, value] : optional) {
        if (std::isnan(value))
            continue;
        writer.writeKeyword(keyOf(key));
        writer.writeSpacedDouble(value);
    }
    writer.endBlock();
}

// The key and its block, left out while the accumulator holds nothing.
void writeKeyedParams(ObjFileWriter& writer, std::int32_t key, const StatParams& params) {
    if (params.counter <= 0)
        return;
    writer.writeKeyword(keyOf(key));
    writeParams(writer, params);
}

// After the consumed "statParams": its fields up to the closing brace.
void readParams(ObjFileReader& reader, StatParams& params) {
    // An absent field keeps the value that params had before, so params must come in with its
    // starting values, which writeParams leaves out.
    while (const char* keyword = reader.nextBlockKeyword()) {
        double StatParams::*field = nullptr;
        switch (TypeStatistics::keywords.find(keyword)) {
        case TypeStatisticsKey::counter:
            field = &StatParams::counter;
            break;
        case TypeStatisticsKey::sumVal:
            field = &StatParams::sumVal;
            break;
        case TypeStatisticsKey::sumSqr:
            field = &StatParams::sumSqr;
            break;
        case TypeStatisticsKey::minVal:
            field = &StatParams::minVal;
            break;
        case TypeStatisticsKey::maxVal:
            field = &StatParams::maxVal;
            break;
        default:
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        params.*field = reader.readDouble();
    }
    // A sum of values is written with the sum of their squares, which is 0 only for zeros.
    if (params.sumVal != 0 && params.sumSqr == 0)
        params.forgetSquares();
}

} // namespace

namespace {

// A state's field in the unit's record, its total and its place in a category's eight.
struct BookedState {
    TimeField field;
    int total;
    TypeStatistics::CategoryState own;
};
constexpr BookedState bookedStates[] = {
    {&UnitStatistics::Times::work, TypeStatistics::totalWorkTimes, TypeStatistics::work},
    {&UnitStatistics::Times::fault, TypeStatistics::totalFailTimes, TypeStatistics::fail},
    {&UnitStatistics::Times::wait, TypeStatistics::totalWaitTimes, TypeStatistics::wait},
    {&UnitStatistics::Times::pause, TypeStatistics::totalPauseTimes, TypeStatistics::pause},
    {&UnitStatistics::Times::setUp, TypeStatistics::totalSetUpTimes, TypeStatistics::setUp},
    {&UnitStatistics::Times::stopped, TypeStatistics::totalStoppedTimes, TypeStatistics::stopped},
};

// The accumulator of each booked time, in the order of TypeStatistics::timesOf.
constexpr auto bookedAccumulators = [] {
    // Six states with three categories and a total each make entries 0 to 23, and the category
    // sums follow at 24 to 26. Work takes 0 to 3: categories 1, 2 and 3, then totalWorkTimes. No
    // accumulator may appear twice: addZeros clears its nonZeroTimes_ at the first visit and would
    // take every record for a zero at the second.
    std::array<std::int8_t, TypeStatistics::bookedCount> targets{};
    std::size_t next = 0;
    for (const BookedState& state : bookedStates) {
        for (int category = 1; category <= 3; ++category)
            targets[next++] =
                static_cast<std::int8_t>(TypeStatistics::categoryAccumulator(category, state.own));
        targets[next++] = static_cast<std::int8_t>(state.total);
    }
    for (int category = 0; category < 3; ++category)
        targets[next++] = static_cast<std::int8_t>(TypeStatistics::totalProductionTimes + category);
    return targets;
}();

} // namespace

void TypeStatistics::timesOf(const UnitStatistics& record, UnitTimes& times) {
    // Cleared first, since a record without times returns early and writes no values;
    // addNonZeroTimes then finds no bit set and reads none.
    times.nonZero = 0;
    // The bit pattern tells -0 from +0, which compare as equal: the sign bit makes the pattern of
    // -0 non-zero.
    const auto bits = [](double time) { return std::bit_cast<std::uint64_t>(time); };
    std::uint64_t any = 0;
    for (int index = 1; index <= UnitStatistics::categoryCount; ++index) {
        const UnitStatistics::Times& category = record.of(index);
        any |= bits(category.wait) | bits(category.work) | bits(category.fault) |
               bits(category.stopped) | bits(category.pause) | bits(category.setUp);
    }
    // A record of +0 times only (a unit that spent no time) gives +0 sums.
    if (any == 0)
        return;
    std::size_t next = 0;
    double categorySums[3] = {};
    for (const BookedState& state : bookedStates) {
        double sum = 0;
        for (int category = 0; category < 3; ++category) {
            const double time = record.of(category + 1).*state.field;
            times.values[next++] = time;
            categorySums[category] += time;
            sum += time;
        }
        times.values[next++] = sum;
    }
    for (const double categorySum : categorySums)
        times.values[next++] = categorySum;
    // Only +0 is left to the counts: a -0 would keep its sign as the minimum or maximum.
    for (std::size_t i = 0; i < bookedCount; ++i)
        times.nonZero |= std::uint32_t{bits(times.values[i]) != 0} << i;
}

void TypeStatistics::book(const MatToken& unit, double now, double x, bool timed) {
    UnitTimes times;
    const bool gathered = timesOf(unit, times);
    book(unit, gathered ? &times : nullptr, now, x, timed);
}

// Counts one unit at x in the open hour and the open day. A period's count reaches its accumulator
// only when a later unit falls at or beyond its end; until then it stays in periodCount.
void TypeStatistics::countPeriods(double x) {
    for (int p = 0; p < 2; ++p) {
        const double length = periodLengths[p];
        if (x < periodEnd[p]) {
            ++periodCount[p];
            continue;
        }
        StatParams& periods = accumulators_[static_cast<std::size_t>(p)];
        // Periods that passed without a unit count too. With a length of 3600, an end at 3600 and
        // x at 9000, floor(5400 / 3600) + 1 gives 2: the closed period and the empty one after it.
        periods.counter += std::floor((x - periodEnd[p]) / length) + 1;
        periods.sumVal += periodCount[p];
        // The unit at x is the first of its period, so the count restarts at 1, after the old
        // count has been booked.
        periodCount[p] = 1;
        // The next multiple of the length above x, even when x lies on one: with 3600, both 7200
        // and 9000 give 10800.
        periodEnd[p] = length + x - std::fmod(x, length);
    }
}

void TypeStatistics::addNonZeroTimes(const UnitTimes& times) {
    // Each turn clears the lowest set bit: binary 1010 gives entry 1, then 1000 gives entry 3,
    // then 0 ends the loop.
    for (std::uint32_t left = times.nonZero; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        const auto target = static_cast<std::size_t>(bookedAccumulators[i]);
        accumulators_[target].add(times.values[i]);
        ++nonZeroTimes_[target];
    }
}

// Enters the zeros that addNonZeroTimes passed over. A zero changes neither sum, so only the count
// and the extremes are touched. Though const, it writes the accumulators and the counts of what is
// outstanding.
void TypeStatistics::addZeros() const {
    for (const std::int8_t accumulator : bookedAccumulators) {
        const auto target = static_cast<std::size_t>(accumulator);
        StatParams& params = accumulators_[target];
        // With 5 unsettled records of which 2 had a time here, 3 zeros are due. The subtraction is
        // unsigned, so nonZeroTimes_ must not exceed unsettledRecords_, or the result wraps to a
        // huge count.
        if (const std::uint32_t zeros = unsettledRecords_ - nonZeroTimes_[target]; zeros != 0) {
            // A whole count takes them at once exactly; any other one by one, as booking would.
            if (params.counter == std::floor(params.counter) && params.counter < exactCounts)
                params.counter += zeros;
            else
                for (std::uint32_t i = 0; i < zeros; ++i)
                    params.counter += 1;
            params.minVal = std::min(params.minVal, 0.0);
            params.maxVal = std::max(params.maxVal, 0.0);
        }
        // Cleared along with unsettledRecords_, so that a second call without new records finds 0
        // - 0 and changes nothing.
        nonZeroTimes_[target] = 0;
    }
    unsettledRecords_ = 0;
}

// Adds the open period's units, with the part of that period that has passed, and takes the
// discounted time off the number of periods. periodCount is not reset, so each call adds those
// units again.
void TypeStatistics::evaluateThroughput(double elapsed, double discounted) {
    for (int p = 0; p < 2; ++p) {
        const double length = periodLengths[p];
        StatParams& periods = of(p);
        // With a length of 3600, a period ending at 10800 and 9000 elapsed, (9000 - 10800) / 3600
        // + 1 gives 0.5 periods; 1800 discounted takes 0.5 off. An open period without units adds
        // no time.
        periods.counter += -discounted / length +
                           (periodCount[p] != 0 ? (elapsed - periodEnd[p]) / length + 1 : 0);
        periods.sumVal += periodCount[p];
    }
}

// The counter holds periods, not units, and may be a fraction. Discounted time can bring it to 0
// or below, hence the test for more than 0.
double TypeStatistics::throughputPerHour() const {
    const StatParams& hours = of(hourlyThroughput);
    return hours.counter > 0 ? hours.sumVal / hours.counter : 0;
}

double TypeStatistics::throughputPerDay() const {
    const StatParams& days = of(dailyThroughput);
    return days.counter > 0 ? days.sumVal / days.counter : 0;
}

namespace {

// Mean, standard deviation, minimum and maximum from the column on; minimum and maximum from
// `least` values on.
void writeGroup(List& table, std::int32_t row, std::int32_t column, const StatParams& figures,
                double least = 1) {
    table.setCellTime(row, column, figures.mean());
    table.setCellTime(row, column + 1, figures.standardDeviation());
    table.setCellTime(row, column + 2, figures.minimum(least));
    table.setCellTime(row, column + 3, figures.maximum(least));
}

// The order of the column groups from 21 on, which is not that of bookedStates.
constexpr int totalOfState[] = {
    TypeStatistics::totalWorkTimes, TypeStatistics::totalSetUpTimes,
    TypeStatistics::totalWaitTimes, TypeStatistics::totalStoppedTimes,
    TypeStatistics::totalFailTimes, TypeStatistics::totalPauseTimes,
};

} // namespace

void TypeStatistics::writeRow(List& table, std::int32_t row, double total) const {
    const double units = throughputTimes_.counter;
    table.setCellInteger(row, 3, static_cast<std::int32_t>(units));
    // The share in percent: 25 units of a total of 200 give 12.5. A total below 1 gives 0, which
    // also avoids dividing by 0.
    table.setCellReal(row, 4, total < 1 ? 0 : units * 100 / total);
    writeGroup(table, row, 5, throughputTimes_);
    table.setCellReal(row, 9, throughputPerHour());
    table.setCellReal(row, 13, throughputPerDay());
    for (std::int32_t column : {10, 11, 12, 14, 15, 16})
        table.setCellInteger(row, column, 0);
    writeGroup(table, row, 17, of(cycleTimes), 2);
    // Six groups of four fill columns 21 to 44, so the categories begin at 45. That leaves 72
    // columns before the fixed coverage column 117: 3 categories of 6 states with 4 figures each.
    std::int32_t column = 21;
    for (int accumulator : totalOfState) {
        writeGroup(table, row, column, of(accumulator));
        column += 4;
    }
    for (int category = 1; category <= 3; ++category) {
        for (CategoryState state : rowStates) {
            writeGroup(table, row, column, of(categoryAccumulator(category, state)));
            column += 4;
        }
    }
    table.setCellTime(row, 117, coverage().mean());
}

void TypeStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(keyOf(TypeStatisticsKey::mappedParameters));
    writer.writeKeyword(keyOf(TypeStatisticsKey::lastDestructionTimes));
    writer.writeSpacedDouble(lastDestructionTimes);
    writeKeyedParams(writer, TypeStatisticsKey::throughputTimes, throughputTimes_);
    writer.writeKeyword(keyOf(TypeStatisticsKey::throughputDIM));
    // The number of periods that follow; readFrom passes over it and counts the "Count" keys
    // itself.
    writer.writeSpacedInt(2);
    for (int p = 0; p < 2; ++p) {
        writer.writeKeyword(keyOf(TypeStatisticsKey::count));
        writer.writeSpacedInt(periodCount[p]);
        writer.beginBlock(keyOf(TypeStatisticsKey::period));
        if (periodEnd[p] != 0) {
            writer.writeKeyword(keyOf(TypeStatisticsKey::nextUpdate));
            writer.writeSpacedDouble(periodEnd[p]);
        }
        writer.endBlock();
        // No key of its own stands before this block: readFrom assigns it by the last "Count", so
        // it must come before the next one.
        if (of(p).counter > 0)
            writeParams(writer, of(p));
    }
    writeKeyedParams(writer, TypeStatisticsKey::coverage, coverage());
    for (int a = cycleTimes; a < accumulatorCount; ++a)
        writeKeyedParams(writer, keyOfAccumulator(a), of(a));
    writer.endBlock();
}

// A key such as "throughputTimes" or "Count" only chooses the target, and the next "statParams"
// block fills it. Fields missing in the file keep their present values, so the object should be
// freshly set up.
void TypeStatistics::readFrom(ObjFileReader& reader) {
    // The file holds both.
    separateCoverage();
    // The accumulator whose block comes next, and the period of the last "Count".
    StatParams* target = nullptr;
    int period = -1;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        switch (key) {
        case TypeStatisticsKey::lastDestructionTimes:
            reader.consumeKeyword();
            lastDestructionTimes = reader.readDouble();
            continue;
        case TypeStatisticsKey::throughputTimes:
            reader.consumeKeyword();
            target = &throughputTimes_;
            continue;
        case TypeStatisticsKey::coverage:
            reader.consumeKeyword();
            target = &coverage_;
            continue;
        case TypeStatisticsKey::throughputDIM:
            reader.consumeKeyword();
            reader.readInt();
            period = -1;
            continue;
        case TypeStatisticsKey::count: {
            reader.consumeKeyword();
            const std::int32_t units = reader.readInt();
            // Only the hour and the day are kept.
            if (++period < 2) {
                periodCount[static_cast<std::size_t>(period)] = units;
                target = &of(period);
            } else {
                // A further period has no place here: without a target its "statParams" block is
                // skipped.
                target = nullptr;
            }
            continue;
        }
        case TypeStatisticsKey::period:
            reader.consumeKeyword();
            while (const char* field = reader.nextBlockKeyword()) {
                if (keywords.find(field) != TypeStatisticsKey::nextUpdate) {
                    reader.skipKeyword();
                    continue;
                }
                reader.consumeKeyword();
                // Read even when no period takes it, so that the reader gets past the value.
                const double end = reader.readDouble();
                if (period >= 0 && period < 2)
                    periodEnd[static_cast<std::size_t>(period)] = end;
            }
            continue;
        case TypeStatisticsKey::statParams:
            reader.consumeKeyword();
            if (target) {
                readParams(reader, *target);
                // Each key serves one block: a second one without its own key is skipped rather
                // than read over these figures.
                target = nullptr;
            } else {
                reader.skipBlock();
            }
            continue;
        default:
            break;
        }
        // The keys behind the last accumulator belong to the older all-units entry around.
        if (key >= TypeStatisticsKey::firstAccumulator &&
            key <= keyOfAccumulator(accumulatorCount - 1)) {
            reader.consumeKeyword();
            // The reverse of keyOfAccumulator: key 18 gives cycleTimes + 1.
            target = &of(key - TypeStatisticsKey::firstAccumulator + cycleTimes);
            continue;
        }
        reader.skipKeyword();
    }
}
