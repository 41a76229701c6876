/*
 * Sums up period lengths as periods close and works the figures out only when asked. Opening a
 * period counts it and notes its begin; closing it adds its length and the square of that to the
 * sums. An open period is missing from the sums until it is closed, which bringUpToDate does for
 * every kind at once.
 */
#include "KorvantCore/fluids/PipeStatistics.h"

#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>

namespace {

// The rows stand in the order of the Period values, which index them.
constexpr PeriodKeys periodKeys[PipeStatistics::periodCount] = {
    {"waitCnt", "waitBegin", "waitTime", "sqrWaitTime"},
    {"workCnt", "workBegin", "workTime", "sqrWorkTime"},
    {"setUpCnt", "setUpBegin", "setUpTime", "sqrSetUpTime"},
};

} // namespace

void PipeStatistics::renew(double start) {
    record_.renew();
    start_ = start;
}

void PipeStatistics::open(Period period, double at) {
    if (isOpen(period))
        return;
    ++record_.count[period];
    record_.begin[period] = at;
}

void PipeStatistics::close(Period period, double at) {
    if (!isOpen(period))
        return;
    const double length = at - record_.begin[period];
    record_.begin[period] = -1;
    // Written as a negation so that a length that is not a number is dropped too. A waiting period
    // opened and closed at 5 takes back the count open gave it; the other kinds keep theirs.
    if (period == waiting && !(length > 0)) {
        --record_.count[period];
        return;
    }
    // Lengths 2 and 4 give the sums 6 and 20, hence a variance of (20 - 36 / 2) / 1 = 2.
    record_.time[period] += length;
    record_.squares[period] += length * length;
}

void PipeStatistics::bringUpToDate(double at) {
    for (int i = 0; i < periodCount; ++i)
        close(static_cast<Period>(i), at);
}

double PipeStatistics::value(Period period, int which, double elapsed) const {
    const double sum = record_.time[period];
    const std::int32_t n = record_.count[period];
    switch (which) {
    case 0:
        return elapsed > 0 ? sum / elapsed : 0;
    case 1:
        return n;
    case 2:
        return sum;
    case 3:
        return n != 0 ? sum / n : 0;
    default:
        return record_.deviation(period);
    }
}

void PipeStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("statistics");
    for (int i = 0; i < periodCount; ++i)
        record_.writeCount(writer, periodKeys[i], i);
    if (start_ != 0) {
        writer.writeKeyword("start");
        writer.writeSpacedDouble(start_);
    }
    for (int i = 0; i < periodCount; ++i)
        record_.writeTimes(writer, periodKeys[i], i);
    writer.endBlock();
}

void PipeStatistics::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view key) {
        if (key == "start") {
            reader.consumeKeyword();
            // A damaged start is that of the run.
            start_ = FluidLevel::readSetting(reader, 0);
            return true;
        }
        // False tells the reader that the key was not taken here.
        return record_.read(reader, key, periodKeys);
    });
}
