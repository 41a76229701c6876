// The chart model: name lists that ignore letter case, bars with their graphics and labels,
// layers and styles, durations by the resource's calendar, links and snapshots.
#include "gantt/GanttChart.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/Drawing.h"
#include "gantt/VectorLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace gantt {
namespace {

// Gives each test a fresh library with one empty chart in it, and a short way to make a bar with a
// resource, dates and a layer. Bars belong to the chart, so the references that tests hold are
// good only until the bar is deleted.
class GanttChartTest : public testing::Test {
protected:
    // Has to stand before the chart: the chart is built on this library, and members are
    // constructed in this order and destroyed in reverse.
    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};

    // Sets only these four values. A test that needs a working duration, a lot size, a row or a
    // placed bar asks for it itself.
    Bar& bar(const char* resource, const char* start, const char* end, int layer) {
        Bar& made = chart.newBar(nullptr);
        made.setResource(resource);
        made.setStart(start);
        made.setEnd(end);
        made.setLayer(layer);
        return made;
    }
};

TEST_F(GanttChartTest, ANewChartHasEmptyListsAndTheWholeValidPeriod) {
    // Names are numbered from 1 because entry 0 is reserved, so a last index of 0 means an empty
    // list.
    EXPECT_EQ(chart.lastResource(), 0);
    EXPECT_EQ(chart.lastOrder(), 0);
    EXPECT_EQ(chart.lastPart(), 0);
    EXPECT_EQ(chart.resourceAt(0), nullptr); // the reserved entry is never shown
    EXPECT_EQ(chart.periodStart(), "01.01.1990;00:00:00;");
    EXPECT_EQ(chart.periodEnd(), "31.12.2035;23:59:59;");
    EXPECT_EQ(chart.zoom, 1000);
    EXPECT_EQ(chart.barCount(), 0);
    // The chart has made its own drawing in the library.
    EXPECT_EQ(library.drawingCount(), 1);
}

TEST_F(GanttChartTest, NamesThatDifferOnlyInLetterCaseShareOneEntry) {
    EXPECT_EQ(chart.findOrAddResource("Müller", false), 1);
    // Letter case is ignored beyond ASCII as well, since ü matches Ü. Finding an existing name
    // does not change its declared flag, even when the call passes true.
    EXPECT_EQ(chart.findOrAddResource("MÜLLER", true), 1);
    EXPECT_FALSE(chart.resourceAt(1)->declared);
    EXPECT_EQ(chart.findOrAddResource("Press", true), 2);
    EXPECT_EQ(chart.findOrAddOrder("A-1"), 1);
    EXPECT_EQ(chart.findOrAddOrder("a-1"), 1);
    EXPECT_EQ(chart.findOrAddPart("p"), 1);
    EXPECT_EQ(chart.findOrAddPart("q"), 2);
    // The spelling of the first call is the one that stays.
    EXPECT_EQ(*chart.orderAt(1), "A-1");
    EXPECT_EQ(chart.partAt(3), nullptr);
    chart.clearNameLists();
    EXPECT_EQ(chart.lastResource(), 0);
    // After clearing, numbering starts again at 1, so indexes taken earlier no longer name the
    // same entries.
    EXPECT_EQ(chart.findOrAddResource("press", true), 1);
}

TEST_F(GanttChartTest, ALongNameIsKeptCutAndTheListsGrowPastTheirFirstRoom) {
    const std::string longName(150, 'n');
    const int index = chart.findOrAddOrder(longName);
    // The limit counts bytes, not letters, and 150 bytes exceed it.
    EXPECT_EQ(chart.orderAt(index)->size(), GanttChart::maxNameBytes);
    // The search compares the full 150 bytes with the cut entry, finds no match and adds another
    // entry. Code that works with such a name has to keep the index it was given.
    EXPECT_NE(chart.findOrAddOrder(longName), index); // the full name does not match the cut one
    for (int i = 0; i < 250; ++i)
        chart.findOrAddResource("r" + std::to_string(i), true);
    EXPECT_EQ(chart.lastResource(), 250);
    // Loop value 249 is the 250th name, as indexes start at 1.
    EXPECT_EQ(chart.resourceAt(250)->name, "r249");
}

