/*
 * Keeps the interval bookkeeping of a transporter and stores it as a keyword block in an object
 * file. begin opens an interval and counts it; end closes it, adding its length to the total and
 * its square to the sum of squares. Where intervals overlap, end either cuts the ending one back
 * to the start of a higher open one, or moves the starts of open lower ones so that their later
 * length leaves out the time just closed. figures derives mean and deviation from these sums, so
 * single durations are not kept. writeTo and readFrom both compute keyword ids from the kind's
 * index.
 */
#include "KorvantCore/transport/VehicleStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

namespace VehicleStatisticsKeyword {
// "start", then four keywords a kind (count, begin, time, sum of squares), then the distance.
constexpr std::int32_t start = 1;
constexpr std::int32_t firstInterval = 2;
constexpr std::int32_t perKind = 4;
// 2 + 4 * 7 = 30, which has to match the id of the "traveledDist" row. A new kind moves it by four
// and needs four rows of its own in front.
constexpr std::int32_t traveledDist = firstInterval + perKind * VehicleStatistics::kindCount;

// The groups of four must follow the order of Kind, because ids are calculated and not looked up
// by name.
constinit const KeywordRow rows[] = {
    {1, "start"},
    {2, "orderOccCnt"},
    {3, "orderOccBegin"},
    {4, "orderOccTime"},
    {5, "sqrOrderOccTime"},
    {6, "orderEmptyCnt"},
    {7, "orderEmptyBegin"},
    {8, "orderEmptyTime"},
    {9, "sqrOrderEmptyTime"},
    {10, "homeDrivingCnt"},
    {11, "homeDrivingBegin"},
    {12, "homeDrivingTime"},
    {13, "sqrHomeDrivingTime"},
    {14, "waitCnt"},
    {15, "waitBegin"},
    {16, "waitTime"},
    {17, "sqrWaitTime"},
    {18, "faultCnt"},
    {19, "faultBegin"},
    {20, "faultTime"},
    {21, "sqrFaultTime"},
    {22, "pauseCnt"},
    {23, "pauseBegin"},
    {24, "pauseTime"},
    {25, "sqrPauseTime"},
    {26, "unplannedTimeCnt"},
    {27, "unplannedTimeBegin"},
    {28, "unplannedTime"},
    {29, "sqrUnplannedTime"},
    {30, "traveledDist"},
    {0, nullptr},
};
} // namespace VehicleStatisticsKeyword

constinit KeywordTable VehicleStatistics::keywords("VehicleStatistics",
                                                   VehicleStatisticsKeyword::rows);

namespace {

// A real differs from its initial value unless it equals it exactly; a NaN always differs.
bool differs(double value, double initial) {
    return !(value == initial);
}

void writeRealKey(ObjFileWriter& writer, const char* keyword, double value) {
    writer.writeKeyword(keyword);
    writer.writeSpacedDouble(value);
}

} // namespace

void VehicleStatistics::begin(Kind kind, double x) {
    Interval& interval = of(kind);
    // A second begin while the interval runs keeps the first start and does not count again.
    if (interval.open())
        return;
    interval.begin = x;
    // Counted at the start, so close leaves the count alone and clipAt takes it back for a dropped
    // interval.
    ++interval.count;
}

bool VehicleStatistics::clipAt(Interval& interval, const Interval& higher, double& x) {
    if (!higher.open())
        return true;
    // A start at the same moment as the higher one's also counts as inside.
    if (interval.begin >= higher.begin) {
        --interval.count;
        interval.begin = -1;
        return false;
    }
    x = higher.begin;
    return true;
}

void VehicleStatistics::shiftLower(int below, double from, double d, double to) {
    for (int k = 0; k < below; ++k) {
        Interval& lower = intervals[static_cast<std::size_t>(k)];
        if (!lower.open())
            continue;
        // The start moves by the length of the higher interval: with a pause from 10 to 15, a wait
        // begun at 4 now begins at 9, and ending at 20 it yields 11, the 6 before and the 5 after.
        // A wait begun at 12 restarts at 15.
        if (lower.begin < from)
            lower.begin += d;
        else
            lower.begin = to;
    }
}

void VehicleStatistics::close(Interval& interval, double x) {
    const double d = x - interval.begin;
    interval.time += d;
    interval.squares += d * d;
    interval.begin = -1;
}

