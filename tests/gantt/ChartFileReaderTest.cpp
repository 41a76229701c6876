// Reading a chart's file pair: the settings path, the byte-order mark and the code page of
// files without it, lines cut into pieces, a missing file, and the completed chart.
#include "gantt/ChartFileReader.h"

#include "gantt/Bar.h"
#include "gantt/GanttChart.h"
#include "gantt/VectorLibrary.h"
#include "platform/codepage/CodePageConverter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantt {
namespace {

TEST(ChartFileReader, TheSettingsPathIsCutAtTheFirstGntElseTheFirstUpperCaseOne) {
    // The lower-case ending is searched first and anywhere in the path, so a folder named proj.gnt
    // is already the cut and the rest of the path is lost. Only without it does .GNT count, which
    // is why a.GNT.gnt keeps its .GNT. Mixed case matches neither, and .def is appended.
    const std::pair<const char*, const char*> cases[] = {
        {"chart.GNT", "chart.def"},     {"C:\\proj.gnt\\chart.gnt", "C:\\proj.def"},
        {"a.GNT.gnt", "a.GNT.def"},     {"chart.txt", "chart.txt.def"},
        {"chart.Gnt", "chart.Gnt.def"},
    };
    for (const auto& [item, settings] : cases)
        EXPECT_EQ(ChartFileReader::settingsPathOf(item), settings) << item;
    // A path with no ending to cut is held to 259 characters before .def is added, 263 in all.
    EXPECT_EQ(ChartFileReader::settingsPathOf(std::string(300, 'p')),
              std::string(259, 'p') + ".def");
}

class ChartFileReaderTest : public testing::Test {
protected:
    ChartFileReaderTest() {
        // The tests compare whole German messages, so the column is chosen before anything is
        // read.
        MessageTexts::setMessageColumn(MessageTexts::german);
        chart.setUp(nullptr);
        reader.setShowsProgress(false);
    }

    TempFolder folder;
    // Members are built in this order and destroyed in reverse: the chart needs the library, and
    // the reader needs the chart and the fault list its callback fills.
    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};
    std::vector<std::string> faults;
    ChartFileReader reader{
        chart, CodePageConverter::windows1252,
        [this](std::string_view key, std::initializer_list<MessageArgument> arguments) {
            faults.push_back(formatMessage(key, arguments));
        }};
};

TEST_F(ChartFileReaderTest, APairIsReadAndTheChartCompleted) {
    TempFolder::write(folder / "plan.def", "\xEF\xBB\xBF$ZOOM 3600\r\n$STARTDATE 01.02.2020 "
                                           "06:00:00\r\n$SCROLLPOS 01.02.2020 09:00:00\r\n");
    // The name is already UTF-8 here and must not be converted a second time. The $LINK line
    // applies to the bar line before it.
    TempFolder::write(folder / "plan.GNT",
                      "\xEF\xBB\xBFM\xC3\xBC\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\t"
                      "Drill\tP1\t1\t\r\n$LINK\t2\r\nM2\tA2\t01.02.2020 10:00:00\t"
                      "01.02.2020 12:00:00\tMill\tP2\t1\t\r\n");
    ASSERT_TRUE(reader.loadChart((folder / "plan.GNT").string()));
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(chart.zoom, 3600);
    EXPECT_EQ(chart.layoutState, 2);
    // The start comes from $STARTDATE, two hours before the first bar; with no end given, the last
    // bar's end closes the period.
    EXPECT_EQ(chart.periodStart(), "01.02.2020;06:00:00;");
    EXPECT_EQ(chart.periodEnd(), "01.02.2020;12:00:00;");
    ASSERT_EQ(chart.barCount(), 2);
    EXPECT_EQ(chart.barAt(1)->resource(), "M\xC3\xBC");
    EXPECT_EQ(chart.barAt(1)->successor(), chart.barAt(2));
    EXPECT_EQ(chart.rowCount(), 2);
    EXPECT_TRUE(chart.load.scrollGiven);
}

TEST_F(ChartFileReaderTest, WithoutTheMarkLinesAreReadInTheCodePage) {
    // The byte FC is one character in Windows-1252 and becomes the two bytes C3 BC. No plan.def
    // exists, and loading still succeeds.
    TempFolder::write(folder / "plan.gnt",
                      "M\xFC\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t\n");
    ASSERT_TRUE(reader.loadChart((folder / "plan.gnt").string()));
    ASSERT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.barAt(1)->resource(), "M\xC3\xBC");
}

TEST_F(ChartFileReaderTest, AMissingItemFileIsReportedAndAMissingSettingsFileIsNot) {
    const std::string path = (folder / "none.GNT").string();
    EXPECT_FALSE(reader.loadChart(path));
    // Comparing the whole list also proves that the absent none.def added no message.
    EXPECT_EQ(faults,
              std::vector<std::string>{"Die Datei \"" + path + "\" kann nicht gelesen werden"});
    EXPECT_NE(chart.layoutState, 2);
}

TEST_F(ChartFileReaderTest, ALongLineArrivesInPiecesAndEachIsALine) {
    // A line without end of 12,000 bytes: three pieces of at most 5,119 bytes.
    TempFolder::write(folder / "long.GNT", std::string(12000, 'x'));
    ASSERT_TRUE(reader.readChartFile((folder / "long.GNT").string(), true));
    // The pieces hold 5,119, 5,119 and 1,762 bytes, and the line number in the message counts
    // pieces, not line feeds.
    EXPECT_EQ(faults, (std::vector<std::string>{"Zu wenig Spalten in Zeile 1",
                                                "Zu wenig Spalten in Zeile 2",
                                                "Zu wenig Spalten in Zeile 3"}));
}

TEST_F(ChartFileReaderTest, ALineOfExactlyABufferIsOneLine) {
    const std::string item = "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\t";
    // The 4 taken off is the length of the closing tab, P, tab and 1, so the line fills a piece
    // exactly and its line feed falls just behind it.
    const std::string line = item + std::string(5119 - item.size() - 4, 'o') + "\tP\t1";
    ASSERT_EQ(line.size(), 5119u);
    TempFolder::write(folder / "exact.GNT", line + "\n" + line + "\n");
    ASSERT_TRUE(reader.readChartFile((folder / "exact.GNT").string(), true));
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(chart.barCount(), 2);
}

TEST_F(ChartFileReaderTest, AFaultyLineIsReportedAndReadingGoesOn) {
    TempFolder::write(folder / "mixed.def", "$ZOOM 500\nwrong\n$GRID DAY\nwrong again\n");
    ASSERT_TRUE(reader.readChartFile((folder / "mixed.def").string(), false));
    // Two lines are wrong but the message comes once, while $GRID DAY between them still takes
    // effect.
    EXPECT_EQ(faults, std::vector<std::string>{"Fehlerhafte Zeile in Optionen-Tabelle"});
    EXPECT_EQ(chart.zoom, 500);
    EXPECT_EQ(chart.gridUnit, dayUnit);
}

} // namespace
} // namespace gantt