TEST_F(GanttChartTest, ANewBarSitsInRowOneWithLayerMinusOneAndOwnsItsGraphic) {
    Bar& made = chart.newBar(nullptr);
    EXPECT_EQ(made.row(), 1);
    EXPECT_EQ(made.layer(), -1);
    ASSERT_NE(made.graphic(), nullptr);
    EXPECT_EQ(chart.barCount(), 1);
    EXPECT_EQ(chart.barAt(1), &made);
    // The owner is found only when the kind asked for fits as well; the same graphic asked for as
    // a group gives null.
    EXPECT_EQ(chart.ownerOf(made.graphic(), DrawingGraphic::bar), &made);
    EXPECT_EQ(chart.ownerOf(made.graphic(), DrawingGraphic::group), nullptr);
    made.setLayer(5);
    EXPECT_EQ(made.graphic()->style, chart.layerStyle(5));
    // The stacking key is the negated layer, so a higher layer gets a lower key.
    EXPECT_EQ(made.graphic()->stackingKey, -5);
    // setLayer returns the layer it replaces. Layer 0 stands for non-working time and takes the
    // chart's own style for that instead of a layer style.
    EXPECT_EQ(made.setLayer(0), 5);
    EXPECT_EQ(made.graphic()->style, chart.nonWorkingStyle());
}

TEST_F(GanttChartTest, TextsGoIntoTheLabelAndTheSecondsFollowTheDates) {
    Bar& made = bar("Press", "01.01.2000;08:00:00;", "01.01.2000;10:30:00;", 1);
    made.setOperation("drill");
    EXPECT_EQ(made.label()->fields[DrawingLabel::operation], "drill");
    EXPECT_EQ(made.label()->fields[DrawingLabel::start], "01.01.2000;08:00:00;");
    EXPECT_EQ(made.label()->shownText(), "drill");
    // Two and a half hours are 9000 seconds; both counts follow the texts as they are set.
    EXPECT_EQ(made.endSeconds() - made.startSeconds(), 9000);
    // A setter does not check that its text is a date; it only cuts it, here from 40 bytes to 29.
    made.setStart(std::string(40, '1'));
    EXPECT_EQ(made.start().size(), 29u);
    // A negative lot size is stored as 0.
    made.setLotSize(-3);
    EXPECT_EQ(made.lotSize(), 0);
}

TEST_F(GanttChartTest, ACopyTakesTheTextsLayerAndLotSizeButNotTheRow) {
    Bar& source = bar("Press", "01.01.2000;08:00:00;", "01.01.2000;09:00:00;", 3);
    source.setOrderNumber("A-1");
    source.setPartNumber("P7");
    source.setOperation("cut");
    source.setLotSize(12);
    // The row is set on the source so that the copy's row 1 below can only be the default of a new
    // bar.
    source.setRow(4);
    Bar& copy = chart.newBar(&source);
    EXPECT_EQ(copy.start(), source.start());
    EXPECT_EQ(copy.end(), source.end());
    EXPECT_EQ(copy.resource(), "Press");
    EXPECT_EQ(copy.orderNumber(), "A-1");
    EXPECT_EQ(copy.partNumber(), std::optional<std::string>("P7"));
    EXPECT_EQ(copy.operation(), "cut");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.lotSize(), 12);
    EXPECT_EQ(copy.row(), 1);
    EXPECT_EQ(copy.graphic()->style, chart.layerStyle(3));
}

