/*
 * Drives a chart through its C++ interface, through method texts and through the saved model text,
 * and checks what it stores, writes and sends to its window. A test usually changes the counter,
 * whose value a channel reads; the chart turns it into plot points or class times, which are
 * checked directly or as calls logged by a recording window layer. Reloading builds the model
 * anew, so the chart pointer must be fetched again before further use. Sampling merely queues a
 * redraw, which is drawn when the queued charts are processed. Charts are closed while the
 * recorder still exists.
 */
#include "KorvantCore/displays/NwChart.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/reports/ScreenMillimetres.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/displays/RecordingChartWindows.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Value = TransientObject;

// Base of the chart tests: a frame with one counter and one chart. Both pointers refer to objects
// in the model, so a reload leaves them behind; tests that reload get the chart again from
// chartAfterReload.
class ChartTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        counter = add<NwData>("Counter");
        chart = add<NwChart>("Chart");
    }
    // Writes through the member the way a method does, so a chart watching the counter is told of
    // the change. The assertion inside ends just this helper, not the test that called it.
    void setCounter(std::int32_t value) {
        Value v;
        v.setInteger(value);
        ASSERT_EQ(Request("Value").value(v).assign(*counter).getErrorNumber(), 0u);
    }
    // One channel a row of the first column.
    void setChannels(const std::vector<std::string>& texts) {
        // The first text goes to row 1 because row 0 holds the headings.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Value cell;
            cell.setString(texts[i].c_str());
            chart->inputChannels()->setCell(1, static_cast<std::int32_t>(i) + 1, cell, false);
        }
        // The cells were set with false as the last argument, without telling the charts that
        // share the table. One rebuild here covers all the texts.
        chart->rebuildChannels(false);
    }
    // A part a second runs through a station, so that the clock moves.
    void keepClockRunning() { addSourcePlaceDrain("Station", -1, 1); }
    // The chart read back from the model's text.
    NwChart* chartAfterReload() const { return dynamic_cast<NwChart*>(frame->findChild("Chart")); }
    // The chart's line of the keyword that `line` starts with becomes `line` before the model
    // is read back.
    static std::function<void(std::string&)> replaceChartLine(std::string line) {
        // Returns an editor for reload. The line needs a blank after its keyword: the search text
        // is the newline, the keyword and that blank, so "viewIvl 3600 6" looks for "\nviewIvl "
        // and does not hit a longer keyword with the same beginning.
        return [line = std::move(line)](std::string& text) {
            const std::string keyword = "\n" + line.substr(0, line.find(' ') + 1);
            // Begins at the first chart in the text, so an equal keyword of an object before it is
            // not touched. With no chart or no such line the result is npos and the assertion
            // reports the keyword.
            const std::size_t at = text.find(keyword, text.find("\nNwChart {"));
            ASSERT_NE(at, std::string::npos) << keyword;
            // Starts behind the newline that was found and stops before the next one, so both line
            // ends stay and the line may become longer or shorter.
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
        };
    }
    // Counts the slots that were filled. Unused slots hold the null value, so a sample that
    // happened to equal it would not be counted. With several channels the slots of all are added
    // up.
    std::int32_t storedPoints() const {
        return static_cast<std::int32_t>(
            std::count_if(chart->plotValues().begin(), chart->plotValues().end(),
                          [this](float value) { return value != chart->nullValue(); }));
    }

    NwData* counter = nullptr;
    NwChart* chart = nullptr;
};

TEST_F(ChartTest, ANewChartOwnsDefaultsAndABareOneOwnsNothing) {
    EXPECT_EQ(chart->category(), NwChart::chart);
    EXPECT_EQ(chart->chartType(), 2);
    ASSERT_NE(chart->colorTable(), nullptr);
    EXPECT_EQ(*chart->colorTable(), ChartColorTable());
    EXPECT_EQ(chart->labelFont(), NwChart::ChartFont{});
    EXPECT_EQ(chart->displayFlags(), 0x2100512u);
    // A new chart without an origin owns every setting, so all bits are set.
    EXPECT_EQ(chart->ownFlags(), 0xFFFFFFFFu);
    EXPECT_EQ(chart->formatDataRange(), "{*,*}..{*,*}");
    ASSERT_NE(chart->annotations(), nullptr);
    Value header;
    chart->annotations()->getCell(1, 0, header);
    EXPECT_STREQ(header.getString(), "0=vertical/1=horizontal");
    // Built without defaults, as a shell for a copy. Its tables are null, so code that walks over
    // charts cannot take them for granted.
    NwChart bare(nullptr, NwObj::modeCopy);
    EXPECT_EQ(bare.ownFlags(), 0u);
    EXPECT_EQ(bare.ownFlags2(), 0u);
    EXPECT_EQ(bare.inputChannels(), nullptr);
    EXPECT_EQ(bare.annotations(), nullptr);
    EXPECT_EQ(bare.colorTable(), nullptr);
}

TEST_F(ChartTest, ADerivedChartSharesTheOriginsTablesAndFollowsWhatItDoesNotOwn) {
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownFlags(), 0u);
    // The tables are shared by pointer and not copied. A change made through one chart is
    // therefore seen by the other.
    EXPECT_EQ(derived->inputChannels(), chart->inputChannels());
    EXPECT_EQ(derived->colorTable(), chart->colorTable());
    auto* grandchild = static_cast<NwChart*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    // Set on the first chart only; it has to pass through the middle one to reach the grandchild.
    chart->setChartType(5);
    EXPECT_EQ(derived->chartType(), 5);
    EXPECT_EQ(grandchild->chartType(), 5) << "each derived chart passes it on";
    // Writing a value makes it the derived chart's own, so the later change of the origin no
    // longer reaches it.
    derived->setMainTitle(u"own");
    chart->setMainTitle(u"origin");
    EXPECT_EQ(derived->mainTitle(), u"own");
    auto* duplicate = static_cast<NwChart*>(chart->cloneObject(NwObj::modeNewClass));
    // Unlike a derived chart, a new class gets tables of its own with equal contents.
    EXPECT_NE(duplicate->inputChannels(), chart->inputChannels());
    EXPECT_NE(duplicate->colorTable(), chart->colorTable());
    EXPECT_EQ(*duplicate->colorTable(), *chart->colorTable());
    // It was never placed in a frame, so nothing else would delete it.
    delete duplicate;
}

TEST_F(ChartTest, AChangeOfTheChannelTableRebuildsTheChannelsOfTheChartsSharingIt) {
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(derived->inputChannels(), chart->inputChannels());
    Value cell;
    cell.setString("EventController.SimTime");
    // The last argument true announces the change. No rebuild is called here, so the second
    // channel shows that the table told both charts by itself.
    chart->inputChannels()->setCell(1, 2, cell, true);
    EXPECT_EQ(chart->channelCount(), 2);
    EXPECT_EQ(derived->channelCount(), 2);
    // Each channel has its own 200 slots, which is the plotter's length when none was set.
    EXPECT_EQ(derived->plotValues().size(), 2u * 200u);
}

TEST_F(ChartTest, ADerivedPlotterBuildsItsChannelsAtTheNextReset) {
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter", "EventController.SimTime"});
    // Derived after the channels of the origin were built. Nothing changes in the shared table
    // afterwards, so there is no announcement and the reset has to do the work.
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    reset();
    EXPECT_EQ(derived->channelCount(), 2);
    // There is one list of times for all channels: 200 entries, not 400.
    EXPECT_EQ(derived->sampleTimes().size(), 200u);
}

TEST_F(ChartTest, SettingTheCurrentCategoryKeepsTheBuffers) {
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    ASSERT_EQ(chart->sampleTimes().size(), 200u);
    // Setting the same category again must not count as a change, otherwise a repeated write from
    // a method would throw away the samples collected so far.
    chart->setCategory(NwChart::plotter);
    EXPECT_EQ(chart->sampleTimes().size(), 200u);
    // A real change empties the buffers, and the XY chart also stops reading the channel table.
    chart->setCategory(NwChart::xyChart);
    EXPECT_TRUE(chart->sampleTimes().empty());
    EXPECT_FALSE(chart->displayFlags() & NwChart::useInputChannels);
}

// The text may be null, which is one of the cases. The second member is the form in which the
// chart writes the range it understood.
struct RangeCase {
    const char* text;
    const char* formatted;
};

class DataRangeTest : public ChartTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(DataRangeTest, ARangeTextIsReadInEitherFormAndAnUnreadableOneIsTheWholeTable) {
    chart->parseDataRange(GetParam().text);
    EXPECT_EQ(chart->formatDataRange(), GetParam().formatted);
}

// A text is taken whole or not at all: "{1,2}..{3}" has a good first half and still gives the
// whole table. The number 2147483648 is one above the largest 32-bit integer and makes the text
// unreadable, whereas -2147483648 is the smallest and still fits. The form with backquotes and
// square brackets is read but written back in braces.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataRangeTest,
    testing::Values(RangeCase{"{1,2}..{*,-1}", "{1,2}..{*,-1}"},
                    RangeCase{"`[3,4]..`[5,6]", "{3,4}..{5,6}"},
                    RangeCase{"{1,2}..{3}", "{*,*}..{*,*}"}, RangeCase{"rows", "{*,*}..{*,*}"},
                    RangeCase{"{1,2147483648}..{3,4}", "{*,*}..{*,*}"},
                    RangeCase{"{-2147483648,2}..{3,4}", "{-2147483648,2}..{3,4}"},
                    RangeCase{nullptr, "{*,*}..{*,*}"}));

struct NumValuesCase {
    std::int32_t asked;
    std::int32_t kept;
};

class NumValuesTest : public ChartTest, public testing::WithParamInterface<NumValuesCase> {};

TEST_P(NumValuesTest, ThePlottersLengthIsClamped) {
    chart->setNumValues(GetParam().asked);
    EXPECT_EQ(chart->numValues(), GetParam().kept);
}

// 10 is raised to 30 and 200000 lowered to 100000, while 500 lies between the limits and stays.
INSTANTIATE_TEST_SUITE_P(Lengths, NumValuesTest,
                         testing::Values(NumValuesCase{10, 30}, NumValuesCase{200000, 100000},
                                         NumValuesCase{500, 500}));

TEST_F(ChartTest, APlotterSamplingAtIntervalsKeepsTheNewestSamples) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    chart->setNumValues(30);
    chart->setSampleMode(NwChart::atIntervals);
    chart->setSampleInterval(1);
    setChannels({"EventController.SimTime"});
    // Sampling once a second from 0 gives 41 samples up to second 40. Only 30 slots exist, so the
    // oldest fall out and the times 11 to 40 remain. The extra half second keeps the last sample
    // clear of the end of the run.
    run(40.5);
    const std::vector<double>& times = chart->sampleTimes();
    ASSERT_EQ(times.size(), 30u);
    EXPECT_DOUBLE_EQ(times.back(), 40);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i] - times[i - 1], 1) << i;
    // The channel reads the simulation time, so each value must equal the time stored beside it.
    // The values are floats and the times doubles, hence the cast.
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_FLOAT_EQ(chart->plotValues()[i], static_cast<float>(times[i])) << i;
    EXPECT_TRUE(chart->displayFlags() & NwChart::plottingTimes) << "every sample was a time";
}

TEST_F(ChartTest, IntervalSamplingEveryZeroSecondsTakesOneSample) {
    chart->setCategory(NwChart::plotter);
    chart->setSampleMode(NwChart::atIntervals);
    // With a distance of zero the next sample would fall on the same instant again and the run
    // could not move on. The chart takes one sample and plans no further event.
    chart->setSampleInterval(0);
    setChannels({"Counter"});
    setCounter(3);
    keepClockRunning();
    run(10);
    EXPECT_EQ(storedPoints(), 1);
    EXPECT_EQ(controller->eventList().findEvent(chart, NwChart::sampleEventType), nullptr);
}

TEST_F(ChartTest, AConstantValueSampledAfterEveryEventTakesNoMoreSlots) {
    keepClockRunning();
    setCounter(7);
    chart->setCategory(NwChart::plotter);
    chart->setSampleMode(NwChart::afterEveryEvent);
    setChannels({"Counter"});
    run(5);
    // The number of points after 5 seconds is compared with the number after 30. An unchanged
    // value moves the last point forward in time and uses no new slot.
    const std::int32_t afterFive = storedPoints();
    runOn(30);
    EXPECT_LE(storedPoints(), 3);
    EXPECT_EQ(storedPoints(), afterFive);
    // Checks the other half: the point did move, so the curve reaches up to now.
    EXPECT_DOUBLE_EQ(chart->sampleTimes().back(), controller->absoluteTime())
        << "the newest point is the last sample";
    EXPECT_FALSE(chart->displayFlags() & NwChart::plottingTimes);
}

