/*
 * Turns the table's rows into intervals with running frequencies, then draws from them with two
 * uniform numbers. rebuild() must have filled the intervals before draw() is called, which does
 * not check for an empty list.
 */
#include "KorvantCore/events/ContinuousEmpiricalDeviateCacheData.h"

#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/lists/Table.h"

#include <algorithm>
#include <cmath>

int ContinuousEmpiricalDeviateCacheData::rebuild(Table& table) {
    // Clears only this cache's bit; the marks of other caches on the same table stay.
    table.setChangeMarks(static_cast<std::uint8_t>(table.changeMarks() & ~mark));
    intervals_.clear();
    if (table.columnCount() < frequencyColumn)
        return tooFewColumns;
    const std::int32_t rows = rowsOf(table, frequencyColumn);
    if (rows == 0)
        return tableEmpty;
    intervals_.resize(static_cast<std::size_t>(rows));
    for (std::int32_t row = 1; row <= rows; ++row) {
        const double a = cellNumber(table, 1, row, mark);
        const double b = cellNumber(table, 2, row, mark);
        Interval& interval = intervals_[static_cast<std::size_t>(row - 1)];
        interval.left = std::min(a, b);
        // Bounds 5 and 2 give left 2 and width 3, so a place of 0.5 yields 3.5.
        interval.width = std::fabs(b - a);
    }
    return accumulateFrequencies(table, frequencyColumn, intervals_, &Interval::cumulative, mark);
}

double ContinuousEmpiricalDeviateCacheData::draw(RandomStream& stream) const {
    // Taken before the row is chosen; swapping the two calls would change the results of a given
    // stream.
    const double place = stream.nextUniform();
    const Interval& interval =
        intervals_[firstReaching(intervals_, &Interval::cumulative, stream.nextUniform())];
    return interval.left + place * interval.width;
}