TEST_F(GanttChartTest, WorkingDurationsLeaveOutTheResourcesNonWorkingTime) {
    Bar& work = bar("Press", "01.01.2000;08:00:00;", "01.01.2000;12:00:00;", 1);
    work.computeWorkingDuration();
    EXPECT_EQ(work.duration(), 4u * 3600); // the resource's calendar is empty: the default one
    // One hour off within the four leaves three. The bar feels this only because its resource has
    // no intervals of its own yet.
    chart.defaultCalendar().addInterval("01.01.2000;09:00:00;", "01.01.2000;10:00:00;");
    work.computeWorkingDuration();
    EXPECT_EQ(work.duration(), 3u * 3600);
    // Once the resource's own calendar holds an interval, it is the bar's calendar.
    Calendar& own = *chart.resourceAt(chart.findOrAddResource("press", true))->calendar;
    // The two calendars are not added up. From here on the hour off in the default calendar no
    // longer counts for this bar, so four hours lose only this half hour: 12600 seconds.
    own.addInterval("01.01.2000;11:00:00;", "01.01.2000;11:30:00;");
    EXPECT_EQ(&work.calendar(), &own);
    work.computeWorkingDuration();
    EXPECT_EQ(work.duration(), 3u * 3600 + 1800);
    work.setDuration(2 * 3600);
    // Two hours from 08:00 end at 10:00. Under the default calendar the hour off from 09:00 would
    // have pushed the end to 11:00.
    work.computeEndFromDuration();
    EXPECT_EQ(work.end(), "01.01.2000;10:00:00;");
    // The plain duration is the distance from start to end without a calendar; it agrees here
    // because no off time of the resource's calendar lies between 08:00 and 10:00.
    work.computePlainDuration();
    EXPECT_EQ(work.duration(), 2u * 3600);
}

TEST_F(GanttChartTest, ACalendarCountsItsIntervalsAndKeepsItsFlagOnceSet) {
    Calendar& calendar = chart.defaultCalendar();
    EXPECT_FALSE(calendar.hasIntervals());
    const Calendar::Interval first =
        calendar.addInterval("01.01.2000;09:00:00;", "01.01.2000;10:00:00;");
    calendar.addInterval("02.01.2000;09:00:00;", "02.01.2000;10:00:00;");
    // Handle 0 means that no interval was made, and the count below stays at 2.
    EXPECT_EQ(calendar.addInterval("garbage", "02.01.2000;10:00:00;"), 0u);
    EXPECT_EQ(calendar.intervalCount(), 2);
    calendar.removeInterval(first);
    EXPECT_EQ(calendar.intervalCount(), 1);
    // The flag is not the same as a count above zero: it says that an interval was added at some
    // time, and removing one does not reset it.
    EXPECT_TRUE(calendar.hasIntervals());
    // Positions count from 1 and close up after a removal, so the second interval is now the
    // first. A handle names an interval for removal, a position only reads it.
    const auto left = calendar.intervalAt(1);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->first, "02.01.2000;09:00:00;");
    EXPECT_EQ(left->second, "02.01.2000;10:00:00;");
    EXPECT_FALSE(calendar.intervalAt(2));
    EXPECT_EQ(calendar.typeCode(), Object::calendarType);
}

TEST_F(GanttChartTest, ABarLiesWithinThePeriodWhenItStartsBeforeItEnds) {
    Bar& made = bar("R", "01.01.2000;08:00:00;", "01.01.2000;09:00:00;", 1);
    EXPECT_TRUE(made.isWithinPeriod());
    // Start and end at the same moment do not count as within the period; the end has to be later.
    made.setEnd("01.01.2000;08:00:00;");
    EXPECT_FALSE(made.isWithinPeriod());
    // The last second of the period is still allowed as an end.
    made.setEnd("31.12.2035;23:59:59;");
    EXPECT_TRUE(made.isWithinPeriod());
    // The bar is unchanged, but the period now starts an hour after it does.
    chart.setPeriodTexts("01.01.2000;09:00:00;", "31.12.2035;23:59:59;");
    EXPECT_FALSE(made.isWithinPeriod());
}

