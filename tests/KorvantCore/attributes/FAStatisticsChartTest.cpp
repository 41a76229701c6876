// The charts of an attribute's value statistics as a chart window is told them: a method sets
// the attribute at known times of a run, and each pie and the histogram show the values'
// durations and counts with their labels, "Rest" for the smallest, and a note without data.
#include "KorvantCore/attributes/FAStatisticsChart.h"

#include "KorvantCore/attributes/FAStatistics.h"
#include "tests/KorvantCore/attributes/FAStatisticsFixture.h"
#include "tests/KorvantCore/displays/RecordingChartWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Kind = FAStatisticsChart::Kind;
using Lines = std::vector<std::string>;

// The recorder stands in for a chart window: fill writes its calls into a log, and the tests
// compare log lines as text. So an expectation here is sensitive to the order of calls and to how
// numbers are printed.
class FAStatisticsChartTest : public FAStatisticsTestBase {
protected:
    // The calls of one pass for the chart of the attribute's statistics.
    Lines pass(const char* name, Kind kind) {
        // The recorder keeps filling this log by reference, so the log is declared first and
        // outlives it. The statistics are dereferenced unchecked: a test must turn them on before
        // it asks for a pass.
        Lines log;
        RecordingChartCalls chart(log);
        FAStatisticsChart::fill(chart, kind, *statisticsOf(name), name);
        return log;
    }
    // The calls that carry the statistics: the title, the data, the labels and the scales.
    Lines dataOf(const char* name, Kind kind) {
        // The lines keep the order of the log. The space added to the call's name makes the match
        // end at the whole name, and searching back from position 0 tests only the start of the
        // line.
        Lines data;
        for (const std::string& line : pass(name, kind))
            for (const char* call : {"setTitle", "setYValues", "setPointLabel", "setXScale",
                                     "setYScale", "setXAxisLabel", "setYAxisLabel"})
                if (line.rfind(std::string(call) + " ", 0) == 0)
                    data.push_back(line);
        return data;
    }
};

struct History {
    const char* label;
    // The type as createAttr takes it, such as "integer".
    const char* type;
    // Sets .Model.a from the start of a run that ends at 100; empty: no run, no time passes.
    const char* setter;
    // The three expectations hold what dataOf returns, line for line and in call order. The pies
    // name only values that occurred; the histogram of an integer also has the gaps between them.
    Lines durationPie;
    Lines frequencyPie;
    Lines histogram;
};

// In the first history the attribute is 0 until 10, 3 until 40 and 1 until 100. The duration pie
// goes by value, so it reads 10, 60, 30 for 0, 1, 3, and the histogram adds an empty bar for 2.
// Its vertical scale ends half a unit above the highest count: 1.5 for a count of 1, 2.5 for a
// count of 2. In the third history 0 lasts 0.5 of 100, which is 0.5 %, so it becomes "Rest" by
// duration, yet keeps its slice by frequency, where it has half of the periods.
const std::vector<History> histories = {
    {"integer",
     "integer",
     "wait 10\n.Model.a := 3\nwait 30\n.Model.a := 1\nwait 60\n",
     {"setTitle ", "setYValues 1x3 10 60 30", "setPointLabel 0 0", "setPointLabel 1 1",
      "setPointLabel 2 3"},
     {"setTitle ", "setYValues 1x3 1 1 1", "setPointLabel 0 0", "setPointLabel 1 1",
      "setPointLabel 2 3"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5",
      "setYValues 1x4 1 1 0 1", "setPointLabel 0 0", "setPointLabel 1 1", "setPointLabel 2 2",
      "setPointLabel 3 3", "setXScale -1 -1"}},
    {"a value held twice",
     "integer",
     "wait 20\n.Model.a := 2\nwait 20\n.Model.a := 0\nwait 20\n.Model.a := 2\nwait 40\n",
     {"setTitle ", "setYValues 1x2 40 60", "setPointLabel 0 0", "setPointLabel 1 2"},
     {"setTitle ", "setYValues 1x2 2 2", "setPointLabel 0 0", "setPointLabel 1 2"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 2.5",
      "setYValues 1x3 2 0 2", "setPointLabel 0 0", "setPointLabel 1 1", "setPointLabel 2 2",
      "setXScale -1 -1"}},
    {"a share below 0.7 % goes into Rest",
     "integer",
     "wait 0.5\n.Model.a := 5\nwait 99.5\n",
     {"setTitle ", "setYValues 1x2 99.5 0.5", "setPointLabel 0 5", "setPointLabel 1 Rest"},
     {"setTitle ", "setYValues 1x2 1 1", "setPointLabel 0 0", "setPointLabel 1 5"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5",
      "setYValues 1x6 1 0 0 0 0 1", "setPointLabel 0 0", "setPointLabel 1 1", "setPointLabel 2 2",
      "setPointLabel 3 3", "setPointLabel 4 4", "setPointLabel 5 5", "setXScale -1 -1"}},
    {"boolean, labelled 0 and 1",
     "boolean",
     "wait 25\n.Model.a := true\nwait 75\n",
     {"setTitle ", "setYValues 1x2 25 75", "setPointLabel 0 0", "setPointLabel 1 1"},
     {"setTitle ", "setYValues 1x2 1 1", "setPointLabel 0 0", "setPointLabel 1 1"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5",
      "setYValues 1x2 1 1", "setPointLabel 0 0", "setPointLabel 1 1", "setXScale -1 -1"}},
    {"string, the current value's bar first",
     "string",
     "wait 20\n.Model.a := \"red\"\nwait 80\n",
     {"setTitle ", "setYValues 1x2 20 80", "setPointLabel 0 ", "setPointLabel 1 red"},
     {"setTitle ", "setYValues 1x2 1 1", "setPointLabel 0 ", "setPointLabel 1 red"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5",
      "setYValues 1x2 1 1", "setPointLabel 0 red", "setPointLabel 1 ", "setXScale -1 -1"}},
    {"no time passed: no durations",
     "integer",
     "",
     {"setTitle No statistics data available", "setYValues 1x0"},
     {"setTitle ", "setYValues 1x1 1", "setPointLabel 0 0"},
     {"setTitle ", "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5",
      "setYValues 1x1 1", "setPointLabel 0 0", "setXScale -1 -1"}},
};

