/*
 * Holds bars and nested groups as graphics in a collection of the chart's drawing and acts on them
 * as one block. Marking and moving reach the bars through forEachBar, which resolves each graphic
 * to its owner by way of the chart and descends into member groups. The canShift methods test a
 * move for the whole block and change nothing; the shift methods apply it untested, so the test
 * has to come first, with the same argument.
 */
#include "gantt/Group.h"

#include "gantt/Bar.h"
#include "gantt/DateTimeText.h"
#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"
#include "gantt/GanttChart.h"

#include <algorithm>
#include <cstdlib>

namespace gantt {

namespace {

long long snapSeconds(int unit) {
    switch (unit) {
    case snapToMinute:
        return 60;
    case snapToHour:
        return 3600;
    case snapToDay:
        return 86400;
    default:
        return 1;
    }
}

} // namespace

Group::Group(GanttChart& chart)
    : chart_(chart), handle_(chart.drawing().createBarObject()),
      members_(chart.drawing().createCollection()) {
    handle_->kind = DrawingGraphic::group;
    handle_->owner = this;
}

// The chart's drawing must still exist here. A bar that names another group keeps that binding.
Group::~Group() {
    for (DrawingGraphic* member : *members_)
        if (Object* owner = chart_.ownerOf(member, DrawingGraphic::bar))
            if (Bar* bar = static_cast<Bar*>(owner); bar->group() == this)
                bar->setGroup(nullptr);
    // Parent and child links are plain pointers, so both directions are cleared or they would
    // point to a destroyed group.
    for (Group* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
    chart_.drawing().deleteCollection(members_);
    // Also takes the handle out of the parent's members.
    chart_.drawing().deleteObject(handle_);
}

Group& Group::root() {
    Group* outermost = this;
    while (outermost->parent_)
        outermost = outermost->parent_;
    return *outermost;
}

bool Group::setParent(Object* object) {
    parent_ = object && object->typeCode() == groupType ? static_cast<Group*>(object) : nullptr;
    return parent_ != nullptr;
}

DrawingGraphic* Group::addMember(DrawingGraphic* handle) {
    if (!handle || Drawing::isMember(*members_, handle))
        return nullptr;
    Drawing::addMember(*members_, handle);
    if (Object* owner = chart_.ownerOf(handle, DrawingGraphic::group)) {
        Group& added = static_cast<Group*>(owner)->root();
        // A group whose root is already this one would otherwise become its own parent, and root()
        // would never return.
        if (&added != this) {
            added.setParent(this);
            if (std::find(children_.begin(), children_.end(), &added) == children_.end())
                children_.push_back(&added);
        }
    }
    return handle;
}

void Group::removeMember(DrawingGraphic* handle) {
    Drawing::removeMember(*members_, handle);
}

int Group::memberCount() const {
    return static_cast<int>(members_->size());
}

// A graphic owned by neither a bar nor a group is passed over. The visitor must not add or remove
// members while the collection is iterated.
template <class Visit> void Group::forEachBar(Visit visit) const {
    for (DrawingGraphic* member : *members_) {
        if (Object* bar = chart_.ownerOf(member, DrawingGraphic::bar))
            visit(*static_cast<Bar*>(bar));
        else if (Object* group = chart_.ownerOf(member, DrawingGraphic::group))
            static_cast<const Group*>(group)->forEachBar(visit);
    }
}

void Group::setMarking(bool marked) {
    marked_ = marked;
    forEachBar([marked](Bar& bar) {
        bar.graphic()->marking = marked ? DrawingGraphic::marked : DrawingGraphic::unmarked;
    });
}

void Group::markMembers() {
    setMarking(true);
}

void Group::unmarkMembers() {
    setMarking(false);
}

// Measures rightwards from just inside the time area, since dateAtX gives no date left of it, and
// applies the sign last, so equal drags left and right give opposite shifts. The division drops a
// part unit: with hour snapping 5000 seconds become 3600, or -3600 for a negative dx, and 3000
// become 0.
long long Group::shiftSeconds(int dx) const {
    const int left = chart_.leftEdge + 1;
    const auto seconds = [&](int x) {
        return DrawingDates::toSeconds(chart_.dateAtX(x)).value_or(0);
    };
    const long long shift = seconds(std::abs(dx) + left) - seconds(left);
    const long long unit = snapSeconds(chart_.snapUnit);
    return shift / unit * unit * (dx < 0 ? -1 : 1);
}

bool Group::canShiftTime(int dx) const {
    const long long shift = shiftSeconds(dx);
    const long long first = DrawingDates::toSeconds(chart_.periodStart()).value_or(0);
    const long long last = DrawingDates::toSeconds(chart_.periodEnd()).value_or(0);
    bool allowed = true;
    forEachBar([&](const Bar& bar) {
        // A bar that starts 3600 seconds after the period start cannot move back by 3600, as
        // touching the bound is refused.
        allowed = allowed && first < bar.startSeconds() + shift && bar.endSeconds() + shift < last;
    });
    return allowed;
}

void Group::shiftTime(int dx) {
    const long long shift = shiftSeconds(dx);
    forEachBar([shift](Bar& bar) {
        const long long start = bar.startSeconds() + shift;
        const long long end = bar.endSeconds() + shift;
        bar.setStart(DrawingDates::toText(start));
        bar.setEnd(DrawingDates::toText(end));
        // Runs after both setters, so its result may replace the plainly shifted end.
        bar.computeEndFromDuration();
        bar.updatePosition();
        bar.fillItemDialog();
    });
}

bool Group::canShiftRows(int dr) const {
    const int last =
        chart_.view == GanttChart::ordersView ? chart_.lastOrder() : chart_.lastResource();
    bool allowed = true;
    forEachBar([&](const Bar& bar) {
        // One bar stops the block: with 10 entries in the view's list, a bar in row 9 refuses dr
        // 2. An empty group passes.
        allowed = allowed && bar.row() + dr >= 1 && bar.row() + dr <= last;
    });
    return allowed;
}

void Group::shiftRows(int dr) {
    forEachBar([&](Bar& bar) {
        // The row doubles as the index in the view's list, so changing rows also reassigns the bar
        // to that order or resource.
        const int row = bar.row() + dr;
        if (chart_.view == GanttChart::ordersView) {
            if (const std::string* order = chart_.orderAt(row))
                bar.setOrderNumber(*order);
        } else if (GanttChart::ResourceEntry* resource = chart_.resourceAt(row)) {
            bar.setResource(resource->name);
        }
        bar.setRow(row);
        bar.computeEndFromDuration();
        bar.fillItemDialog();
    });
}

} // namespace gantt
