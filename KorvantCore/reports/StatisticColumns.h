// The statistic columns the statistics report reads from every object, by column id 0 to 211:
// the member's English name, read case-blind, and the name a header's tooltip shows.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct StatisticColumn {
    const char* english;
    const char* german; // null: the shared statistic name rows' German name, or the English
};

namespace StatisticColumns {

constexpr int count = 212;
KORVANT_CORE_API extern const StatisticColumn rows[count];

// The tooltip name: German while member names are German, else English.
KORVANT_CORE_API const char* shownName(int id);
// Whether the column holds a portion, shown as a percentage.
KORVANT_CORE_API bool isPortion(int id);
// Whether an object with a resource exporter answers the column through it.
constexpr bool readsThroughExporter(int id) {
    return id >= 166 && id <= 210;
}
constexpr int distanceColumn = 211;

} // namespace StatisticColumns
