// The chart window's mouse: hover tooltips and status texts, marking by clicks, dragging bars in
// time, to other rows and by their ends, groups moving together, the selection rectangle, the
// zoom span on the time scale and the right button's highlight, with the real view offscreen.
#include "gantt/ChartMouse.h"

#include "gantt/Bar.h"
#include "gantt/CBarDialog.h"
#include "gantt/CGanttView.h"
#include "gantt/CMainFrame.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandServer.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/TooltipWindow.h"
#include "platform/ui/UiApplication.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand and only in builds with the address sanitizer, since its runtime defines the
// function; a call in other builds would not link.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace gantt {
namespace {

// Runs the mouse code through real Qt events: a command server owns the chart, a shown frame holds
// its view, and load() fills in three bars in three rows. Tests turn times into pixels with at(),
// send events to the viewport and then read the bars, the status bar or the tooltip. Bars and rows
// count from 1.
class ChartMouseTest : public testing::Test {
protected:
    // The order is fixed: the application must exist before a widget does, the services are
    // started before the server's library is used, and the chart is set up with a frame that is
    // already exposed and has its size.
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        server.setQuit([] {});
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        frame->resize(900, 500);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        auto made = std::make_unique<GanttChart>(*server.library(), "c");
        made->setUp(frame.get());
        // The server takes ownership here, so the plain pointer is fetched back from it and is
        // good only until TearDown() closes the chart.
        server.adoptChart(std::move(made));
        chart = server.chart();
        // An hour is 72 pixels; the period starts an hour before the first bar.
        load({"M1\tA1\t01.02.2020 08:00:00\t01.02.2020 09:00:00\tDrill\tP1\t1\t",
              "M2\tA2\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tMill\tP2\t1\t",
              "M3\tA1\t01.02.2020 11:00:00\t01.02.2020 12:00:00\tTurn\tP3\t1\t"});
    }
    // Takes things down in reverse: the chart goes while its frame still exists, and the frame
    // goes before the services of the server it was built with.
    void TearDown() override {
        server.closeChart();
        frame.reset();
        server.stopServices();
    }
    // Replaces the chart's content in the order of a transmission: old bars out, start and end of
    // the period, items, then complete(). The default period runs from 07:00 to 20:00; a later end
    // makes room for long moves.
    void load(const std::vector<std::string>& items, const char* end = "01.02.2020 20:00:00") {
        chart->deleteAll();
        chart->startTransmission();
        ChartLineInterpreter interpreter(*chart, [](std::string_view, auto) {});
        interpreter.interpret("$STARTDATE 01.02.2020 07:00:00", 0, false);
        interpreter.interpret(std::string("$ENDDATE ") + end, 0, false);
        for (const std::string& item : items)
            interpreter.interpret(item, 0, true);
        chart->complete();
        // The pixel distances in the tests count on an unscrolled start. A failure here leaves
        // only load(), not the test that called it.
        ASSERT_EQ(chart->scrollX, 0);
    }
    QWidget* viewport() const { return frame->view()->viewport(); }
    // The view's pixel at a time of the day on a row's middle.
    QPoint at(const char* time, int row) const {
        // Chart coordinates become view coordinates by taking off the scroll position. For row 2
        // the y is the header height plus one row plus 8 pixels, less the vertical scroll.
        const int x = chart->xOfDate(std::string("01.02.2020;") + time + ";") - chart->scrollX;
        return {x, chart->headerHeight + (row - 1) * GanttChart::rowPixels + 8 - chart->scrollY};
    }
    // Presses at the point, moves in steps by the distance, releases there.
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mousePress(viewport(), Qt::LeftButton, keys, from);
        // Multiplying before dividing makes the last step land exactly on the distance: 72 pixels
        // go as 18, 36, 54 and 72. The moves in between matter because a drag begins only beyond a
        // few pixels.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport(), from + by * step / 4);
        QTest::mouseRelease(viewport(), Qt::LeftButton, keys, from + by);
    }
    Bar& bar(int i) const { return *chart->barAt(i); }
    // The item line's bar, made where a deleted bar was: the address sanitizer's quarantine is
    // let go first, so that the allocator may give the freed address out again, as it does
    // without the sanitizer.
    Bar& barInPlaceOf(std::uintptr_t deleted, const std::string& item) {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_purge_allocator();
#endif
        ChartLineInterpreter(*chart, [](std::string_view, auto) {}).interpret(item, 0, true);
        // A new bar is the last in the list, and its index equals the count.
        Bar& made = bar(chart->barCount());
        // Addresses are compared as numbers, since the pointer to the deleted bar may no longer be
        // used. If the allocator chose another place, the test would not reach the case it is
        // meant for, so that counts as a failure.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&made), deleted) << "another address";
        return made;
    }

    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
    // Not owned; the server holds the chart.
    GanttChart* chart = nullptr;
};

