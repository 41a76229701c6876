// The chart line language: first words and keywords, statements and their effects, item lines
// that make bars, links, and the faults reported while reading goes on.
#include "gantt/ChartLineInterpreter.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/ChartItemLine.h"
#include "gantt/ChartKeywords.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/VectorLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantt {
namespace {

// Holds one chart and its interpreter, made anew for each test, so statements and item lines add
// up within a test but never between tests. Tests feed lines through option() or item(), then look
// at the chart's fields and at the texts gathered in faults.
class ChartLineInterpreterTest : public testing::Test {
protected:
    // The expected fault texts are German literals, so the German column must be chosen before the
    // first line is read.
    ChartLineInterpreterTest() {
        MessageTexts::setMessageColumn(MessageTexts::german);
        chart.setUp(nullptr);
    }

    // Reads the text as a settings line: the last argument of interpret() tells settings (false)
    // from items (true). The two differ for a line without a keyword, which is a bar in one and a
    // fault in the other.
    void option(const std::string& text, int lineNumber = 0) {
        interpreter.interpret(text, lineNumber, false);
    }
    // With the default line number 0 a fault names the count of item lines read so far instead of
    // a line number.
    void item(const std::string& text, int lineNumber = 0) {
        interpreter.interpret(text, lineNumber, true);
    }

    // The declaration order matters: the chart is built from the library and the interpreter from
    // the chart, and members are constructed from top to bottom.
    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};
    std::vector<std::string> faults;
    ChartLineInterpreter interpreter{
        chart, [this](std::string_view key, std::initializer_list<MessageArgument> arguments) {
            // The text is formatted at once, because the array behind an initializer_list lives
            // only as long as the call.
            faults.push_back(formatMessage(key, arguments));
        }};
};

TEST(ChartKeywords, TheFirstWordEndsAtATabElseABlankElseTheLineFeed) {
    struct Case {
        const char* line;
        int id;
    };
    // Keywords are compared with their case, and the comment sign counts only when it stands as a
    // word of its own, so "//note" is no comment.
    const Case cases[] = {
        {"$ZOOM 500", zoomKeyword},
        {"$ZOOM\t1", zoomKeyword},
        {"$ZOOM", zoomKeyword},
        {"$ZOOM\n", zoomKeyword},
        {"$zoom 5", noKeyword},
        {"// note", commentKeyword},
        {"//note", noKeyword},
        {"$LINK\t3", linkKeyword},
        {"$LAYER x\ty", noKeyword}, // the tab comes first: the word is "$LAYER x"
        {"$DST_STARTDATE 1.1.1990 0:0:0", daylightSavingStartKeyword},
        {"", noKeyword},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupKeyword(c.line), c.id) << c.line;
    // Only the first blank becomes a tab; the blanks between the values stay.
    EXPECT_EQ(withTabbedFirstWord("$ZOOM 5 6"), "$ZOOM\t5 6");
    EXPECT_EQ(keywordName(orderKeyword), "$ORDER");
}

TEST_F(ChartLineInterpreterTest, NumberStatementsAreClampedAndUnreadableOnesSkipped) {
    option("$ZOOM 500");
    EXPECT_EQ(chart.zoom, 500);
    // The zoom is held between 2 and 100000. A number too long for any integer type still ends at
    // the upper limit, while a word that is no number leaves the value as it was.
    option("$ZOOM\t1");
    EXPECT_EQ(chart.zoom, 2);
    option("$ZOOM 99999999999999999999999");
    EXPECT_EQ(chart.zoom, 100000);
    option("$ZOOM many");
    EXPECT_EQ(chart.zoom, 100000);
    option("$TABLE_NAME_WIDTH 20000");
    EXPECT_EQ(chart.nameColumnWidth, 10000);
    EXPECT_EQ(chart.layoutState, 1);
    option("$FONT_SIZE_BAR -3");
    EXPECT_EQ(chart.barFontSize, 0);
    option("$PLAUSIBILITY_RES 0");
    EXPECT_FALSE(chart.plausibilityByResource);
    // Switches take 0 as off; another number, here 7, turns them on.
    option("$PLAUSIBILITY_AUTO 7");
    EXPECT_TRUE(chart.plausibilityAutomatic);
    option("$GRID WEEK");
    EXPECT_EQ(chart.gridUnit, weekUnit);
    // An unknown unit name keeps the week set just before.
    option("$GRID FORTNIGHT");
    EXPECT_EQ(chart.gridUnit, weekUnit);
    option("$ALIGNMENT MINUTE");
    EXPECT_EQ(chart.snapUnit, minuteUnit);
    option("$FIT_TEXT_INTO_BAR 0");
    EXPECT_FALSE(chart.fitTextIntoBar());
    option("$FIT_TEXT_INTO_BAR 1");
    EXPECT_TRUE(chart.fitTextIntoBar());
    // Clamped and skipped values are both silent.
    EXPECT_TRUE(faults.empty());
}

