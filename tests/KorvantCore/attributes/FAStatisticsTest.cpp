// Value statistics of user-defined attributes in a running model: a method sets a frame's
// integer attribute at known times, and the statistics table, the page lists and the pie
// slices tell frequency, duration, mean and spread per value, also after saving and reading.
#include "KorvantCore/attributes/FAStatistics.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/attributes/FAStatisticsFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The members stand in the order of the table's columns 1 to 7. Both the reading and the expected
// rows fill them by position, so reordering them would mix up the columns.
struct Row {
    std::int32_t value;
    std::int32_t frequency;
    double duration;
    // The shares are percentages of all periods and of the whole duration.
    double frequencyShare;
    double durationShare;
    double mean;
    // The sample deviation of the period lengths, divided by their number less one; 0 for a single
    // period.
    double deviation;
};

class FAStatisticsTest : public FAStatisticsTestBase {
protected:
    void SetUp() override {
        FAStatisticsTestBase::SetUp();
        // The statistics stay off here, since a test may first set the value they are to start
        // with.
        attribute("n", "integer");
    }
    // From the start of a run that ends at 100.
    void runTheSetter() {
        // The value is 0 until 10, 3 until 40, 1 until 50 and then 3 up to the end. The write at
        // 60 repeats the value that already holds, so it must not split that last period. The
        // final wait brings the run to exactly 100.
        runSetter("wait 10\n.Model.n := 3\nwait 30\n.Model.n := 1\nwait 10\n"
                  ".Model.n := 3\nwait 10\n.Model.n := 3\nwait 40\n",
                  100);
    }
    std::vector<Row> table() {
        // The request owns the result that the table is read from, so it has to live until the
        // last cell is read.
        NwObjRequest request("n");
        EXPECT_TRUE(request.rest("getStatisticsTable").call(*frame));
        const Table* read = request.result().getTable();
        EXPECT_NE(read, nullptr);
        std::vector<Row> rows;
        // An ASSERT can't be used in a function that returns a value, so a missing table is
        // reported above and answered with no rows.
        if (!read)
            return rows;
        // Both readers share this cell; each takes its number out before the next call overwrites
        // it.
        TransientObject cell;
        auto number = [&](std::int32_t column, std::int32_t row) {
            read->getCell(column, row, cell);
            return cell.getNumber();
        };
        auto integer = [&](std::int32_t column, std::int32_t row) {
            read->getCell(column, row, cell);
            return cell.getInteger();
        };
        // Table rows count from 1, and the last used row is included.
        for (std::int32_t row = 1; row <= read->lastUsedRow(); ++row)
            rows.push_back({integer(1, row), integer(2, row), number(3, row), number(4, row),
                            number(5, row), number(6, row), number(7, row)});
        return rows;
    }
    static void expectRows(const std::vector<Row>& rows, const std::vector<Row>& expected) {
        // Guards the indexing below. It leaves only this function, so the calling test goes on
        // after a mismatch.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].value, expected[i].value);
            EXPECT_EQ(rows[i].frequency, expected[i].frequency);
            EXPECT_DOUBLE_EQ(rows[i].duration, expected[i].duration);
            EXPECT_DOUBLE_EQ(rows[i].frequencyShare, expected[i].frequencyShare);
            EXPECT_DOUBLE_EQ(rows[i].durationShare, expected[i].durationShare);
            EXPECT_DOUBLE_EQ(rows[i].mean, expected[i].mean);
            EXPECT_DOUBLE_EQ(rows[i].deviation, expected[i].deviation);
        }
    }
};

TEST_F(FAStatisticsTest, TheTableTellsFrequencyDurationMeanAndSpreadPerValue) {
    setStatistics("n", true);
    runTheSetter();
    ASSERT_DOUBLE_EQ(controller->absoluteTime(), 100);
    // Value 3 held from 10 to 40 and from 50 to 100: periods of 30 and 50.
    const std::vector<Row> rows = table();
    // There are four periods, so one of them is 25 % and the two of value 3 are 50 %. Their
    // lengths 30 and 50 have the mean 40 and lie 10 off it on either side: (100 + 100) / (2 - 1) =
    // 200 under the root.
    expectRows(rows, {{0, 1, 10, 25, 10, 10, 0},
                      {1, 1, 10, 25, 10, 10, 0},
                      {3, 2, 80, 50, 80, 40, std::sqrt(200.0)}});
    // The rows have to be enough to work out averages over the run. By duration that is (0 * 10 +
    // 1 * 10 + 3 * 80) / 100 = 2.5, by frequency (0 + 1 + 3 * 2) / 4 = 1.75.
    double weighted = 0.0;
    double duration = 0.0;
    double byFrequency = 0.0;
    std::int32_t periods = 0;
    for (const Row& row : rows) {
        weighted += row.value * row.duration;
        duration += row.duration;
        byFrequency += row.value * row.frequency;
        periods += row.frequency;
    }
    EXPECT_DOUBLE_EQ(weighted / duration, 2.5);
    EXPECT_DOUBLE_EQ(byFrequency / periods, 1.75);
    EXPECT_EQ(statisticsOf("n")->entryCount(), 3) << "the write at 60 booked nothing";
}

