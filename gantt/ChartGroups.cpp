/*
 * Binds marked bars, or bars of one resource with nested spans, into groups and takes groups apart
 * again. The chart creates and destroys the groups, and each bar points to its innermost one, from
 * which the outermost is found. The commands release the selection group first, so that the
 * temporary group does not count as one the user made.
 */
#include "gantt/ChartGroups.h"

#include "gantt/Bar.h"
#include "gantt/ChartWindow.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/Group.h"

#include <vector>

namespace gantt {

Group* ChartGroups::groupOf(const Bar& bar) {
    return static_cast<Group*>(bar.group());
}

// The root is compared, not the bar's own group, so that a group enters whole and only once: of
// three marked bars in one group, the first brings the group in and the other two change nothing.
void ChartGroups::take(Group& group, Bar& bar) {
    if (Group* own = groupOf(bar)) {
        if (&own->root() != &group)
            group.addMember(own->rootGroupHandle());
        return;
    }
    group.addMember(bar.graphic());
    bar.setGroup(&group);
}

void ChartGroups::redraw() {
    // A chart without a window has nothing to refresh.
    if (ChartWindow* window = chart_.window())
        window->refresh();
}

void ChartGroups::releaseSelectionGroup() {
    if (chart_.selectionGroup)
        chart_.destroyGroup(*static_cast<Group*>(chart_.selectionGroup));
}

int ChartGroups::makeSelectionGroup() {
    releaseSelectionGroup();
    Group& selection = chart_.newGroup();
    chart_.selectionGroup = &selection;
    int count = 0;
    for (int i = 1; i <= chart_.barCount(); ++i) {
        Bar* bar = chart_.barAt(i);
        if (!bar || bar->layer() <= 0 || !bar->graphic()->isMarked())
            continue;
        take(selection, *bar);
        ++count;
    }
    // A single bar needs no selection group, yet the result is still 1. Bars are counted, not
    // members: two marked bars of one existing group give 2 and keep the selection group.
    if (count <= 1)
        releaseSelectionGroup();
    return count;
}

int ChartGroups::groupMarked() {
    releaseSelectionGroup();
    Group& group = chart_.newGroup();
    int count = 0;
    for (int i = 1; i <= chart_.barCount(); ++i) {
        Bar* bar = chart_.barAt(i);
        if (!bar || bar->layer() < 1 || !bar->graphic()->isMarked())
            continue;
        bar->graphic()->marking = DrawingGraphic::unmarked;
        take(group, *bar);
        ++count;
    }
    redraw();
    return count;
}

void ChartGroups::ungroupMarked() {
    releaseSelectionGroup();
    // Each bar is asked for its group only when its turn comes, because dissolving an earlier
    // bar's group can change the answer.
    for (int i = 1; i <= chart_.barCount(); ++i)
        if (Bar* bar = chart_.barAt(i); bar && bar->graphic()->isMarked())
            if (Group* group = groupOf(*bar))
                chart_.destroyGroup(*group);
    redraw();
}

void ChartGroups::ungroupAll() {
    releaseSelectionGroup();
    for (int i = 1; i <= chart_.barCount(); ++i)
        if (Bar* bar = chart_.barAt(i))
            if (Group* group = groupOf(*bar))
                chart_.destroyGroup(*group);
    redraw();
}

void ChartGroups::groupAutomatically() {
    // After this, a group found on a bar can only come from an earlier step of this run.
    ungroupAll();
    const int count = chart_.barCount();
    for (int j = 1; j <= count; ++j) {
        Bar* a = chart_.barAt(j);
        if (!a || a->layer() <= 0 || groupOf(*a))
            continue;
        Group& group = chart_.newGroup();
        group.addMember(a->graphic());
        a->setGroup(&group);
        const auto as = static_cast<unsigned long long>(a->startSeconds());
        const auto ae = static_cast<unsigned long long>(a->endSeconds());
        for (int i = j + 1; i <= count; ++i) {
            Bar* b = chart_.barAt(i);
            if (!b || b->layer() < 1 || b->resource() != a->resource())
                continue;
            const auto bs = static_cast<unsigned long long>(b->startSeconds());
            const auto be = static_cast<unsigned long long>(b->endSeconds());
            // One span must lie within the other, equal ends included: 10 to 20 contains 12 to 18,
            // but 15 to 25 merely overlaps it and is passed over.
            if (!((bs <= as && ae <= be) || (as <= bs && be <= ae)))
                continue;
            if (Group* joined = groupOf(*b)) {
                a->setGroup(joined);
                joined->addMember(a->graphic());
            } else {
                b->setGroup(&group);
                group.addMember(b->graphic());
            }
        }
        // A lone bar stays ungrouped; one that joined another's group keeps that link.
        if (group.memberCount() <= 1) {
            if (a->group() == &group)
                a->setGroup(nullptr);
            chart_.destroyGroup(group);
        }
    }
    redraw();
}

} // namespace gantt
