// The time record of a pipe's three states: waiting (nothing flows), working (fluid flows) and
// setting up. Each period kind keeps its count, the begin of its open period and the sums of
// the closed periods' lengths and their squares; a waiting period of no length is not counted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API PipeStatistics {
public:
    enum Period : std::uint8_t { waiting, working, setUp, periodCount };

    explicit PipeStatistics(double start = 0) { renew(start); }

    void renew(double start);
    double start() const { return start_; }
    bool isOpen(Period period) const { return begin_[period] != -1; }
    double beginOf(Period period) const { return begin_[period]; }
    std::int32_t countOf(Period period) const { return count_[period]; }
    double timeOf(Period period) const { return time_[period]; }

    // Opens a period unless it is open already.
    void open(Period period, double at);
    // The period goes on from the time, counted as before.
    void restartAt(Period period, double at) { begin_[period] = at; }
    void close(Period period, double at);
    void bringUpToDate(double at);

    // Portion (over the elapsed time), count, time, mean and standard deviation: 0 to 4.
    double value(Period period, int which, double elapsed) const;

    // The fields that differ from a new record's, in their order, inside "statistics {" "}".
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    std::array<std::int32_t, periodCount> count_{};
    std::array<double, periodCount> begin_{};
    std::array<double, periodCount> time_{};
    std::array<double, periodCount> sqrTime_{};
    double start_ = 0;
};