// The model's statistics start at 45: the periods before are forgotten, and the value that held
// then, 1, starts its period at 45. A reset of the model forgets the run.
TEST_F(FAStatisticsTest, TheModelsStatisticsResetForgetsThePeriodsBooked) {
    setStatistics("n", true);
    // Set before the run begins. From 45 on, 1 holds for 5 and 3 for 50, so the duration shares
    // are parts of 55 and the two periods have half of the frequency each. Value 0 was left before
    // 45 and has no row.
    controller->setStartStat(45);
    runTheSetter();
    // The table goes by value.
    expectRows(table(),
               {{1, 1, 5, 50, 5 * 100.0 / 55, 5, 0}, {3, 1, 50, 50, 50 * 100.0 / 55, 50, 0}});
    // The attribute keeps its value 3 across the reset. Its new period starts at 0 and has no
    // length: nothing is booked, yet the table shows the running period as one row, with a
    // duration share of 0 although the total duration is 0 too.
    resetAll();
    EXPECT_EQ(statisticsOf("n")->entryCount(), 0);
    EXPECT_DOUBLE_EQ(statisticsOf("n")->periodStart(), 0);
    expectRows(table(), {{3, 1, 0, 100, 0, 0, 0}});
}

TEST_F(FAStatisticsTest, PageListsAndPieSlicesGoByDecreasingShare) {
    setStatistics("n", true);
    runTheSetter();
    const FAStatistics& statistics = *statisticsOf("n");
    using Line = FAStatistics::PageLine;
    // The flag chooses the measure: true for frequency, false for duration.
    std::vector<Line> byFrequency = statistics.pageList(true);
    std::vector<Line> byDuration = statistics.pageList(false);
    // Values with equal shares go by value, 0 before 1, and unused lines are filled up with empty
    // ones.
    const std::vector<std::pair<std::string, std::string>> frequencies = {
        {"3:", "50.00%"}, {"0:", "25.00%"}, {"1:", "25.00%"}, {"", ""}, {"", ""}};
    const std::vector<std::pair<std::string, std::string>> durations = {
        {"3:", "80.00%"}, {"0:", "10.00%"}, {"1:", "10.00%"}, {"", ""}, {"", ""}};
    // The expected lists have five entries, so a larger pageLines would need more of them here.
    ASSERT_EQ(byFrequency.size(), FAStatistics::pageLines);
    for (std::size_t i = 0; i < FAStatistics::pageLines; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(byFrequency[i].label, frequencies[i].first);
        EXPECT_EQ(byFrequency[i].share, frequencies[i].second);
        EXPECT_EQ(byDuration[i].label, durations[i].first);
        EXPECT_EQ(byDuration[i].share, durations[i].second);
    }
    // Unlike the page list, the slices go by value: 3 has the largest measure, 80, and still comes
    // last. With 10 % as the smallest share, nothing is gathered into a rest.
    std::vector<FAStatistics::Slice> pie = statistics.pieSlices(false);
    ASSERT_EQ(pie.size(), 3u) << "no rest";
    EXPECT_EQ(pie[0].label, "0");
    EXPECT_EQ(pie[2].label, "3");
    EXPECT_DOUBLE_EQ(pie[2].measure, 80);
}

// The page lists print booleans as "true" and "false" and texts whole; the charts label booleans
// 0 and 1 and cut long texts.
TEST_F(FAStatisticsTest, PageListsPrintTheValuesAsTheLanguageDoes) {
    attribute("flag", "boolean");
    attribute("colour", "string");
    setStatistics("flag", true);
    setStatistics("colour", true);
    // No time passes between the start of the statistics and this write, so both values count one
    // period and tie at half each. The tie is what lets the label check see that the current value
    // goes first.
    NwObjRequest on("flag");
    ASSERT_TRUE(on.boolean(true).assign(*frame));
    const std::string longText(60, 'x');
    NwObjRequest text("colour");
    ASSERT_TRUE(text.text(longText.c_str()).assign(*frame));
    const std::vector<FAStatistics::PageLine> flags = statisticsOf("flag")->pageList(true);
    EXPECT_EQ(flags[0].label, "true:") << "the current value before the one it reaches";
    EXPECT_EQ(flags[1].label, "false:");
    const std::vector<FAStatistics::Slice> slices = statisticsOf("flag")->pieSlices(true);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].label, "0");
    EXPECT_EQ(slices[1].label, "1");
    EXPECT_EQ(statisticsOf("colour")->pageList(true)[0].label, longText + ":");
    // The current value has the first bar, so bar 0 belongs to the long text.
    EXPECT_EQ(statisticsOf("colour")->histogram().bars[0].label, std::string(47, 'x'));
}