// The chart type and the values expected to remain, in the order they were sampled.
struct InstantCase {
    std::uint8_t chartType;
    std::vector<float> stored;
};

class InstantSamplesTest : public ChartTest, public testing::WithParamInterface<InstantCase> {};

// Below type 14 a middle sample stays when it is an extreme, from 14 on when it differs from
// both neighbours; the others give way to the newest.
TEST_P(InstantSamplesTest, SamplesAtOneInstantKeepOnlyTheMiddlesWorthKeeping) {
    chart->setCategory(NwChart::plotter);
    chart->setChartType(GetParam().chartType);
    setChannels({"Counter"});
    reset();
    // All eight values are set without running the model, so they fall on the same instant. The
    // reset before gives the sampling a defined start.
    for (std::int32_t value : {1, 5, 2, 6, 3, 4, 5, 6})
        setCounter(value);
    // Leaves out the unused slots but keeps the order, so the list can be compared directly.
    std::vector<float> stored;
    std::copy_if(chart->plotValues().begin(), chart->plotValues().end(), std::back_inserter(stored),
                 [this](float value) { return value != chart->nullValue(); });
    EXPECT_EQ(stored, GetParam().stored);
}

// The 4 between 3 and 5 is no extreme and is gone for type 2. The 5 between 1 and 2 is a peak and
// the 2 after it a trough, so both stay. For type 14 each value differs from its neighbours, and
// all eight are kept.
INSTANTIATE_TEST_SUITE_P(ChartTypes, InstantSamplesTest,
                         testing::Values(InstantCase{2, {5, 2, 6, 3, 5, 6}},
                                         InstantCase{14, {1, 5, 2, 6, 3, 4, 5, 6}}));

TEST_F(ChartTest, AHistogramAccumulatesTheTimeOfEachClassAndLeavesPausesOut) {
    keepClockRunning();
    setCounter(0);
    chart->setCategory(NwChart::histogram);
    // Start 0, no fixed number of classes and a width of 10. With 0 as the number the classes grow
    // as needed: class 1 holds values from 0 and class 2 those from 10, where the 15 falls.
    chart->setHistogramClasses(0, 0, 10);
    setChannels({"Counter"});
    run(10);
    setCounter(15);
    runOn(30);
    // From second 30 to 40 nothing is collected. The value 15 holds from second 10 to 50, and with
    // those 10 seconds left out 30 are counted.
    chart->setCollectData(false);
    runOn(40);
    chart->setCollectData(true);
    runOn(50);
    // Books the time since the last change, which otherwise would still be missing from the class
    // of the current value.
    chart->sampleHistogram();
    ASSERT_EQ(chart->numClasses(), 2) << "the classes grew to the value";
    const std::vector<double>& times = chart->classTimes();
    // Two classes plus one entry for values below the first and one for values above the last.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_DOUBLE_EQ(times[1], 10) << "class 1 from 0 to 10 s";
    EXPECT_DOUBLE_EQ(times[2], 30) << "class 2 from 10 to 50 s without the pause";
    // The start moved on by the 10 seconds of the pause, so now minus start is 40, the sum of the
    // 10 and 30 seconds counted.
    EXPECT_DOUBLE_EQ(chart->histogramStart(), 10);
}

// The cells of a table as text, row by row, from the row-name column on.
std::vector<std::string> tableRows(const Table& table, std::int32_t firstColumn) {
    // Joins the cells of each row with a bar. An empty cell adds nothing between its bars, so a
    // missing value is seen as a gap and does not shift the others. Row 0 with the headings is
    // left out.
    std::vector<std::string> rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        std::string line;
        for (std::int32_t column = firstColumn; column <= table.lastUsedColumn(); ++column) {
            Value cell;
            table.getCell(column, row, cell);
            char text[64] = "";
            if (cell.getKind() != Value::kindVoid)
                cell.printOn(text, sizeof text);
            line += std::string(column > firstColumn ? "|" : "") + text;
        }
        rows.push_back(line);
    }
    return rows;
}

TEST_F(ChartTest, AHistogramPutsItsClassesIntoATableInPercentOfTheTimeCounted) {
    keepClockRunning();
    setCounter(1);
    chart->setCategory(NwChart::histogram);
    // Two fixed classes of width 5 starting at 0. The counter is 1 for 10 seconds and 7 for the
    // following 30, so the shares are 10 / 40 = 25 percent and 30 / 40 = 75 percent. The rows for
    // values below and above are written even though they are zero.
    chart->setHistogramClasses(0, 2, 5);
    setChannels({"Counter"});
    run(10);
    setCounter(7);
    runOn(40);
    Table table(nullptr, List::copyMode);
    Value stale;
    stale.setString("old");
    // Far outside the area the chart fills. If the table were not cleared first, more rows and
    // columns would appear in the result.
    table.setCell(3, 9, stale, false);
    chart->putValuesIntoTable(table);
    const std::vector<std::string> expected = {"<0|0", "0|25", "5|75", ">=10|0"};
    EXPECT_EQ(tableRows(table, 0), expected);
}

TEST_F(ChartTest, APlotterPutsItsSamplesFromTheFirstWithAValueIntoATable) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    chart->setSampleMode(NwChart::atIntervals);
    chart->setSampleInterval(10);
    setChannels({"Counter"});
    setCounter(4);
    // Samples fall on 0, 10 and 20 seconds. The plotter has many more slots, but those without a
    // value are left out, so three rows come out.
    run(25);
    Table table(nullptr, List::copyMode);
    chart->putValuesIntoTable(table);
    const std::vector<std::string> rows = tableRows(table, 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"4", "4", "4"}));
    Value time;
    // Column 1 holds the time of the sample as a value of kind time, and the channels follow from
    // column 2 on.
    table.getCell(1, 3, time);
    EXPECT_EQ(time.getKind(), Value::kindTime);
    EXPECT_DOUBLE_EQ(time.getNumber(), 20);
}

TEST_F(ChartTest, HistogramClassesStartAtTheFirstIntervalAndStopAtTheFixedCount) {
    chart->setCategory(NwChart::histogram);
    // Three classes of width 5 from 10 on: 10 to below 15 is class 1, 15 to below 20 class 2 and
    // 20 to below 25 class 3. Index 0 collects what lies below and index 4 what lies above. A
    // bound belongs to the class it opens, so 15 gives 2 and 25 already gives 4.
    chart->setHistogramClasses(10, 3, 5);
    setChannels({"Counter"});
    const struct {
        std::int32_t value;
        std::int32_t classIndex;
    } cases[] = {{10, 1}, {9, 0}, {14, 1}, {15, 2}, {24, 3}, {25, 4}, {1000, 4}};
    for (const auto& c : cases) {
        setCounter(c.value);
        chart->classifyChannel(0);
        EXPECT_EQ(chart->classIndexes()[0], c.classIndex) << c.value;
    }
}

TEST_F(ChartTest, AGrowingHistogramStopsAtTenThousandClasses) {
    chart->setCategory(NwChart::histogram);
    setChannels({"Counter"});
    // Far more classes would be needed for this value than the limit allows. Growing stops at the
    // limit and the value goes to the entry behind the last class, so memory does not follow the
    // size of a value.
    setCounter(50000);
    chart->classifyChannel(0);
    EXPECT_EQ(chart->numClasses(), NwChart::maxClasses);
    EXPECT_EQ(chart->classIndexes()[0], NwChart::maxClasses + 1);
}

TEST_F(ChartTest, HistogramClassesFromMethodsAreHeldWithinTheirLimits) {
    chart->setCategory(NwChart::histogram);
    setChannels({"Counter"});
    // Covers a number above the limit, one too large for any integer, a negative one and an
    // ordinary one. A count of 0 stands for growing classes, and then one class still exists,
    // hence the max with 1.
    const struct {
        const char* text;
        std::int32_t count;
    } cases[] = {{"2e9", NwChart::maxClasses}, {"1e300", NwChart::maxClasses}, {"-5", 0}, {"7", 7}};
    for (const auto& c : cases) {
        runText(std::string(".Model.Chart.NumIntervals := ") + c.text);
        EXPECT_EQ(chart->numIntervals(), c.count) << c.text;
        EXPECT_EQ(chart->numClasses(), std::max(c.count, 1)) << c.text;
    }
    // A width of 0 could not sort values into classes, so the chart falls back to 1.
    runText(".Model.Chart.StepSize := 0");
    EXPECT_EQ(chart->classWidth(), 1.0);
    runText(".Model.Chart.NumValues := -1e300");
    EXPECT_EQ(chart->numValues(), NwChart::minNumValues);
}

TEST_F(ChartTest, ClassAndSampleCountsReadFromAFileAreHeldWithinTheirLimits) {
    chart->setCategory(NwChart::histogram);
    setChannels({"Counter"});
    // Puts counts into the text that the chart itself would not write. Reading must apply the same
    // limits as writing from a method does.
    reload([](std::string& text) {
        replaceChartLine("xScaleIvl -1 -1 0 -7 1")(text);
        // Read after the class count, the sample count sets it.
        replaceChartLine("numIvls 1")(text);
        // The line was first turned into a known text and is now exchanged for another keyword in
        // the same place. The 10 characters are the newline and "numIvls 1", so the line end
        // stays.
        const std::size_t at = text.find("\nnumIvls 1", text.find("\nNwChart {"));
        text.replace(at, 10, "\nnumVals -3");
    });
    // The reload built a new model, and the old pointer no longer belongs to it.
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->numIntervals(), 0);
    EXPECT_EQ(chart->numValues(), NwChart::minNumValues);
    // The exact number of classes is left open; what matters is that it stays within the limits.
    EXPECT_GE(chart->numClasses(), 0);
    EXPECT_LE(chart->numClasses(), NwChart::maxClasses);
}

TEST_F(ChartTest, APlotterScrollsToTheFirstWindowEndNotBeforeNow) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    chart->setSampleMode(NwChart::atIntervals);
    chart->setSampleInterval(1);
    setChannels({"Counter"});
    // A step of 6 tenths of a twelfth of the hour: 180 seconds.
    reload(replaceChartLine("viewIvl 3600 6"));
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    run(10000.5);
    // The window end moves in whole steps of 180 seconds from 3600. After 35 steps it stands at
    // 9900, which is before 10000.5, so the 36th step to 10080 is needed.
    EXPECT_DOUBLE_EQ(chart->scrollTime(), 3600 + 36 * 180);
}

TEST_F(ChartTest, AViewIntervalAndFeedRateReadFromAFileKeepThePlotterMovingOn) {
    // What is read and what the chart then writes. An interval of -5 becomes 60, a step of 0
    // becomes 1 and a step of 500 becomes 120, while values within the limits stay as they were
    // read.
    const struct {
        const char* read;
        const char* written;
    } cases[] = {{"viewIvl -5 60", "\nviewIvl 60 60\n"},
                 {"viewIvl 100 0", "\nviewIvl 100 1\n"},
                 {"viewIvl 100 500", "\nviewIvl 100 120\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        chart->setCategory(NwChart::plotter);
        chart->setSampleMode(NwChart::atIntervals);
        chart->setSampleInterval(1);
        setChannels({"Counter"});
        reload(replaceChartLine(c.read));
        chart = chartAfterReload();
        ASSERT_NE(chart, nullptr);
        // This second reload is done for its text, but it also replaces the model again. The chart
        // has to be looked up once more before it is used.
        EXPECT_NE(reload().find(c.written), std::string::npos);
        chart = chartAfterReload();
        ASSERT_NE(chart, nullptr);
        // Scrolling repeats its step until the window end has passed the present. With a step of 0
        // it would never arrive, so reaching the next line is part of the check.
        chart->samplePlotter();
        EXPECT_GE(chart->scrollTime(), 0);
    }
}

TEST_F(ChartTest, APlotterWrittenAndReadKeepsItsSamplesAndWritesTheSameText) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    chart->setNumValues(30);
    chart->setSampleMode(NwChart::atIntervals);
    chart->setSampleInterval(2);
    // The quotation marks in the title must be written so that reading does not end the text at
    // them.
    chart->setMainTitle(u"Zeit \"eins\"");
    setChannels({"EventController.SimTime", "Counter"});
    run(20);
    const std::vector<float> values = chart->plotValues();
    // Returns the text that was written and leaves the model read back from it. Writing that model
    // again must give the same text, so nothing is lost or added on the way.
    const std::string first = reload();
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->plotValues(), values);
    EXPECT_EQ(chart->mainTitle(), u"Zeit \"eins\"");
    EXPECT_EQ(chart->channelCount(), 2);
    EXPECT_EQ(reload(), first);
    EXPECT_NE(first.find("\ntimesArr 30 "), std::string::npos);
}