TEST_F(ChartMouseTest, TheBarAtAPointIsTheOneDrawnThere) {
    ChartMouse& mouse = chart->window()->mouse();
    EXPECT_EQ(mouse.barAtPoint(at("08:30:00", 1).x(), at("08:30:00", 1).y()), &bar(1));
    EXPECT_EQ(mouse.barAtPoint(at("09:30:00", 2).x(), at("09:30:00", 2).y()), &bar(2));
    // Bar 1 ends at 09:00, so its row is empty at 09:30, while bar 2 runs to 10:00 in the row
    // below.
    EXPECT_EQ(mouse.barAtPoint(at("09:30:00", 1).x(), at("09:30:00", 1).y()), nullptr);
    // The table and the time scale hold no bars.
    EXPECT_EQ(mouse.barAtPoint(5, at("08:30:00", 1).y()), nullptr);
    EXPECT_EQ(mouse.barAtPoint(at("08:30:00", 1).x(), 5), nullptr);
}

TEST_F(ChartMouseTest, HoveringABarShowsItsDataInTheTooltipAndTheDateInTheStatusBar) {
    TooltipWindow& tip = TooltipWindow::tooltipWindow();
    // The tip shows also while the frame is not the active window.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_AlwaysShowToolTips));
    QTest::mouseMove(viewport(), at("08:30:00", 1));
    EXPECT_TRUE(tip.active());
    // The lines are resource, order, part and operation, each closed by a line feed.
    EXPECT_EQ(tip.tipText(viewport()), QStringLiteral("M1\nA1\nP1\nDrill\n"));
    EXPECT_EQ(frame->statusText(), QStringLiteral("Pos. : 01.02.2020  08:30:00"));
    // Leaving the bar within its row must both hide the tip and empty its text, or the old data
    // would remain.
    QTest::mouseMove(viewport(), at("10:30:00", 1));
    EXPECT_FALSE(tip.active());
    EXPECT_TRUE(tip.tipText(viewport()).isEmpty());
    QTest::mouseMove(viewport(), at("09:30:00", 2));
    EXPECT_EQ(tip.tipText(viewport()), QStringLiteral("M2\nA2\nP2\nMill\n"));
    // Left of the time area there is no date.
    QTest::mouseMove(viewport(), QPoint(5, 200));
    EXPECT_TRUE(frame->statusText().isEmpty());
}

TEST_F(ChartMouseTest, DraggingABarMovesItInTimeByThePointersDistance) {
    // 72 pixels are one hour, so 08:00 to 09:00 becomes 09:00 to 10:00. The bar is held at its
    // middle, away from the ends.
    drag(at("08:30:00", 1), QPoint(72, 0));
    EXPECT_EQ(bar(1).start(), "01.02.2020;09:00:00;");
    EXPECT_EQ(bar(1).end(), "01.02.2020;10:00:00;");
    EXPECT_EQ(bar(1).row(), 1);
    EXPECT_EQ(bar(2).start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(chart->window()->mouse().dragMode(), ChartMouse::noDrag);
}

TEST_F(ChartMouseTest, TheStatusBarShowsTheSpanWhileDragging) {
    const QPoint from = at("08:30:00", 1);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The text at the press has a colon after the arrows, the one during the drag has none.
    EXPECT_EQ(frame->statusText(),
              QStringLiteral("|<<< : 01.02.2020  08:00:00 ----- 01.02.2020  09:00:00  >>>|"));
    QTest::mouseMove(viewport(), from + QPoint(36, 0));
    QTest::mouseMove(viewport(), from + QPoint(72, 0));
    EXPECT_EQ(frame->statusText(),
              QStringLiteral("|<<<  01.02.2020  09:00:00 ----- 01.02.2020  10:00:00  >>>|"));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(72, 0));
}

