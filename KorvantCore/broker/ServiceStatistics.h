// A broker's statistics of one service: how long the requests that needed it waited for it
// until they were satisfied, and how long the requests whose granted set names it held their
// grants. Times in seconds.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <optional>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ServiceStatistics {
public:
    // Samples of durations with their extremes; a smallest of 0 means none yet.
    struct Extremes {
        BrokerStatistics::SampleSum samples;
        double largest = 0;
        double smallest = 0;

        // A completed duration.
        void add(double duration);
        // A duration still running: it lowers no smallest already there.
        void addOngoing(double duration);
    };

    explicit ServiceStatistics(const ZYQ_TableString& service) : name_(service) {}

    const ZYQ_TableString& name() const { return name_; }
    Extremes& waits() { return waits_; }
    const Extremes& waits() const { return waits_; }
    Extremes& stays() { return stays_; }
    const Extremes& stays() const { return stays_; }
    // The service stays, its values go back to 0.
    void clear();

    // "servicesStat {", its name and values on that line, and "}".
    void writeTo(ObjFileWriter& writer) const;
    // The values after the block's keyword, to and with its closing brace; none for a block
    // that has no name.
    static std::optional<ServiceStatistics> readFrom(ObjFileReader& reader);

private:
    ZYQ_TableString name_;
    // Kept in the file, always 0.
    std::int32_t reserved_ = 0;
    Extremes waits_;
    Extremes stays_;
};