TEST_F(ChartTest, AHistogramWrittenAndReadRestoresItsClassesInTheirPlaces) {
    keepClockRunning();
    setCounter(4);
    chart->setCategory(NwChart::histogram);
    chart->setHistogramClasses(0, 3, 2);
    setChannels({"Counter", "EventController.SimTime"});
    run(5);
    // Books the time up to now before the copies are taken. Writing would otherwise be compared
    // with a state that still lacks the last stretch.
    chart->sampleHistogram();
    const std::vector<double> times = chart->classTimes();
    const std::vector<std::int32_t> indexes = chart->classIndexes();
    // Three classes and the two outer entries make 5 for each channel, and 10 for the two channels
    // together.
    ASSERT_EQ(times.size(), 10u);
    const std::string first = reload();
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->classTimes(), times);
    EXPECT_EQ(chart->classIndexes(), indexes);
    EXPECT_EQ(reload(), first);
}

TEST_F(ChartTest, AChartThatOwnsNothingWritesOnlyItsWindowPlace) {
    // The derived chart is placed and changed in nothing, so all its settings still come from the
    // origin.
    place(chart->cloneObject(NwObj::modeDerive), "Derived");
    const std::string written = reload();
    // Searches backwards from the name, because the origin's block comes with the same keyword and
    // would be found first from the front.
    const std::size_t start = written.rfind("\nNwChart {", written.find("Derived"));
    ASSERT_NE(start, std::string::npos);
    const std::size_t place = written.find("\nwpos", start);
    // The 21 characters reach from the newline before the keyword to the closing brace. If the
    // chart wrote anything after its window place, the brace would not follow directly.
    EXPECT_EQ(written.substr(place, 21), "\nwpos 50 50 200 200\n}") << "nothing follows";
    const std::string before = written.substr(start, place - start);
    for (const char* keyword : {"\nDataList", "\nrange", "\ncollects", "\nszFrm", "\nactive"})
        EXPECT_EQ(before.find(keyword), std::string::npos) << keyword;
}

TEST_F(ChartTest, APlotterWithoutChannelsWritesEmptyBuffers) {
    chart->setCategory(NwChart::plotter);
    const std::string text = reload();
    // The counts are written even when they are 0, and the block closes right behind them. Reading
    // has to take the zeros as empty buffers and not look for numbers.
    EXPECT_NE(text.find("\ntimesArr 0\nyBuffer 0\n}"), std::string::npos);
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->category(), NwChart::plotter);
    EXPECT_TRUE(chart->sampleTimes().empty());
}

TEST_F(ChartTest, OlderKeywordFormsAreRead) {
    // Adds keywords in older forms to a chart the current code has written, so the reader meets
    // both in one block.
    reload([](std::string& text) {
        // Behind the chart's last keyword, so that nothing it owns comes after.
        const std::size_t last = text.find("\nreApply", text.find("\nNwChart {"));
        const std::size_t at = text.find('\n', last + 1);
        // Three words give the resource types as single bits: the first and third are true, 1 + 4
        // = 5, which is the form written again at the end. In the colours the count 6 covers four
        // zeros and two series. The top byte of a series holds the marker position and the line
        // style: 0x30 is position 3 with style 0, and 0x51 is position 5 with style 1.
        text.insert(at, "\nlegend 0\nresourceTypes True False True\nlfont 13"
                        "\ncolors 6 0 0 0 0 300000ff 5100ff00\nxscale (2,7)\nhost \"pc\"");
    });
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->displayFlags() & NwChart::legendMask, 1u) << "legend 0 is no legend";
    EXPECT_EQ(chart->labelFont().index, 8) << "13 mod 8, with bit 2 set plus 3";
    EXPECT_EQ(chart->labelFont().style, 1);
    const ChartColorTable& colors = *chart->colorTable();
    ASSERT_EQ(colors.seriesCount(), 2);
    // The top byte was used for marker and line style and is replaced by FF, so the colour is
    // opaque.
    EXPECT_EQ(colors.color(0), 0xFF0000FFu);
    EXPECT_EQ(colors.lineStyle(0), 0);
    EXPECT_EQ(colors.marker(0), 8) << "map position 3 (9), stored minus 1";
    EXPECT_EQ(colors.color(1), 0xFF00FF00u);
    EXPECT_EQ(colors.lineStyle(1), 1);
    EXPECT_EQ(colors.marker(1), 3) << "map position 5 (4)";
    const std::string again = reload();
    EXPECT_NE(again.find("\nresourceTypes 5", again.find("\nNwChart {")), std::string::npos);
}

TEST_F(ChartTest, BuffersWhoseCountsDoNotFitAreDroppedOnReading) {
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    reload([](std::string& text) {
        const std::size_t at = text.find("\ntimesArr", text.find("\nNwChart {"));
        // Replaces all up to the closing brace. The first count says 40 but three numbers follow;
        // the second says 7, which fits neither its four numbers nor the 40 times.
        text.replace(at, text.find("\n}", at) - at, "\ntimesArr 40 1 2 3\nyBuffer 7 1 2 3 4");
    });
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    const std::vector<double>& times = chart->sampleTimes();
    // The length 40 is kept while the numbers are not. The buffers are filled as after a reset:
    // equal times and null values.
    ASSERT_EQ(times.size(), 40u) << "made anew for the channel";
    EXPECT_EQ(std::count(times.begin(), times.end(), times.front()), 40) << "all at the reset";
    EXPECT_EQ(chart->plotValues(), std::vector<float>(40, chart->nullValue()));
}

TEST_F(ChartTest, MethodsSetTheChannelsAndSettingsAndReadTheCollectedValues) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    // The 10 asked for comes back as 30, the smallest length. Filling the channel table is
    // announced, so the channel exists without a rebuild being called. The title has a letter
    // outside ASCII, which must survive the way into the chart and back.
    const std::vector<std::string> set = runText(".Model.Chart.InputChannels[1,1] := \"Counter\"\n"
                                                 ".Model.Chart.NumValues := 10\n"
                                                 ".Model.Chart.SampleInterval := 5\n"
                                                 ".Model.Chart.Title := \"Läufe\"\n"
                                                 "print .Model.Chart.NumValues\n"
                                                 "print .Model.Chart.UseInputChannels\n"
                                                 "print .Model.Chart.Title");
    EXPECT_EQ(set, (std::vector<std::string>{"30", "true", "Läufe"}));
    EXPECT_EQ(chart->channelCount(), 1) << "the changed channel table rebuilt the channels";
    EXPECT_EQ(chart->mainTitle(), u"Läufe");
    EXPECT_TRUE(chart->ownFlags() & NwChart::ownMainTitle);
    // The counter is set before the run and does not change during it, so on-change sampling adds
    // nothing while the model runs.
    setCounter(6);
    run(12);
    const std::vector<std::string> put = runText("var t: table\n"
                                                 ".Model.Chart.update\n"
                                                 ".Model.Chart.putValuesIntoTable(t)\n"
                                                 "print t.YDim\n"
                                                 "print t[2, t.YDim]");
    EXPECT_EQ(put, (std::vector<std::string>{"1", "6"}))
        << "on change nothing changed during the run; update took the one sample";
}

TEST_F(ChartTest, WithoutChartWindowsOpeningDoesNothing) {
    // No window layer is installed here. The chart must cope with that, since charts also live in
    // models run without a display.
    chart->openChartWindow();
    EXPECT_FALSE(chart->hasWindow());
}

TEST_F(ChartTest, ClosingTheWindowKeepsItsPlaceForTheNextOpening) {
    // From here to the end of the test this object plays the window layer and logs each call as a
    // line of text.
    RecordingChartWindows windows;
    chart->openChartWindow();
    ASSERT_TRUE(chart->hasWindow());
    ASSERT_EQ(windows.created.size(), 1u);
    EXPECT_EQ(windows.created[0].x, 50);
    EXPECT_EQ(windows.created[0].width, 200);
    EXPECT_EQ(windows.kinds[0], IChartWindows::DisplayKind::window);
    EXPECT_EQ(windows.refreshes(), 1);
    // Closing asks the window for its place before it is destroyed. The recorder reports a place
    // other than the one it was created with, so the second opening shows whether the chart
    // remembered it.
    chart->closeChartWindow();
    EXPECT_FALSE(chart->hasWindow());
    EXPECT_EQ(windows.destroyed, 1);
    chart->openChartWindow();
    ASSERT_EQ(windows.created.size(), 2u);
    EXPECT_EQ(windows.created[1].x, 300);
    EXPECT_EQ(windows.created[1].height, 250);
    // Closes the window before the recorder goes out of scope.
    chart->closeChartWindow();
}

TEST_F(ChartTest, TheThreeDViewGetsThePictureOfAWindowMadeForItInMetresOfItsFrame) {
    double width = 0;
    double height = 0;
    ImageFile::Picture picture;
    // The size is delivered even when there is no picture, so the 3D view can still lay out the
    // area.
    EXPECT_FALSE(chart->getChartBitmap(width, height, picture)) << "no chart windows, no picture";
    EXPECT_GT(width, 0);
    EXPECT_DOUBLE_EQ(width / chart->frameWidth(), height / chart->frameHeight())
        << "both sides at the frame's scale";

    RecordingChartWindows windows;
    ASSERT_TRUE(chart->getChartBitmap(width, height, picture));
    ASSERT_EQ(windows.kinds.size(), 1u);
    // The window is made for the picture alone, with its own display kind, although the chart is
    // not open on the screen.
    EXPECT_EQ(windows.kinds[0], IChartWindows::DisplayKind::bitmapFor3D);
    EXPECT_EQ(picture.width, chart->frameWidth());
    EXPECT_EQ(picture.height, chart->frameHeight());
    EXPECT_TRUE(windows.called("drawMemPicture 0 0 " + std::to_string(chart->frameWidth())));
    ASSERT_TRUE(chart->getChartBitmap(width, height, picture));
    EXPECT_EQ(windows.created.size(), 1u) << "the next picture comes from the same window";
    chart->closeChartWindow();
}

TEST_F(ChartTest, ShowOpensTheWindowOnceAndThenBringsItToTheTop) {
    RecordingChartWindows windows;
    // The command both opens and raises: without a window it creates one, and with one it brings
    // that to the front.
    EXPECT_TRUE(chart->handleMenuCommand(NwChart::showCommand));
    ASSERT_TRUE(chart->hasWindow());
    EXPECT_EQ(windows.broughtToTop, 0);
    EXPECT_TRUE(chart->handleMenuCommand(NwChart::showCommand));
    EXPECT_EQ(windows.created.size(), 1u) << "no second window";
    EXPECT_EQ(windows.destroyed, 0);
    EXPECT_EQ(windows.broughtToTop, 1);
    chart->closeChartWindow();
}

TEST_F(ChartTest, SamplesQueueOneRedrawUntilTheTimerDrawsTheQueuedCharts) {
    RecordingChartWindows windows;
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    chart->openChartWindow();
    // Opening has already drawn the chart, so the counts are compared with this value and not with
    // zero.
    const int drawn = windows.refreshes();
    setCounter(1);
    setCounter(2);
    // Two samples, but the chart is queued once and the timer started once. This keeps a fast run
    // from drawing at every sample.
    EXPECT_EQ(windows.timerStarts, 1);
    EXPECT_EQ(windows.refreshes(), drawn) << "nothing drawn before the timer";
    EXPECT_TRUE(NwChart::redrawQueuedCharts());
    EXPECT_EQ(windows.refreshes(), drawn + 1);
    // The queue is empty now, and the result tells the timer that it has nothing left to do.
    EXPECT_FALSE(NwChart::redrawQueuedCharts()) << "the timer may stop";
    chart->closeChartWindow();
}

TEST_F(ChartTest, TheTimerRebuildsThe3DPictureOfEachChartItDrew) {
    RecordingChartWindows windows;
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    auto* idle = add<NwChart>("Idle");
    AutoGraphicRecorder view;
    // Binds the chart to a counterpart in the recorded 3D view and returns it, so that the
    // rebuilds can be told apart by chart.
    GraphObject* shown = view.bind(*chart);
    view.bind(*idle);
    chart->openChartWindow();
    setCounter(1);
    setCounter(2);
    EXPECT_TRUE(view.rebuilds.empty()) << "nothing before the timer";
    EXPECT_TRUE(NwChart::redrawQueuedCharts());
    // Two changes lead to one rebuild, and the idle chart, bound but never queued, has none.
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}))
        << "once, at once outside a run, and not for a chart that was not queued";
    chart->closeChartWindow();
}

