// The chart's Structure commands and its selection group: bars bound into groups by the user
// or automatically, dissolved again, and the temporary group of the bars marked by a rectangle.
#pragma once

namespace gantt {

class Bar;
class GanttChart;
class Group;

class ChartGroups {
public:
    explicit ChartGroups(GanttChart& chart) : chart_(chart) {}

    void releaseSelectionGroup();
    // The marked bars above layer 0 (or their outermost groups) form the selection group when
    // there are more than one; the number of bars taken.
    int makeSelectionGroup();
    // The marked bars (or their outermost groups) become one new group and are unmarked; the
    // number of bars taken.
    int groupMarked();
    // Dissolves the innermost group of every marked bar.
    void ungroupMarked();
    void ungroupAll();
    // Bars above layer 0 of one resource whose spans contain one another share a group.
    void groupAutomatically();

private:
    static Group* groupOf(const Bar& bar);
    // Adds the bar to the group: its outermost group's handle when it has one, else its graphic
    // (and the group becomes its group); nothing when that outermost group is the group.
    static void take(Group& group, Bar& bar);
    void redraw();

    GanttChart& chart_;
};

} // namespace gantt