TEST_F(GanttChartTest, LinksJoinABarToItsSuccessorAndBelongToTheBarAtTheirEnd) {
    Bar& a = bar("R", "01.01.2000;08:00:00;", "01.01.2000;09:00:00;", 1);
    Bar& b = bar("R", "01.01.2000;09:00:00;", "01.01.2000;10:00:00;", 1);
    Bar& c = bar("R", "01.01.2000;10:00:00;", "01.01.2000;11:00:00;", 1);
    // The link object is made in the drawing first and then handed to a bar, which records it at
    // both ends. The style number is passed to both calls.
    DrawingLink* ab = chart.drawing().createLink(a.graphic(), b.graphic(), 2);
    // The return value is the successor that was replaced, null when there was none.
    EXPECT_EQ(a.setSuccessor(&b, ab, 2), nullptr);
    EXPECT_EQ(b.predecessor(), &a);
    EXPECT_EQ(b.predecessorLink(), ab);
    EXPECT_EQ(b.predecessorLinkStyle(), 2);
    // A new predecessor of b takes the place of a, whose link object goes.
    DrawingLink* cb = chart.drawing().createLink(c.graphic(), b.graphic(), 3);
    // The bar that lost its place is returned. The drawing deletes the link object between a and
    // b, so ab must not be used after this call.
    EXPECT_EQ(b.setPredecessor(&c, cb, 3), &a);
    EXPECT_EQ(a.successor(), nullptr);
    EXPECT_EQ(c.successor(), &b);
    EXPECT_EQ(chart.drawing().linkCount(), 1);
    // Joining the same pair again: the new link object replaces the old one at both ends.
    DrawingLink* again = chart.drawing().createLink(c.graphic(), b.graphic(), 4);
    // The pair stays the same but the link object changes, so the old one has to go at both ends;
    // the count of 1 shows that none is left behind.
    b.setPredecessor(&c, again, 4);
    EXPECT_EQ(c.successorLink(), again);
    EXPECT_EQ(c.successorLinkStyle(), 4);
    EXPECT_EQ(b.predecessorLink(), again);
    EXPECT_EQ(chart.drawing().linkCount(), 1);
    DrawingLink* fromStart = chart.drawing().createLink(c.graphic(), b.graphic(), 5);
    // The same replacement, this time started from the predecessor's side.
    c.setSuccessor(&b, fromStart, 5);
    EXPECT_EQ(b.predecessorLink(), fromStart);
    EXPECT_EQ(b.predecessorLinkStyle(), 5);
    EXPECT_EQ(c.successorLink(), fromStart);
    EXPECT_EQ(chart.drawing().linkCount(), 1);
    // Deleting a bar clears the links that touch it.
    chart.deleteBar(c);
    // b survives its predecessor: only its link to the deleted bar is cleared. It keeps number 2,
    // because c came after it.
    EXPECT_EQ(b.predecessor(), nullptr);
    EXPECT_EQ(chart.drawing().linkCount(), 0);
    EXPECT_EQ(chart.barCount(), 2);
    EXPECT_EQ(chart.barAt(2), &b);
}

TEST_F(GanttChartTest, ASnapshotPutsTheEditableValuesBack) {
    Bar& made = bar("R", "01.01.2000;08:00:00;", "01.01.2000;09:00:00;", 2);
    made.setOperation("op");
    made.setLotSize(4);
    made.setDuration(3600);
    // From here on the test changes values through the plain setters, which do not undo anything
    // themselves.
    made.takeSnapshot();
    made.setStart("02.01.2000;08:00:00;");
    // This end lies before the start. A single setter accepts that; the order of the two dates is
    // a matter for isWithinPeriod.
    made.setEnd("01.01.2000;07:00:00;");
    made.setOperation("changed");
    made.setLayer(7);
    made.setLotSize(9);
    made.setRow(3);
    made.restoreSnapshot();
    EXPECT_EQ(made.start(), "01.01.2000;08:00:00;");
    EXPECT_EQ(made.end(), "01.01.2000;09:00:00;");
    // The label has to go back together with the bar, as the drawing takes the dates it paints
    // from there.
    EXPECT_EQ(made.label()->fields[DrawingLabel::end], "01.01.2000;09:00:00;");
    EXPECT_EQ(made.operation(), "op");
    EXPECT_EQ(made.layer(), 2);
    EXPECT_EQ(made.lotSize(), 4);
    EXPECT_EQ(made.row(), 1);
    EXPECT_EQ(made.duration(), 3600u);
    // Restoring leaves the graphic placed, though this test never calls setPlaced.
    EXPECT_TRUE(made.graphic()->placed);
}

