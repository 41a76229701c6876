// The colours, line styles and markers of a chart's data series, and the four special colours
// of its window's background and frame. Colours are 0xAABBGGRR: red in the low byte, the
// opacity in the top one (0xFF opaque).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KORVANT_CORE_API ChartColorTable {
public:
    static constexpr std::int32_t specialCount = 4;
    // What a series added by growing the table starts with.
    static constexpr std::uint32_t addedSeriesColor = 0xFF808000;

    // The table of a new chart: three series.
    ChartColorTable();
    // That many series in the added series' colour, the special colours of a new chart.
    explicit ChartColorTable(std::int32_t series);

    std::int32_t seriesCount() const { return count_; }
    std::uint32_t special(std::int32_t index) const { return values_[index]; }
    std::uint32_t color(std::int32_t series) const { return values_[specialCount + series]; }
    std::int32_t lineStyle(std::int32_t series) const {
        return static_cast<std::int32_t>(values_[specialCount + count_ + series]);
    }
    std::int32_t marker(std::int32_t series) const {
        return static_cast<std::int32_t>(values_[specialCount + 2 * count_ + series]);
    }
    void setSpecial(std::int32_t index, std::uint32_t color) { values_[index] = color; }
    void setColor(std::int32_t series, std::uint32_t color) {
        values_[specialCount + series] = color;
    }
    void setLineStyle(std::int32_t series, std::int32_t style) {
        values_[specialCount + count_ + series] = static_cast<std::uint32_t>(style);
    }
    void setMarker(std::int32_t series, std::int32_t marker) {
        values_[specialCount + 2 * count_ + series] = static_cast<std::uint32_t>(marker);
    }
    // The old entries stay; each new series takes the added series' colour, line style 0 and
    // marker 0. A negative count counts as 0.
    void resize(std::int32_t series);

    bool operator==(const ChartColorTable& other) const = default;
    std::size_t memUsage() const { return sizeof(*this) + values_.capacity() * sizeof(values_[0]); }

private:
    std::int32_t count_ = 0;
    // The special colours, then the series' colours, line styles and markers.
    std::vector<std::uint32_t> values_;
};