TEST_F(ChartTest, RedrawingAllChartsDrawsThoseShownThatCollectAndDropsTheQueue) {
    RecordingChartWindows windows;
    AutoGraphicRecorder view;
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    // Three charts that must be passed over: one open but not collecting, one whose window was
    // closed again, and one that never had a window.
    auto* resting = add<NwChart>("Resting");
    auto* closed = add<NwChart>("Closed");
    auto* never = add<NwChart>("Never");
    GraphObject* shown = view.bind(*chart);
    for (NwChart* other : {resting, closed, never})
        view.bind(*other);
    for (NwChart* opened : {chart, resting, closed})
        opened->openChartWindow();
    resting->setCollectData(false);
    closed->closeChartWindow();
    setCounter(1);
    // Clears what the preparations caused. The counter change has queued the first chart, which is
    // the queue entry that has to disappear.
    view.rebuilds.clear();
    const int drawn = windows.refreshes();
    NwChart::redrawAllCharts();
    EXPECT_EQ(windows.refreshes(), drawn + 1) << "one chart shown that collects";
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}));
    // Redrawing all charts includes the queued ones, so drawing them again from the timer would be
    // wasted work.
    EXPECT_FALSE(NwChart::redrawQueuedCharts()) << "nothing left for the timer";
    for (NwChart* opened : {chart, resting})
        opened->closeChartWindow();
}

TEST_F(ChartTest, TheEndOfARunRedrawsTheChartsShown) {
    RecordingChartWindows windows;
    keepClockRunning();
    chart->openChartWindow();
    const int drawn = windows.refreshes();
    run(5);
    EXPECT_GT(windows.refreshes(), drawn);
    const int afterRun = windows.refreshes();
    // A start and a stop without a run of the model in between. The stop must not draw the chart
    // both for the end and for an entry still in the queue, hence exactly one.
    controller->start(true);
    controller->stop();
    EXPECT_EQ(windows.refreshes(), afterRun + 1) << "a stop draws the chart once";
    chart->closeChartWindow();
}

TEST_F(ChartTest, AFrameLeftByThe3DViewRedrawsItsChartsAndThoseOfItsFramesWithoutWindow) {
    RecordingChartWindows windows;
    AutoGraphicRecorder view;
    auto* cell = add<Network>("Cell");
    auto* inner = namedBlock<NwChart>("Inner");
    // The chart inside the inner frame checks that the search goes down into frames and does not
    // stop at the charts of the outer one.
    ASSERT_TRUE(cell->insertChild(inner, false));
    GraphObject* shown = view.bind(*chart);
    GraphObject* innerShown = view.bind(*inner);
    // This chart has no window and must appear neither in the refreshes nor in the rebuilds.
    view.bind(*add<NwChart>("Closed"));
    chart->openChartWindow();
    inner->openChartWindow();
    const int drawn = windows.refreshes();
    NwChart::redrawChartsOfFrameLeftIn3D(*frame);
    EXPECT_EQ(windows.refreshes(), drawn + 2);
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false},
                                                                        {innerShown, true, false}}))
        << "each chart shown, at once outside a run";

    RecordingWindows frameWindows;
    FrameWindows::install(&frameWindows);
    // With its own window open the inner frame counts as shown in 2D, so its chart is left to that
    // window and only the outer chart is redrawn.
    ASSERT_TRUE(cell->openDialog(false));
    view.rebuilds.clear();
    NwChart::redrawChartsOfFrameLeftIn3D(*frame);
    EXPECT_EQ(view.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}))
        << "the cell's window shows its chart";
    ASSERT_TRUE(frame->openDialog(false));
    view.rebuilds.clear();
    NwChart::redrawChartsOfFrameLeftIn3D(*frame);
    EXPECT_TRUE(view.rebuilds.empty()) << "the frame's window shows its charts";
    // The frame windows are closed while the recorder is still installed, and the recorder is
    // removed afterwards because it is a local of this test.
    for (Network* shownIn2D : {cell, frame})
        shownIn2D->closeDialog();
    FrameWindows::install(nullptr);
    for (NwChart* opened : {chart, inner})
        opened->closeChartWindow();
}

TEST_F(ChartTest, AChartWhoseWindowWasOpenOpensItAgainAfterReading) {
    RecordingChartWindows windows;
    chart->openChartWindow();
    const std::string text = reload();
    // The place is the one the recording window reports, not the 50 50 200 200 the chart started
    // with. Writing therefore asks the open window.
    EXPECT_NE(text.find("\nactive 1\nwpos 300 200 400 250"), std::string::npos);
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->hasWindow());
    EXPECT_EQ(windows.created.back().x, 300);
    chart->closeChartWindow();
}

// Member writes, what they read back and the call the chart's window got at the next redraw.
struct MemberCase {
    const char* assignment;
    const char* read;
    const char* expected;
    // Empty for a setting the window is not told of directly.
    const char* call;
};

class ChartMemberTest : public ChartTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(ChartMemberTest, AWriteReadsBackAndReachesTheWindow) {
    const MemberCase& c = GetParam();
    RecordingChartWindows windows;
    chart->openChartWindow();
    // Opening has sent all properties once. Without clearing the log, a call from that time could
    // pass for the effect of the write.
    windows.log.clear();
    // Write and read are one method text, so the read comes right after the write in the same run.
    const std::vector<std::string> printed =
        runText(std::string(".Model.Chart.") + c.assignment + "\nprint .Model.Chart." + c.read);
    EXPECT_EQ(printed, std::vector<std::string>{c.expected});
    if (*c.call) {
        EXPECT_TRUE(windows.called(c.call)) << c.call;
    }
    EXPECT_TRUE(windows.called("setType ")) << "a changed setting sends the properties";
    chart->closeChartWindow();
}

// Values outside a setting's range are brought into it: 300 grid lines become 255, a height of 80
// becomes 50 and feed rates end at 0.1 and 12. The rotation wraps at 16 bits, 70000 - 65536 =
// 4464. A scale whose lower end is above its upper one turns back to automatic. Colours reach the
// window with red in the lowest byte and the opacity on top, so an opacity of 128 shows as 80.
// Colour 7 is beyond the three defaults, and the series between are filled up.
INSTANTIATE_TEST_SUITE_P(
    Settings, ChartMemberTest,
    ::testing::Values(
        MemberCase{"Title := \"Läufe\"", "Title", "Läufe", "setTitle Läufe"},
        MemberCase{"Subtitle := \"Woche\"", "Subtitle", "Woche", "setSubtitle Woche"},
        MemberCase{"XLabel := \"Zeit\"", "XLabel", "Zeit", "setXAxisLabel Zeit"},
        MemberCase{"YLabel := \"Teile\"", "YLabel", "Teile", "setYAxisLabel Teile"},
        MemberCase{"ZLabel := \"Tiefe\"", "ZLabel", "Tiefe", "setZAxisLabel Tiefe"},
        MemberCase{"XLog := true", "XLog", "true", "setXLogScale 1"},
        MemberCase{"YLog := true", "YLog", "true", "setYLogScale 1"},
        MemberCase{"XGrid := true", "XGrid", "true", "setGridEnable 1 0"},
        MemberCase{"YGrid := true", "YGrid", "true", "setGridEnable 0 1"},
        MemberCase{"Legend := false", "Legend", "false", "setLegendLocation 1"},
        MemberCase{"UseMetricPrefix := false", "UseMetricPrefix", "false",
                   "setMetricPrefixes none"},
        MemberCase{"GapWhenNull := false", "GapWhenNull", "false", "setNullData -999999 0"},
        MemberCase{"NullValue := -1", "NullValue", "-1", "setNullData -1 1"},
        MemberCase{"YScaleMin := 5", "YScaleMin", "5", "setYScale 5 -1e+308"},
        MemberCase{"XScaleMax := 40", "XScaleMax", "40", ""},
        MemberCase{"DataInColumn := true", "DataInColumn", "true", ""},
        MemberCase{"Scrollbar := true", "Scrollbar", "true", ""},
        MemberCase{"Accumulated := true", "Accumulated", "true", ""},
        MemberCase{"StepCurve := true", "StepCurve", "true", ""},
        MemberCase{"GraphTable := \"table\"", "GraphTable", "Table", "setShowGraphOrTable 2"},
        MemberCase{"Mode := \"every event\"", "Mode", "Every Event", ""},
        MemberCase{"Sampler := true", "Mode", "Sample", ""},
        MemberCase{"Category := \"xy-diagramm\"", "Category", "XY Chart", "setType 2 1 1"},
        MemberCase{"TitleFont := \"verdana\"", "TitleFont", "Verdana", "setTitleFont Verdana 4"},
        MemberCase{"setTableFont(0, 3)", "TableFont", "Verdana", "setTableFont Verdana 2"},
        MemberCase{"setTitleFont(2, true, false, 3)", "TitleFont", "Courier New",
                   "setTitleFont Courier New 2 0 1"},
        MemberCase{"XGridLines := 300", "XGridLines", "255", "setNumLabels 255 0"},
        MemberCase{"YGridLineInterval := -2", "YGridLineInterval", "0", "setNumLabels 25 0"},
        MemberCase{"Rotation := 70000", "Rotation", "4464", "setCamera 4464 15"},
        MemberCase{"Height := 80", "Height", "50", "setCamera 180 50"},
        MemberCase{"FeedRate := 0.05", "FeedRate", "0.1", ""},
        MemberCase{"FeedRate := 20", "FeedRate", "12", ""},
        MemberCase{"scaling := \"*..100\"", "scaling", "1e+308..100", "setYScale 1e+308 100"},
        MemberCase{"scaling := \"5..3\"", "scaling", "1e+308..-1e+308", "setYScale 1e+308 -1e+308"},
        MemberCase{"setRGB(2, 255, 0, 0)", "getRValue(2)", "255",
                   "setColors FF0000FF FF0000FF FFFF4628"},
        MemberCase{"setRGB(7, 0, 0, 255, 128)", "getBValue(7)", "255",
                   "setColors FF0000FF FF00EE00 FFFF4628 FF808000 FF808000 FF808000 80FF0000"},
        MemberCase{"setRGB(-3, 0, 0, 9)", "getBValue(-3)", "9", "setSpecialColors FF090000"},
        MemberCase{"markers := true", "markers", "false", ""},
        MemberCase{"LabelFont.Size := 6", "LabelFont.Size", "6", "setLabelFont Arial 5"},
        MemberCase{"LabelFont.Größe := 9", "LabelFont.Size", "1", "setLabelFont Arial 0"},
        MemberCase{"TitleFont.Fett := true", "TitleFont.Bold", "true", "setTitleFont Arial 4 1 0"},
        MemberCase{"SubtitleFont.Italic := true", "SubtitleFont.kursiv", "true",
                   "setSubtitleFont Arial 0 1"},
        MemberCase{"TableFont.Bold := true", "TableFont", "Arial", ""},
        MemberCase{"ChartType := \"pie\"", "ChartType", "Pie", "setType 5 1 0"},
        MemberCase{"ChartType := \"XY line graph\"", "ChartType", "Line", "setType 4 1 0"},
        MemberCase{"Diagrammtyp := \"balken prozentual\"", "ChartType", "Percentage Bar",
                   "setType 13 1 0"},
        MemberCase{"Grafikmodus := \"Linien\"", "graphicsMode", "Line", "setType 4 1 0"},
        MemberCase{"LegendLocation := \"top inside\"", "LegendLocation", "Top Inside",
                   "setLegendLocation 8"},
        MemberCase{"Legend := false", "LegendLocation", "None", "setLegendLocation 1"},
        MemberCase{"LegendenPosition := \"links\"", "Legend", "true", "setLegendLocation 3"},
        MemberCase{"Effect := \"gradient\"", "Effekt", "Gradient", "setType 2 4 0"},
        MemberCase{"setLineStyle(2, \"_ _ _ _ _ _\", \"Thick\")", "ChartType", "Bar",
                   "setLineStyles 5 24 5"},
        MemberCase{"setzeLinienart(1, \"_ . _ . _ . _\", \"Hairline\", \"Hexagon\")", "ChartType",
                   "Bar", "setPointTypes 2 73 5 7"},
        MemberCase{"setLineStyle(5, \"_________\", \"Extra heavy\")", "getRValue(5)", "0",
                   "setLineStyles 5 5 5 0 11"},
        MemberCase{"columnwise := true", "DataInColumn", "true", ""}));

// Writes the chart refuses, with the message each gives.
struct RefusedCase {
    // What follows the chart's path in the method, and a part of the message it must give.
    const char* statement;
    const char* message;
};

class ChartRefusalTest : public ChartTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ChartRefusalTest, AnInvalidWriteOrCallStopsWithItsMessage) {
    const RefusedCase& c = GetParam();
    // The state before the call. A refusal must come before any change, so both values are
    // compared again afterwards.
    const std::uint32_t colour = chart->colorTable()->color(0);
    const std::uint8_t category = chart->category();
    const std::vector<std::string> printed =
        runText(std::string(".Model.Chart.") + c.statement + "\nprint \"not reached\"");
    // The message is read from the first line, so there has to be one.
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find(c.message), std::string::npos) << printed[0];
    // The second statement must not run: a refused write stops the method and does not merely
    // report.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "not reached"), 0);
    EXPECT_EQ(chart->colorTable()->color(0), colour);
    EXPECT_EQ(chart->category(), category);
}