TEST_F(GanttChartTest, AGroupIsSetOnlyFromAnObjectOfTypeFour) {
    // The type is told by typeCode alone, so a bare object that returns the group code is enough
    // for setGroup.
    struct GroupLike : Object {
        int typeCode() const override { return groupType; }
    } group;
    Object plain;
    Bar& made = chart.newBar(nullptr);
    // A refused object leaves the group as it was, here null.
    EXPECT_FALSE(made.setGroup(&plain));
    EXPECT_EQ(made.group(), nullptr);
    EXPECT_TRUE(made.setGroup(&group));
    EXPECT_EQ(made.group(), &group);
    EXPECT_FALSE(made.setGroup(nullptr));
}

TEST_F(GanttChartTest, APlacedBarIsDrawnInItsRowAndFoundThere) {
    Bar& made = bar("R", "01.01.1990;00:00:00;", "01.01.1990;02:00:00;", 1);
    // Two hours are 120 pixels, so the bar runs from x 0 to 120, and row 2 covers y 20 to 40. The
    // three points below lie in the bar, in row 1 above it and to the right of its end.
    chart.drawing().setAxis({0, 60, 20}); // a minute a pixel
    made.setPlaced(true);
    made.setRow(2);
    EXPECT_EQ(chart.drawing().hitTest(60, 25), made.graphic());
    EXPECT_EQ(chart.drawing().hitTest(60, 5), nullptr);
    EXPECT_EQ(chart.drawing().hitTest(130, 25), nullptr);
}

} // namespace
} // namespace gantt

namespace gantt {
namespace {

class ItemEditTest : public GanttChartTest {
protected:
    // A bar of an hour from 08:00, layer 1, lot size 10, and an edit that keeps it.
    Bar& workBar() {
        // One hour of work for a lot of 10 is the ratio that the scaling tests start from: 360
        // seconds a piece.
        Bar& made = bar("Press", "01.01.2000;08:00:00;", "01.01.2000;09:00:00;", 1);
        made.setLotSize(10);
        made.computeWorkingDuration();
        return made;
    }
    // The dates and times are those of workBar written out, not read from the bar, so they fit
    // only a bar that still has them. Choice, lot size and duration are left for the test to fill.
    ItemEdit keeping(const Bar& made) const {
        ItemEdit edit;
        edit.startDate = "01.01.2000";
        edit.startTime = "08:00:00";
        edit.endDate = "01.01.2000";
        edit.endTime = "09:00:00";
        edit.operation = made.operation();
        // The position counts from 0 while working layers count from 1: layer 1 is position 0.
        edit.layerPosition = made.layer() - 1;
        return edit;
    }
};

TEST_F(ItemEditTest, ANewLotSizeScalesTheDurationAndZeroLeavesIt) {
    Bar& made = workBar();
    ItemEdit edit = keeping(made);
    // The choice decides which input leads. With the lot size leading, 15 pieces for 10 turn 3600
    // seconds into 5400, and the end moves from 09:00 to 09:30.
    edit.choice = ItemEdit::lotSizeChosen;
    edit.lotSize = "15";
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.duration(), 5400u);
    EXPECT_EQ(made.lotSize(), 15);
    EXPECT_EQ(made.end(), "01.01.2000;09:30:00;");
    edit.lotSize = "0";
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.lotSize(), 0);
    EXPECT_EQ(made.duration(), 5400u);
    edit.lotSize = "-4";
    made.applyItemEditChecked(edit);
    EXPECT_EQ(made.lotSize(), 0);
}