TEST_F(FAStatisticsTest, TheHistogramHasABarForEveryIntegerBetweenTheValues) {
    setStatistics("n", true);
    runTheSetter();
    const FAStatistics::Histogram histogram = statisticsOf("n")->histogram();
    // Value 2 never occurred but still gets a bar with count 0. Value 3 counts its booked period
    // from 10 to 40 and the one running since 50.
    const std::vector<std::pair<std::string, std::int32_t>> bars = {
        {"0", 1}, {"1", 1}, {"2", 0}, {"3", 2}};
    ASSERT_EQ(histogram.bars.size(), bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(histogram.bars[i].label, bars[i].first);
        EXPECT_EQ(histogram.bars[i].count, bars[i].second);
    }
    // Half a unit above the highest count, which is 2.
    EXPECT_DOUBLE_EQ(histogram.top, 2.5) << "the running period of 3 counts";
    // A range of -1 to -1 means that all bars are shown.
    EXPECT_EQ(histogram.shownFrom, -1.0);
    EXPECT_EQ(histogram.shownTo, -1.0);
}

TEST_F(FAStatisticsTest, AWideHistogramShowsItsFirstBarsAndATooWideOneNone) {
    struct Case {
        std::int32_t first;
        std::int32_t second;
        std::size_t bars;
        double shownFrom;
        double shownTo;
    };
    // The bars run from the smaller to the larger value inclusive: 400 - 5 + 1 = 396, and 300 + 5
    // + 1 = 306. From 5 to 204 there are 200 of them. The last case would need 250001 bars and
    // gets none.
    const Case cases[] = {
        {5, 400, 396, 5, 204},
        {-5, 300, 306, -5, 200},
        {0, 199, 200, -1, -1},
        {0, 250000, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // Switching off drops the statistics of the previous case. The first value is written
        // while they are off, so they begin with it and not with what the case before left behind.
        setStatistics("n", false);
        NwObjRequest first("n");
        ASSERT_TRUE(first.integer(c.first).assign(*frame));
        setStatistics("n", true);
        NwObjRequest second("n");
        ASSERT_TRUE(second.integer(c.second).assign(*frame));
        const FAStatistics::Histogram histogram = statisticsOf("n")->histogram();
        EXPECT_EQ(histogram.bars.size(), c.bars);
        EXPECT_EQ(histogram.shownFrom, c.shownFrom);
        EXPECT_EQ(histogram.shownTo, c.shownTo);
        // The too wide case has no bars, and front and back of an empty vector are undefined.
        if (!histogram.bars.empty()) {
            EXPECT_EQ(histogram.bars.front().label, std::to_string(std::min(c.first, c.second)));
            EXPECT_EQ(histogram.bars.back().label, std::to_string(std::max(c.first, c.second)));
            // The last bar belongs to the second value, whose only period is still running.
            EXPECT_EQ(histogram.bars.back().count, 1);
        }
    }
}

TEST_F(FAStatisticsTest, AStringHistogramStartsWithTheCurrentValue) {
    attribute("colour", "string");
    setStatistics("colour", true);
    const std::string longText(60, 'x');
    // Red is left once and then written again, so it has one booked period and one running, which
    // gives the count of 2 below.
    for (const char* text : {"Red", "Blue", longText.c_str(), "Red"}) {
        NwObjRequest write("colour");
        ASSERT_TRUE(write.text(text).assign(*frame));
    }
    const FAStatistics::Histogram histogram = statisticsOf("colour")->histogram();
    ASSERT_EQ(histogram.bars.size(), 4u) << "the empty start, red, blue and the long text";
    EXPECT_EQ(histogram.bars[0].label, "Red");
    EXPECT_EQ(histogram.bars[0].count, 2);
    // Only the first place is fixed by this test. The other labels are sorted before the
    // comparison, so their order in the histogram is free.
    std::vector<std::string> others;
    for (std::size_t i = 1; i < histogram.bars.size(); ++i) {
        EXPECT_EQ(histogram.bars[i].count, 1) << i;
        others.push_back(histogram.bars[i].label);
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"", "Blue", std::string(47, 'x')}));
    EXPECT_DOUBLE_EQ(histogram.top, 2.5);
}

