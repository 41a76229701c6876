// The mouse half of the chart window: hovering shows a bar's data in the tooltip and the date
// under the pointer in the status bar; a click marks bars; a drag moves a bar (or its group) in
// time or to another row, stretches a bar's end, marks the bars in a rectangle or zooms to a
// span of the time scale; the right button highlights the bars of one order or resource.
#pragma once

#include "platform/ui/WindowMessage.h"

#include <QRect>

#include <cstdint>
#include <string>

class QPainter;

namespace gantt {

class Bar;
class ChartCommands;
class GanttChart;
class Group;

class ChartMouse {
public:
    enum DragMode : int {
        noDrag = 0,
        moveInTime = 1,
        stretchEnd = 3,
        selectRectangle = 4,
        moveToRow = 5,
        zoomSpan = 6,
    };
    // How the marker follows the pointer.
    enum MarkerMode : int {
        horizontalMove = 1,
        verticalMove = 2,
        groupMove = 3,
        endStretch = 4,
        rectangle = 5,
    };
    // The pointer must leave the press point by more than this many pixels to drag.
    static constexpr double dragThreshold = 3.0;
    // Ctrl-pressing this close to a bar's end stretches it.
    static constexpr int stretchReach = 4;

    ChartMouse(GanttChart& chart, ChartCommands& commands);

    // Mouse messages of the view, points in the view's pixels.
    void handleMessage(const WindowMessage& message);
    // The bar under the view's pixel, or none.
    Bar* barAtPoint(int x, int y) const;
    // The outline of the dragged bar, group or rectangle, in the view's pixels.
    void paintMarker(QPainter& painter) const;

    int dragMode() const { return dragMode_; }
    bool hasMarker() const { return markerMode_ != 0; }
    int markerMode() const { return markerMode_; }
    // The hovered bar's resource, order number, part number and operation, one a line.
    const std::string& tooltipText() const { return tooltipText_; }

private:
    void move(int x, int y);
    void press(int x, int y, std::uint32_t flags);
    void pressOnBar(Bar& bar, int x, int y, std::uint32_t flags);
    void release(int x, int y);
    void doubleClick(int x, int y);
    void releaseBar(Bar& bar);
    void releaseGroup(Group& group, int releaseX, int releaseY);
    void rightPress(int x, int y, std::uint32_t flags);
    void hover(int x, int y);
    void followPointer(int x, int y);
    void unmarkAll();
    void showSpan(const char* startFormat, int left, int right);
    // The extent of a bar or of a group's bars in the window pane (unscrolled).
    QRect extentOf(const Bar& bar) const;
    QRect extentOf(const Group& group) const;
    // The bar or outermost group the marker is bound to, or none when it is no longer in the
    // chart: a command run by key while the button is held may have deleted it, and a bar or
    // group made since may have its address.
    Bar* boundBar() const;
    Group* boundGroup() const;
    void removeMarker();
    void refresh();

    GanttChart& chart_;
    ChartCommands& commands_;
    int lastX_ = -1, lastY_ = -1;
    int dragMode_ = noDrag;
    int pressX_ = 0, pressY_ = 0;
    bool moved_ = false;
    std::uint64_t hoveredSerial_ = 0; // 0: no bar
    std::string tooltipText_;
    // The marker: its mode (0 none), the serial of the bound bar or group (0 none), where it
    // started and where it is now, in the window pane (unscrolled).
    int markerMode_ = 0;
    std::uint64_t boundBarSerial_ = 0;
    std::uint64_t boundGroupSerial_ = 0;
    QRect markerStart_;
    QRect marker_;
};

} // namespace gantt
