/*
 * Answers two questions about a statistic column by its id: which name a tooltip shows and whether
 * its value is a percentage. The names come from the column rows and the shared name rows, the
 * percentages from a flag array built at compile time.
 */
#include "KorvantCore/reports/StatisticColumns.h"

#include "KorvantCore/attributes/StatisticValueNames.h"
#include "KorvantCore/registry/MemberRow.h"

#include <array>

namespace {

constexpr std::uint8_t portionColumns[] = {
    0,   1,   2,   7,   12,  17,  22,  27,  32,  37,  42,  47,  48,  49,  64,  65,  66,
    67,  68,  69,  70,  71,  74,  75,  78,  83,  84,  85,  86,  91,  100, 101, 102, 103,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 124, 125, 130,
    135, 140, 141, 142, 143, 174, 177, 180, 183, 184, 185, 188, 191, 194, 196, 201, 206};
// Catches an id lost or added by mistake while the list is edited.
static_assert(std::size(portionColumns) == 68);

// Evaluated by the compiler, so an id of 212 or more in the list would stop the build.
constexpr std::array<bool, StatisticColumns::count> portionFlags = [] {
    std::array<bool, StatisticColumns::count> flags{};
    for (std::uint8_t id : portionColumns)
        flags[id] = true;
    return flags;
}();

} // namespace

const char* StatisticColumns::shownName(int id) {
    // The id must lie between 0 and 211.
    const StatisticColumn& column = rows[id];
    if (modelLanguage != memberGerman)
        return column.english;
    if (column.german)
        return column.german;
    const StatisticValueName* shared = StatisticValueNames::find(column.english);
    return shared && shared->german ? shared->german : column.english;
}

bool StatisticColumns::isPortion(int id) {
    return id >= 0 && id < count && portionFlags[static_cast<std::size_t>(id)];
}