// Labels count characters, not bytes: a cut never splits one.
TEST_F(FAStatisticsTest, AStringLabelIsCutAfterItsFortySeventhCharacter) {
    attribute("colour", "string");
    setStatistics("colour", true);
    auto repeated = [](const char* text, int times) {
        std::string result;
        for (int i = 0; i < times; ++i)
            result += text;
        return result;
    };
    struct Case {
        std::string value;
        std::string label;
    };
    // In UTF-8 the first character takes two bytes and the euro sign three, so 47 of them are 94
    // and 141 bytes. The second value has 48 characters and loses just the last. The third has
    // exactly 47 and stays whole.
    for (const Case& c :
         {Case{repeated("\u00e4", 60), repeated("\u00e4", 47)},
          Case{std::string(46, 'x') + "\u00e4\u00f6", std::string(46, 'x') + "\u00e4"},
          Case{repeated("\u20ac", 47), repeated("\u20ac", 47)}}) {
        SCOPED_TRACE(c.label);
        NwObjRequest write("colour");
        ASSERT_TRUE(write.text(c.value.c_str()).assign(*frame));
        const FAStatistics::Histogram histogram = statisticsOf("colour")->histogram();
        ASSERT_FALSE(histogram.bars.empty());
        // The value just written is the current one and therefore has the first bar, whatever the
        // earlier rounds left in the statistics.
        EXPECT_EQ(histogram.bars[0].label, c.label);
    }
}

TEST_F(FAStatisticsTest, TheStatisticsAreSavedAndReadWithTheirRunningPeriod) {
    setStatistics("n", true);
    runTheSetter();
    // Taken before the model is written and read, to compare with the table afterwards.
    const std::vector<Row> before = table();
    const std::string text = reload();
    EXPECT_NE(text.find("\nFAStatisticsData 3 50 "), std::string::npos) << text;
    // The statistics are looked up again, as a pointer from before the reading must not be used.
    ASSERT_NE(statisticsOf("n"), nullptr);
    ASSERT_DOUBLE_EQ(controller->absoluteTime(), 100);
    // Equal rows need the running period as well: without it value 3 would have only the booked 30
    // of its 80. Its length also depends on the clock, which is why the time is checked first.
    expectRows(table(), before);
    // The model's other parts are numbered anew on reading: the attribute's block is compared.
    auto attributes = [](const std::string& written) {
        // Cuts from the block's opening to the first closing brace at the start of a line.
        std::size_t begin = written.find("freeAttr {");
        return begin == std::string::npos
                   ? std::string()
                   : written.substr(begin, written.find("\n}", begin) - begin);
    };
    EXPECT_EQ(attributes(reload()), attributes(text)) << "written again as read";
}

TEST_F(FAStatisticsTest, StringValuesDifferingInLetterCaseAreOneValue) {
    attribute("colour", "string");
    NwObjRequest red("colour");
    ASSERT_TRUE(red.text("Red").assign(*frame));
    // Switched on after the write, so the statistics start with "Red" and have nothing booked yet.
    setStatistics("colour", true);
    NwObjRequest lower("colour");
    ASSERT_TRUE(lower.text("red").assign(*frame));
    // "red" continues the period of "Red". Only the write of "Blue" ends it and books the first
    // entry.
    EXPECT_EQ(statisticsOf("colour")->entryCount(), 0) << "nothing booked";
    NwObjRequest blue("colour");
    ASSERT_TRUE(blue.text("Blue").assign(*frame));
    EXPECT_EQ(statisticsOf("colour")->entryCount(), 1);
    setStatistics("colour", false);
    EXPECT_EQ(statisticsOf("colour"), nullptr);
}

TEST_F(FAStatisticsTest, AttributesOfOtherTypesKeepNoStatistics) {
    attribute("flag", "boolean");
    attribute("speed", "real");
    setStatistics("flag", true);
    // The assignment itself succeeds for a real attribute, as the helper asserts, but no
    // statistics come of it.
    setStatistics("speed", true);
    ASSERT_NE(statisticsOf("flag"), nullptr);
    EXPECT_STREQ(statisticsOf("flag")->getClass()->name, "BooleanFAStatistics");
    EXPECT_EQ(statisticsOf("speed"), nullptr);
    NwObjRequest request("speed");
    // The call is accepted without statistics and answers with a void result instead of a table.
    EXPECT_TRUE(request.rest("getStatisticsTable").call(*frame));
    EXPECT_EQ(request.result().getKind(), TransientObject::kindVoid);
}

} // namespace
