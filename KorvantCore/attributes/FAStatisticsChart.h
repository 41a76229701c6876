// The charts of an attribute's value statistics, set up on a chart window: a pie of the time
// each value held, a pie of how often each value was taken, and a histogram of those counts.
// Each pass gives the window its titles, its legend, its colours and the statistics' data of
// the moment, the running period included.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/IChartWindows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ChartWindowCalls;
class FAStatistics;

class KORVANT_CORE_API FAStatisticsChart {
public:
    enum class Kind : std::uint8_t { durationPie, frequencyPie, histogram };
    static constexpr std::size_t kindCount = 3;
    static constexpr std::uint32_t noDataMessage = 8196;
    static constexpr std::size_t baseColourCount = 16;

    // Where the window of the chart first stands.
    static IChartWindows::Rect placeOf(Kind kind);
    // "Duration Pie Chart", "Frequency Pie Chart" or "Frequency Histogram".
    static std::string captionOf(Kind kind);
    // The attribute's name, " - " and the chart's caption.
    static std::u16string windowTitleOf(Kind kind, const std::string& attributeName);
    // The colour of each slice (0xAABBGGRR, opaque), at least the sixteen base colours. Beyond
    // them the colours repeat, every second round inverted.
    static std::vector<std::uint32_t> sliceColours(std::size_t slices);
    // One pass of calls: type, titles, legend, fonts and colours, then the data. A pie whose
    // statistics have nothing to show says so in its title and shows no slice.
    static void fill(ChartWindowCalls& chart, Kind kind, const FAStatistics& statistics,
                     const std::string& attributeName);
};
