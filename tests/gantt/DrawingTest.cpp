// The drawing layer: dates as seconds and back, working time against a calendar's off times,
// collections, and bars painted where their dates and rows put them.
#include "gantt/Drawing.h"

#include "gantt/DrawingCalendar.h"
#include "gantt/DrawingDates.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/UiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace gantt {
namespace {

// The count is signed and failure is an empty optional, so a caller has to test the optional and
// not the sign: -1 is a real moment, one second before 1990.
TEST(DrawingDates, SecondsCountFrom1990AndGoBackToTheSameText) {
    EXPECT_EQ(DrawingDates::toSeconds("01.01.1990;00:00:00;"), 0);
    EXPECT_EQ(DrawingDates::toSeconds("02.01.1990;00:00:01;"), 86401);
    // A date alone counts as midnight. 2000 is a leap year, so hour 24 of 29 February is carried
    // into 1 March instead of being refused.
    EXPECT_EQ(DrawingDates::toSeconds("01.03.2000"),
              DrawingDates::toSeconds("29.02.2000;24:00:00;"));
    // A day past the end of its month is carried on in the same way: day 32 of January is 1
    // February.
    EXPECT_EQ(DrawingDates::toSeconds("32.01.2000;00:00:00;"),
              DrawingDates::toSeconds("01.02.2000;00:00:00;"));
    EXPECT_EQ(DrawingDates::toSeconds("31.12.1989;23:59:59;"), -1);
    EXPECT_EQ(DrawingDates::toSeconds("garbage"), std::nullopt);
    // Every field reads as a number here, yet a year this far out still gives no value.
    EXPECT_EQ(DrawingDates::toSeconds("1.1.99999;0:0:0;"), std::nullopt);
    for (const char* text :
         {"01.01.1990;00:00:00;", "29.02.2000;13:14:15;", "31.12.2035;23:59:59;"})
        EXPECT_EQ(DrawingDates::toText(*DrawingDates::toSeconds(text)), text);
    EXPECT_EQ(DrawingDates::toText(-1), "31.12.1989;23:59:59;");
}

TEST(DrawingCalendar, WorkingTimeLeavesOutTheUnionOfTheOffTimes) {
    DrawingCalendar calendar;
    EXPECT_EQ(calendar.workingTimeBetween(0, 100), 100);
    EXPECT_EQ(calendar.addWorkingTime(0, 100), 100);
    const auto first = calendar.addInterval(10, 20);
    // The five units shared by both intervals count once: 20 units are off between 0 and 100,
    // which leaves 80, where adding the lengths would leave 75.
    calendar.addInterval(15, 30); // overlapping: off from 10 to 30
    // It still counts as an interval, hence the 3 below, though it changes no working time.
    calendar.addInterval(50, 40); // reversed: takes nothing off
    EXPECT_EQ(calendar.intervalCount(), 3);
    EXPECT_EQ(calendar.workingTimeBetween(0, 100), 80);
    EXPECT_EQ(calendar.workingTimeBetween(12, 25), 0);
    // A span given backwards yields 0, not a negative time.
    EXPECT_EQ(calendar.workingTimeBetween(100, 0), 0);
    // Ten units end exactly where the off time begins and are not pushed past it; the eleventh is
    // worked after 30, so the result jumps to 31.
    EXPECT_EQ(calendar.addWorkingTime(0, 10), 10);
    EXPECT_EQ(calendar.addWorkingTime(0, 11), 31);
    // The start moves from 12 to 30, and five units on from there give 35.
    EXPECT_EQ(calendar.addWorkingTime(12, 5), 35); // a start inside waits for the end
    EXPECT_TRUE(calendar.removeInterval(first));
    EXPECT_FALSE(calendar.removeInterval(first));
    // Only 10 to 15 becomes working time again, because the second interval still covers 15 to 30:
    // 100 less 15 is 85.
    EXPECT_EQ(calendar.workingTimeBetween(0, 100), 85);
}

TEST(DrawingCollections, MembersKeepTheirOrderAndLeaveWithTheirGraphic) {
    Drawing drawing;
    DrawingGraphic* a = drawing.createBarObject();
    DrawingGraphic* b = drawing.createBarObject();
    Drawing::Collection* collection = drawing.createCollection();
    Drawing::addMember(*collection, b);
    Drawing::addMember(*collection, a);
    // Adding a member twice leaves it in once, at its first position.
    Drawing::addMember(*collection, a);
    EXPECT_EQ(*collection, (Drawing::Collection{b, a}));
    drawing.createLink(a, b, 0);
    // Deleting a graphic also takes it out of the collection and removes the link that ends at it.
    drawing.deleteObject(b);
    EXPECT_EQ(*collection, (Drawing::Collection{a}));
    EXPECT_EQ(drawing.linkCount(), 0);
    EXPECT_EQ(drawing.objectCount(), 1);
    EXPECT_FALSE(Drawing::removeMember(*collection, b));
}

TEST(DrawingPaint, APlacedBarIsPaintedBetweenItsDatesInItsRow) {
    ASSERT_TRUE(UiApplication::ensure());
    Drawing drawing;
    // The axis starts at second 0 with 60 seconds to a pixel and 20 pixels to a row. The label's
    // 00:10 therefore lies at x 10 and its 01:00 at x 60.
    drawing.setAxis({0, 60, 20});
    DrawingStyle* style = drawing.createStyle();
    style->colour = Qt::green;
    style->height = 10;
    style->offset = 5;
    DrawingGraphic* bar = drawing.createBarObject();
    DrawingLabel* label = drawing.createLabel();
    // The bar gets its dates from its label: field 1 is the start and field 2 the end.
    label->fields = {"", "01.01.1990;00:10:00;", "01.01.1990;01:00:00;"};
    bar->label = label;
    bar->style = style;
    bar->row = 2;
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read and before another painter opens
        // on the same image.
        QPainter painter(&image);
        drawing.paint(painter); // not placed yet: nothing
    }
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
    bar->placed = true;
    {
        QPainter painter(&image);
        drawing.paint(painter);
    }
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::green)); // row 2 from y 20, offset 5
    EXPECT_EQ(image.pixelColor(5, 30), QColor(Qt::white));  // before the start at x 10
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white)); // row 1
    EXPECT_EQ(drawing.hitTest(30, 30), bar);

    // Suspended, nothing is painted until the last resume.
    image.fill(Qt::white);
    // Suspensions are counted, so two of them need two resumes; after the first resume the freshly
    // cleared image must stay white.
    drawing.suspendUpdates();
    drawing.suspendUpdates();
    drawing.resumeUpdates();
    {
        QPainter painter(&image);
        drawing.paint(painter);
    }
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
    drawing.resumeUpdates();
    {
        QPainter painter(&image);
        drawing.paint(painter);
    }
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::green));
}

