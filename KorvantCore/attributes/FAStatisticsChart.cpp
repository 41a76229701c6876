/*
 * Sets up a chart window as one of three views of an attribute's statistics: two pies and a bar
 * histogram. A table with one row per kind supplies the caption, first position, chart type and,
 * for the pies, whether they weigh by frequency. The fill pass reads that row, fetches the data
 * from the statistics, sends titles and general settings to the window, then leaves data, colours
 * and labels to a pie or histogram helper before it closes the pass. No state is kept between
 * passes, so a later pass fetches everything again.
 */
#include "KorvantCore/attributes/FAStatisticsChart.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/displays/ChartWindowCalls.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>

namespace {

constexpr int pieChart = 5;
constexpr int barChart = 2;
constexpr int legendLocation = 1;
constexpr int windowSide = 300;
constexpr int windowTop = 20;
constexpr std::uint32_t valuesLabelMessage = 8612;
constexpr std::uint32_t countLabelMessage = 8613;
// Both -1: the chart chooses the part of the value axis that it shows.
constexpr int automaticScale = -1;

struct ChartRow {
    std::uint32_t caption;
    std::int32_t x;
    int type;
    bool byFrequency;
};

// Indexed by the numeric value of Kind, so the rows have to stay in enum order. The x positions
// step by windowSide (80, 380, 680), which places the three windows side by side without overlap.
constexpr std::array<ChartRow, FAStatisticsChart::kindCount> charts = {{
    {8348, 80, pieChart, false},
    {8093, 380, pieChart, true},
    {8167, 680, barChart, true},
}};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr std::array<Rgb, FAStatisticsChart::baseColourCount> baseColours = {{
    {255, 0, 0},
    {0, 225, 0},
    {40, 70, 255},
    {250, 218, 0},
    {0, 210, 255},
    {255, 16, 255},
    {128, 0, 222},
    {165, 110, 0},
    {255, 150, 0},
    {150, 150, 150},
    {0, 128, 0},
    {0, 192, 150},
    {0, 126, 126},
    {128, 128, 0},
    {128, 0, 0},
    {255, 183, 183},
}};

const ChartRow& rowOf(FAStatisticsChart::Kind kind) {
    return charts[static_cast<std::size_t>(kind)];
}

// Red ends up in the lowest byte: {40, 70, 255} becomes 0xFFFF4628.
std::uint32_t opaque(const Rgb& colour) {
    return 0xFF000000u | std::uint32_t{colour.blue} << 16 | std::uint32_t{colour.green} << 8 |
           colour.red;
}

std::u16string utf16(const std::string& utf8) {
    return BaseDLL::toUnicodeString(utf8.c_str());
}

// Values and labels are matched by index, so both loops must walk the slices in the same order.
// With no slices the window still gets the base colours, an empty value list and a point count of
// 0.
void fillPie(ChartWindowCalls& chart, const std::vector<FAStatistics::Slice>& slices) {
    std::vector<float> values;
    values.reserve(slices.size());
    for (const FAStatistics::Slice& slice : slices)
        values.push_back(static_cast<float>(slice.measure));
    chart.setColors(FAStatisticsChart::sliceColours(slices.size()));
    chart.setYValues(values, 1, static_cast<unsigned>(slices.size()));
    for (std::size_t i = 0; i < slices.size(); ++i)
        chart.setPointLabel(utf16(slices[i].label), static_cast<unsigned>(i));
}

// Asking for the colours of 0 slices yields just the base colours. The value axis starts at 0 so
// that bar heights compare as counts.
void fillHistogram(ChartWindowCalls& chart, const FAStatistics::Histogram& histogram) {
    chart.setXAxisLabel(loadResourceStringW(valuesLabelMessage));
    chart.setYAxisLabel(loadResourceStringW(countLabelMessage));
    chart.setYScale(0.0, histogram.top);
    chart.setColors(FAStatisticsChart::sliceColours(0));
    std::vector<float> counts;
    counts.reserve(histogram.bars.size());
    for (const FAStatistics::Bar& bar : histogram.bars)
        counts.push_back(static_cast<float>(bar.count));
    chart.setYValues(counts, 1, static_cast<unsigned>(histogram.bars.size()));
    for (std::size_t i = 0; i < histogram.bars.size(); ++i)
        chart.setPointLabel(utf16(histogram.bars[i].label), static_cast<unsigned>(i));
    // The axis counts bars: a long histogram shows its first bars, from its lowest value on.
    if (histogram.shownFrom >= 0)
        chart.setXScale(1, FAStatistics::shownBars);
    else
        chart.setXScale(automaticScale, automaticScale);
}

} // namespace

IChartWindows::Rect FAStatisticsChart::placeOf(Kind kind) {
    return {rowOf(kind).x, windowTop, windowSide, windowSide};
}

std::string FAStatisticsChart::captionOf(Kind kind) {
    return loadResourceStringAsUtf8(rowOf(kind).caption);
}

std::u16string FAStatisticsChart::windowTitleOf(Kind kind, const std::string& attributeName) {
    return utf16(attributeName + " - " + captionOf(kind));
}

// With 20 slices, indexes 16 to 19 show the first four colours inverted: index 16 turns {255, 0,
// 0} into {0, 255, 255}, packed as 0xFFFFFF00. Index 32 has bit 4 clear again and is plain red.
std::vector<std::uint32_t> FAStatisticsChart::sliceColours(std::size_t slices) {
    std::vector<std::uint32_t> colours(std::max(slices, baseColourCount));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Rgb colour = baseColours[i % baseColourCount];
        // The bit test tells odd from even rounds just because baseColourCount is a power of two;
        // another count would need a division here.
        if (i & baseColourCount) // bit 4: the rounds 2, 4, ... are inverted
            colour = {static_cast<std::uint8_t>(255 - colour.red),
                      static_cast<std::uint8_t>(255 - colour.green),
                      static_cast<std::uint8_t>(255 - colour.blue)};
        colours[i] = opaque(colour);
    }
    return colours;
}

void FAStatisticsChart::fill(ChartWindowCalls& chart, Kind kind, const FAStatistics& statistics,
                             const std::string& attributeName) {
    const ChartRow& row = rowOf(kind);
    const bool pie = row.type == pieChart;
    chart.setType(row.type, 0, false);
    // Fetched ahead of the titles because the chart title depends on whether a pie has any slices.
    // For a histogram the list stays empty, and the pie test below keeps that from raising the
    // no-data title.
    std::vector<FAStatistics::Slice> slices;
    if (pie)
        slices = statistics.pieSlices(row.byFrequency);
    chart.setWindowTitle(windowTitleOf(kind, attributeName));
    chart.setTitle(pie && slices.empty() ? loadResourceStringW(noDataMessage) : u"");
    chart.setSubtitle(pie ? u"" : u" ");
    chart.setLegendLocation(legendLocation);
    chart.setNullData(0.0, true);
    chart.setLabelFont({u"Tahoma", 7, false, false});
    if (pie)
        fillPie(chart, slices);
    else
        fillHistogram(chart, statistics.histogram());
    chart.endPropertySetting();
}
