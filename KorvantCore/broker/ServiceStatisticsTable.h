// The "Service Statistics" table of a broker: per service its statistics counts, how long the
// requests that were granted it held it (the dwelling time) and how long the requests that
// needed it waited for it (the mediation time), each with the stays and waits still running.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class ResBroker;

class KORVANT_CORE_API ServiceStatisticsTable {
public:
    static constexpr std::uint32_t servicesText = 9337;
    static constexpr std::uint32_t dwellingText = 9405;
    static constexpr std::uint32_t mediationText = 9404;
    static constexpr std::uint32_t countText = 9325;
    static constexpr std::uint32_t sumText = 9353;
    static constexpr std::uint32_t meanText = 9354;
    static constexpr std::uint32_t deviationText = 9355;
    static constexpr std::int32_t columnCount = 13;

    // The table emptied and laid out anew, then a row per service: nothing while the broker
    // keeps no statistics.
    static void fill(List& table, const ResBroker& broker);
};
