// The time record of a pipe's three states: waiting (nothing flows), working (fluid flows) and
// setting up. Each period kind keeps its count, the begin of its open period and the sums of
// the closed periods' lengths and their squares; a waiting period of no length is not counted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/PeriodRecord.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API PipeStatistics {
public:
    enum Period : std::uint8_t { waiting, working, setUp, periodCount };

    explicit PipeStatistics(double start = 0) { renew(start); }

    void renew(double start);
    double start() const { return start_; }
    bool isOpen(Period period) const { return record_.begin[period] != -1; }
    double beginOf(Period period) const { return record_.begin[period]; }
    std::int32_t countOf(Period period) const { return record_.count[period]; }
    double timeOf(Period period) const { return record_.time[period]; }

    // Opens a period unless it is open already.
    void open(Period period, double at);
    // The period goes on from the time, counted as before.
    void restartAt(Period period, double at) { record_.begin[period] = at; }
    void close(Period period, double at);
    void bringUpToDate(double at);

    // Portion (over the elapsed time), count, time, mean and standard deviation: 0 to 4.
    double value(Period period, int which, double elapsed) const;

    // The fields that differ from a new record's, in their order, inside "statistics {" "}".
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    PeriodRecord<periodCount> record_;
    double start_ = 0;
};