// Some refusals depend on the chart's state: Plotter is a valid category but is offered only with
// input channels, and Scatter or Flat need another category or chart type. A new chart has three
// colours, so reading number 4 fails. Colour parts end at 255, so 256 is refused with the number
// of its argument. The outputs of getLineStyle must be variables, which string constants are not.
INSTANTIATE_TEST_SUITE_P(
    Refused, ChartRefusalTest,
    ::testing::Values(RefusedCase{"Category := \"Plotter\"", "out of allowed range"},
                      RefusedCase{"GraphTable := \"Torte\"", "out of allowed range"},
                      RefusedCase{"TitleFont := \"Wingdings\"", "out of allowed range"},
                      RefusedCase{"getRValue(4)", "out of allowed range"},
                      RefusedCase{"setRGB(5001, 0, 0, 0)", "argument 1"},
                      RefusedCase{"setRGB(1, 256, 0, 0)", "argument 2"},
                      RefusedCase{"setRGB(1, 0, 0, 300)", "argument 4"},
                      RefusedCase{"ChartType := \"Torte3\"", "out of allowed range"},
                      RefusedCase{"ChartType := \"Scatter\"", "out of allowed range"},
                      RefusedCase{"Effect := \"Flat\"", "out of allowed range"},
                      RefusedCase{"LegendLocation := \"Middle\"", "out of allowed range"},
                      RefusedCase{"setLineStyle(0, \"_________\", \"Thin\")", "argument 1"},
                      RefusedCase{"setLineStyle(1, \"___\", \"Thin\")", "argument 2"},
                      RefusedCase{"setLineStyle(1, \"_________\", \"Fat\")", "argument 3"},
                      RefusedCase{"setLineStyle(1, \"_________\", \"Thin\", \"Moon\")",
                                  "argument 4"},
                      RefusedCase{"getLineStyle(4, \"a\", \"b\", \"c\")", "argument 1"},
                      RefusedCase{"getLineStyle(1, \"a\", \"b\", \"c\")", "local variable"},
                      RefusedCase{"copyBitmapToIcon(.Model.Counter, 1)",
                                  "'copyBitmapToIcon' is only applicable for editable icons."},
                      RefusedCase{"copyBitmapToIcon(.Model.Chart, true)", "argument 2"},
                      RefusedCase{"LabelFont.Colour := 3", "Unknown identifier"},
                      RefusedCase{"Category.isSet := \"Chart\"", "You cannot assign"},
                      RefusedCase{"ChartType.isSet := \"Bar\"", "You cannot assign"},
                      RefusedCase{"Modus.Farbe := \"Sample\"", "You cannot assign"},
                      RefusedCase{"Effect.isSet(3)", "Incompatible types"},
                      RefusedCase{"GraphTable.colour(1)", "Unknown identifier"},
                      RefusedCase{"putValuesIntoTable(.Model.Counter)", "Incompatible types"},
                      RefusedCase{"putValuesIntoTable(3)", "Incompatible types"}));

TEST_F(ChartTest, ARefusedLineStyleLeavesTheColourTableAsItWas) {
    const ChartColorTable before = *chart->colorTable();
    // Series 9 does not exist yet, so a valid call would enlarge the table. The bad marker is the
    // last argument, so all arguments have to be checked before the table grows.
    runText(".Model.Chart.setLineStyle(9, \"_________\", \"Thin\", \"Moon\")");
    EXPECT_EQ(*chart->colorTable(), before) << "nothing grew for the refused marker";
}

TEST_F(ChartTest, AChartTypeOrEffectOfferedOnlyElsewhereIsTakenWhereItIs) {
    // Flat and Scatter are refused on a new chart, as the cases above show. Here the chart type
    // and the category are set first, so the same words are accepted. The order of the assignments
    // matters.
    const std::vector<std::string> printed = runText(".Model.Chart.ChartType := \"3d bar\"\n"
                                                     ".Model.Chart.Effect := \"flat\"\n"
                                                     "print .Model.Chart.Effect\n"
                                                     ".Model.Chart.Category := \"XY Chart\"\n"
                                                     ".Model.Chart.ChartType := \"scatter\"\n"
                                                     "print .Model.Chart.ChartType");
    EXPECT_EQ(printed, (std::vector<std::string>{"Flat", "Scatter"}));
    EXPECT_EQ(chart->chartType(), 8);
    EXPECT_TRUE(chart->ownFlags() & NwChart::ownChartType);
    EXPECT_TRUE(chart->ownFlags() & NwChart::ownEffect);
}

TEST_F(ChartTest, GetLineStyleNamesTheSeriesStyleWeightAndMarker) {
    // The three strings are filled by reference. The first call reads a default series, the second
    // one just written and the third one that exists merely because setRGB enlarged the table to
    // four. The German name of the getter is used once to show that it is the same method.
    const std::vector<std::string> printed =
        runText("var s, w, m: string\n"
                ".Model.Chart.getLineStyle(1, s, w, m)\n"
                "print s + \"|\" + w + \"|\" + m\n"
                ".Model.Chart.setLineStyle(3, \"_ . . _ . . _\", \"Heavy\", \"Cross\")\n"
                ".Model.Chart.holeLinienart(3, s, w, m)\n"
                "print s + \"|\" + w + \"|\" + m\n"
                ".Model.Chart.setRGB(4, 1, 2, 3)\n"
                ".Model.Chart.getLineStyle(4, s, w, m)\n"
                "print s + \"|\" + w + \"|\" + m");
    EXPECT_EQ(printed,
              (std::vector<std::string>{"_________|Medium|Filled square",
                                        "_ . . _ . . _|Heavy|Cross", "_________|Hairline|None"}))
        << "a grown series has line code 0 and marker code 0";
}

TEST_F(ChartTest, PrintingAndTheClipboardUseAWindowlessCopyAndThePrintDialogTheWindow) {
    RecordingChartWindows windows;
    const std::vector<std::string> printed =
        runText("print .Model.Chart.copyBitmapToClipboard(300, 200)\n"
                "print .Model.Chart.printChart(150, 100, 1)\n"
                "print .Model.Chart.showPrintDialog");
    EXPECT_EQ(printed, (std::vector<std::string>{"true", "true", "true"}));
    EXPECT_TRUE(windows.called("copyToClipboard 300 200"));
    EXPECT_TRUE(windows.called("print 150 100 1"));
    EXPECT_TRUE(windows.called("showPrinterDialog 200 200")) << "the window's size";
    // Three windows were made in the order of the calls: a copy for the clipboard, a copy for the
    // printer and the real window for the dialog.
    ASSERT_EQ(windows.kinds.size(), 3u);
    EXPECT_EQ(windows.kinds[2], IChartWindows::DisplayKind::window);
    EXPECT_EQ(windows.destroyed, 2) << "the two copies are gone, the window stays";
    chart->closeChartWindow();
    // In the frame the chart has no window of its own to print from, so the dialog is refused.
    runText(".Model.Chart.DisplayInFrame := true");
    EXPECT_EQ(runText("print .Model.Chart.showPrintDialog"), std::vector<std::string>{"false"});
}

TEST_F(ChartTest, BothScalesZeroStandForTheAutomaticScale) {
    // Zero for both ends would be an empty scale and is read as automatic. The x axis marks this
    // with -1. The y axis has 1e+308 as its lower and -1e+308 as its upper end, a pair no real
    // scale can form.
    const std::vector<std::string> printed = runText(".Model.Chart.XScaleMin := 0\n"
                                                     ".Model.Chart.XScaleMax := 0\n"
                                                     ".Model.Chart.YScaleMin := 0\n"
                                                     ".Model.Chart.YScaleMax := 0\n"
                                                     "print .Model.Chart.XScaleMin\n"
                                                     "print .Model.Chart.YScaleMin\n"
                                                     "print .Model.Chart.YScaleMax");
    EXPECT_EQ(printed, (std::vector<std::string>{"-1", "1e+308", "-1e+308"}));
}

TEST_F(ChartTest, APlotterHandsItsSamplesAndItsTimeWindowToTheWindow) {
    keepClockRunning();
    chart->setCategory(NwChart::plotter);
    setChannels({"Counter"});
    // The length is cut to its minimum of 30, so the last two slots can be named as 28 and 29. The
    // range of 60 gives the plotter a time window, which is why x values are sent as well.
    runText(".Model.Chart.NumValues := 30\n.Model.Chart.XRange := 60");
    RecordingChartWindows windows;
    chart->openChartWindow();
    setCounter(3);
    run(10);
    // The last change comes after the run, so the newest slot holds 7 and the one before it the 3
    // from the run.
    setCounter(7);
    windows.log.clear();
    // Draws directly, without the queue and its timer. The log was cleared just before, so it
    // holds this one refresh.
    chart->refreshChart();
    const std::vector<float>& values = windows.lastCalls().yValues;
    ASSERT_EQ(values.size(), 30u);
    EXPECT_EQ(values.back(), 7.0F);
    EXPECT_EQ(values[28], 3.0F);
    EXPECT_TRUE(windows.called("setYValues 1x30 "));
    EXPECT_TRUE(windows.called("setXValues "));
    // The window applies its properties when the setting ends, so this call has to come last.
    EXPECT_EQ(windows.log.back(), "endPropertySetting");
    chart->closeChartWindow();
}

TEST_F(ChartTest, AnnotationRowsDrawLinesAndOnePolylineThroughThreePoints) {
    RecordingChartWindows windows;
    // Column 1 holds the kind, column 2 the y value, columns 3 and 4 the x values of start and
    // end, and column 5 a colour number. Row 1 starts a line at 0, 4. Row 2 extends it to 10, 5,
    // and row 3, without a y value, to 20 at the same height. Row 4 has a y value alone and
    // becomes a horizontal line. That ends the polyline, so row 5 has nothing to extend.
    Table& table = *chart->annotations();
    // Kind and colour are whole numbers and the coordinates are reals. Cells that are not set stay
    // empty, which differs from 0 when the chart reads a row.
    const auto set = [&](std::int32_t column, std::int32_t row, double number) {
        Value cell;
        if (column == 1 || column == 5)
            cell.setInteger(static_cast<std::int32_t>(number));
        else
            cell.setNumber(TransientObject::kindReal, number);
        table.setCell(column, row, cell, false);
    };
    // Kind 1 with a start, then two ends: one polyline. Then a horizontal line at 9 and a mark
    // on the x axis in the first series' colour.
    set(1, 1, 1);
    set(2, 1, 4);
    set(3, 1, 0);
    set(4, 2, 10);
    set(2, 2, 5);
    set(4, 3, 20);
    set(2, 4, 9);
    set(4, 5, 30);
    set(1, 6, 2);
    set(2, 6, 15);
    set(5, 6, 1);
    chart->openChartWindow();
    std::vector<std::string> drawn;
    // The log also holds the property calls of the refresh, so the lines for drawing are picked
    // out in their order.
    for (const std::string& line : windows.log)
        if (line.starts_with("beginLine") || line.starts_with("extndLine") ||
            line.starts_with("draw"))
            drawn.push_back(line);
    // Formats the first series' colour in the eight hexadecimal digits the recorder writes, so the
    // test does not depend on the default colours.
    const std::string colour1 = [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", chart->colorTable()->color(0));
        return std::string(text);
    }();
    EXPECT_EQ(drawn, (std::vector<std::string>{
                         "beginLine 0 4  FF808000 0", "extndLine 10 5  FF808000",
                         "extndLine 20 5  FF808000", "drawHorizntlLine 9  FF808000 0",
                         "drawXAxisAnnotation 15  " + colour1}))
        << "row 5 follows no line and draws nothing";
    chart->closeChartWindow();
}