// The test body needs both the frame helpers and GetParam, hence the two bases.
class FAStatisticsChartHistoryTest : public FAStatisticsChartTest,
                                     public testing::WithParamInterface<History> {};

TEST_P(FAStatisticsChartHistoryTest, EachChartShowsTheDurationsOrCountsOfTheValues) {
    const History& history = GetParam();
    // The attribute has to exist before its statistics can be switched on, and they must be on
    // before the run, or its periods would not be booked.
    attribute("a", history.type);
    setStatistics("a", true);
    // An empty setter skips the run altogether, so the clock stands still. The running period then
    // counts once but has no length, which leaves the duration pie without data while the other
    // two charts have one value.
    if (*history.setter)
        runSetter(history.setter, 100);
    EXPECT_EQ(dataOf("a", Kind::durationPie), history.durationPie);
    EXPECT_EQ(dataOf("a", Kind::frequencyPie), history.frequencyPie);
    EXPECT_EQ(dataOf("a", Kind::histogram), history.histogram);
}

// The generated names come from the labels, so two labels must still differ after the replacement
// below.
INSTANTIATE_TEST_SUITE_P(Histories, FAStatisticsChartHistoryTest, testing::ValuesIn(histories),
                         [](const testing::TestParamInfo<History>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "0.7 %
                             // goes" turns into "0_7___goes". The cast is needed because isalnum
                             // is undefined for negative characters.
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

struct Pass {
    Kind kind;
    // Only the first lines of the log; what follows them depends on the data and is left to the
    // history tests.
    Lines start;
};

// Every pass sets the chart up alike before its data, and ends it.
TEST_F(FAStatisticsChartTest, EveryChartIsTitledAfterTheAttributeWithLegendFontAndColours) {
    // No run takes place, so the attribute has held its first value for no time at all. That is
    // why only the duration pie below carries the note about missing data.
    attribute("load", "integer");
    setStatistics("load", true);
    // All sixteen colours are passed even though the charts have one value at most.
    const std::string colours =
        "setColors FF0000FF FF00E100 FFFF4628 FF00DAFA FFFFD200 FFFF10FF FFDE0080 FF006EA5 "
        "FF0096FF FF969696 FF008000 FF96C000 FF7E7E00 FF008080 FF000080 FFB7B7FF";
    // The histogram sets its axis labels and vertical scale before the colours, so its list is
    // three lines longer than those of the pies.
    const std::vector<Pass> passes = {
        {Kind::durationPie,
         {"setType 5 0 0", "setWindowTitle load - Duration Pie Chart",
          "setTitle No statistics data available", "setSubtitle ", "setLegendLocation 1",
          "setNullData 0 1", "setLabelFont Tahoma 7 0 0", colours}},
        {Kind::frequencyPie,
         {"setType 5 0 0", "setWindowTitle load - Frequency Pie Chart", "setTitle ", "setSubtitle ",
          "setLegendLocation 1", "setNullData 0 1", "setLabelFont Tahoma 7 0 0", colours}},
        {Kind::histogram,
         {"setType 2 0 0", "setWindowTitle load - Frequency Histogram", "setTitle ",
          "setSubtitle  ", "setLegendLocation 1", "setNullData 0 1", "setLabelFont Tahoma 7 0 0",
          "setXAxisLabel Values", "setYAxisLabel Absolute Frequency", "setYScale 0 1.5", colours}},
    };
    for (const Pass& expected : passes) {
        SCOPED_TRACE(FAStatisticsChart::captionOf(expected.kind));
        const Lines log = pass("load", expected.kind);
        // Stops the test when the log is too short; the iterator range below would otherwise run
        // past its end. It also makes sure that there is a last line to look at.
        ASSERT_GE(log.size(), expected.start.size());
        EXPECT_EQ(
            Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(expected.start.size())),
            expected.start);
        EXPECT_EQ(log.back(), "endPropertySetting");
    }
}

TEST_F(FAStatisticsChartTest, TheWindowsStandSideBySideBelowTheTop) {
    // The left edges are one window width apart, 80 + 300 = 380 and 380 + 300 = 680, so the
    // windows touch without overlapping. A change of the width has to move them too.
    const std::vector<std::pair<Kind, std::int32_t>> lefts = {
        {Kind::durationPie, 80}, {Kind::frequencyPie, 380}, {Kind::histogram, 680}};
    for (const auto& [kind, left] : lefts) {
        const IChartWindows::Rect place = FAStatisticsChart::placeOf(kind);
        EXPECT_EQ(place.x, left);
        EXPECT_EQ(place.y, 20);
        EXPECT_EQ(place.width, 300);
        EXPECT_EQ(place.height, 300);
    }
}

// Beyond the sixteen colours they repeat, every second round inverted.
TEST_F(FAStatisticsChartTest, ManySlicesRepeatTheColoursInvertedInEverySecondRound) {
    // Fewer slices than colours still give the full set of sixteen.
    EXPECT_EQ(FAStatisticsChart::sliceColours(3).size(), 16u);
    const std::vector<std::uint32_t> colours = FAStatisticsChart::sliceColours(40);
    ASSERT_EQ(colours.size(), 40u);
    // Index 16 repeats index 0 with red, green and blue inverted and the leading FF kept: FF0000FF
    // becomes FFFFFF00. Index 32 begins the third round, which is plain again, so 39 equals colour
    // 7.
    const std::vector<std::pair<std::size_t, std::uint32_t>> expected = {
        {0, 0xFF0000FF},  {1, 0xFF00E100},  {15, 0xFFB7B7FF}, {16, 0xFFFFFF00},
        {17, 0xFFFF1EFF}, {31, 0xFF484800}, {32, 0xFF0000FF}, {39, 0xFF006EA5},
    };
    for (const auto& [index, colour] : expected)
        EXPECT_EQ(colours[index], colour) << index;
}

struct Range {
    std::int32_t value;
    const char* bars;
    const char* scale;
};

// The attribute goes from 0 to the value at once: bars for every integer between, the first
// 200 shown of a long histogram, none of one too wide to draw.
TEST_F(FAStatisticsChartTest, ALongHistogramShowsItsFirstBarsAndATooWideOneNone) {
    // Both limits are met from either side. 0 to 199 makes 200 bars, which fit without a range; 0
    // to 300 makes 301 and needs one. 0 to 249999 makes 250000 bars, the most that are drawn; one
    // more and there are none, and no range either.
    const std::vector<Range> ranges = {
        {199, "setYValues 1x200", "setXScale -1 -1"},
        {300, "setYValues 1x301", "setXScale 1 200"},
        {249999, "setYValues 1x250000", "setXScale 1 200"},
        {250000, "setYValues 1x0", "setXScale -1 -1"},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.value);
        // A separate attribute for each range keeps the values of the previous one out of its
        // histogram.
        const std::string name = "a" + std::to_string(range.value);
        attribute(name.c_str(), "integer");
        setStatistics(name.c_str(), true);
        NwObjRequest request(name.c_str());
        ASSERT_TRUE(request.integer(range.value).assign(*frame));
        const Lines data = dataOf(name.c_str(), Kind::histogram);
        // The call of the values without them: "setYValues 1xN".
        std::string bars;
        // The search begins behind the call's name, so it finds the space after the size:
        // "setYValues 1x200 1 0" is cut to "setYValues 1x200". Without any values there is no such
        // space, and the whole line stays.
        for (const std::string& line : data)
            if (line.rfind("setYValues ", 0) == 0)
                bars = line.substr(0, line.find(' ', std::string("setYValues ").size()));
        EXPECT_EQ(bars, range.bars);
        EXPECT_EQ(data.back(), range.scale);
    }
}

} // namespace