TEST_F(ChartMouseTest, APressWithinThreePixelsOnlyMarks) {
    struct Case {
        QPoint by;
        bool moves;
    };
    // Three pixels along one axis are still a click, but 3 across and 1 down is already a drag.
    // The moving case stands last because it shifts the bar that the others expect in place.
    const Case cases[] = {{QPoint(3, 0), false}, {QPoint(0, 3), false}, {QPoint(3, 1), true}};
    for (const Case& c : cases) {
        // Taken anew in each round, so a case is judged only by its own move.
        const std::string before = bar(3).start();
        const QPoint from = at("11:30:00", 3);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewport(), from + c.by);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, from + c.by);
        EXPECT_TRUE(bar(3).graphic()->isMarked());
        EXPECT_EQ(bar(3).start() != before, c.moves) << c.by.x() << "," << c.by.y();
    }
}

TEST_F(ChartMouseTest, ABarDeletedWhileDraggedIsLeftAlone) {
    const QPoint from = at("08:30:00", 1);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport(), from + QPoint(36, 0));
    QTest::mouseMove(viewport(), from + QPoint(72, 0));
    // The press has marked the bar, so deleting the marked bars removes the very one being
    // dragged.
    chart->window()->commands().deleteMarked();
    ASSERT_EQ(chart->barCount(), 2);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(72, 0));
    // The bar of M2 has moved up to index 1. It must not receive the hour that was meant for the
    // deleted bar.
    EXPECT_EQ(bar(1).start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(chart->window()->mouse().dragMode(), ChartMouse::noDrag);
}

TEST_F(ChartMouseTest, ABarMadeWhereTheDraggedOneWasIsLeftAlone) {
    const QPoint from = at("08:30:00", 1);
    // The address is kept as a number before the bar goes, to be checked against the new bar
    // afterwards.
    const auto dragged = reinterpret_cast<std::uintptr_t>(&bar(1));
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport(), from + QPoint(36, 0));
    QTest::mouseMove(viewport(), from + QPoint(72, 0));
    chart->window()->commands().deleteMarked();
    // The new bar lies at the address of the dragged one, so a drag that remembered nothing but
    // the pointer would take it for its own and move it from 13:00 to 14:00 on release.
    Bar& made =
        barInPlaceOf(dragged, "M3\tA9\t01.02.2020 13:00:00\t01.02.2020 14:00:00\tBore\tP9\t1\t");
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(72, 0));
    EXPECT_EQ(made.start(), "01.02.2020;13:00:00;");
    EXPECT_EQ(made.end(), "01.02.2020;14:00:00;");
}

TEST_F(ChartMouseTest, ABarMadeWhereTheHoveredOneWasShowsItsOwnData) {
    const QPoint over = at("08:30:00", 1);
    QTest::mouseMove(viewport(), over);
    ASSERT_EQ(TooltipWindow::tooltipWindow().tipText(viewport()),
              QStringLiteral("M1\nA1\nP1\nDrill\n"));
    const auto hovered = reinterpret_cast<std::uintptr_t>(&bar(1));
    chart->deleteBar(bar(1));
    barInPlaceOf(hovered, "M1\tA9\t01.02.2020 08:00:00\t01.02.2020 09:00:00\tBore\tP9\t1\t");
    // One pixel further is still over the same place in row 1. A hover that compared only
    // addresses would see no change and go on showing Drill.
    QTest::mouseMove(viewport(), over + QPoint(1, 0));
    EXPECT_EQ(TooltipWindow::tooltipWindow().tipText(viewport()),
              QStringLiteral("M1\nA9\nP9\nBore\n"));
}

