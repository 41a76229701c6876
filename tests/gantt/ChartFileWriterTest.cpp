// The chart writer: the file pair it writes reads back into the same chart, and written again
// gives the same texts; the settings lines and their conditions; values and their types.
#include "gantt/ChartFileWriter.h"

#include "gantt/Bar.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/ValueWriter.h"
#include "gantt/VectorLibrary.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gantt {
namespace {

class ChartFileWriterTest : public testing::Test {
protected:
    ChartFileWriterTest() { MessageTexts::setMessageColumn(MessageTexts::german); }
    // One test switches the column to English; setting it back here keeps that from reaching the
    // tests that follow.
    ~ChartFileWriterTest() override { MessageTexts::setMessageColumn(MessageTexts::german); }

    // A fresh chart read from the pair at the path.
    std::unique_ptr<GanttChart> read(const std::string& path) {
        auto chart = std::make_unique<GanttChart>(library, "chart");
        chart->setUp(nullptr);
        // Only the message keys are kept, as these tests merely ask whether there were faults.
        ChartFileReader reader(*chart, 0,
                               [this](std::string_view key, auto) { faults.emplace_back(key); });
        reader.setShowsProgress(false);
        // An ASSERT macro returns without a value and so cannot stand in a function that returns
        // the chart; a failed load is recorded and the test goes on.
        EXPECT_TRUE(reader.loadChart(path));
        return chart;
    }
    bool write(GanttChart& chart, const std::string& path) {
        ChartFileWriter writer(chart);
        writer.setShowsProgress(false);
        return writer.writeChart(path, false);
    }

