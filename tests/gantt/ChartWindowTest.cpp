// The chart's window half: completion and its period, rows following the view's list, pixel
// columns and rows, the painted chart with its bars and time mark offscreen, and the chart
// window in the main frame.
#include "gantt/ChartWindow.h"

#include "gantt/Bar.h"
#include "gantt/CGanttView.h"
#include "gantt/CMainFrame.h"
#include "gantt/Calendar.h"
#include "gantt/ChartClipboard.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/ChartPainter.h"
#include "gantt/CommandServer.h"
#include "gantt/Drawing.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/UiApplication.h"

#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantt {
namespace {

// Feeds tab-separated text lines through ChartLineInterpreter into a GanttChart and checks what
// the chart makes of them. The tests call startTransmission, send lines and then call complete,
// because the period, the rows and the pixel positions are worked out on completion. This first
// fixture has no frame and tests dates, rows and columns as plain arithmetic. PaintedChartTest
// builds on it and lets ChartPainter draw into an image whose pixels are sampled at positions
// taken from xOfDate and rowMiddle. FrameChartTest puts the chart into a CommandServer and a real
// CMainFrame to test the window, the menu actions and the clock.
class ChartWindowTest : public testing::Test {
protected:
    ChartWindowTest() { chart.setUp(nullptr); }

    // Sends one line as the core would. A new interpreter is made for every call, so whatever has
    // to last from line to line must live in the chart. Pass item as false for option lines such
    // as $LAYER or $STARTDATE.
    void line(const std::string& text, bool item = true) {
        ChartLineInterpreter(chart, [this](std::string_view key, auto) {
            faults.emplace_back(key);
        }).interpret(text, 0, item);
    }