TEST(DrawingAxis, PixelsGiveDatesAndRows) {
    Drawing drawing;
    drawing.setAxis({*DrawingDates::toSeconds("01.01.2000;00:00:00;"), 60, 20});
    EXPECT_EQ(drawing.dateAtX(0), "01.01.2000;00:00:00;");
    // 90 pixels at 60 seconds each are 5400 seconds, an hour and a half.
    EXPECT_EQ(drawing.dateAtX(90), "01.01.2000;01:30:00;");
    EXPECT_EQ(drawing.dateAtX(-1), "31.12.1999;23:59:00;");
    EXPECT_EQ(drawing.xOfDate(drawing.dateAtX(90)), 90);
    EXPECT_EQ(drawing.rowAtY(0), 1);
    EXPECT_EQ(drawing.rowAtY(19), 1);
    EXPECT_EQ(drawing.rowAtY(20), 2);
    // Rows count from 1 and round downwards above the chart too. Plain integer division would cut
    // -1 / 20 to 0 and put y -1 into row 1.
    EXPECT_EQ(drawing.rowAtY(-1), 0);
    EXPECT_EQ(drawing.rowAtY(-21), -1);
}

TEST(VectorLibrary, ErrorsReachTheReporterWhileReportingIsOn) {
    VectorLibrary library("voror++", "");
    int reported = 0;
    library.setErrorReporter([&](int number, std::string_view) {
        reported = number;
        return number;
    });
    // The number comes back even while reporting is off; only the call to the reporter is left
    // out.
    EXPECT_EQ(library.reportError(230, "no room"), 230);
    EXPECT_EQ(reported, 0);
    library.setOption(VectorLibrary::errorReporting, 1);
    library.reportError(230, "no room");
    EXPECT_EQ(reported, 230);
    Drawing* drawing = library.createDrawing();
    EXPECT_EQ(library.drawingCount(), 1);
    library.deleteDrawing(drawing);
    EXPECT_EQ(library.drawingCount(), 0);
    EXPECT_FALSE(VectorLibrary::versionText().empty());
}

} // namespace
} // namespace gantt
