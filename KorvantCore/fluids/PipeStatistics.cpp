#include "KorvantCore/fluids/PipeStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <string_view>

namespace {

struct PeriodKeys {
    const char* count;
    const char* begin;
    const char* time;
    const char* squares;
};

constexpr PeriodKeys periodKeys[PipeStatistics::periodCount] = {
    {"waitCnt", "waitBegin", "waitTime", "sqrWaitTime"},
    {"workCnt", "workBegin", "workTime", "sqrWorkTime"},
    {"setUpCnt", "setUpBegin", "setUpTime", "sqrSetUpTime"},
};

} // namespace

void PipeStatistics::renew(double start) {
    count_.fill(0);
    begin_.fill(-1);
    time_.fill(0);
    sqrTime_.fill(0);
    start_ = start;
}

void PipeStatistics::open(Period period, double at) {
    if (isOpen(period))
        return;
    ++count_[period];
    begin_[period] = at;
}

void PipeStatistics::close(Period period, double at) {
    if (!isOpen(period))
        return;
    const double length = at - begin_[period];
    begin_[period] = -1;
    if (period == waiting && !(length > 0)) {
        --count_[period];
        return;
    }
    time_[period] += length;
    sqrTime_[period] += length * length;
}

void PipeStatistics::bringUpToDate(double at) {
    for (int i = 0; i < periodCount; ++i)
        close(static_cast<Period>(i), at);
}

double PipeStatistics::value(Period period, int which, double elapsed) const {
    const double sum = time_[period];
    const std::int32_t n = count_[period];
    switch (which) {
    case 0:
        return elapsed > 0 ? sum / elapsed : 0;
    case 1:
        return n;
    case 2:
        return sum;
    case 3:
        return n != 0 ? sum / n : 0;
    default: {
        if (n < 2)
            return 0;
        const double variance = (sqrTime_[period] - sum * sum / n) / (n - 1);
        return variance > 0 ? std::sqrt(variance) : 0;
    }
    }
}

void PipeStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("statistics");
    for (int i = 0; i < periodCount; ++i)
        if (count_[i] != 0) {
            writer.writeKeyword(periodKeys[i].count);
            writer.writeSpacedInt(count_[i]);
        }
    if (start_ != 0) {
        writer.writeKeyword("start");
        writer.writeSpacedDouble(start_);
    }
    for (int i = 0; i < periodCount; ++i) {
        const PeriodKeys& keys = periodKeys[i];
        if (begin_[i] != -1) {
            writer.writeKeyword(keys.begin);
            writer.writeSpacedDouble(begin_[i]);
        }
        if (time_[i] != 0) {
            writer.writeKeyword(keys.time);
            writer.writeSpacedDouble(time_[i]);
        }
        if (sqrTime_[i] != 0) {
            writer.writeKeyword(keys.squares);
            writer.writeSpacedDouble(sqrTime_[i]);
        }
    }
    writer.endBlock();
}

void PipeStatistics::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view key) {
        if (key == "start") {
            reader.consumeKeyword();
            start_ = reader.readDouble();
            return true;
        }
        for (int i = 0; i < periodCount; ++i) {
            const PeriodKeys& keys = periodKeys[i];
            if (key == keys.count) {
                reader.consumeKeyword();
                count_[i] = reader.readInt();
                return true;
            }
            double* field = key == keys.begin     ? &begin_[i]
                            : key == keys.time    ? &time_[i]
                            : key == keys.squares ? &sqrTime_[i]
                                                  : nullptr;
            if (field) {
                reader.consumeKeyword();
                *field = reader.readDouble();
                return true;
            }
        }
        return false;
    });
}