TEST_F(ChartLineInterpreterTest, DateStatementsSetTheFilePeriodWithinTheBoundsOnly) {
    // The year may come first and the seconds may be left out. The stored form is the same for
    // each spelling: day.month.year;hours:minutes:seconds; with two-digit fields.
    option("$STARTDATE 2020/05/17 8:00");
    EXPECT_EQ(chart.load.fileStart, "17.05.2020;08:00:00;");
    EXPECT_TRUE(chart.load.startGiven);
    chart.resetLoadState();
    option("$STARTDATE 01.01.1990 00:00:00");
    EXPECT_EQ(chart.load.fileStart, "01.01.1990;00:00:00;");
    EXPECT_TRUE(chart.load.startGiven);
    option("$SCROLLPOS 3.4.2021 12:00:00");
    EXPECT_EQ(chart.load.scrollPosition, "03.04.2021;12:00:00;");
    // The refused statement leaves endGiven false, and the fault names the line number handed in,
    // here 7.
    option("$ENDDATE 1.1.2020", 7);
    EXPECT_FALSE(chart.load.endGiven);
    EXPECT_EQ(faults, std::vector<std::string>{"Fehlerhafte $ENDDATE Anweisung in Zeile 7"});
}

TEST_F(ChartLineInterpreterTest, LayerColourAndTextStatements) {
    option("$COLOR 20 10 20 30");
    // The values are layer, colour entry, pattern, height and offset. The height becomes 50 * 6 =
    // 300 and the offset -100 * 50 * 6 / 200 = -150 before barPixels() turns them into pixels, so
    // the offset scales with the height.
    option("$LAYER 4 20 2 50 -100");
    const GanttChart::LayerLook& look = chart.layerLook(4);
    EXPECT_EQ(look.colour, 20);
    EXPECT_EQ(look.height, 50);
    EXPECT_EQ(look.offset, -100);
    DrawingStyle* style = chart.layerStyle(4);
    EXPECT_EQ(style->colour, QColor(10, 20, 30));
    EXPECT_EQ(style->pattern, Qt::VerPattern);
    EXPECT_EQ(style->height, GanttChart::barPixels(300));
    EXPECT_EQ(style->offset, GanttChart::barPixels(-100 * 50 * 6 / 200));
    option("$COLOR 20 255 0 0"); // the layer's colour entry changes: its bars follow
    EXPECT_EQ(style->colour, QColor(255, 0, 0));
    // A layer number out of range and a line with too few values are both dropped without a fault,
    // so layer 5 keeps colour 4 instead of taking 1.
    option("$LAYER 300 1 1 1 1");
    option("$LAYER 5 1 1");
    EXPECT_EQ(chart.layerLook(5).colour, 4);
    // The comment keeps the whole rest of the line with its tabs, whereas the title below ends at
    // the next tab.
    option("$PROJECT_COMMENT\tPlan\twith tabs");
    EXPECT_EQ(chart.comment, "Plan\twith tabs");
    option("$TABLE_TITLE2\tMachine\tignored");
    EXPECT_EQ(chart.nameTitle, "Machine");
    EXPECT_TRUE(chart.load.secondTitleGiven);
    option("$RESOURCE M9");
    ASSERT_EQ(chart.lastResource(), 1);
    EXPECT_FALSE(chart.resourceAt(1)->declared);
    option("$NONWORKINTERVAL 01.02.2020 12:00:00 01.02.2020 13:00:00");
    // An interval without its end adds nothing, so the count stays 1.
    option("$NONWORKINTERVAL 01.02.2020 12:00:00");
    EXPECT_EQ(chart.defaultCalendar().intervalCount(), 1);
    // A date without a time means midnight here.
    option("$TIME_MARK 2.2.2020");
    EXPECT_EQ(chart.timeMarkDate(), "02.02.2020;00:00:00;");
    option("$TIME_MARK AUTO");
    EXPECT_TRUE(chart.timeMarkAutomatic);
    EXPECT_TRUE(faults.empty());
}

