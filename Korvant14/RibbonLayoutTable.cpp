/*
 * Scans a layout table linearly for an id and returns a reference, to a static empty entry when
 * nothing matches.
 */
#include "Korvant14/RibbonLayoutTable.h"

#include <algorithm>

namespace {

constexpr RibbonLayoutEntry emptyEntry{
    RibbonLayoutEntry::terminator, 0, 0, 0, 0, 0, "", 0, 0, 0, 0};

} // namespace

const RibbonLayoutEntry& RibbonLayoutTable::find(std::span<const RibbonLayoutEntry> table,
                                                 std::uint32_t id) {
    if (id == 0xFFFFFFFFu || table.empty())
        return emptyEntry;
    const auto found = std::find_if(table.begin(), table.end(), [id](const RibbonLayoutEntry& e) {
        // The terminator matches whatever the id, so rows after it are never reached; 102 finds
        // its begin entry, which precedes the end marker.
        return e.kind == RibbonLayoutEntry::terminator || static_cast<std::uint32_t>(e.id) == id;
    });
    return found == table.end() ? emptyEntry : *found;
}
