/*
 * Turns table frequencies into cumulative sums and draws row numbers from them. A slot is filled
 * either by buildColumn, from a table column, or by buildFromGroups, from groups of rows; drawRow
 * then searches it with one uniform number. Slots carry the column's number, so a table column
 * never fills slot 0. rebuild only empties the slots, and hasColumn then answers false until a
 * slot is filled again.
 */
#include "KorvantCore/events/EmpiricalDeviateCacheData.h"

#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/lists/Table.h"

#include <algorithm>

int EmpiricalDeviateCacheData::rebuild(Table& table) {
    table.setChangeMarks(static_cast<std::uint8_t>(table.changeMarks() & ~mark));
    for (Slot& slot : slots_) {
        slot.built = false;
        slot.entries.clear();
    }
    return 0;
}

// Growing the vector may move the slots, so a reference from an earlier call must not be used
// after a call for a higher slot.
EmpiricalDeviateCacheData::Slot& EmpiricalDeviateCacheData::slotAt(std::int32_t slot) {
    if (slots_.size() <= static_cast<std::size_t>(slot))
        slots_.resize(static_cast<std::size_t>(slot) + 1);
    return slots_[static_cast<std::size_t>(slot)];
}

int EmpiricalDeviateCacheData::buildColumn(Table& table, std::int32_t column) {
    const std::int32_t rows =
        column >= 1 && column <= table.columnCount() ? rowsOf(table, column) : 0;
    if (rows == 0)
        return tableEmpty;
    Slot& slot = slotAt(column);
    slot.entries.resize(static_cast<std::size_t>(rows));
    // Set before the frequencies are read, so a column that gives a message still counts as built.
    slot.built = true;
    return accumulateFrequencies(table, column, slot.entries, &Entry::cumulative, mark);
}

bool EmpiricalDeviateCacheData::hasColumn(std::int32_t slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < slots_.size() &&
           slots_[static_cast<std::size_t>(slot)].built;
}

std::int32_t EmpiricalDeviateCacheData::rows(std::int32_t slot) const {
    return hasColumn(slot)
               ? static_cast<std::int32_t>(slots_[static_cast<std::size_t>(slot)].entries.size())
               : 0;
}

double EmpiricalDeviateCacheData::cumulative(std::int32_t slot, std::int32_t row) const {
    return slots_[static_cast<std::size_t>(slot)]
        .entries[static_cast<std::size_t>(row - 1)]
        .cumulative;
}

// Groups of row, count and weight {2, 2, 4} and {4, 1, 3} give four rows with the sums 0, 2, 2, 5;
// normalize then gets them with the total 5.
void EmpiricalDeviateCacheData::buildFromGroups(std::span<const Group> groups, std::int32_t slot) {
    if (slot < 0)
        return;
    // Makes the lower slots first, so that the reference taken next stays valid.
    slotAt(slot == 2 ? 2 : 0);
    Slot& filled = slotAt(slot);
    filled.entries.clear();
    filled.built = !groups.empty();
    if (groups.empty())
        return;
    filled.entries.resize(static_cast<std::size_t>(std::max(groups.back().row, 1)));
    double sum = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& group = groups[i];
        const auto first = static_cast<std::size_t>(std::max(group.row, 1) - 1);
        // The second test keeps a group out of ascending order from writing beyond the last row.
        for (; next < first && next < filled.entries.size(); ++next)
            filled.entries[next].cumulative = sum;
        sum += group.count < 2 ? group.weight : group.weight / group.count;
    }
    for (; next < filled.entries.size(); ++next)
        filled.entries[next].cumulative = sum;
    normalize(filled.entries, &Entry::cumulative, sum);
}

std::int32_t EmpiricalDeviateCacheData::drawRow(RandomStream& stream, std::int32_t slot) const {
    if (!hasColumn(slot) || slots_[static_cast<std::size_t>(slot)].entries.empty())
        return 0;
    const std::vector<Entry>& entries = slots_[static_cast<std::size_t>(slot)].entries;
    return static_cast<std::int32_t>(
               firstReaching(entries, &Entry::cumulative, stream.nextUniform())) +
           1;
}