    // Must stand before chart, which is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};
    std::vector<std::string> faults;
};

TEST_F(ChartWindowTest, AChartWithoutItemsOrDatesGetsTheFirstDayOf1990) {
    chart.startTransmission();
    chart.complete();
    EXPECT_EQ(chart.periodStart(), "01.01.1990;00:00:00;");
    EXPECT_EQ(chart.periodEnd(), "02.01.1990;00:00:00;");
    // The state after a completion; the command language test finds the same value after EndChart.
    EXPECT_EQ(chart.layoutState, 2);
    EXPECT_FALSE(chart.noTimeScaleYet);
    // startTransmission suspends the drawing's updates, and complete has to release them even when
    // no item came.
    EXPECT_FALSE(chart.drawing().updatesSuspended());
}

TEST_F(ChartWindowTest, ThePeriodIsTheItemsSpanOrTheGivenDates) {
    chart.startTransmission();
    line("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t");
    // The start is written year first, with slashes and without seconds, and is still read as 3
    // February 2020 06:00. The period then runs from the earliest start, in the first line, to the
    // latest end, in this one.
    line("M2\tA2\t2020/02/03 06:00\t03.02.2020 07:00:00\tMill\tP2\t2\t");
    chart.complete();
    EXPECT_EQ(chart.periodStart(), "01.02.2020;08:00:00;");
    EXPECT_EQ(chart.periodEnd(), "03.02.2020;07:00:00;");

    // A given start later than the latest end, and no given end: the default period.
    chart.startTransmission();
    // The items end on 1 February at 10:00, a month before this start, so the two would form a
    // reversed period.
    line("$STARTDATE 01.03.2020 00:00:00", false);
    line("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t");
    chart.complete();
    EXPECT_EQ(chart.periodStart(), "01.01.1990;00:00:00;");
    EXPECT_EQ(chart.periodEnd(), "02.01.1990;00:00:00;");
}

TEST_F(ChartWindowTest, APeriodOutsideTheValidRangeIsIgnored) {
    ASSERT_TRUE(chart.setPeriod("01.01.2020;00:00:00;", "02.01.2020;00:00:00;"));
    EXPECT_FALSE(chart.setPeriod("31.12.2035;23:59:59;", "01.01.2036;00:00:00;"));
    // The end, 01.01.1990, is a date the default period uses itself, so the start in 1980 is
    // enough to have the pair refused. A refused pair leaves both old dates in place, not just the
    // one that was wrong.
    EXPECT_FALSE(chart.setPeriod("01.01.1980;00:00:00;", "01.01.1990;00:00:00;"));
    EXPECT_EQ(chart.periodStart(), "01.01.2020;00:00:00;");
    EXPECT_EQ(chart.periodEnd(), "02.01.2020;00:00:00;");
}

TEST_F(ChartWindowTest, RowsAndColumnsOfTheWindowPane) {
    chart.startTransmission();
    line("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t");
    chart.complete();
    const int h = chart.headerHeight;
    EXPECT_EQ(chart.rowAtY(h - 1), 0); // the time scale
    EXPECT_EQ(chart.rowAtY(h), 1);
    // Row 2 is given although the chart has one row, as rowsHeight shows below. The result is
    // geometry and does not prove that the row exists.
    EXPECT_EQ(chart.rowAtY(h + GanttChart::rowPixels), 2);
    // Far above the window still counts as the header, while far below the rows gives -1, so the
    // two sides have different answers.
    EXPECT_EQ(chart.rowAtY(-500), 0);
    EXPECT_EQ(chart.rowAtY(h + 10001 * GanttChart::rowPixels), -1);
    EXPECT_EQ(chart.rowsHeight(), GanttChart::rowPixels);

    const int l = chart.leftEdge;
    EXPECT_EQ(chart.xOfDate("01.02.2020;08:00:00;"), l);
    // An empty date gives 0 and not the left edge, so it can be told from the start of the period.
    EXPECT_EQ(chart.xOfDate(""), 0);
    // 1000 seconds per step of 20 pixels: an hour is 72 pixels.
    EXPECT_EQ(chart.xOfDate("01.02.2020;09:00:00;"), l + 72);
    EXPECT_EQ(chart.dateAtX(l + 72), "01.02.2020;09:00:00;");
    EXPECT_EQ(chart.dateAtX(l - 5), "");
    // One pixel is 1000 / 20 = 50 seconds, yet the edge column and its neighbour share a date. The
    // comment line test below shows which one: 08:00:50 for a period that starts at 08:00:00.
    EXPECT_EQ(chart.dateAtX(l), chart.dateAtX(l + 1));
    EXPECT_NE(chart.dateAtX(l), "");
}

TEST_F(ChartWindowTest, TheDateAtAColumnIsEmptyBeforeTheFirstCompletion) {
    EXPECT_EQ(chart.dateAtX(chart.leftEdge + 10), "");
}

TEST_F(ChartWindowTest, RowsFollowTheViewsListAndBarsTheirEntries) {
    chart.startTransmission();
    // Five items on three resources: the resources view gives three rows, since A1 and A4 share
    // M1, and the orders view gives five.
    const char* items[] = {"M1\tA1", "M2\tA2", "M3\tA3", "M1\tA4", "M2\tA5"};
    for (const char* item : items)
        line(std::string(item) + "\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t");
    chart.complete();
    ASSERT_EQ(chart.rowCount(), 3);
    EXPECT_EQ(chart.rowAt(2)->name, "M2");
    EXPECT_EQ(chart.rowAt(2)->number, "2");

    chart.view = GanttChart::ordersView;
    // Setting the view alone does not rebuild the rows; restructure does that and moves the bars
    // along.
    chart.restructure();
    ASSERT_EQ(chart.rowCount(), 5);
    EXPECT_EQ(chart.rowAt(4)->name, "A4");
    // Bars and rows count from 1. The fourth bar is A4, which belongs to M1 and so to row 1 in the
    // resources view, but gets row 4 here.
    EXPECT_EQ(chart.barAt(4)->row(), 4);
    // The graphic holds a row number of its own, which must change together with the bar's.
    EXPECT_EQ(chart.barAt(4)->graphic()->row, 4);
}

TEST_F(ChartWindowTest, WithoutRowsANewResourceAddsNoRow) {
    chart.findOrAddResource("M9", true);
    // The resource exists now, but no completion has built a row list, and updateRows does not
    // start one.
    chart.updateRows();
    EXPECT_EQ(chart.rowCount(), 0);
}

TEST_F(ChartWindowTest, DeleteAllEmptiesBarsRowsAndCalendarsUntilTheNextCompletion) {
    chart.startTransmission();
    // With 0 in its last column this item gives the calendar of M1 an interval, which lets the
    // test see that deleteAll clears calendars too.
    line("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tOff\tP\t0\t");
    chart.complete();
    ASSERT_EQ(chart.resourceAt(1)->calendar->intervalCount(), 1);
    chart.deleteAll();
    EXPECT_EQ(chart.barCount(), 0);
    EXPECT_EQ(chart.rowCount(), 0);
    // The resource itself survives deleteAll; its calendar stays attached and is emptied.
    EXPECT_EQ(chart.resourceAt(1)->name, "M1");
    EXPECT_EQ(chart.resourceAt(1)->calendar->intervalCount(), 0);
    // DeleteAll and StartChart both suspend; one completion resumes.
    chart.startTransmission();
    EXPECT_TRUE(chart.drawing().updatesSuspended());
    chart.complete();
    EXPECT_FALSE(chart.drawing().updatesSuspended());
}

TEST_F(ChartWindowTest, DaylightSavingIsGivenInTheYearOfThePeriodStart) {
    // Given before the period and with another year. Day, month and time are kept as written,
    // without padding, and the year is replaced by that of the period start: 1990 becomes 2020.
    chart.setDaylightSavingStart("29.3.1990;2:0:0");
    chart.setDaylightSavingEnd("only words");
    ASSERT_TRUE(chart.setPeriod("01.01.2020;00:00:00;", "02.01.2020;00:00:00;"));
    EXPECT_EQ(chart.daylightSavingStart(), "29.3.2020;2:0:0;");
    EXPECT_EQ(chart.daylightSavingEnd(), "");
}

// A chart of two rows: M1 with a bar from 09:00 to 10:00, M2 with one from 11:00 to 12:00, and
// the time mark at 10:30, over 08:00 to 13:00 of a day.
class PaintedChartTest : public ChartWindowTest {
protected:
    PaintedChartTest() {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. The application object has to exist before text is drawn.
        EXPECT_TRUE(UiApplication::ensure());
        chart.startTransmission();
        // At 50 seconds per pixel an hour is 72 pixels. Counted from the left edge, the first bar
        // covers 72 to 144, the mark stands at 180, the second bar covers 216 to 288 and the
        // period ends at 360.
        line("$STARTDATE 01.02.2020 08:00:00", false);
        line("$ENDDATE 01.02.2020 13:00:00", false);
        line("$LAYER 1 3 1 100 0", false); // red, solid, the full height
        line("$TIME_MARK 01.02.2020 10:30:00", false);
        // The fifth column is empty so that no bar text can cover the sampled pixels. The last
        // column, 1, picks the red layer.
        line("M1\tA1\t01.02.2020 09:00:00\t01.02.2020 10:00:00\t\tP\t1\t");
        line("M2\tA2\t01.02.2020 11:00:00\t01.02.2020 12:00:00\t\tP\t1\t");
        chart.complete();
    }