TEST_F(ChartTest, ATableChartDrawsTheRangeWithNegativeEndsCountedFromTheLast) {
    auto* data = add<NwList2D>("Data");
    List& table = *data->list();
    // The types are set before the cells are filled, and the chart takes them into account: whole
    // numbers lead to the precision checked below.
    for (std::int32_t column = 1; column <= 5; ++column)
        table.setColumnDataType(column, ldtInteger);
    for (std::int32_t column = 1; column <= 5; ++column)
        for (std::int32_t row = 1; row <= 10; ++row) {
            Value cell;
            // The value names its place: column 5, row 10 holds 60 and column 2, row 3 holds 23. A
            // mix-up of rows and columns would be seen at once.
            cell.setInteger(10 * column + row);
            table.setCell(column, row, cell, false);
        }
    RecordingChartWindows windows;
    const std::vector<std::string> printed =
        runText(".Model.Chart.DataTable := \".Model.Data\"\n"
                ".Model.Chart.DataRange := \"{2,3}..{-1,-1}\"\n"
                "print .Model.Chart.DataTable.Name");
    EXPECT_EQ(printed, std::vector<std::string>{"Data"});
    chart->openChartWindow();
    // Rows are the series: rows 3 to 10 of columns 2 to 5.
    const std::vector<float>& values = windows.lastCalls().yValues;
    // The range ends at -1 in both directions, the last column and the last row, so columns 2 to 5
    // and rows 3 to 10 remain. That is 8 series of 4 values. The first four are 23, 33, 43 and 53,
    // the third row across the columns.
    ASSERT_EQ(values.size(), 32u);
    EXPECT_EQ(values.front(), 23.0F);
    EXPECT_EQ(values[3], 53.0F);
    EXPECT_EQ(values.back(), 60.0F);
    EXPECT_TRUE(windows.called("setYValues 8x4 "));
    EXPECT_TRUE(windows.called("setPrecision 1000000000")) << "integers count as 1e9";
    EXPECT_TRUE(windows.called("setXScale -1 -1")) << "the labels came with the x scale";
    chart->closeChartWindow();
}

TEST_F(ChartTest, DataTableTakesOnlyTablesAndPaths) {
    // The counter is an object without a table. The refusal must stop the method, so the second
    // statement does not print.
    const std::vector<std::string> printed = runText(".Model.Chart.DataTable := .Model.Counter\n"
                                                     "print \"not reached\"");
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find("incompatible"), std::string::npos) << printed[0];
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "not reached"), 0);
}

TEST_F(ChartTest, AHistogramWithoutLowerValuesLabelsItsFirstClassWithItsBound) {
    keepClockRunning();
    chart->setCategory(NwChart::histogram);
    setChannels({"Counter"});
    chart->setHistogramClasses(10, 3, 5);
    // The classes were changed after the channels had been built, so the channels are built anew
    // to match them.
    chart->rebuildChannels(false);
    setCounter(12);
    run(10);
    RecordingChartWindows windows;
    chart->openChartWindow();
    // The value 12 lies in the class from 10 to below 15 and takes all of the time. Values below
    // 10 never occurred, so no point is made for them and the first label is the bound itself.
    EXPECT_TRUE(windows.called("setPointLabel 0 10"));
    EXPECT_FALSE(windows.called("setPointLabel 0 <")) << "no time below the first class";
    EXPECT_TRUE(windows.called("setYValues 1x3 100 0 0"));
    chart->closeChartWindow();
}

TEST_F(ChartTest, CopyBitmapToFileAlwaysAppendsTheExtension) {
    RecordingChartWindows windows;
    const std::vector<std::string> printed =
        runText("print .Model.Chart.copyBitmapToFile(\"/tmp/c.png\", 120, 90)");
    EXPECT_EQ(printed, std::vector<std::string>{"true"});
    EXPECT_TRUE(windows.called("copyToFile /tmp/c.png.png 120 90"));
    ASSERT_EQ(windows.kinds.size(), 1u);
    EXPECT_EQ(windows.kinds[0], IChartWindows::DisplayKind::frameBitmap) << "a windowless copy";
    // The window is 200 wide, and 6 pixels go to its frame. The size asked for in the call goes to
    // the copying and not to the window.
    EXPECT_EQ(windows.created[0].width, 194) << "the window's size less its frame";
    EXPECT_EQ(windows.destroyed, 1);
    EXPECT_FALSE(chart->hasWindow());
}

TEST_F(ChartTest, AnSvgKeepsItsAspectAndLosesItsDeclaration) {
    RecordingChartWindows windows;
    std::string svg = "<p>";
    // A height of 0 asks for the one that fits the width: the chart is 194 x 178, so 388 is twice
    // the width and the height becomes 356. The picture is added behind the text already in the
    // string.
    chart->appendSvg(388, 0, svg);
    EXPECT_EQ(svg, "<p><svg/>");
    EXPECT_TRUE(windows.called("getSvg 388 356")) << "194 x 178 doubled";
}

TEST_F(ChartTest, AChartInTheFrameMakesItsPictureAtItsFirstPaintAndAgainAtAnotherZoom) {
    RecordingChartWindows windows;
    // The size is given in units of 20 pixels here: 6 by 4 gives 120 x 80. The position is the
    // upper left corner of the rectangle and not its middle.
    runText(".Model.Chart.SizeInFrame := makeArray(6.0, 4.0)\n.Model.Chart.DisplayInFrame := true");
    EXPECT_EQ(chart->getIconRect(true),
              (NwObj::Rect{chart->positionX(), chart->positionY(), chart->positionX() + 120,
                           chart->positionY() + 80}));
    // Switching the display on makes no picture yet. It is made when the frame is painted for the
    // first time.
    EXPECT_FALSE(chart->hasWindow());
    DeviceContext dc(400, 300, 0xFFFFFF);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    chart->updateDisplay(record);
    ASSERT_TRUE(chart->hasWindow());
    EXPECT_EQ(windows.kinds.back(), IChartWindows::DisplayKind::frameBitmap);
    EXPECT_TRUE(windows.called("resizeMemBitmap 120 80 1"));
    EXPECT_TRUE(windows.called("drawMemPicture " + std::to_string(chart->positionX()) + " " +
                               std::to_string(chart->positionY()) + " 120 80"));
    windows.log.clear();
    // The second paint finds a picture of the right size and draws it as it is. Making a new one
    // at each paint would slow down a frame with many charts.
    chart->updateDisplay(record);
    EXPECT_FALSE(windows.called("resizeMemBitmap")) << "sized for this zoom";
    // The size in the frame stays at 120 x 80 and the zoom is passed beside it, so the picture is
    // drawn anew at a finer resolution and not stretched.
    frame->setZoom(2.0F);
    chart->updateDisplay(record);
    EXPECT_TRUE(windows.called("resizeMemBitmap 120 80 2"));
    // Puts the zoom back, since the frame belongs to the fixture.
    frame->setZoom(1.0F);
    chart->closeChartWindow();
}

TEST_F(ChartTest, ResizingAChartInTheFrameSetsItsSizeAndPlace) {
    runText(".Model.Chart.DisplayInFrame := true");
    // An instance: a class keeps its size.
    chart->setClass(false);
    // The rectangle is given as left, top, right and bottom. It is 5 pixels wide, which is raised
    // to 10, and 300 high. Its corner becomes the position.
    chart->fitInto({40, 50, 45, 350});
    EXPECT_EQ(chart->frameWidth(), 10) << "at least 10 pixels";
    EXPECT_EQ(chart->frameHeight(), 300);
    EXPECT_EQ(chart->positionX(), 40);
    EXPECT_EQ(chart->positionY(), 50);
    EXPECT_TRUE(chart->ownFlags2() & NwChart::ownFrameSize);
}

// Files up to 17.0.995 knew no frame size: the chart takes its icon's placed size.
struct IconSizeCase {
    const char* version;
    bool fromIcon;
};

class ChartFrameSizeFromIconTest : public ChartTest,
                                   public ::testing::WithParamInterface<IconSizeCase> {};

