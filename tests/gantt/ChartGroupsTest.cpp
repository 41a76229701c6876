// Groups of bars: made from the marked bars or automatically by containment, nested, dissolved,
// the selection group, and moves of a group in time (snapped) and across rows.
#include "gantt/ChartGroups.h"

#include "gantt/Bar.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/DateTimeText.h"
#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/Group.h"
#include "gantt/VectorLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantt {
namespace {

class ChartGroupsTest : public testing::Test {
protected:
    ChartGroupsTest() { chart.setUp(nullptr); }

    struct Item {
        const char* resource;
        const char* start;
        const char* end;
        // Layer 1 is an ordinary working bar; the tests pass 0 for non-working time, which
        // grouping leaves out.
        int layer = 1;
    };
    // Replaces the chart's content by running a whole transmission: clear, start, interpret each
    // line, complete. Bars are then numbered from 1 in list order. Pointers to bars or groups from
    // an earlier call must not be used afterwards.
    void items(const std::vector<Item>& list) {
        chart.deleteAll();
        chart.startTransmission();
        ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
        for (const Item& i : list)
            interpreter.interpret(std::string(i.resource) + "\tA\t01.02.2020 " + i.start +
                                      "\t01.02.2020 " + i.end + "\tOp\tP\t" +
                                      std::to_string(i.layer) + "\t",
                                  0, true);
        chart.complete();
    }
    Bar& bar(int i) { return *chart.barAt(i); }
    // The cast is unchecked, and a bar without a group gives null, so tests assert on the result
    // before using it.
    Group* groupOf(int i) { return static_cast<Group*>(bar(i).group()); }
    // Adds to the marks already set and clears none, so a second call widens the selection.
    void mark(std::initializer_list<int> bars) {
        for (int i : bars)
            bar(i).graphic()->marking = DrawingGraphic::marked;
    }
    bool marked(int i) { return bar(i).graphic()->marking == DrawingGraphic::marked; }

