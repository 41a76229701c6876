#include "KorvantCore/units/TypeStatistics.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <cmath>
#include <limits>

namespace TypeStatisticsKey {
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

const char* keyOf(std::int32_t id) {
    return TypeStatistics::keywords.byId(id).keyword;
}

std::int32_t keyOfAccumulator(int accumulator) {
    return TypeStatisticsKey::firstAccumulator + accumulator - TypeStatistics::cycleTimes;
}

// The one time of a state in a category, and its sum over the categories.
using TimeField = double UnitStatistics::Times::*;

void writeParams(ObjFileWriter& writer, const StatParams& params) {
    writer.beginBlock(keyOf(TypeStatisticsKey::statParams));
    writer.writeKeyword(keyOf(TypeStatisticsKey::counter));
    writer.writeSpacedDouble(params.counter);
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
}

} // namespace

void TypeStatistics::book(const MatToken& unit, double now, double x, bool timed) {
    if (timed) {
        for (int p = 0; p < 2; ++p) {
            const double length = periodLengths[p];
            if (x < periodEnd[p]) {
                ++periodCount[p];
                continue;
            }
            StatParams& periods = of(p);
            periods.counter += std::floor((x - periodEnd[p]) / length) + 1;
            periods.sumVal += periodCount[p];
            periodCount[p] = 1;
            periodEnd[p] = length + x - std::fmod(x, length);
        }
        throughputTimes.add(now - unit.creationTime());
        const UnitStatistics* record = unit.statistics();
        coverage.add(now - (record ? record->start : 0));
        if (throughputTimes.counter > 1)
            of(cycleTimes).add(now - lastDestructionTimes);
        lastDestructionTimes = now;
    }
    const UnitStatistics* record = unit.statistics();
    if (!record)
        return;
    struct State {
        TimeField field;
        int total;
        CategoryState own;
    };
    const State states[] = {
        {&UnitStatistics::Times::work, totalWorkTimes, work},
        {&UnitStatistics::Times::fault, totalFailTimes, fail},
        {&UnitStatistics::Times::wait, totalWaitTimes, wait},
        {&UnitStatistics::Times::pause, totalPauseTimes, pause},
        {&UnitStatistics::Times::setUp, totalSetUpTimes, setUp},
        {&UnitStatistics::Times::stopped, totalStoppedTimes, stopped},
    };
    double categorySums[3] = {};
    for (const State& state : states) {
        double sum = 0;
        for (int category = 1; category <= 3; ++category) {
            const double time = record->times[static_cast<std::size_t>(category - 1)].*state.field;
            of(categoryAccumulator(category, state.own)).add(time);
            categorySums[category - 1] += time;
            sum += time;
        }
        of(state.total).add(sum);
    }
    for (int category = 0; category < 3; ++category)
        of(totalProductionTimes + category).add(categorySums[category]);
}

void TypeStatistics::evaluateThroughput(double elapsed, double discounted) {
    for (int p = 0; p < 2; ++p) {
        const double length = periodLengths[p];
        StatParams& periods = of(p);
        periods.counter += -discounted / length +
                           (periodCount[p] != 0 ? (elapsed - periodEnd[p]) / length + 1 : 0);
        periods.sumVal += periodCount[p];
    }
}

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

constexpr int totalOfState[] = {
    TypeStatistics::totalWorkTimes, TypeStatistics::totalSetUpTimes,
    TypeStatistics::totalWaitTimes, TypeStatistics::totalStoppedTimes,
    TypeStatistics::totalFailTimes, TypeStatistics::totalPauseTimes,
};

} // namespace

void TypeStatistics::writeRow(List& table, std::int32_t row, double total) const {
    const double units = throughputTimes.counter;
    table.setCellInteger(row, 3, static_cast<std::int32_t>(units));
    table.setCellReal(row, 4, total < 1 ? 0 : units * 100 / total);
    writeGroup(table, row, 5, throughputTimes);
    table.setCellReal(row, 9, throughputPerHour());
    table.setCellReal(row, 13, throughputPerDay());
    for (std::int32_t column : {10, 11, 12, 14, 15, 16})
        table.setCellInteger(row, column, 0);
    writeGroup(table, row, 17, of(cycleTimes), 2);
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
    table.setCellTime(row, 117, coverage.mean());
}

void TypeStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(keyOf(TypeStatisticsKey::mappedParameters));
    writer.writeKeyword(keyOf(TypeStatisticsKey::lastDestructionTimes));
    writer.writeSpacedDouble(lastDestructionTimes);
    writeKeyedParams(writer, TypeStatisticsKey::throughputTimes, throughputTimes);
    writer.writeKeyword(keyOf(TypeStatisticsKey::throughputDIM));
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
        if (of(p).counter > 0)
            writeParams(writer, of(p));
    }
    writeKeyedParams(writer, TypeStatisticsKey::coverage, coverage);
    for (int a = cycleTimes; a < accumulatorCount; ++a)
        writeKeyedParams(writer, keyOfAccumulator(a), of(a));
    writer.endBlock();
}

void TypeStatistics::readFrom(ObjFileReader& reader) {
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
            target = &throughputTimes;
            continue;
        case TypeStatisticsKey::coverage:
            reader.consumeKeyword();
            target = &coverage;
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
                const double end = reader.readDouble();
                if (period >= 0 && period < 2)
                    periodEnd[static_cast<std::size_t>(period)] = end;
            }
            continue;
        case TypeStatisticsKey::statParams:
            reader.consumeKeyword();
            if (target) {
                readParams(reader, *target);
                target = nullptr;
            } else {
                reader.skipBlock();
            }
            continue;
        default:
            break;
        }
        if (key >= TypeStatisticsKey::firstAccumulator) {
            reader.consumeKeyword();
            target = &of(key - TypeStatisticsKey::firstAccumulator + cycleTimes);
            continue;
        }
        reader.skipKeyword();
    }
}