TEST_F(ItemEditTest, AnEmptyDurationKeepsTheOldOneAndTheStartMovesTheEnd) {
    Bar& made = workBar();
    ItemEdit edit = keeping(made);
    // With the duration leading, the end fields of the edit are not used: they still say 09:00
    // while the result is 11:00.
    edit.choice = ItemEdit::durationChosen;
    edit.startTime = "10:00:00";
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.duration(), 3600u);
    EXPECT_EQ(made.start(), "01.01.2000;10:00:00;");
    EXPECT_EQ(made.end(), "01.01.2000;11:00:00;");
    EXPECT_EQ(made.lotSize(), 10);
    edit.durationDays = "0";
    // Twice the duration doubles the lot size from 10 to 20, and the end is counted from the start
    // already moved to 10:00.
    edit.durationTime = "02:00:00";
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.duration(), 7200u);
    EXPECT_EQ(made.lotSize(), 20);
    EXPECT_EQ(made.end(), "01.01.2000;12:00:00;");
}

TEST_F(ItemEditTest, ANewEndRecomputesTheDurationAndScalesTheLotSize) {
    Bar& made = workBar();
    ItemEdit edit = keeping(made);
    // With the end leading, half the time is left, 1800 of 3600 seconds, and the lot size falls in
    // step from 10 to 5.
    edit.choice = ItemEdit::endChosen;
    edit.endTime = "08:30:00";
    edit.operation = "weld";
    // Position 4 is layer 5.
    edit.layerPosition = 4;
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.duration(), 1800u);
    EXPECT_EQ(made.lotSize(), 5);
    EXPECT_EQ(made.operation(), "weld");
    EXPECT_EQ(made.layer(), 5);
    // A text that is no valid date keeps the old end.
    edit.endDate = "garbage";
    // An unreadable date does not refuse the edit; it is accepted with the end it had.
    EXPECT_TRUE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.end(), "01.01.2000;08:30:00;");
}

TEST_F(ItemEditTest, ALotSizeOrDurationBeyondTheirRangeNeitherWrapsNorOverflows) {
    struct Case {
        ItemEdit::Choice choice;
        const char* lotSize;
        const char* days;
        bool accepted;
    };
    // Not finite: no lot size at all. Finite but too long: the longest duration, whose end lies
    // past the chart's period, so the edit is refused.
    const Case cases[] = {
        {ItemEdit::lotSizeChosen, "inf", "", true},
        {ItemEdit::lotSizeChosen, "-inf", "", true},
        {ItemEdit::lotSizeChosen, "nan", "", true},
        {ItemEdit::lotSizeChosen, "1e400", "", true},
        {ItemEdit::lotSizeChosen, "1e300", "", false},
        {ItemEdit::durationChosen, "", "49711", false},
        {ItemEdit::durationChosen, "", "99999999", false},
    };
    // 49711 days are 4295030400 seconds, just above 4294967295, the largest 32-bit count; a
    // wrapped value would pass as a short duration.
    for (const Case& c : cases) {
        Bar& made = workBar();
        ItemEdit edit = keeping(made);
        edit.choice = c.choice;
        edit.lotSize = c.lotSize;
        edit.durationDays = c.days;
        edit.durationTime = "00:00:00";
        EXPECT_EQ(made.applyItemEditChecked(edit), c.accepted) << c.lotSize << c.days;
        // The same values are expected whether the edit was accepted or refused: without a usable
        // lot size nothing is scaled, and a refused edit is put back as a whole.
        EXPECT_EQ(made.lotSize(), 10) << c.lotSize << c.days;
        EXPECT_EQ(made.duration(), 3600u) << c.lotSize << c.days;
        EXPECT_EQ(made.end(), "01.01.2000;09:00:00;") << c.lotSize << c.days;
    }
}