    TempFolder folder;
    // The charts that refer to this library are locals of the test bodies, so they are gone before
    // the fixture destroys it.
    VectorLibrary library{"voror++", ""};
    std::vector<std::string> faults;
};

TEST_F(ChartFileWriterTest, AWrittenPairReadsBackAndWritesTheSameTexts) {
    // Fields are separated by blanks in some lines and by tabs in others, and one date has single
    // digits. The writer brings them into one form, so the input itself is not expected to come
    // back byte for byte.
    TempFolder::write(folder / "in.def",
                      "$LAYER 2 20 3 50 -100\n$COLOR 20 10 20 30\n$RESOURCE\tM9\n"
                      "$STARTDATE 01.02.2020 06:00:00\n$DST_STARTDATE 29.3.2020 2:00:00\n"
                      "$NONWORKINTERVAL 01.02.2020 12:00:00 01.02.2020 13:00:00\n"
                      "$PROJECT_COMMENT\tPlan \"A\" \\ B\n$ZOOM 3600\n$GRID WEEK\n"
                      "$ALIGNMENT HOUR\n$TIME_MARK 01.02.2020 09:30:00\n$TABLE_TITLE1\tNo\n"
                      "$PLAUSIBILITY_METHOD\n$NOSAVE\n");
    // A name of 200 characters shows that a long field is neither cut nor wrapped.
    const std::string operation(200, 'o');
    TempFolder::write(folder / "in.GNT",
                      "M\"1\\\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\t" + operation +
                          "\tP1\t2\t3.25\n$LINK\t4\nM2\tA2\t01.02.2020 10:00:00\t01.02.2020 "
                          "12:00:00\tMill\tP2\t0\t\nM2\tA3\t01.02.2020 10:00:00\t01.02.2020 "
                          "11:00:00\tTurn\tP3\t1\t\n");
    auto first = read((folder / "in.GNT").string());
    // The first round brings the hand-written input into the writer's form; the second must then
    // reproduce it exactly. Comparing one with two tests this without spelling out the whole
    // files.
    ASSERT_TRUE(write(*first, (folder / "one.GNT").string()));
    auto second = read((folder / "one.GNT").string());
    ASSERT_TRUE(write(*second, (folder / "two.GNT").string()));
    EXPECT_TRUE(faults.empty());

    const std::string items = TempFolder::read(folder / "one.GNT");
    EXPECT_EQ(items, TempFolder::read(folder / "two.GNT"));
    EXPECT_EQ(TempFolder::read(folder / "one.def"), TempFolder::read(folder / "two.def"));
    EXPECT_EQ(items.substr(0, 3), "\xEF\xBB\xBF");
    // Quote and backslash are written as they are, with no escaping, and lines end in CR LF
    // although the input had bare line feeds. The $LINK line directly follows its bar.
    EXPECT_NE(items.find("M\"1\\\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\t" + operation +
                         "\tP1\t2\t3.25\r\n$LINK\t4\r\nM2\t"),
              std::string::npos);

    ASSERT_EQ(second->barCount(), 3);
    EXPECT_EQ(second->barAt(1)->resource(), "M\"1\\");
    EXPECT_EQ(second->barAt(1)->operation(), operation);
    EXPECT_EQ(second->barAt(1)->successor(), second->barAt(2));
    EXPECT_EQ(second->barAt(2)->layer(), 0);
    // The layer's colour is a palette index, not a colour value: entry 20 is what $COLOR sets to
    // 10, 20, 30.
    EXPECT_EQ(second->layerLook(2).colour, 20);
    EXPECT_EQ(second->drawing().paletteColour(20), QColor(10, 20, 30));
    EXPECT_EQ(second->comment, "Plan \"A\" \\ B");
    EXPECT_EQ(second->zoom, 3600);
    EXPECT_EQ(second->gridUnit, weekUnit);
    EXPECT_EQ(second->timeMarkDate(), "01.02.2020;09:30:00;");
    EXPECT_TRUE(second->noSave);
    EXPECT_EQ(second->numberTitle, "No");
    EXPECT_EQ(second->daylightSavingStart(), first->daylightSavingStart());
    EXPECT_FALSE(second->resourceAt(1)->declared); // M9 stays declared only
    // The settings are read ahead of the bars, so the resource declared there comes before M1 and
    // M2's bars bring theirs.
    EXPECT_EQ(second->resourceAt(1)->name, "M9");
}

TEST_F(ChartFileWriterTest, EnglishDatesAreWrittenYearFirstAndReadBackTheSame) {
    TempFolder::write(folder / "in.GNT",
                      "M1\tA1\t01.02.2020 08:00:00\t03.02.2020 10:00:00\tOp\tP1\t1\t\n");
    auto chart = read((folder / "in.GNT").string());
    MessageTexts::setMessageColumn(MessageTexts::english);
    ASSERT_TRUE(write(*chart, (folder / "en.GNT").string()));
    // The message column also decides the date format in the file. Days 1 and 3 of month 2 would
    // show up a swap of day and month.
    EXPECT_NE(TempFolder::read(folder / "en.GNT").find("2020/02/01 08:00:00\t2020/02/03 10:00:00"),
              std::string::npos);
    auto back = read((folder / "en.GNT").string());
    // Inside the chart dates stay day first, with semicolons, whatever format the file used.
    EXPECT_EQ(back->barAt(1)->start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(back->barAt(1)->end(), "03.02.2020;10:00:00;");
}

// A line from the socket ends at its first line feed: nothing behind it is written as a line of
// its own to be read back as a statement.
TEST_F(ChartFileWriterTest, ALineFeedInsideASentLineIsNotWrittenAsALine) {
    GanttChart chart(library, "sent");
    chart.setUp(nullptr);
    ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
    // The lines go straight to the interpreter, as no reader has split them at line feeds
    // beforehand. The last argument true marks an item line.
    interpreter.interpret("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP1\t1\t2", 0,
                          true);
    // Cut at its line feed, the second line lacks its last fields and is no bar.
    interpreter.interpret("M2\tA2\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP2\n$NOSAVE\t1\t2",
                          0, true);
    ASSERT_TRUE(write(chart, (folder / "one.GNT").string()));
    auto back = read((folder / "one.GNT").string());
    // Had the text behind the line feed been written, $NOSAVE would stand on a line of its own and
    // set this flag on reading.
    EXPECT_FALSE(back->noSave);
    ASSERT_TRUE(write(*back, (folder / "two.GNT").string()));
    const std::string items = TempFolder::read(folder / "one.GNT");
    EXPECT_EQ(items, TempFolder::read(folder / "two.GNT"));
    EXPECT_EQ(items.find("$NOSAVE"), std::string::npos);
    EXPECT_EQ(back->barCount(), 1);
}

// A write that fails, as on a full disk, is no success.
TEST_F(ChartFileWriterTest, AFailedWriteIsReported) {
    TempFolder::write(folder / "in.GNT",
                      "M1\tA1\t01.02.2020 08:00:00\t03.02.2020 10:00:00\tOp\tP1\t1\t\n");
    auto chart = read((folder / "in.GNT").string());
    // /dev/full opens normally but refuses every write for lack of space. The link gives the item
    // file a usual name, so its settings file still lands in the temporary folder.
    std::filesystem::create_symlink("/dev/full", folder / "full.GNT");
    EXPECT_FALSE(write(*chart, (folder / "full.GNT").string()));
    ValueWriter writer;
    ASSERT_TRUE(writer.open("/dev/full"));
    writer.putValue(ValueWriter::lineType, std::string_view("text"));
    // The short text waits in a buffer until the file is closed, so the failure shows in the
    // result of close and not at open. A caller that ignores this result misses the lost data.
    EXPECT_FALSE(writer.close());
    EXPECT_TRUE(writer.close()); // nothing open any more
}

TEST_F(ChartFileWriterTest, AChartWithoutBarsLeavesOnlyTheMarks) {
    GanttChart chart(library, "empty");
    chart.setUp(nullptr);
    // The result is false although both files were created, so false does not mean that the disk
    // is untouched.
    EXPECT_FALSE(write(chart, (folder / "e.GNT").string()));
    EXPECT_EQ(TempFolder::read(folder / "e.GNT"), "\xEF\xBB\xBF");
    EXPECT_EQ(TempFolder::read(folder / "e.def"), "\xEF\xBB\xBF");
    EXPECT_FALSE(write(chart, (folder / "no folder" / "x.GNT").string()));
}

TEST_F(ChartFileWriterTest, SettingsLinesFollowTheirConditions) {
    GanttChart chart(library, "c");
    chart.setUp(nullptr);
    // Entry 20 set to 255, 0, 0 gives no $COLOR line, whereas 21 set to 1, 2, 3 does. Entry 16 is
    // written without being set here.
    chart.drawing().setPaletteColour(20, QColor(255, 0, 0));
    chart.drawing().setPaletteColour(21, QColor(1, 2, 3));
    chart.setLayerLook(3, {5, 2, 50, 33});
    chart.setFitTextIntoBar(true);
    const std::vector<std::string> lines = ChartFileWriter(chart).settingsLines();
    // Whole lines are compared, so a wrong tab or an extra field counts as a missing line.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_EQ(lines.front(), "$LAYER\t1\t0\t1\t100\t0");
    // The offset comes back through the stored units, truncated: 33 -> 49 -> 32.
    EXPECT_TRUE(has("$LAYER\t3\t5\t2\t50\t32"));
    EXPECT_TRUE(has("$COLOR\t16\t192\t192\t192"));
    EXPECT_FALSE(has("$COLOR\t20\t255\t0\t0"));
    EXPECT_TRUE(has("$COLOR\t21\t1\t2\t3"));
    // Grid, alignment and zoom were not set here; their starting values are written all the same.
    EXPECT_TRUE(has("$GRID\tAUTO"));
    EXPECT_TRUE(has("$ALIGNMENT\tSECOND"));
    EXPECT_TRUE(has("$FIT_TEXT_INTO_BAR\t1"));
    EXPECT_TRUE(has("$ZOOM\t1000"));
    EXPECT_FALSE(has("$STARTDATE\t01.01.1990 00:00:00"));
    // The start date is written only when the chart was given one. Setting the flag adds exactly
    // that one line and changes no other count.
    chart.load.startGiven = true;
    EXPECT_TRUE(ChartFileWriter(chart).settingsLines().size() == lines.size() + 1);
}

TEST(ValueWriter, ValuesAreWrittenByTheirTypes) {
    TempFolder folder;
    ValueWriter writer;
    ASSERT_TRUE(writer.open((folder / "v").string()));
    writer.putValue(ValueWriter::intType, 42LL);
    writer.tab();
    // The float must print as 0.1; widened to double with full digits it would read 0.10000000149.
    writer.putValue(ValueWriter::floatType, 0.1);
    writer.blank();
    writer.putValue(ValueWriter::doubleType, 0.5);
    writer.tab();
    // A true value is written as the word, and an empty text adds nothing. Only the line type
    // appends CR LF, so tabs and blanks between the other values are up to the caller.
    writer.putValue(ValueWriter::byteType, true);
    writer.putValue(ValueWriter::textType, std::string_view());
    writer.putValue(ValueWriter::lineType, std::string_view("end"));
    // Closing flushes the buffer, so the file must be closed before it is read back.
    writer.close();
    EXPECT_EQ(TempFolder::read(folder / "v"), "\xEF\xBB\xBF"
                                              "42\t0.1 0.5\ttrueend\r\n");
}

TEST(ValueWriterDeathTest, AnUnknownTypeEndsTheProcess) {
    // The call runs in a child process, since it ends the process with code 255; the text is
    // matched against what that child writes to standard error.
    EXPECT_EXIT(ValueWriter().putValue(7, 1LL), testing::ExitedWithCode(255),
                "Unknown type in PutValue");
}

} // namespace
} // namespace gantt
