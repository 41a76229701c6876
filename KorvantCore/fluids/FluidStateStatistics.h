// The time record of a fluid object's eleven states: for each, how often it began, when its
// open interval began and the sums of the closed intervals' lengths and their squares. The
// states overlap, so closing an interval cuts out the time a higher state held and shifts the
// lower states' open intervals past it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/PeriodRecord.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API FluidStateStatistics {
public:
    enum State : std::uint8_t {
        unplanned,
        pause,
        failure,
        stopped,
        waiting,
        working,
        blocked,
        empty,
        full,
        setUp,
        powering,
        stateCount
    };

    // The five values a state answers to the method language.
    enum Value : std::uint8_t { portion, count, time, mu, delta };

    explicit FluidStateStatistics(double start = 0) { renew(start); }

    // Every counter and sum 0, no interval open, the statistics begin at the time.
    void renew(double start);
    double start() const { return start_; }
    bool isOpen(State state) const { return record_.begin[state] != -1; }
    // Whether the moment counts toward the time of the relative statistics: none of the
    // unplanned, paused, failed and stopped intervals is open.
    bool countsRelativeTime() const {
        return !isOpen(unplanned) && !isOpen(pause) && !isOpen(failure) && !isOpen(stopped);
    }
    double beginOf(State state) const { return record_.begin[state]; }
    std::int32_t countOf(State state) const { return record_.count[state]; }
    double timeOf(State state) const { return record_.time[state]; }

    // A new interval: the counter rises, the interval begins at the time.
    void open(State state, double at);
    // The interval goes on from the time without being counted again.
    void restartAt(State state, double at) { record_.begin[state] = at; }
    // Closes an open interval at the time with the precedence rules; nothing when none is open.
    void close(State state, double at);
    // Closes every open interval at the time, the lower states first.
    void bringUpToDate(double at);

    // The value over the elapsed time; the record as it stands (copy and bring it up to date
    // first).
    double value(State state, Value which, double elapsed) const;

    // "statistics {", the values that differ from a new record's, "}".
    void writeTo(ObjFileWriter& writer) const;
    // The block after its keyword, up to its closing brace.
    void readFrom(ObjFileReader& reader);

private:
    PeriodRecord<stateCount> record_;
    double start_ = 0;
};
