/*
 * Keeps a chart's colours and series settings in one vector: the special colours first, then three
 * blocks of count_ values, the first of them the series colours.
 */
#include "KorvantCore/displays/ChartColorTable.h"

#include <algorithm>

namespace {

constexpr std::uint32_t newChartSpecials[ChartColorTable::specialCount] = {0xFF000000, 0xFFFFFFFF,
                                                                           0xFFFFFFFF, 0xFF000000};

} // namespace

ChartColorTable::ChartColorTable(std::int32_t series)
    : values_(newChartSpecials, newChartSpecials + specialCount) {
    // values_ holds only the specials here, so count_ must still be 0.
    resize(series);
}

// The series have to exist before the setters below fill them.
ChartColorTable::ChartColorTable() : ChartColorTable(3) {
    constexpr std::uint32_t colors[] = {0xFF0000FF, 0xFF00EE00, 0xFFFF4628};
    constexpr std::int32_t markers[] = {3, 5, 7};
    for (std::int32_t i = 0; i < 3; ++i) {
        setColor(i, colors[i]);
        setLineStyle(i, 5);
        setMarker(i, markers[i]);
    }
}

void ChartColorTable::resize(std::int32_t series) {
    series = std::max(series, 0);
    std::vector<std::uint32_t> grown(specialCount + 3 * static_cast<std::size_t>(series), 0);
    std::copy_n(values_.begin(), specialCount, grown.begin());
    const std::int32_t kept = std::min(series, count_);
    for (std::int32_t part = 0; part < 3; ++part) {
        // Each block moves when the count changes: from 3 to 5 series, the second goes from
        // specialCount + 3 to specialCount + 5.
        const auto from = values_.begin() + specialCount + part * count_;
        std::copy_n(from, kept, grown.begin() + specialCount + part * series);
    }
    // New series get a colour, their other values stay 0; when shrinking, the range is empty.
    std::fill(grown.begin() + specialCount + kept, grown.begin() + specialCount + series,
              addedSeriesColor);
    values_ = std::move(grown);
    count_ = series;
}