TEST_F(ChartLineInterpreterTest, AFaultyOptionLineIsReportedOncePerTransmission) {
    option("//note");
    option("nonsense");
    EXPECT_EQ(faults, std::vector<std::string>{"Fehlerhafte Zeile in Optionen-Tabelle"});
    // A new transmission lets the next faulty line be reported again, which brings the total to
    // two.
    chart.startTransmission();
    option("again");
    EXPECT_EQ(faults.size(), 2u);
}

TEST_F(ChartLineInterpreterTest, AnItemLineMakesABarInTheRowOfItsResource) {
    // The columns are resource, order, start, end, operation, part, layer and lot size. The line
    // ending must not spoil the last number.
    item("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t2\t3.5\r\n");
    item("M2\tA2\t01.02.2020 09:00:00\t01.02.2020 10:00:00\tMill\tP2\t1\t");
    ASSERT_EQ(chart.barCount(), 2);
    const Bar& bar = *chart.barAt(1);
    EXPECT_EQ(bar.resource(), "M1");
    EXPECT_EQ(bar.orderNumber(), "A1");
    EXPECT_EQ(bar.partNumber(), std::optional<std::string>("P1"));
    EXPECT_EQ(bar.start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(bar.end(), "01.02.2020;10:00:00;");
    EXPECT_EQ(bar.operation(), "Drill");
    EXPECT_EQ(bar.layer(), 2);
    EXPECT_DOUBLE_EQ(bar.lotSize(), 3.5);
    EXPECT_EQ(bar.duration(), 7200u);
    EXPECT_TRUE(bar.placed());
    EXPECT_EQ(chart.barAt(2)->row(), 2);
    EXPECT_EQ(chart.rowCount(), 2);
    EXPECT_EQ(chart.earliestStart, "01.02.2020;08:00:00;");
    EXPECT_EQ(chart.latestEnd, "01.02.2020;10:00:00;");
    EXPECT_TRUE(faults.empty());
}

TEST_F(ChartLineInterpreterTest, ItemFieldsAreSwappedClippedDroppedOrDefaulted) {
    // With the file starting at 09:00, the first bar has its ends exchanged, the second ends at
    // 08:00 and is dropped, and the third is cut to 09:00 to 10:00. The unreadable layer x becomes
    // 1 silently; 300 becomes 1 with a fault.
    chart.load.fileStart = "01.02.2020;09:00:00;";
    item("M1\tA1\t01.02.2020 12:00:00\t01.02.2020 10:00:00\tSwapped\tP\tx\t");
    item("M1\tA1\t01.02.2020 07:00:00\t01.02.2020 08:00:00\tBefore\tP\t1\t");
    item("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tCut\tP\t300");
    ASSERT_EQ(chart.barCount(), 2);
    EXPECT_EQ(chart.barAt(1)->start(), "01.02.2020;10:00:00;");
    EXPECT_EQ(chart.barAt(1)->end(), "01.02.2020;12:00:00;");
    EXPECT_EQ(chart.barAt(1)->layer(), 1);
    EXPECT_EQ(chart.barAt(1)->lotSize(), 0);
    EXPECT_EQ(chart.barAt(2)->start(), "01.02.2020;09:00:00;");
    EXPECT_EQ(chart.barAt(2)->layer(), 1);
    EXPECT_EQ(faults, std::vector<std::string>{"Unzulässige Layer-Nr 300 in Zeile 3\n"});
}

TEST_F(ChartLineInterpreterTest, MissingColumnsAreReportedWithTheLineOrTheItemCount) {
    // A start without a time is treated like a missing column. The given number 12 is reported,
    // but the line also counts as item 1, so the next two are 2 and 3.
    item("M1\tA1\t01.02.2020\t01.02.2020 10:00:00\tDrill\tP1\t2\t", 12);
    item("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1");
    item("//Drill");
    EXPECT_EQ(faults, (std::vector<std::string>{"Zu wenig Spalten in Zeile 12",
                                                "Zu wenig Spalten in Zeile 2",
                                                "Zu wenig Spalten in Zeile 3"}));
    EXPECT_EQ(chart.barCount(), 0);
}

TEST_F(ChartLineInterpreterTest, WithoutPartNumbersTheFifthColumnIsTheOrder) {
    option("$NOPARTNO");
    item("M1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tA17\t2");
    ASSERT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.barAt(1)->orderNumber(), "A17");
    EXPECT_FALSE(chart.barAt(1)->partNumber());
    EXPECT_EQ(chart.barAt(1)->layer(), 2);
    EXPECT_EQ(chart.barAt(1)->lotSize(), 0);
}