void VehicleStatistics::end(Kind kind, double x) {
    Interval& interval = of(kind);
    if (!interval.open())
        return;
    const Interval& unplannedTime = of(unplanned);
    const Interval& paused = of(pause);
    const Interval& failed = of(fault);
    switch (kind) {
    case unplanned:
        // Pauses are not moved by unplanned time: they end inside it or are dropped.
        shiftLower(fault + 1, interval.begin, x - interval.begin, x);
        close(interval, x);
        return;
    case pause:
        if (!clipAt(interval, unplannedTime, x))
            return;
        // Shifting comes before close, which resets the begin that the shift is measured from. x
        // may already be cut back by clipAt, so the lower kinds lose just the part booked here.
        shiftLower(fault + 1, interval.begin, x - interval.begin, x);
        close(interval, x);
        return;
    case fault:
        if (!clipAt(interval, paused, x))
            return;
        shiftLower(wait + 1, interval.begin, x - interval.begin, x);
        close(interval, x);
        return;
    default:
        if (!clipAt(interval, paused, x))
            return;
        if (failed.open()) {
            if (interval.begin >= failed.begin) {
                --interval.count;
                interval.begin = -1;
                return;
            }
            // With a pause open too, x is already the pause's begin, and the earlier of both
            // starts wins: a wait from 2, a fault at 4 and a pause at 6 book 2 for the wait.
            if (!paused.open() || paused.begin > failed.begin)
                x = failed.begin;
        }
        close(interval, x);
        return;
    }
}

void VehicleStatistics::closeAll(double x) {
    // Rising rank matters: a wait begun inside an open pause is dropped with its count. Were the
    // pause closed first, the wait would be shifted to x and stay counted with length 0.
    for (int k = 0; k < kindCount; ++k)
        end(static_cast<Kind>(k), x);
}

void VehicleStatistics::add(const VehicleStatistics& other) {
    for (int k = 0; k < kindCount; ++k) {
        // The other record's open intervals bring their count but no time, and their begin is not
        // taken over.
        Interval& mine = intervals[static_cast<std::size_t>(k)];
        const Interval& theirs = other.intervals[static_cast<std::size_t>(k)];
        mine.count += theirs.count;
        mine.time += theirs.time;
        mine.squares += theirs.squares;
    }
}

VehicleStatistics::Figures VehicleStatistics::figures(Kind kind, double observation) const {
    const Interval& interval = of(kind);
    Figures result;
    result.count = interval.count;
    result.time = interval.time;
    result.portion = observation == 0 ? 0 : interval.time / observation;
    const double f = interval.count;
    if (f >= 1)
        result.mean = interval.time / f;
    if (f >= 2)
        result.deviation =
            std::sqrt(std::fabs((interval.squares - interval.time * interval.time / f) / (f - 1)));
    return result;
}

void VehicleStatistics::writeTo(ObjFileWriter& writer) const {
    using namespace VehicleStatisticsKeyword;
    writer.beginBlock("statistics");
    // Unqualified, start and traveledDist are the members here, since class scope is searched
    // before names from the using directive; the keyword ids need their namespace in front.
    if (differs(start, 0))
        writeRealKey(writer, keywords.byId(VehicleStatisticsKeyword::start).keyword, start);
    for (int k = 0; k < kindCount; ++k) {
        const Interval& interval = intervals[static_cast<std::size_t>(k)];
        const std::int32_t first = firstInterval + perKind * k;
        if (interval.count != 0) {
            writer.writeKeyword(keywords.byId(first).keyword);
            writer.writeSpacedInt(interval.count);
        }
        // An open interval is saved with its begin, so it can be closed after loading.
        if (differs(interval.begin, -1))
            writeRealKey(writer, keywords.byId(first + 1).keyword, interval.begin);
        if (differs(interval.time, 0))
            writeRealKey(writer, keywords.byId(first + 2).keyword, interval.time);
        if (differs(interval.squares, 0))
            writeRealKey(writer, keywords.byId(first + 3).keyword, interval.squares);
    }
    if (differs(traveledDist, 0))
        writeRealKey(writer, keywords.byId(VehicleStatisticsKeyword::traveledDist).keyword,
                     traveledDist);
    writer.endBlock();
}

void VehicleStatistics::readFrom(ObjFileReader& reader) {
    using namespace VehicleStatisticsKeyword;
    // Fields without a keyword in the block keep their present values, so the defaults left out by
    // writeTo come back just in a freshly constructed record.
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        if (id == VehicleStatisticsKeyword::start) {
            start = reader.readDouble();
        } else if (id == VehicleStatisticsKeyword::traveledDist) {
            traveledDist = reader.readDouble();
        } else {
            // Reverses the numbering of writeTo: id 20 gives 18 / 4 = 4, the fault interval, and
            // 18 % 4 = 2, its time.
            Interval& interval =
                intervals[static_cast<std::size_t>((id - firstInterval) / perKind)];
            switch ((id - firstInterval) % perKind) {
            case 0:
                interval.count = reader.readInt();
                break;
            case 1:
                interval.begin = reader.readDouble();
                break;
            case 2:
                interval.time = reader.readDouble();
                break;
            default:
                interval.squares = reader.readDouble();
                break;
            }
        }
    }
}
