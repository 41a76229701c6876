// Bars bound into a block that moves as one, in time and across rows. Groups nest: a group
// holds bar graphics and the handles of other groups, in the order added; a bar names the
// innermost group it was added to directly. Destroying a group only unbinds its members.
#pragma once

#include "gantt/Object.h"

#include <vector>

namespace gantt {

class Bar;
class GanttChart;
struct DrawingGraphic;

class Group : public Object {
public:
    explicit Group(GanttChart& chart);
    ~Group() override;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    int typeCode() const override { return groupType; }
    // The group's object in the chart's drawing; its owner is this group.
    DrawingGraphic* handle() const { return handle_; }
    Group& root();
    DrawingGraphic* rootGroupHandle() { return root().handle(); }
    Group* parent() const { return parent_; }
    // The parent becomes the object when it is a group, else none; true when set.
    bool setParent(Object* object);
    const std::vector<Group*>& children() const { return children_; }

    // The handle when it was not a member yet, else none. A group's handle makes that group's
    // root a child of this group.
    DrawingGraphic* addMember(DrawingGraphic* handle);
    void removeMember(DrawingGraphic* handle);
    int memberCount() const;
    bool marked() const { return marked_; }
    // The member bars, also those of member groups, get the marking state 3 or 4.
    void markMembers();
    void unmarkMembers();

    // A move by dx pixels (by the width of the time area's pixels at its left edge, cut to the
    // snap unit) is allowed when every member bar stays strictly inside the chart's period.
    bool canShiftTime(int dx) const;
    void shiftTime(int dx);
    // A move by dr rows is allowed when every member bar stays within the rows of the view.
    bool canShiftRows(int dr) const;
    void shiftRows(int dr);

private:
    template <class Visit> void forEachBar(Visit visit) const;
    long long shiftSeconds(int dx) const;
    void setMarking(bool marked);

    bool marked_ = false;
    GanttChart& chart_;
    Group* parent_ = nullptr;
    DrawingGraphic* handle_;
    std::vector<DrawingGraphic*>* members_;
    std::vector<Group*> children_;
};

} // namespace gantt