TEST_F(ChartLineInterpreterTest, ALayerZeroItemIsNonWorkingTimeOfItsResource) {
    // The item still gets its bar, and its time also goes into the calendar of M1. The bar's own
    // duration stays the full 7200 seconds and is not reduced by that interval.
    item("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOff\tP\t0\t");
    const Bar& bar = *chart.barAt(1);
    EXPECT_NE(bar.nonWorkingInterval(), 0u);
    EXPECT_EQ(chart.resourceAt(1)->calendar->intervalCount(), 1);
    EXPECT_EQ(bar.duration(), 7200u);
}

TEST_F(ChartLineInterpreterTest, ALinkLineLinksTheNextBarToThePreviousOne) {
    const std::string line = "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t";
    // A link line only sets a pending mark that the next item uses up. With no bar before it the
    // mark is lost and not carried on: the link count of 1 further down shows that bar 2 was not
    // linked either.
    item("$LINK\t3");
    item(line); // no bar before it: nothing is linked
    EXPECT_EQ(chart.barAt(1)->predecessor(), nullptr);
    item(line);
    item("$LINK 3");
    item(line);
    EXPECT_EQ(chart.barAt(2)->successor(), chart.barAt(3));
    // The stored style is one less than the number in the line, 3 giving 2; a bare $LINK gives 0.
    EXPECT_EQ(chart.barAt(3)->predecessorLinkStyle(), 2);
    EXPECT_EQ(chart.drawing().linkCount(), 1);
    item("$LINK");
    item(line);
    EXPECT_EQ(chart.barAt(4)->predecessorLinkStyle(), 0);
    EXPECT_FALSE(chart.load.linkPending);
}

TEST_F(ChartLineInterpreterTest, AKeywordInTheItemFileIsAStatement) {
    // The keyword wins even when the rest of the line has all the columns of an item.
    item("$LAYER\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t");
    EXPECT_EQ(chart.barCount(), 0);
}

TEST(ChartItemLine, OverlongFieldsAreCut) {
    const std::string longName(2000, 'r');
    // Only the overlong field is shortened, from 2000 to 511 characters; the columns after it are
    // still found, and the missing lot size is no obstacle.
    const auto item = ChartItemLine::parse(
        longName + "\tA\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1", false);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->resource.size(), 511u);
}

} // namespace
} // namespace gantt