    VectorLibrary library{"voror++", ""};
    GanttChart chart{library, "chart"};
    ChartGroups groups{chart};
};

TEST_F(ChartGroupsTest, AChartThatAsksForAutomaticGroupingIsGroupedWhenComplete) {
    // The same two bars are sent twice, the second lying inside the first; only the $AUTOGROUP
    // line differs, so it alone decides whether they are bound.
    for (const bool asked : {false, true}) {
        chart.deleteAll();
        chart.startTransmission();
        ChartLineInterpreter interpreter(chart, [](std::string_view, auto) {});
        if (asked)
            interpreter.interpret("$AUTOGROUP", 0, false);
        interpreter.interpret("M1\tA\t01.02.2020 08:00:00\t01.02.2020 12:00:00\tOp\tP\t1\t", 0,
                              true);
        interpreter.interpret("M1\tA\t01.02.2020 09:00:00\t01.02.2020 10:00:00\tOp\tP\t1\t", 0,
                              true);
        chart.complete();
        EXPECT_EQ(groupOf(2) != nullptr, asked);
    }
}

TEST_F(ChartGroupsTest, GroupAutomaticallyBindsBarsWhoseSpansContainOneAnother) {
    struct AutoCase {
        Item second;
        bool grouped;
    };
    const AutoCase cases[] = {
        {{"M1", "09:00:00", "10:00:00"}, true},     // inside
        {{"M1", "08:00:00", "12:00:00"}, true},     // the same span
        {{"M1", "07:00:00", "13:00:00"}, true},     // around
        {{"M1", "09:00:00", "13:00:00"}, false},    // overlapping only
        {{"M2", "09:00:00", "10:00:00"}, false},    // another resource
        {{"M1", "09:00:00", "10:00:00", 0}, false}, // non-working time
    };
    for (const AutoCase& c : cases) {
        // The first bar is fixed at 08:00 to 12:00 on M1 and the case supplies the second.
        // Containment works in either direction and equal spans count; 09:00 to 13:00 sticks out
        // by an hour and stays free.
        items({{"M1", "08:00:00", "12:00:00"}, c.second});
        groups.groupAutomatically();
        if (c.grouped) {
            // Stops the test here when no group was made, as the member count below is read
            // through this pointer.
            ASSERT_NE(groupOf(1), nullptr) << c.second.start;
            EXPECT_EQ(groupOf(1), groupOf(2));
            EXPECT_EQ(groupOf(1)->memberCount(), 2);
        } else {
            EXPECT_EQ(groupOf(1), nullptr) << c.second.start;
            EXPECT_EQ(groupOf(2), nullptr);
        }
    }
}

TEST_F(ChartGroupsTest, OneMarkedBarMakesAGroupOfItsOwnAndIsUnmarked) {
    items({{"M1", "08:00:00", "10:00:00"}, {"M1", "11:00:00", "12:00:00"}});
    mark({1});
    EXPECT_EQ(groups.groupMarked(), 1);
    ASSERT_NE(groupOf(1), nullptr);
    EXPECT_EQ(groupOf(1)->memberCount(), 1);
    EXPECT_EQ(groupOf(2), nullptr);
    // Grouping clears the marks, which is why later tests can mark a new set without unmarking the
    // old.
    EXPECT_FALSE(marked(1));
}

TEST_F(ChartGroupsTest, AGroupOfAGroupedBarTakesItsOutermostGroupAndUngroupingUnbinds) {
    items({{"M1", "08:00:00", "09:00:00"},
           {"M1", "10:00:00", "11:00:00"},
           {"M2", "08:00:00", "09:00:00"}});
    mark({1, 2});
    groups.groupMarked();
    Group* inner = groupOf(1);
    ASSERT_NE(inner, nullptr);
    // Only bar 2 of the inner group is marked, yet the whole group is taken in: bar 2 stands for
    // its outermost group. The returned 2 counts that group and bar 3, not three bars.
    mark({2, 3});
    EXPECT_EQ(groups.groupMarked(), 2);
    Group* outer = groupOf(3);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(inner->parent(), outer);
    // root climbs the parents to the outermost group, while a bar's own group remains the
    // innermost one.
    EXPECT_EQ(&inner->root(), outer);
    EXPECT_EQ(outer->children(), std::vector<Group*>{inner});
    EXPECT_EQ(outer->memberCount(), 2); // the inner group's handle and bar 3
    // Marking the outer group marks the bars of the inner one too.
    outer->markMembers();
    EXPECT_TRUE(marked(1) && marked(2) && marked(3));
    // Ungrouping bar 1 dissolves its innermost group only; the outer loses its child.
    chart.barAt(1)->graphic()->marking = DrawingGraphic::marked;
    // Marking the outer group left all three bars marked. Bars 2 and 3 are cleared so that bar 1
    // alone decides what is dissolved.
    chart.barAt(3)->graphic()->marking = DrawingGraphic::unmarked;
    chart.barAt(2)->graphic()->marking = DrawingGraphic::unmarked;
    groups.ungroupMarked();
    EXPECT_EQ(groupOf(1), nullptr);
    EXPECT_EQ(groupOf(2), nullptr);
    EXPECT_EQ(groupOf(3), outer);
    EXPECT_TRUE(outer->children().empty());
    // Bars 1 and 2 become free and do not move up into the outer group, whose count falls from 2
    // to 1, bar 3.
    EXPECT_EQ(outer->memberCount(), 1);
    groups.ungroupAll();
    EXPECT_EQ(groupOf(3), nullptr);
    EXPECT_EQ(chart.groupCount(), 0);
}

TEST_F(ChartGroupsTest, TheSelectionGroupStaysOnlyForMoreThanOneBar) {
    items({{"M1", "08:00:00", "09:00:00"},
           {"M1", "10:00:00", "11:00:00"},
           {"M1", "12:00:00", "13:00:00", 0}});
    // Bar 3 is on layer 0 and is passed over despite its mark, so only one bar counts and no group
    // is kept.
    mark({1, 3});
    EXPECT_EQ(groups.makeSelectionGroup(), 1);
    EXPECT_EQ(chart.selectionGroup, nullptr);
    EXPECT_EQ(groupOf(1), nullptr);
    // Bar 1 is still marked from before, so this makes two.
    mark({2});
    EXPECT_EQ(groups.makeSelectionGroup(), 2);
    ASSERT_NE(chart.selectionGroup, nullptr);
    EXPECT_EQ(bar(1).group(), chart.selectionGroup);
    EXPECT_EQ(groupOf(3), nullptr);
    groups.releaseSelectionGroup();
    EXPECT_EQ(chart.selectionGroup, nullptr);
    EXPECT_EQ(groupOf(1), nullptr);
}

TEST_F(ChartGroupsTest, AGroupMovesInTimeBySnappedStepsOnlyWithinThePeriod) {
    // Bar 1 at midnight fixes the start of the period and bar 3 its end, leaving bar 2 room on
    // both sides.
    items({{"M1", "00:00:00", "01:00:00"},
           {"M1", "08:00:00", "09:00:00"},
           {"M2", "10:00:00", "23:00:00"}});
    // 90 seconds a pixel.
    chart.zoom = 90 * GanttChart::stepPixels;
    // The new zoom takes effect only here; the scale is then measured between two neighbouring
    // pixels, because the pixel distances below rely on 90 seconds each.
    chart.applyZoom();
    const long long perPixel = *DrawingDates::toSeconds(chart.dateAtX(chart.leftEdge + 2)) -
                               *DrawingDates::toSeconds(chart.dateAtX(chart.leftEdge + 1));
    ASSERT_EQ(perPixel, 90);
    mark({2, 3});
    groups.groupMarked();
    Group& group = *groupOf(2);
    chart.snapUnit = snapToMinute;
    EXPECT_TRUE(group.canShiftTime(-40));
    // One pixel is 90 seconds, cut to whole minutes: 60 seconds, so 08:00 becomes 08:01 and not
    // 08:01:30.
    group.shiftTime(1);
    EXPECT_EQ(bar(2).start(), "01.02.2020;08:01:00;");
    EXPECT_EQ(bar(3).end(), "01.02.2020;23:01:00;");
    // The period ends with the last bar: no room to the right, room to the left.
    EXPECT_FALSE(group.canShiftTime(40));
    EXPECT_TRUE(group.canShiftTime(-40));
    chart.snapUnit = snapToHour;
    // 40 pixels are 3600 seconds, one full hour. The step is snapped, not the resulting time, so
    // 08:01 goes to 07:01 and keeps its odd minute.
    group.shiftTime(-40); // an hour
    EXPECT_EQ(bar(2).start(), "01.02.2020;07:01:00;");
    // The bar at the period start cannot go left at all.
    mark({1});
    groups.groupMarked();
    EXPECT_FALSE(groupOf(1)->canShiftTime(-40));
}

TEST_F(ChartGroupsTest, AGroupMovesAcrossRowsWithinTheViewsList) {
    items({{"M1", "08:00:00", "09:00:00"},
           {"M2", "08:00:00", "09:00:00"},
           {"M3", "08:00:00", "09:00:00"}});
    mark({1, 2});
    groups.groupMarked();
    Group& group = *groupOf(1);
    EXPECT_FALSE(group.canShiftRows(-1));
    // Every member must find a row: two down would take M2's bar to a fourth row, and one up would
    // take M1's above the first.
    EXPECT_FALSE(group.canShiftRows(2));
    ASSERT_TRUE(group.canShiftRows(1));
    group.shiftRows(1);
    // A move across rows changes the bar's resource as well as its row, so both are checked.
    EXPECT_EQ(bar(1).resource(), "M2");
    EXPECT_EQ(bar(1).row(), 2);
    EXPECT_EQ(bar(2).resource(), "M3");
    EXPECT_EQ(bar(2).row(), 3);
}

TEST_F(ChartGroupsTest, StructureCommandsRunThroughTheDispatcherUnlessNoModify) {
    items({{"M1", "08:00:00", "12:00:00"}, {"M1", "09:00:00", "10:00:00"}});
    ChartCommands commands(chart);
    chart.noModify = true;
    // The command still returns 1 when noModify blocks it, so the result does not tell whether the
    // groups changed.
    EXPECT_EQ(commands.executeCommand(groupAutomaticallyCommand), 1);
    EXPECT_EQ(groupOf(1), nullptr);
    chart.noModify = false;
    commands.executeCommand(groupAutomaticallyCommand);
    EXPECT_NE(groupOf(1), nullptr);
    commands.executeCommand(ungroupAllCommand);
    EXPECT_EQ(groupOf(1), nullptr);
    // A deleted bar leaves its group.
    mark({1, 2});
    commands.executeCommand(groupCommand);
    // The group is fetched through bar 2 because bar 1 is about to be deleted, after which the bar
    // numbers may no longer fit.
    Group* group = groupOf(2);
    chart.deleteBar(bar(1));
    EXPECT_EQ(group->memberCount(), 1);
}

} // namespace
} // namespace gantt
