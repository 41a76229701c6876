// A transporter's statistics: how long it drove with an order, drove empty to one, drove home,
// waited ready, was failed, paused or in unplanned time, each as count, total and sum of
// squares, and how far it travelled. Intervals outrank each other: unplanned time over pauses,
// pauses over failures, failures over the four driving intervals; time a higher interval covers
// is not counted in a lower one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <array>
#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API VehicleStatistics {
public:
    // In the order of their keywords; the last three outrank the driving ones.
    enum Kind : int { orderOcc, orderEmpty, homeDriving, wait, fault, pause, unplanned };
    static constexpr int kindCount = 7;

    // One interval kind; a begin of -1 means that it is not open.
    struct Interval {
        std::int32_t count = 0;
        double begin = -1;
        double time = 0;
        double squares = 0;
        bool open() const { return begin != -1; }
    };
    // What the members read of one interval kind over the observation time.
    struct Figures {
        double portion = 0;
        std::int32_t count = 0;
        double time = 0;
        double mean = 0;
        double deviation = 0;
    };

    static KeywordTable keywords;

    explicit VehicleStatistics(double start = 0) : start(start) {}

    double start = 0;
    std::array<Interval, kindCount> intervals{};
    double traveledDist = 0;

    Interval& of(Kind kind) { return intervals[static_cast<std::size_t>(kind)]; }
    const Interval& of(Kind kind) const { return intervals[static_cast<std::size_t>(kind)]; }

    // Opens the interval at x, counted once.
    void begin(Kind kind, double x);
    // Closes the interval at x as its rank says; nothing when it is not open.
    void end(Kind kind, double x);
    // Closes every open interval at x, the driving ones first, the unplanned one last.
    void closeAll(double x);
    // Adds another record's counts, times and sums of squares (the distance stays).
    void add(const VehicleStatistics& other);

    // Portion over the observation time (0 when it is 0), count, time, mean and deviation.
    Figures figures(Kind kind, double observation) const;

    // "statistics {", the fields that differ from their initial values, "}".
    void writeTo(ObjFileWriter& writer) const;
    // The block after its keyword, up to and with the closing brace.
    void readFrom(ObjFileReader& reader);

private:
    // The interval's end at x when a higher interval (h) is open: false when it lies wholly
    // inside it and is dropped, else x is moved back to h's begin.
    bool clipAt(Interval& interval, const Interval& higher, double& x);
    // Open intervals of the lower kinds lose the time d that ended at `to` from the one of
    // rank `from`.
    void shiftLower(int below, double from, double d, double to);
    void close(Interval& interval, double x);
};