// The icon is placed at double size before writing, so the expected size differs from that of the
// bare bitmap and shows that the placement counts.
TEST_P(ChartFrameSizeFromIconTest, OlderFilesSizeTheFramePictureByTheIcon) {
    ASSERT_TRUE(chart->icons().hasCurrent());
    ASSERT_TRUE(chart->icons().currentIcon().bitmap);
    const std::int32_t width = chart->icons().currentIcon().width;
    const std::int32_t height = chart->icons().currentIcon().height;
    chart->changePlacement(NwIcon::doubleSize);
    reload([](std::string& text) {
        // The search hits the newline in front, so 1 is added to reach the line itself. It is
        // replaced up to its end, and the model is then read as one of the given version.
        const std::size_t line = text.find("\nVersion: ") + 1;
        text.replace(line, text.find('\n', line) - line,
                     std::string("Version: ") + GetParam().version);
    });
    chart = chartAfterReload();
    ASSERT_NE(chart, nullptr);
    if (GetParam().fromIcon) {
        EXPECT_EQ(chart->frameWidth(), 2 * width) << "the icon's size as placed";
        EXPECT_EQ(chart->frameHeight(), 2 * height);
        EXPECT_TRUE(chart->ownFlags2() & NwChart::ownFrameSize);
    } else {
        // A file of a newer version that lacks a size of its own keeps the default of 100 x 100.
        EXPECT_EQ(chart->frameWidth(), 100);
        EXPECT_EQ(chart->frameHeight(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ChartFrameSizeFromIconTest,
                         ::testing::Values(IconSizeCase{"17.0.995.1", true},
                                           IconSizeCase{"17.0.996.1", false}));

TEST_F(ChartTest, AnXYChartOfTimesGetsRoundDivisionsOfItsTimeAxis) {
    auto* data = add<NwList2D>("Times");
    List& table = *data->list();
    // The type of the first column makes the x axis a time axis. With plain numbers the chart
    // would have no reason to choose divisions for times.
    table.setColumnDataType(1, ldtTime);
    table.setColumnDataType(2, ldtInteger);
    for (std::int32_t row = 1; row <= 5; ++row) {
        Value time;
        // The times are 0, 25, 50, 75 and 100 seconds and the counts 1 to 5.
        time.setTime(25.0 * (row - 1));
        table.setCell(1, row, time, false);
        Value count;
        count.setInteger(row);
        table.setCell(2, row, count, false);
    }
    RecordingChartWindows windows;
    runText(".Model.Chart.DataTable := \".Model.Times\"\n"
            ".Model.Chart.DataInColumn := true\n"
            ".Model.Chart.Category := \"XY Chart\"");
    windows.log.clear();
    chart->openChartWindow();
    EXPECT_TRUE(windows.called("setYValues 1x5 1 2 3 4 5"));
    EXPECT_TRUE(windows.called("setXValues 0 25 50 75 100"));
    EXPECT_TRUE(windows.called("setXScale 0 102 0"));
    std::vector<std::string> grid;
    // Keeps the call and its first number. The name is 20 characters long and a blank follows, so
    // the search for the next blank starts at 21.
    for (const std::string& line : windows.log)
        if (line.starts_with("drawVerticalGridLine"))
            grid.push_back(line.substr(0, line.find(' ', 21)));
    // The axis runs to 102 so that it can be cut into 12 equal parts of 8.5. That takes 13 lines,
    // drawn from the right end to 0: after 102 comes 93.5.
    ASSERT_EQ(grid.size(), 13u);
    EXPECT_EQ(grid.front(), "drawVerticalGridLine 102");
    EXPECT_EQ(grid[1], "drawVerticalGridLine 93.5");
    EXPECT_EQ(grid.back(), "drawVerticalGridLine 0");
    chart->closeChartWindow();
}

TEST_F(ChartTest, AColorMapOfColourNumbersSetsTheSeriesAndReadingGivesTheSharedTable) {
    Table numbers(nullptr, List::copyMode);
    numbers.setColumnDataType(1, ldtInteger);
    for (std::int32_t row = 1; row <= 2; ++row) {
        Value number;
        // The numbers are 2 and 3 for the rows 1 and 2. They are colour numbers and not colour
        // values, so the chart has to look up two different colours.
        number.setInteger(row + 1);
        numbers.setCell(1, row, number, false);
    }
    Request("ColorMap").list(&numbers).assign(*chart);
    ASSERT_EQ(chart->colorTable()->seriesCount(), 2);
    EXPECT_NE(chart->colorTable()->color(0), chart->colorTable()->color(1));
    // A table without colour numbers must leave the two series as they are and not empty them.
    Table texts(nullptr, List::copyMode);
    Request("ColorMap").list(&texts).assign(*chart);
    EXPECT_EQ(chart->colorTable()->seriesCount(), 2) << "a table of other values is ignored";
    auto* other = add<NwChart>("Other");
    // Reading gives a table that belongs to no single chart: another chart, asked by the German
    // name, answers with the same list. A caller should not take it for a private copy.
    const List* first = Request("ColorMap").call(*chart).getList();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Request("FarbTabelle").call(*other).getList(), first);
}

TEST_F(ChartTest, CopyBitmapToIconMakesANamedIconOfTheChartsPicture) {
    RecordingChartWindows windows;
    const std::int32_t count = chart->icons().count();
    const std::vector<std::string> printed =
        runText("print .Model.Chart.copyBitmapToIcon(.Model.Chart, \"Snapshot\", 100, 50)");
    // Icons are counted from 0, so the number of icons before the call is also the index of the
    // new one.
    ASSERT_EQ(printed, std::vector<std::string>{std::to_string(count)});
    EXPECT_TRUE(windows.called("getPng 100 50"));
    EXPECT_EQ(windows.destroyed, 1) << "drawn by a windowless copy";
    ASSERT_EQ(chart->icons().count(), count + 1);
    const IconTable::Icon& icon = chart->icons().at(count);
    EXPECT_STREQ(icon.name.getText(), "Snapshot");
    EXPECT_EQ(icon.width, 100);
    EXPECT_EQ(icon.height, 50);
    ASSERT_NE(icon.bitmap, nullptr);
    // 0xAARRGGBB of the picture, red lowest in the icon's colours.
    EXPECT_EQ(icon.bitmap->pixel(99, 49), 0x996633u);
    // The name exists already, so its icon is filled anew and the count stays. The width 10 is
    // raised to 32 and the height 5000 lowered to 2000.
    EXPECT_EQ(runText("print .Model.Chart.copyBitmapToIcon(.Model.Chart, \"Snapshot\", 10, 5000)"),
              std::vector<std::string>{std::to_string(count)})
        << "an existing name takes that icon again";
    EXPECT_TRUE(windows.called("getPng 32 2000")) << "each side within 32 to 2000";
    EXPECT_EQ(chart->icons().count(), count + 1);
    EXPECT_EQ(chart->icons().at(count).height, 2000);
}

TEST_F(ChartTest, AnIconOfTheChartsOwnSizeStaysWithinTheSidesAnIconMayBeAskedFor) {
    RecordingChartWindows windows;
    // Without a size in the call the picture takes that of the chart, which is far beyond the
    // limit here. The limit has to hold for this way as well as for sizes given by the caller.
    runText(".Model.Chart.setWindowPosition(0, 0, 100000, 100000)");
    const std::int32_t count = chart->icons().count();
    ASSERT_EQ(runText("print .Model.Chart.copyBitmapToIcon(.Model.Chart, \"Big\")"),
              std::vector<std::string>{std::to_string(count)});
    EXPECT_TRUE(windows.called("getPng 2000 2000"));
    ASSERT_EQ(chart->icons().count(), count + 1);
    EXPECT_EQ(chart->icons().at(count).width, 2000);
    EXPECT_EQ(chart->icons().at(count).height, 2000);
}

TEST_F(ChartTest, AnIconGivenByNumberIsNamedByTheFirstFreeNumberFromTheIconCount) {
    RecordingChartWindows windows;
    const std::int32_t count = chart->icons().count();
    // Takes away the next number in advance. After the first call there are count + 1 icons, the
    // last of which bears exactly the name that would be tried first.
    const std::string taken = "icon" + std::to_string(count + 1);
    runText(".Model.Chart.copyBitmapToIcon(.Model.Chart, \"" + taken + "\")");
    IconTable::Icon first = chart->icons().at(0);
    // The reference point lies at 39, outside the picture of 32 pixels made below. It has to move
    // to the last column, 31, while 20 still fits and stays.
    first.refX = 39;
    first.refY = 20;
    chart->storeIcon(0, first);
    // The number 99 is beyond the icons, so a new one is added at index count + 1. The second call
    // reaches icon 0 by a real number. Each search starts at the icon count of its moment: the
    // first finds count + 1 taken and uses count + 2, and the second then finds that taken and
    // uses count + 3.
    const std::vector<std::string> printed =
        runText("print .Model.Chart.kopiereBitmapInBild(.Model.Chart, 99)\n"
                "print .Model.Chart.copyBitmapToIcon(.Model.Chart, 0.0, 32, 32)");
    EXPECT_EQ(printed, (std::vector<std::string>{std::to_string(count + 1), "0"}));
    ASSERT_EQ(chart->icons().count(), count + 2);
    EXPECT_EQ(chart->icons().at(count + 1).name.getText(), "icon" + std::to_string(count + 2))
        << "icon" << count + 1 << " is taken";
    EXPECT_EQ(chart->icons().at(0).name.getText(), "icon" + std::to_string(count + 3))
        << "a reused icon given by number is renamed as well";
    EXPECT_EQ(chart->icons().at(0).refX, 31) << "the reference point moves into the picture";
    EXPECT_EQ(chart->icons().at(0).refY, 20);
    EXPECT_TRUE(windows.called("getPng 194 178")) << "the chart's own size without a size";
}

TEST_F(ChartTest, AnIconNameIsFreeOnlyWhenNoDerivedObjectUsesIt) {
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    const std::int32_t count = chart->icons().count();
    IconTable::Icon icon = chart->icons().at(0);
    icon.name.assign(("icon" + std::to_string(count)).c_str());
    // The name is used by the derived chart alone. The chart must still avoid it, because an icon
    // of this name would otherwise meet that of the derived chart.
    derived->addIcon(icon);
    // The chart has count icons and tries that number first. It is taken by the derived chart, so
    // the next one is the answer.
    EXPECT_EQ(IconTable::uniqueIconName(*chart), "icon" + std::to_string(count + 1));
    EXPECT_EQ(IconTable::uniqueIconName(*derived), "icon" + std::to_string(count + 1))
        << "the derived chart counts from its own icon count";
}

TEST_F(ChartTest, AddObjectMakesChannelsOfTheObjectLikeADrop) {
    // A chart cannot show itself, so the second call answers false and leaves the channel of the
    // first in place. It also shows the German name of the method.
    const std::vector<std::string> printed =
        runText("print .Model.Chart.addObject(.Model.Counter)\n"
                "print .Model.Chart.fügeObjektHinzu(.Model.Chart)\n"
                "print .Model.Chart.InputChannels[1, 1]");
    EXPECT_EQ(printed, (std::vector<std::string>{"true", "false", "Counter.val"}));
    EXPECT_EQ(chart->channelCount(), 1);
}

// The signatures the method editor shows for the chart's methods.
TEST_F(ChartTest, TheMethodsNameTheirArguments) {
    const struct {
        const char* name;
        const char* signature;
    } cases[] = {
        {"setRGB", "setRGB(ColorNo:integer, R:integer, G:integer, B:integer [, Opacity:integer])"},
        {"getLineStyle", "getLineStyle(ColorNo:integer, byref Style:string, byref Weight:string, "
                         "byref Marker:string)"},
        {"setzeLinienart", "setzeLinienart(FarbNr:integer, Linienart:string, "
                           "Linienstärke:string [, Markierung:string])"},
        {"getBValue", "getBValue(ColorNo:integer) -> integer"},
        {"setWindowPosition",
         "setWindowPosition(X:integer, Y:integer, Width:integer, Height:integer) -> boolean"},
        {"copyBitmapToFile",
         "copyBitmapToFile(Filename:string, Width:integer, Height:integer) -> boolean"},
        {"copyBitmapToIcon", "copyBitmapToIcon(Destination:object, IconNoOrName:integer/string "
                             "[, Width:integer, Height:integer]) -> integer"},
    };
    for (const auto& c : cases) {
        // The rows end with a marker and have no count, so the search stops at the marker for a
        // name that does not exist. Both language forms have rows of their own, with argument
        // names in their language.
        const MemberRow* row = NwChart::members.getRows();
        while (!row->isEnd() && std::string_view(row->name) != c.name)
            ++row;
        // Checked before the signature is formatted, since the end marker is no real member.
        ASSERT_FALSE(row->isEnd()) << c.name;
        EXPECT_EQ(row->formatSignature(), c.signature);
    }
}

TEST_F(ChartTest, GetHTMLCodeWritesTheChartAsAFigureOfAnSvgImage) {
    RecordingChartWindows windows;
    // The string is copied in the same statement, because the request that holds the result is a
    // temporary.
    const std::string html =
        Request("getHTMLCode").text("Runs").integer(300).integer(200).call(*chart).getString();
    EXPECT_TRUE(windows.called("getSvg 300 200"));
    EXPECT_TRUE(html.starts_with("<figure>\n<img name=\"NwChart\" "
                                 "src=\"data:image/svg+xml;base64,"))
        << html;
    EXPECT_NE(html.find("\" style=\"width: 300px;height: 200px;\" title=\"Runs\" alt=\"\"/>"),
              std::string::npos)
        << html;
    EXPECT_TRUE(html.ends_with("<figcaption>Runs</figcaption>\n\n</figure>")) << html;

    // Without arguments the size is that of the chart itself and the title its path. No caption
    // was given, so no caption element may appear.
    const std::string plain = Request("holeHTMLCode").call(*chart).getString();
    EXPECT_TRUE(windows.called("getSvg 194 178")) << "the chart's own size";
    EXPECT_NE(plain.find("width: 194px;height: 178px;\" title=\".Model.Chart\""), std::string::npos)
        << "without a caption the path is the title: " << plain;
    EXPECT_EQ(plain.find("figcaption"), std::string::npos);
}

TEST_F(ChartTest, GetHTMLCodeInMillimetresDrawsTheirPixels) {
    RecordingChartWindows windows;
    const std::string html =
        Request("getHTMLCode").integer(50).integer(20).boolean(true).call(*chart).getString();
    std::int32_t width = 50;
    std::int32_t height = 20;
    // Converts in place with the helper for the screen's resolution, so the expected pixels hold
    // on any display. The markup keeps the millimetres, and just the picture is drawn in pixels.
    millimetresToPixels(width, height);
    EXPECT_TRUE(windows.called("getSvg " + std::to_string(width) + " " + std::to_string(height)));
    EXPECT_NE(html.find("style=\"width: 50mm;height: 20mm;\""), std::string::npos) << html;
    EXPECT_EQ(html.find("figcaption"), std::string::npos);
}

TEST_F(ChartTest, GetHTMLCodeInMillimetresBeyondTheScreensPixelsDrawsNothing) {
    RecordingChartWindows windows;
    // Sizes whose pixels do not fit, upwards and downwards. The call must still give its text with
    // the size as asked, and not fail or overflow on the way to the picture.
    for (const std::int32_t side : {1000000000, -1000000000}) {
        Request request("getHTMLCode");
        const Value& result = request.integer(side).integer(side).boolean(true).call(*chart);
        ASSERT_EQ(result.getKind(), Value::kindString);
        const std::string mm = std::to_string(side) + "mm";
        EXPECT_NE(std::string(result.getString()).find("width: " + mm + ";height: " + mm),
                  std::string::npos)
            << result.getString();
    }
}

TEST_F(ChartTest, GetHTMLCodeRefusesArgumentsOfAnotherKind) {
    // The caption is optional, so the same position means different things: after a text the
    // numbers start at argument 2, and after a number argument 2 is the height. The digits in "2"
    // are not converted, and the fourth argument must be a boolean.
    const struct {
        std::function<void(Request&)> arguments;
        const char* message;
    } cases[] = {
        {[](Request& r) { r.text("a").text("b").integer(3); }, "argument 2: integer expected"},
        {[](Request& r) { r.integer(1).text("2"); }, "argument 2: integer expected"},
        {[](Request& r) { r.text("a").integer(1).integer(2).integer(3); },
         "argument 4: boolean expected"},
    };
    for (const auto& c : cases) {
        Request request("getHTMLCode");
        c.arguments(request);
        const Value& result = request.call(*chart);
        EXPECT_EQ(result.getErrorNumber(), 8044u);
        EXPECT_NE(std::string(result.getErrorText()).find(c.message), std::string::npos)
            << result.getErrorText();
    }
}

// A 3D view that notes which counterparts it is told to show as auto graphics.
class AutoGraphicNotes : public Vantrix3dAPI {
public:
    // Notes each call in order, repeated ones included, so a superfluous call would show in the
    // list.
    void setAutoGraphicActive(GraphObject* object, bool on) override {
        notes.emplace_back(object, on);
    }
    std::vector<std::pair<GraphObject*, bool>> notes;
};

TEST_F(ChartTest, DisplayInFrameTellsTheThreeDCounterpartOnlyOfAChange) {
    // The counterpart is needed for its address alone. The recorded view stores and compares the
    // pointer and never reads through it.
    alignas(8) char standIn = 0;
    GraphObject* chartIn3D = reinterpret_cast<GraphObject*>(&standIn);
    GraphObjectRecord::set(chart, chartIn3D);
    // The model's objects are classes, whose 3D side is not told.
    chart->setClass(false);
    AutoGraphicNotes view;
    Vantrix3dAPI::install(&view);
    // The second write repeats the value already set and must cause no call, so three writes lead
    // to two notes.
    const std::vector<std::string> printed = runText(".Model.Chart.DisplayInFrame := true\n"
                                                     ".Model.Chart.DisplayInFrame := true\n"
                                                     ".Model.Chart.AnzeigeImNetzwerk := false");
    // Both registrations point to locals of this test and are removed before these go out of
    // scope.
    Vantrix3dAPI::install(nullptr);
    GraphObjectRecord::set(chart, nullptr);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(view.notes,
              (std::vector<std::pair<GraphObject*, bool>>{{chartIn3D, true}, {chartIn3D, false}}));
}

} // namespace

namespace {

// Sets the cell with false, without announcing the change. Tests that need the announcement call
// setCell themselves.
void setInteger(List& list, std::int32_t column, std::int32_t row, std::int32_t value) {
    Value cell;
    cell.setInteger(value);
    list.setCell(column, row, cell, false);
}

// Asks the object for the member itself, as code does for a member that names follow.
void askForAttribute(NwObj& object, const ZYQ_TableString& member, Value& result) {
    // The result receives either a reference that names the owner and the member, or the plain
    // value when the member has nothing below it. The request keeps the address of the result,
    // which therefore has to outlive the call.
    MemberAccess request;
    request.mode = MemberAccess::reference;
    request.name = member.getEntry();
    request.result = &result;
    ASSERT_TRUE(object.accessMember(request));
}

// The name asked for, a text to assign in any case or language, and the name the chart gives back.
struct ReferenceCase {
    const char* member;
    const char* assigned;
    const char* readBack;
};

class ChartReferenceTest : public ChartTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ChartReferenceTest, AnEnumerationOrFontAskedForItselfIsAReferenceToReadAndChangeItBy) {
    const ReferenceCase& c = GetParam();
    const ZYQ_TableString member(c.member);
    Value reference;
    askForAttribute(*chart, member, reference);
    // These checks come first because the owner and the name are read through the reference in the
    // next lines.
    ASSERT_EQ(reference.getKind(), Value::kindItemAccess);
    ASSERT_EQ(reference.attributeOwner(), chart);
    ASSERT_EQ(reference.accessName(), member.getEntry());
    TolvaneObject& owner = *reference.attributeOwner();
    const char* name = reference.accessName()->getText();
    // Writes by the owner and name taken from the reference, not by the chart and the test's own
    // text. This shows that the reference is enough to reach the member.
    Request write(name);
    EXPECT_EQ(write.text(c.assigned).assign(owner).getErrorNumber(), 0u);
    Request read(name);
    ASSERT_NE(read.call(owner).getString(), nullptr);
    EXPECT_STREQ(read.call(owner).getString(), c.readBack);
}

// Assigned names are accepted without regard to case and in German, while reading gives the
// English name in its proper spelling: torte comes back as Pie and Tabelle as Table.
INSTANTIATE_TEST_SUITE_P(
    References, ChartReferenceTest,
    ::testing::Values(ReferenceCase{"Category", "xy chart", "XY Chart"},
                      ReferenceCase{"ChartType", "torte", "Pie"},
                      ReferenceCase{"LegendLocation", "Top Inside", "Top Inside"},
                      ReferenceCase{"Effect", "gradient", "Gradient"},
                      ReferenceCase{"GraphTable", "Tabelle", "Table"},
                      ReferenceCase{"Modus", "every event", "Every Event"},
                      ReferenceCase{"TitleFont", "verdana", "Verdana"},
                      ReferenceCase{"SchriftTabelle", "courier new", "Courier New"}));

TEST_F(ChartTest, AFontReferenceReachesTheFontsMembersAndOtherMembersAnswerTheirValue) {
    const ZYQ_TableString font("SubtitleFont");
    Value reference;
    askForAttribute(*chart, font, reference);
    ASSERT_EQ(reference.getKind(), Value::kindItemAccess);
    TolvaneObject& owner = *reference.attributeOwner();
    // Two names in one request: the font and a member of it. The second request uses the German
    // name for the same switch.
    Request italic(reference.accessName()->getText(), "Italic");
    EXPECT_EQ(italic.boolean(true).assign(owner).getErrorNumber(), 0u);
    Request read(reference.accessName()->getText(), "Kursiv");
    EXPECT_TRUE(read.call(owner).getBoolean());
    const ZYQ_TableString title("Title");
    ASSERT_EQ(Request("Title").text("Läufe").assign(*chart).getErrorNumber(), 0u);
    Value value;
    askForAttribute(*chart, title, value);
    // A title has no members of its own, so the answer is its text and can be used at once.
    ASSERT_EQ(value.getKind(), Value::kindString) << "a plain attribute has no reference";
    EXPECT_STREQ(value.getString(), "Läufe");
}

std::vector<std::string> firstColumn(const List& list) {
    std::vector<std::string> texts;
    for (std::int32_t row = 1; row <= list.lastUsedRow(); ++row) {
        Value cell;
        list.getCell(1, row, cell);
        // A cell without text gives a question mark, so it is seen in the comparison and no null
        // pointer becomes a string.
        texts.emplace_back(cell.getString() ? cell.getString() : "?");
    }
    return texts;
}

TEST_F(ChartTest, AnEnumerationAnswersWhetherItIsSetAndListsTheNamesItOffers) {
    // isSet compares a name with the current setting and accepts the German form as well. The
    // chart is a Chart of type Bar, and its mode is not Sample.
    const std::vector<std::string> printed =
        runText("print .Model.Chart.Category.isSet(\"diagramm\")\n"
                "print .Model.Chart.Mode.istGesetzt(\"Sample\")\n"
                "print .Model.Chart.ChartType.isSet(\"Bar\")");
    EXPECT_EQ(printed, (std::vector<std::string>{"true", "false", "true"}));
    Table names(nullptr, List::copyMode);
    Request withoutChannels("Category", "putValuesIntoTable");
    EXPECT_EQ(withoutChannels.list(&names).call(*chart).getKind(), Value::kindVoid);
    EXPECT_EQ(firstColumn(names), (std::vector<std::string>{"Chart", "XY Chart"}));
    // Reading from channels changes the categories on offer: XY Chart is dropped, and Histogram
    // and Plotter are added.
    ASSERT_EQ(Request("UseInputChannels").boolean(true).assign(*chart).getErrorNumber(), 0u);
    Request withChannels("Kategorie", "setzeWerteInTabelle");
    // The same table is filled a second time. The list has to be exactly the new names, so the old
    // entries must be gone.
    withChannels.list(&names).call(*chart);
    EXPECT_EQ(firstColumn(names), (std::vector<std::string>{"Chart", "Histogram", "Plotter"}));
}

TEST_F(ChartTest, ADataTableLinkedToATableValueFollowsTheTablesChanges) {
    Table table(nullptr, List::copyMode);
    for (std::int32_t column = 1; column <= 2; ++column) {
        table.setColumnDataType(column, ldtInteger);
        for (std::int32_t row = 1; row <= 3; ++row)
            setInteger(table, column, row, 10 * column + row);
    }
    Request link("DataTable");
    ASSERT_EQ(link.list(&table).assign(*chart).getErrorNumber(), 0u);
    ASSERT_NE(chart->dataTable(), nullptr);
    // A table value and a model object are linked in different ways, and one of the two is null.
    // Code that needs the data has to ask for both.
    EXPECT_EQ(chart->dataTable()->linkedList(), &table);
    EXPECT_EQ(chart->dataTable()->linkedObject(), nullptr) << "a list is no model object";
    Request read("DataTable");
    EXPECT_EQ(read.call(*chart).getList(), &table);
    RecordingChartWindows windows;
    chart->openChartWindow();
    // Three rows in two columns make 6 values, and the first is 11 from column 1, row 1.
    ASSERT_EQ(windows.lastCalls().yValues.size(), 6u);
    EXPECT_EQ(windows.lastCalls().yValues.front(), 11.0F);
    chart->closeChartWindow();
    // Changed without an announcement while the window is closed. The next opening must show 99,
    // which it can do only if the chart kept no copy of the values.
    setInteger(table, 1, 1, 99);
    chart->openChartWindow();
    ASSERT_EQ(windows.lastCalls().yValues.size(), 6u);
    EXPECT_EQ(windows.lastCalls().yValues.front(), 99.0F) << "the chart reads the table itself";
    chart->closeChartWindow();
}

TEST_F(ChartTest, OnChangeTheChartRedrawsWhenItsLinkedTableValueChanges) {
    // The chart has to take its data from the table and not from its channels, otherwise a change
    // of the table would be of no interest to it.
    ASSERT_EQ(Request("UseInputChannels").boolean(false).assign(*chart).getErrorNumber(), 0u);
    Table table(nullptr, List::copyMode);
    table.setColumnDataType(1, ldtInteger);
    setInteger(table, 1, 1, 5);
    Request link("DataTable");
    ASSERT_EQ(link.list(&table).assign(*chart).getErrorNumber(), 0u);
    RecordingChartWindows windows;
    chart->openChartWindow();
    // Draws what opening and linking may have queued, so that the queue is empty before the change
    // under test.
    NwChart::redrawQueuedCharts();
    const int drawn = windows.refreshes();
    Value cell;
    cell.setInteger(8);
    // The last argument announces the change, and the watching chart puts itself into the queue.
    ASSERT_TRUE(table.setCell(1, 1, cell, true));
    EXPECT_TRUE(NwChart::redrawQueuedCharts()) << "the change queued a redraw";
    EXPECT_EQ(windows.refreshes(), drawn + 1);
    // An empty text removes the link. The chart must stop watching as well, since the table goes
    // on living and changing.
    ASSERT_EQ(Request("DataTable").text("").assign(*chart).getErrorNumber(), 0u);
    ASSERT_TRUE(table.setCell(1, 1, cell, true));
    EXPECT_FALSE(NwChart::redrawQueuedCharts()) << "an unlinked table is watched no more";
    {
        // This table is destroyed at the end of the block while the chart is still linked to it.
        // The link must become null by itself, otherwise the chart would hold a pointer to a table
        // that is gone.
        Table gone(nullptr, List::copyMode);
        Request linkGone("DataTable");
        ASSERT_EQ(linkGone.list(&gone).assign(*chart).getErrorNumber(), 0u);
    }
    EXPECT_EQ(chart->dataTable()->linkedList(), nullptr);
    Request unlink("DataTable");
    EXPECT_EQ(unlink.text("").assign(*chart).getErrorNumber(), 0u)
        << "a watched table that went is let go without a word";
    chart->closeChartWindow();
}

TEST_F(ChartTest, ATableValueThatANodeCarriesIsLinkedThroughTheNode) {
    auto* data = add<NwList2D>("Data");
    Request link("DataTable");
    // The list is passed as a bare value, but it belongs to a node of the model. The chart links
    // the node, which has a path that can be written and found again.
    ASSERT_EQ(link.list(data->list()).assign(*chart).getErrorNumber(), 0u);
    EXPECT_EQ(chart->dataTable()->linkedObject(), data);
    EXPECT_EQ(chart->dataTable()->linkedList(), nullptr);
}

TEST_F(ChartTest, DataTableRefusesWhatIsNoTableWithItsMessage) {
    List_1D column(nullptr, List::copyMode, ldtInteger);
    // Two groups of refusals: lists and objects that hold no table give 8048, and values of other
    // kinds give 8050. The lambdas fill in the value, as each kind has its own call.
    const struct {
        const char* what;
        std::function<void(Request&)> value;
        std::uint32_t error;
    } cases[] = {
        {"a one-column list", [&](Request& r) { r.list(&column); }, 8048},
        {"an object without table", [&](Request& r) { r.object(counter); }, 8048},
        {"a number", [](Request& r) { r.integer(3); }, 8050},
        {"a boolean", [](Request& r) { r.boolean(true); }, 8050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Request request("DataTable");
        c.value(request);
        EXPECT_EQ(request.assign(*chart).getErrorNumber(), c.error);
        // Despite the refusal the member has become the chart's own, with an empty path. The check
        // is that no part of the refused value was kept.
        EXPECT_TRUE(chart->dataTable()->isVoid()) << "the path became own and stays empty";
    }
}

TEST_F(ChartTest, PutValuesIntoTableTakesTheTableAnObjectCarries) {
    keepClockRunning();
    setCounter(1);
    chart->setCategory(NwChart::histogram);
    // The same classes and times as in the test with a table of its own: value 1 for 10 seconds
    // and 7 for 30 give 25 and 75 percent. What differs is that the method gets the node and has
    // to find its table.
    chart->setHistogramClasses(0, 2, 5);
    setChannels({"Counter"});
    run(10);
    setCounter(7);
    runOn(40);
    auto* data = add<NwList2D>("Data");
    const std::vector<std::string> printed =
        runText(".Model.Chart.putValuesIntoTable(.Model.Data)\n"
                "print .Model.Data[1, 2]");
    const std::vector<std::string> expected = {"<0|0", "0|25", "5|75", ">=10|0"};
    // Makes sure that the node's list is a table before the cast below, which does not check it.
    ASSERT_TRUE(data->list()->isKindOf(Table::Class()));
    EXPECT_EQ(tableRows(static_cast<const Table&>(*data->list()), 0), expected);
    // Column 1, row 2 is the class from 0 to below 5. It is read by the method through the node,
    // so the values have arrived in the model and not in a copy.
    EXPECT_EQ(printed, std::vector<std::string>{"25"});
}

} // namespace