TEST_F(ChartMouseTest, ADragBeforeThePeriodStartPutsTheBarBack) {
    // 144 pixels are two hours: the start would fall to 06:00, before the period start at 07:00,
    // and the whole move is undone, not cut short.
    drag(at("08:30:00", 1), QPoint(-144, 0));
    EXPECT_EQ(bar(1).start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(bar(1).end(), "01.02.2020;09:00:00;");
}

TEST_F(ChartMouseTest, ADragLeftOutOfTheViewGoesLeftNotFarToTheRight) {
    // The period now runs to the end of the year, which leaves room for a wrong move to the right
    // to succeed and be noticed.
    load({"M1\tA1\t01.02.2020 11:00:00\t01.02.2020 12:00:00\tDrill\tP1\t1\t"},
         "31.12.2020 00:00:00");
    const QPoint from = at("11:30:00", 1);
    // Ends 10 pixels left of the viewport, at a negative x. Read as a large positive number, it
    // would throw the bar far to the right.
    drag(from, QPoint(-from.x() - 10, 0));
    // Before the period start: put back, not moved weeks later.
    EXPECT_EQ(bar(1).start(), "01.02.2020;11:00:00;");
}

TEST_F(ChartMouseTest, CtrlDraggingABarsEndStretchesItAndScalesItsLotSize) {
    bar(1).setLotSize(10);
    // Takes hold one pixel inside the right end. 36 pixels are half an hour, so 60 minutes become
    // 90, which is 5400 seconds, and the lot size grows alike: 10 * 90 / 60 = 15.
    drag(at("09:00:00", 1) - QPoint(1, 0), QPoint(36, 0), Qt::ControlModifier);
    EXPECT_EQ(bar(1).start(), "01.02.2020;08:00:00;");
    EXPECT_EQ(bar(1).end(), "01.02.2020;09:30:00;");
    EXPECT_EQ(bar(1).duration(), 5400u);
    EXPECT_DOUBLE_EQ(bar(1).lotSize(), 15);
}

TEST_F(ChartMouseTest, CtrlShiftDraggingMovesABarToAnotherRowAndResource) {
    // The pointer goes straight down by one row, so the time stays and only the row and its
    // resource change.
    drag(at("08:30:00", 1), QPoint(0, GanttChart::rowPixels),
         Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bar(1).row(), 2);
    EXPECT_EQ(bar(1).resource(), "M2");
    EXPECT_EQ(bar(1).start(), "01.02.2020;08:00:00;");
    // Past the last row it stays.
    drag(at("08:30:00", 2), QPoint(0, 5 * GanttChart::rowPixels),
         Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bar(1).row(), 2);
}

TEST_F(ChartMouseTest, AGroupMovesTogether) {
    // The marks are set directly, since grouping needs only the marking and not the clicks. Bar 2
    // stays unmarked to show that it is left behind.
    bar(1).graphic()->marking = DrawingGraphic::marked;
    bar(3).graphic()->marking = DrawingGraphic::marked;
    ASSERT_EQ(chart->window()->commands().groups().groupMarked(), 2);
    drag(at("08:30:00", 1), QPoint(72, 0));
    EXPECT_EQ(bar(1).start(), "01.02.2020;09:00:00;");
    EXPECT_EQ(bar(3).start(), "01.02.2020;12:00:00;");
    EXPECT_EQ(bar(3).end(), "01.02.2020;13:00:00;");
    EXPECT_EQ(bar(2).start(), "01.02.2020;08:00:00;");
    // A move that would put a member at the period start is refused for the whole group.
    drag(at("09:30:00", 1), QPoint(-144, 0));
    EXPECT_EQ(bar(1).start(), "01.02.2020;09:00:00;");
    EXPECT_EQ(bar(3).start(), "01.02.2020;12:00:00;");
}

TEST_F(ChartMouseTest, ClicksMarkShiftTogglesAndAPlainClickUnmarksTheOthers) {
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("08:30:00", 1));
    // Shift keeps the earlier mark and toggles the bar under the pointer; the same click again
    // takes its mark off.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at("09:30:00", 2));
    EXPECT_TRUE(bar(1).graphic()->isMarked());
    EXPECT_TRUE(bar(2).graphic()->isMarked());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at("09:30:00", 2));
    EXPECT_FALSE(bar(2).graphic()->isMarked());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("11:30:00", 3));
    EXPECT_FALSE(bar(1).graphic()->isMarked());
    EXPECT_TRUE(bar(3).graphic()->isMarked());
}

TEST_F(ChartMouseTest, ARectangleMarksTheBarsInsideIt) {
    // From above bar 1's start down to row 2, right beyond 10:00: bars 1 and 2, not 3.
    const QPoint from = at("07:30:00", 1) - QPoint(0, 6);
    drag(from, at("10:30:00", 2) - from);
    EXPECT_TRUE(bar(1).graphic()->isMarked());
    EXPECT_TRUE(bar(2).graphic()->isMarked());
    EXPECT_FALSE(bar(3).graphic()->isMarked());
    EXPECT_EQ(chart->markedCount, 2);
    EXPECT_NE(chart->selectionGroup, nullptr);
    // A click beside the bars unmarks them all.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("15:30:00", 2));
    EXPECT_FALSE(bar(1).graphic()->isMarked());
    EXPECT_FALSE(bar(2).graphic()->isMarked());
}

