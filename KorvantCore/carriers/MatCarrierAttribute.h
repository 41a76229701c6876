// The station properties by which the property exit rules order the successors: each is
// measured at the station behind a connector, for the unit being routed, whenever it is asked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwArc;

class KORVANT_CORE_API MatCarrierAttribute {
public:
    enum Attribute : std::uint8_t {
        // The time of the station's last entry, -1 since the run's reset until then.
        recent_demand,
        // The units the station holds.
        contents,
        // The net relative occupation since the statistics start.
        rel_occu,
        // The entries its statistics counted.
        num_in,
        // A processing time drawn now, which the station keeps as its current one.
        proc_time,
        // The set-up time the station would need for the unit, drawn now.
        set_up_time,
    };

    // "The statistics for the object % is not enabled."
    static constexpr std::uint32_t statisticsOffMessage = 8748;

    // The property of the real successor behind the connector for `routedUnit`; 0 where it
    // cannot be measured: no successor, no station carrier, no event controller for the
    // occupation, no statistics for the entries and the occupation (reported each time).
    static double valueAt(Attribute attribute, NwArc& arc);
};