    QImage paint(QPoint scroll = {}) const {
        QImage image(client, QImage::Format_RGB32);
        // Black differs from the white, red and header colours the tests expect, so a spot the
        // painter leaves out fails those checks.
        image.fill(Qt::black);
        QPainter painter(&image);
        ChartPainter::paint(painter, chart, client, scroll);
        return image;
    }
    // The middle of a row in the bar area.
    int rowMiddle(int row) const {
        // Rows count from 1, so row 1 begins directly at headerHeight.
        return chart.headerHeight + (row - 1) * GanttChart::rowPixels +
               GanttChart::fullBarPixels / 2;
    }

    QSize client{600, 200};
};

TEST_F(PaintedChartTest, BarsLieInTheirRowsBetweenTheirDates) {
    const QImage image = paint();
    const int barStart = chart.xOfDate("01.02.2020;09:00:00;");
    const int barEnd = chart.xOfDate("01.02.2020;10:00:00;");
    EXPECT_EQ(image.pixelColor((barStart + barEnd) / 2, rowMiddle(1)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(barEnd + 5, rowMiddle(1)), QColor(Qt::white));
    // The same columns one row lower must be empty, which shows that the bar stays within its row.
    EXPECT_EQ(image.pixelColor((barStart + barEnd) / 2, rowMiddle(2)), QColor(Qt::white));
    const int second = chart.xOfDate("01.02.2020;11:30:00;");
    EXPECT_EQ(image.pixelColor(second, rowMiddle(2)), QColor(Qt::red));
    // The table and the scale lie on the header colour and white.
    EXPECT_EQ(image.pixelColor(chart.leftEdge - 2, 2), ChartPainter::headerColour());
    EXPECT_EQ(image.pixelColor(chart.leftEdge + 300, chart.headerHeight - 25),
              ChartPainter::headerColour());
}

TEST_F(PaintedChartTest, TheDayThatBeganBeforeThePeriodShowsItsCaption) {
    // The upper unit row holds the day, which began eight hours left of the time area.
    const QImage image = paint();
    bool inked = false;
    // Eight hours are 576 pixels, so a caption placed at the true start of the day would be out of
    // sight. The scan keeps off the edges of the row, where a line could pass for text.
    for (int x = chart.leftEdge + 1; x < chart.leftEdge + 60; ++x)
        for (int y = 3; y < GanttChart::rowPixels - 3; ++y)
            inked = inked || image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(inked);
}

TEST_F(PaintedChartTest, TheTimeMarkIsAVerticalLineOverTheBarArea) {
    const QImage image = paint();
    const int mark = chart.xOfDate("01.02.2020;10:30:00;");
    // Just under the header, in a bar row and on the last pixel line of the client area, so a mark
    // that ends early is noticed.
    for (int y : {chart.headerHeight + 1, rowMiddle(2), client.height() - 1})
        EXPECT_EQ(image.pixelColor(mark, y), ChartPainter::timeMarkColour) << y;
    EXPECT_NE(image.pixelColor(mark + 3, rowMiddle(2)), ChartPainter::timeMarkColour);
}

TEST_F(PaintedChartTest, ScrollingMovesTheBarsAndTheScaleButNotTheTable) {
    const QImage image = paint(QPoint(72, 0));
    // xOfDate knows nothing of scrolling, so the offset is taken off here. Scrolled by one hour,
    // the 09:00 bar begins at the left edge, and 80 pixels further on is 8 past its end.
    const int barStart = chart.xOfDate("01.02.2020;09:00:00;") - 72;
    EXPECT_EQ(image.pixelColor(barStart + 5, rowMiddle(1)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(barStart + 80, rowMiddle(1)), QColor(Qt::white));
}

TEST_F(PaintedChartTest, AFittedBarTextStaysInsideTheBarAndAnUnfittedOneRunsBeyond) {
    // Two minutes are 120 / 50 = 2.4 pixels, far too narrow for twenty letters.
    line("M3\tA3\t01.02.2020 12:00:00\t01.02.2020 12:02:00\tWWWWWWWWWWWWWWWWWWWW\tP\t5\t");
    // There was no new startTransmission, so M1 and M2 stay and M3 becomes row 3.
    chart.complete();
    const int barEnd = chart.xOfDate("01.02.2020;12:02:00;");
    const auto inkRightOfBar = [&](const QImage& image) {
        // The scan ends before the period does, which is about 70 pixels right of the bar. Grid
        // lines are not counted as ink.
        for (int x = barEnd + 2; x < barEnd + 60; ++x)
            for (int y = rowMiddle(3) - 6; y < rowMiddle(3) + 6; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white) &&
                    image.pixelColor(x, y) != ChartPainter::gridColour)
                    return true;
        return false;
    };
    chart.setFitTextIntoBar(true);
    EXPECT_FALSE(inkRightOfBar(paint()));
    chart.setFitTextIntoBar(false);
    EXPECT_TRUE(inkRightOfBar(paint()));
}

TEST_F(PaintedChartTest, ALinkIsDrawnInTheColourOfItsLayer) {
    chart.startTransmission();
    line("$LAYER 1 3 1 100 0", false);
    line("$LAYER 3 5 1 100 0", false); // links of layer 3 are green
    line("M1\tA1\t01.02.2020 09:00:00\t01.02.2020 10:00:00\t\tP\t1\t");
    // A link has no item names; its place between two item lines says which bars it joins.
    line("$LINK 3");
    line("M2\tA2\t01.02.2020 11:00:00\t01.02.2020 12:00:00\t\tP\t1\t");
    chart.complete();
    const QImage image = paint();
    const int from = chart.xOfDate("01.02.2020;10:00:00;");
    const int to = chart.xOfDate("01.02.2020;11:00:00;");
    const QPoint middle((from + to) / 2, (rowMiddle(1) + rowMiddle(2)) / 2);
    bool green = false;
    // A 3 by 3 patch is searched, because rounding can put the slanting line a pixel beside the
    // computed middle.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            green = green || image.pixelColor(middle + QPoint(dx, dy)) == QColor(Qt::green);
    EXPECT_TRUE(green);
}

TEST_F(PaintedChartTest, ThePictureOfTheChartHasACommentLineAboveIt) {
    chart.comment = "Week 5";
    const auto [first, last] = ChartClipboard::commentLine(chart, chart.xOfPeriodEnd() + 1);
    EXPECT_EQ(first, "01.02.2020 08:00:50  - Week 5");
    EXPECT_EQ(last, "01.02.2020 13:00:00 ");
    // The second argument is a width, so the last visible column is one less: 71 pixels of 50
    // seconds are 3550 seconds, or 08:59:10.
    EXPECT_EQ(ChartClipboard::commentLine(chart, chart.leftEdge + 72).second,
              "01.02.2020 08:59:10 ");

    const QImage picture = ChartClipboard::picture(chart);
    EXPECT_EQ(picture.width(), chart.xOfPeriodEnd() + 1);
    // One row height more than the chart for the comment line, which is why the bar is looked up
    // one row lower below.
    EXPECT_EQ(picture.height(), GanttChart::rowPixels + chart.headerHeight + chart.rowsHeight());
    const int barStart = chart.xOfDate("01.02.2020;09:00:00;");
    EXPECT_EQ(picture.pixelColor(barStart + 5, GanttChart::rowPixels + rowMiddle(1)),
              QColor(Qt::red));
}

TEST_F(PaintedChartTest, RowLabelsAreDrawnInTheTable) {
    const QImage image = paint();
    bool inked = false;
    // The column width is stored in finer units than pixels and has to be divided before it can be
    // used as a position.
    const int nameColumn = chart.numberColumnWidth / GanttChart::widthUnitsPerPixel;
    for (int x = nameColumn + 1; x < chart.leftEdge; ++x)
        for (int y = chart.headerHeight + 2; y < chart.headerHeight + GanttChart::rowPixels - 2;
             ++y)
            inked = inked || image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(inked);
}

class FrameChartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // An empty quit handler keeps the server from ending the test process. Port 0 lets the
        // system choose a free port.
        server.setQuit([] {});
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        frame->resize(700, 400);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // The chart goes first, while the frame it was set up with still exists, and the frame goes
    // before the services of the server it was built on.
    void TearDown() override {
        server.closeChart();
        frame.reset();
        server.stopServices();
    }
    GanttChart& openChart(bool remote) {
        auto chart = std::make_unique<GanttChart>(*server.library(), "c");
        // Set before setUp and adoptChart, so that the flag is in place when the window and the
        // server receive the chart. The server then owns the chart, and the returned reference is
        // good until closeChart.
        chart->remote = remote;
        chart->setUp(frame.get());
        server.adoptChart(std::move(chart));
        return *server.chart();
    }

    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameChartTest, TheViewPaintsTheChartOnlyOnceItIsComplete) {
    GanttChart& chart = openChart(false);
    ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
    chart.startTransmission();
    interpreter.interpret("$LAYER 1 3 1 100 0", 0, false);
    interpreter.interpret("M1\tA1\t01.02.2020 08:00:00\t01.02.2020 20:00:00\tOp\tP\t1\t", 0, true);
    QWidget* viewport = frame->view()->viewport();
    // 50 pixels are 2500 seconds, about 08:41, well inside the bar that starts at 08:00.
    const QPoint inBar(chart.leftEdge + 50, chart.headerHeight + 8);
    EXPECT_NE(viewport->grab().toImage().pixelColor(inBar), QColor(Qt::red));
    chart.complete();
    EXPECT_EQ(viewport->grab().toImage().pixelColor(inBar), QColor(Qt::red));
    // The scroll range covers the period.
    EXPECT_EQ(frame->view()->horizontalScrollBar()->maximum(),
              chart.xOfPeriodEnd() - viewport->width());
}

TEST_F(FrameChartTest, ACoreChartSaysUpdateAndChecksItsView) {
    GanttChart& chart = openChart(true);
    EXPECT_EQ(frame->action(saveCommand)->text(), QStringLiteral("Update"));
    chart.view = GanttChart::ordersView;
    chart.startTransmission();
    chart.complete();
    EXPECT_TRUE(frame->action(ordersViewCommand)->isChecked());
    EXPECT_FALSE(frame->action(resourcesViewCommand)->isChecked());
    // Closing the chart has to give the action its ordinary text back, or the next local chart
    // would offer Update.
    server.closeChart();
    EXPECT_EQ(frame->action(saveCommand)->text(), QStringLiteral("&Save"));
}

TEST_F(FrameChartTest, TheAutomaticTimeMarkFollowsTheClock) {
    GanttChart& chart = openChart(false);
    chart.timeMarkAutomatic = true;
    chart.startTransmission();
    // Taken before the completion, because midnight may fall between the two; the mark may then
    // carry either day.
    const QDateTime before = QDateTime::currentDateTime();
    chart.complete();
    EXPECT_TRUE(chart.window()->clockRunning());
    int day = 0, month = 0, year = 0;
    ASSERT_EQ(std::sscanf(chart.timeMarkDate().c_str(), "%d.%d.%d", &day, &month, &year), 3);
    const QDate marked(year, month, day);
    EXPECT_TRUE(marked == before.date() || marked == QDate::currentDate());

    chart.timeMarkAutomatic = false;
    chart.setTimeMark("01.01.2000;00:00:00;");
    // The tick is called by hand, so the test need not wait for the timer. With the automatic mark
    // off, it must leave the given date alone.
    chart.window()->clockTick();
    EXPECT_EQ(chart.timeMarkDate(), "01.01.2000;00:00:00;");
}

TEST_F(FrameChartTest, TheTitleAndTheWindowPlacementComeFromTheFrame) {
    GanttChart& chart = openChart(true);
    // The two bytes are one letter in UTF-8: the chart keeps the bytes, while the frame needs them
    // decoded.
    chart.window()->setTitle("Plan \xC3\xBC");
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Plan \xC3\xBC"));
    EXPECT_EQ(chart.title(), "Plan \xC3\xBC");
    chart.window()->readWindowPlacement();
    EXPECT_EQ(chart.windowWidth, frame->normalGeometry().width());
    EXPECT_EQ(chart.windowHeight, frame->normalGeometry().height());
}

} // namespace
} // namespace gantt
