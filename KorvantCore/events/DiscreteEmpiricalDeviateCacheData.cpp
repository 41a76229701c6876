/*
 * Copies the table's values beside their running frequencies and draws one value with a single
 * uniform number. draw() needs at least one pair, so callers test empty() first.
 */
#include "KorvantCore/events/DiscreteEmpiricalDeviateCacheData.h"

#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/lists/Table.h"

int DiscreteEmpiricalDeviateCacheData::rebuild(Table& table) {
    table.setChangeMarks(static_cast<std::uint8_t>(table.changeMarks() & ~mark));
    // Emptied before the checks, so a table with too few columns or no rows leaves no old pairs
    // behind to draw from.
    pairs_.clear();
    if (table.columnCount() < frequencyColumn)
        return tooFewColumns;
    const std::int32_t rows = rowsOf(table, frequencyColumn);
    if (rows == 0)
        return tableEmpty;
    pairs_.resize(static_cast<std::size_t>(rows));
    for (std::int32_t row = 1; row <= rows; ++row)
        pairs_[static_cast<std::size_t>(row - 1)].value = cellNumber(table, valueColumn, row, mark);
    return accumulateFrequencies(table, frequencyColumn, pairs_, &Pair::cumulative, mark);
}

double DiscreteEmpiricalDeviateCacheData::draw(RandomStream& stream) const {
    return pairs_[firstReaching(pairs_, &Pair::cumulative, stream.nextUniform())].value;
}