TEST_F(ItemEditTest, AnEditThatEndsBeforeItStartsIsUndone) {
    Bar& made = workBar();
    ItemEdit edit = keeping(made);
    edit.choice = ItemEdit::endChosen;
    edit.endTime = "07:00:00";
    edit.operation = "changed";
    // The end of 07:00 lies before the start of 08:00. The refusal takes back the operation too,
    // not just the dates, so no half of an edit remains.
    EXPECT_FALSE(made.applyItemEditChecked(edit));
    EXPECT_EQ(made.end(), "01.01.2000;09:00:00;");
    EXPECT_EQ(made.duration(), 3600u);
    EXPECT_EQ(made.lotSize(), 10);
    EXPECT_EQ(made.operation(), "");
}

TEST_F(ItemEditTest, NonWorkingTimeReplacesItsIntervalAndMovesTheWorkOfItsResource) {
    Bar& work = workBar();
    // The resource matches "Press" without regard to case, so this bar of layer 0 and the work
    // share one calendar.
    Bar& off = bar("press", "01.01.2000;08:30:00;", "01.01.2000;09:00:00;", 0);
    ItemEdit edit;
    edit.startDate = "01.01.2000";
    edit.startTime = "08:15:00";
    edit.endDate = "01.01.2000";
    edit.endTime = "08:45:00";
    edit.choice = ItemEdit::endChosen;
    EXPECT_TRUE(off.applyItemEditChecked(edit));
    Calendar& calendar = *work.chart().resourceAt(1)->calendar;
    EXPECT_EQ(calendar.intervalCount(), 1);
    // Handle 0 would mean that the bar has no interval in the calendar.
    EXPECT_NE(off.nonWorkingInterval(), 0u);
    EXPECT_EQ(off.duration(), 1800u);
    // The hour of work now reaches past the half hour off.
    EXPECT_EQ(work.end(), "01.01.2000;09:30:00;");
    edit.startTime = "08:00:00";
    // Work can now start only at 08:45, so its hour ends at 09:45. A count still at 1 shows that
    // the earlier interval was replaced; left in place, it would pile up with each edit.
    EXPECT_TRUE(off.applyItemEditChecked(edit));
    EXPECT_EQ(calendar.intervalCount(), 1);
    EXPECT_EQ(work.end(), "01.01.2000;09:45:00;");
}

TEST_F(ItemEditTest, ARefusedEditOfNonWorkingTimeLeavesTheCalendarOfItsResource) {
    Bar& work = workBar();
    Bar& off = bar("press", "01.01.2000;08:30:00;", "01.01.2000;09:00:00;", 0);
    ItemEdit edit;
    edit.startDate = "01.01.2000";
    edit.startTime = "08:15:00";
    edit.endDate = "01.01.2000";
    edit.endTime = "08:45:00";
    edit.choice = ItemEdit::endChosen;
    // Asserted, not just expected, because the checks after the refusal compare with the state
    // this edit leaves.
    ASSERT_TRUE(off.applyItemEditChecked(edit));
    const unsigned interval = off.nonWorkingInterval();
    ASSERT_EQ(work.end(), "01.01.2000;09:30:00;");
    // A start before the chart's period is refused; the half hour off stays as it was.
    chart.setPeriodTexts("01.01.2000;08:00:00;", "31.12.2035;23:59:59;");
    edit.startTime = "07:00:00";
    EXPECT_FALSE(off.applyItemEditChecked(edit));
    // The start goes back to that of the last accepted edit, 08:15, not to the 08:30 the bar was
    // made with.
    EXPECT_EQ(off.start(), "01.01.2000;08:15:00;");
    // The bar must still hold a handle that the calendar knows, or its next edit could not replace
    // the interval.
    EXPECT_EQ(off.nonWorkingInterval(), interval);
    EXPECT_EQ(work.chart().resourceAt(1)->calendar->intervalCount(), 1);
    EXPECT_EQ(work.end(), "01.01.2000;09:30:00;");
}

} // namespace
} // namespace gantt