TEST_F(ChartMouseTest, DraggingOverHalfTheWidthOnTheTimeScaleZoomsToThreeQuarters) {
    // A y of 5 lies in the time scale above the rows, where a drag picks a span of time and marks
    // no bars.
    const QPoint from(at("09:00:00", 1).x(), 5);
    drag(from, QPoint(chart->clientWidth / 2, 0));
    EXPECT_EQ(chart->zoom, 750);
    // The date where the drag started comes to the left edge of the time area.
    const std::string leftDate = chart->dateAtX(chart->leftEdge + chart->scrollX);
    // The first 14 characters reach through the hour; the minutes are left out of the comparison,
    // as whole pixels need not hit 09:00 exactly.
    EXPECT_EQ(leftDate.substr(0, 14), "01.02.2020;09:");
}

TEST_F(ChartMouseTest, TheRightButtonHighlightsTheBarsOfTheOrder) {
    // The click is on bar 1 only; bar 3 follows because it has the same order A1, though it is in
    // another row and on another resource.
    QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, at("08:30:00", 1));
    EXPECT_EQ(bar(1).graphic()->marking, DrawingGraphic::highlighted);
    EXPECT_EQ(bar(3).graphic()->marking, DrawingGraphic::highlighted); // order A1 too
    EXPECT_EQ(bar(2).graphic()->marking, DrawingGraphic::unmarked);
    EXPECT_EQ(chart->markedCount, 2);
    // Highlighted bars are outlined in their own colour.
    const QImage shown = viewport()->grab().toImage();
    // The pixel at the very top of the row belongs to the outline, not to the filling. The
    // unmarked bar 2 is checked one row lower for the normal black.
    EXPECT_EQ(shown.pixelColor(at("08:30:00", 1).x(), chart->headerHeight),
              QColor(Qt::darkMagenta));
    EXPECT_EQ(shown.pixelColor(at("09:30:00", 2).x(), chart->headerHeight + GanttChart::rowPixels),
              QColor(Qt::black));
    // A right click on an empty spot takes the highlight away again.
    QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, at("15:30:00", 1));
    EXPECT_EQ(bar(1).graphic()->marking, DrawingGraphic::unmarked);
}

TEST_F(ChartMouseTest, ADoubleClickOpensTheBarsItemDialogWhichFollowsTheBarWhenItIsDragged) {
    // At 09:30 row 1 is empty, so this double click must open nothing.
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("09:30:00", 1));
    EXPECT_EQ(bar(1).itemDialog(), nullptr);
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("08:30:00", 1));
    ASSERT_NE(bar(1).itemDialog(), nullptr);
    EXPECT_EQ(bar(1).itemDialog()->start().time->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(bar(2).itemDialog(), nullptr);
    // The dialog stays open during the drag, and its fields must show the new times without being
    // opened again.
    drag(at("08:30:00", 1), QPoint(72, 0));
    EXPECT_EQ(bar(1).itemDialog()->start().time->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(bar(1).itemDialog()->end().time->text(), QStringLiteral("10:00:00"));
}

TEST_F(ChartMouseTest, WithTheNoModifyOptionClicksAndDragsChangeNothing) {
    chart->noModify = true;
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at("08:30:00", 1));
    EXPECT_EQ(bar(1).itemDialog(), nullptr);
    drag(at("08:30:00", 1), QPoint(72, 0));
    EXPECT_EQ(bar(1).start(), "01.02.2020;08:00:00;");
    EXPECT_FALSE(bar(1).graphic()->isMarked());
    // On an empty spot a press would otherwise begin a selection rectangle. It is checked while
    // the button is down, and the release after it leaves no button held for the right click.
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at("15:30:00", 2));
    EXPECT_FALSE(chart->window()->mouse().hasMarker());
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at("15:30:00", 2));
    // The right button still highlights.
    QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, at("08:30:00", 1));
    EXPECT_EQ(bar(1).graphic()->marking, DrawingGraphic::highlighted);
}

} // namespace
} // namespace gantt
